#include "ScopedDatabaseConnection.h"

#include "LogMessage.h"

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
    if (!QFileInfo(databasePath).isFile())
        VLOG_ERROR() << "Database file not found:" << databasePath;
    else if (!m_db.open())
        VLOG_ERROR() << m_db.lastError().text();
}

ScopedDatabaseConnection::~ScopedDatabaseConnection()
{
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
}
