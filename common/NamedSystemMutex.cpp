#include "NamedSystemMutex.h"

#include <fcntl.h>
#include <semaphore.h>

NamedSystemMutex::NamedSystemMutex(const QByteArray &name)
    : m_name('/' + name)
{
    sem_t *semaphore = sem_open(m_name.constData(), O_CREAT, 0600, 1);
    if (semaphore != SEM_FAILED)
        m_handle = semaphore;
}

NamedSystemMutex::~NamedSystemMutex()
{
    // Only one copy of the program runs at a time, so the name goes with it: a POSIX name would
    // otherwise outlive the process until the machine restarts.
    if (m_handle) {
        sem_close(static_cast<sem_t *>(m_handle));
        sem_unlink(m_name.constData());
    }
}
