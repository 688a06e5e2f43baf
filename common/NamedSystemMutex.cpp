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
    // Only the handle is closed: another running instance may still hold the name.
    if (m_handle)
        sem_close(static_cast<sem_t *>(m_handle));
}
