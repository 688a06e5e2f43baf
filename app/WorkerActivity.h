#pragma once

#include <atomic>

class QThread;

// Whether a worker's job is still in the window's hands: from the start of its thread until the
// window's handler of the thread's end has run and called release(). QThread::isRunning turns
// false while the queued finished() is still on its way to the window; a command accepted in that
// gap would overwrite the outcome the handler is about to read.
class WorkerActivity
{
public:
    explicit WorkerActivity(QThread &thread);

    WorkerActivity(const WorkerActivity &) = delete;
    WorkerActivity &operator=(const WorkerActivity &) = delete;

    bool isActive() const;
    void release() { m_started = false; }

private:
    QThread &m_thread;
    // Set on the worker thread itself as it starts, before its job runs.
    std::atomic<bool> m_started { false };
};
