#include "WorkerActivity.h"

#include <QThread>

WorkerActivity::WorkerActivity(QThread &thread)
    : m_thread(thread)
{
    QObject::connect(
        &thread, &QThread::started, &thread, [this] { m_started = true; }, Qt::DirectConnection);
}

bool WorkerActivity::isActive() const
{
    // From start() until started() only the thread's own state tells; from then on the flag holds
    // until the window let go of the job.
    return m_thread.isRunning() || m_started;
}
