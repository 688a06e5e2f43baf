#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>

#include <QMetaObject>

class Adif;

// Holds a real load back inside the loader, for as long as a test needs it to run: the load's
// first progress report waits, on the load's own thread, until the test lets it go on or the load
// is asked to stop. The records read so far stay in the loader's hands meanwhile, as on a slow
// drive that still sees a stop: a test that stops a held load cannot see it end first.
class LoadHold
{
public:
    explicit LoadHold(const Adif &adif);
    // Lets the load go on.
    ~LoadHold();

    LoadHold(const LoadHold &) = delete;
    LoadHold &operator=(const LoadHold &) = delete;

    // Waits, handling events, until a load is held; false when none came within timeoutMs.
    bool waitUntilHeld(int timeoutMs = 30000) const;
    // Lets the load go on; a load asked to stop goes on by itself.
    void release();

private:
    struct State
    {
        std::mutex mutex;
        std::condition_variable released;
        bool isHeld = false;
        bool isReleased = false;
    };

    // Shared with the load's thread, which may still be leaving the hold when this object goes.
    std::shared_ptr<State> m_state = std::make_shared<State>();
    QMetaObject::Connection m_connection;
};
