#include "ScopedDatabaseConnection.h"

#include "LogMessage.h"

#include <QSqlError>

ScopedDatabaseConnection::ScopedDatabaseConnection(const QString &connectionName, const QString &databasePath)
    : m_connectionName(connectionName)
{
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    m_db.setDatabaseName(databasePath);
    if (!m_db.open())
        VLOG_ERROR() << m_db.lastError().text();
}

ScopedDatabaseConnection::~ScopedDatabaseConnection()
{
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
}
