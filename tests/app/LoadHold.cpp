#include "LoadHold.h"

#include "Adif.h"

#include <QTest>
#include <QThread>

#include <chrono>

LoadHold::LoadHold(const Adif &adif)
{
    // Called on the load's thread, inside the loader.
    m_connection = QObject::connect(
        &adif, &Adif::qsoLoaded, &adif,
        [state = m_state] {
            std::unique_lock<std::mutex> lock(state->mutex);
            if (state->isHeld)
                return;
            state->isHeld = true;
            // A stop request comes with no notice of its own: it is looked for now and then.
            const QThread *load = QThread::currentThread();
            while (!state->released.wait_for(lock, std::chrono::milliseconds(5),
                [&state, load] { return state->isReleased || load->isInterruptionRequested(); })) { }
        },
        Qt::DirectConnection);
}

LoadHold::~LoadHold()
{
    QObject::disconnect(m_connection);
    release();
}

bool LoadHold::waitUntilHeld(int timeoutMs) const
{
    return QTest::qWaitFor(
        [this] {
            const std::lock_guard<std::mutex> lock(m_state->mutex);
            return m_state->isHeld;
        },
        timeoutMs);
}

void LoadHold::release()
{
    {
        const std::lock_guard<std::mutex> lock(m_state->mutex);
        m_state->isReleased = true;
    }
    m_state->released.notify_all();
}
