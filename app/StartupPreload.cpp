#include "StartupPreload.h"

#include <QAccessible>
#include <QFontDatabase>
#include <QImageReader>
#include <QSemaphore>
#include <QThreadPool>

#include <memory>

void StartupPreload::start()
{
    // The bridge connects to the session bus with the first accessibility event, which the window
    // would send while it builds. Where no bus runs, the bus library starts a process to look for
    // one; a child started while another thread held a lock it needs could hang on that lock. So it
    // connects now, on this thread, while no thread of the program's own runs yet.
    QAccessible::isActive();

    QThreadPool *pool = QThreadPool::globalInstance();
    pool->start([] { QFontDatabase::families(); });
    pool->start([pool] {
        QImageReader::supportedImageFormats();
        // The raster engine hands the stripes of a large fill to the pool and waits for them: the
        // window's first paint would otherwise wait for the pool to start its threads.
        startIdleThreads(*pool);
    });
}

void StartupPreload::startIdleThreads(QThreadPool &pool)
{
    const int threads = pool.maxThreadCount() - pool.activeThreadCount();
    if (threads <= 0)
        return;
    // Each task holds its thread until all of them run, so that the pool starts a thread for every
    // one rather than handing the next a thread a finished one left idle. The wait is bounded: work
    // handed to the pool meanwhile may keep some of them queued.
    auto running = std::make_shared<QSemaphore>();
    for (int i = 0; i < threads; ++i) {
        pool.start([running, threads] {
            running->release();
            if (running->tryAcquire(threads, 100))
                running->release(threads);
        });
    }
}
