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
        QVERIFY(HeapTuning::keepLargeBlocksForReuse());
        constexpr size_t pageBuffer = 10 << 20;
        bool glibcServes = true;
        int mappedPages = 0;
        int trimmedPages = 0;
        std::thread printing([&] {
            for (int page = 0; page < 5; ++page) {
                const struct mallinfo2 before = mallinfo2();
                void *buffer = std::malloc(pageBuffer);
                std::memset(buffer, 1, pageBuffer);
                m_sink = buffer; // or the compiler may leave out the block altogether
                const struct mallinfo2 held = mallinfo2();
                // A sanitizer serves blocks itself, and glibc never sees them.
                glibcServes = glibcServes
                    && held.uordblks + held.hblkhd >= before.uordblks + before.hblkhd + pageBuffer;
                mappedPages += held.hblkhd > before.hblkhd ? 1 : 0;
                std::free(buffer);
                trimmedPages += mallinfo2().fordblks < pageBuffer ? 1 : 0;
            }
        });
        printing.join();
        if (!glibcServes)
            QSKIP("Another allocator than glibc's serves this process");
        QCOMPARE(mappedPages, 0);
        QCOMPARE(trimmedPages, 0);
#else
        QSKIP("Only glibc's allocator is set up");
#endif
    }

private:
    void *volatile m_sink = nullptr;
};

QTEST_GUILESS_MAIN(TestHeapTuning)
#include "tst_heaptuning.moc"
