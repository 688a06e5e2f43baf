#pragma once

#include <QLockFile>
#include <QString>

// Keeps a second copy of the program from starting while one runs: both would work in the same
// working database, and the start and the exit of one empty the tables the other is using. The
// lock is a file in the per-user runtime folder that names the process holding it; a lock left
// behind by a copy that crashed is recognised by its dead process and taken over.
class SingleInstanceLock
{
public:
    enum class State {
        Held, // this copy holds the lock
        HeldByAnotherCopy, // a running copy holds it: this one must not start
        Unavailable, // no lock file can be made (no writable folder); nothing tells of another copy
    };

    explicit SingleInstanceLock(const QString &fileName = defaultFileName());

    State state() const { return m_state; }
    QString fileName() const { return m_fileName; }

    static QString defaultFileName();

private:
    QString m_fileName;
    QLockFile m_lock;
    State m_state = State::Unavailable;
};
