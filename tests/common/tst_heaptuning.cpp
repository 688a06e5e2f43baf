#include "HeapTuning.h"

#include <QTest>

#include <cstdlib>
#include <cstring>
#include <thread>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

class TestHeapTuning : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The buffers a PDF page is compressed in, taken and freed on the printing thread page after
    // page, come from the heap and stay with it for the next page.
    void largeBlocksStayWithTheProcess()
    {
#if defined(__GLIBC__)
        if (!glibcServes(1 << 20))
            QSKIP("Another allocator than glibc's serves this process");
        QVERIFY(HeapTuning::keepLargeBlocksForReuse());
        constexpr size_t pageBuffer = 10 << 20;
        int mappedPages = 0;
        int trimmedPages = 0;
        std::thread printing([&] {
            for (int page = 0; page < 5; ++page) {
                const size_t mappedBefore = mallinfo2().hblkhd;
                void *buffer = take(pageBuffer);
                mappedPages += mallinfo2().hblkhd > mappedBefore ? 1 : 0;
                std::free(buffer);
                trimmedPages += mallinfo2().fordblks < pageBuffer ? 1 : 0;
            }
        });
        printing.join();
        QCOMPARE(mappedPages, 0);
        QCOMPARE(trimmedPages, 0);
#else
        QSKIP("Only glibc's allocator is set up");
#endif
    }

private:
#if defined(__GLIBC__)
    void *take(size_t size)
    {
        void *block = std::malloc(size);
        std::memset(block, 1, size);
        m_sink = block; // or the compiler may leave out the block altogether
        return block;
    }

    // A sanitizer serves blocks itself: glibc never sees them, nor takes its settings.
    bool glibcServes(size_t size)
    {
        const struct mallinfo2 before = mallinfo2();
        void *block = take(size);
        const struct mallinfo2 held = mallinfo2();
        std::free(block);
        return held.uordblks + held.hblkhd >= before.uordblks + before.hblkhd + size;
    }
#endif

    void *volatile m_sink = nullptr;
};

QTEST_GUILESS_MAIN(TestHeapTuning)
#include "tst_heaptuning.moc"
