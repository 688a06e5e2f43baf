#include "SingleInstanceLock.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

SingleInstanceLock::SingleInstanceLock(const QString &fileName)
    : m_fileName(fileName)
    , m_lock(fileName)
{
    // The copy holding the lock keeps it for as long as it runs, however long that is: only a
    // dead owner makes a lock stale, never its age.
    m_lock.setStaleLockTime(0);
    if (m_lock.tryLock(0))
        m_state = State::Held;
    else if (m_lock.error() == QLockFile::LockFailedError)
        m_state = State::HeldByAnotherCopy;
    else
        m_state = State::Unavailable;
}

QString SingleInstanceLock::defaultFileName()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(folder);
    return QDir(folder).filePath(QCoreApplication::applicationName() + QLatin1String(".lock"));
}
