#include "ScopedDatabaseConnection.h"

#include "SqliteError.h"

#include <QFileInfo>
#include <QSqlError>

ScopedDatabaseConnection::ScopedDatabaseConnection(const QString &connectionName, const QString &databasePath)
    : m_connectionName(connectionName)
{
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    m_db.setDatabaseName(databasePath);
    // Another connection's transaction may hold the file for a moment; wait for it rather than fail.
    m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    // Opening a file that is not there would create an empty database.
    m_fileMissing = !QFileInfo(databasePath).isFile();
    if (!m_fileMissing)
        m_db.open();
}

QString ScopedDatabaseConnection::errorText() const
{
    return m_fileMissing ? QStringLiteral("the file does not exist") : SqliteError(m_db.lastError()).reason();
}

ScopedDatabaseConnection::~ScopedDatabaseConnection()
{
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
}
