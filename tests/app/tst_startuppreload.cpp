#include "StartupPreload.h"

#include <QDir>
#include <QScopeGuard>
#include <QSemaphore>
#include <QTest>
#include <QThreadPool>

namespace {

// The threads the process runs, as the kernel lists them.
int processThreadCount()
{
    return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

} // namespace

class TestStartupPreload : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Tasks that each returned at once could let the pool hand every next one the thread the last
    // one left: the first paint's fills would still start most of the threads they wait for.
    void startsEveryThreadThePoolMayRun()
    {
        QThreadPool pool;
        pool.setMaxThreadCount(4);
        pool.setExpiryTimeout(-1);
        const int before = processThreadCount();
        StartupPreload::startIdleThreads(pool);
        QTRY_VERIFY(processThreadCount() >= before + 4);
        // Then they wait for work.
        QTRY_COMPARE(pool.activeThreadCount(), 0);
    }

    // Threads taken by other work are left to it, and the pool's next work is not held up by the
    // started ones waiting for each other.
    void leavesBusyThreadsToTheirWork()
    {
        QThreadPool pool;
        pool.setMaxThreadCount(3);
        QSemaphore release;
        const auto releaseAtEnd = qScopeGuard([&release] { release.release(); });
        pool.start([&release] { release.acquire(); });
        StartupPreload::startIdleThreads(pool);
        QSemaphore ran;
        pool.start([&ran] { ran.release(); });
        QVERIFY(ran.tryAcquire(1, 5000));
        QTRY_COMPARE(pool.activeThreadCount(), 1);
    }
};

QTEST_GUILESS_MAIN(TestStartupPreload)
#include "tst_startuppreload.moc"
