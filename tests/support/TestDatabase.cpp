/*
 * Opens a private copy of the shipped database on a named connection, which later calls look up by
 * that name.
 */
#include "TestDatabase.h"

#include "TestPaths.h"

#include <QFile>
#include <QSqlQuery>
#include <QVariant>

TestDatabase::TestDatabase(const QString &connectionName)
    : m_connectionName(connectionName)
    , m_path(m_dir.filePath(QStringLiteral("varnel.sqlite")))
{
    QFile::copy(TestPaths::shippedDatabase(), m_path);
    // The copy takes over the original's permissions, and a read-only one could not be written to.
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    db.setDatabaseName(m_path);
    db.open();
}

TestDatabase::~TestDatabase()
{
    {
        // This handle must go out of scope before removeDatabase(), which expects the connection
        // to be unused.
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
}

bool TestDatabase::isOpen() const
{
    return database().isOpen();
}

QSqlDatabase TestDatabase::database() const
{
    return QSqlDatabase::database(m_connectionName, false);
}

QVariant TestDatabase::scalar(const QString &sql) const
{
    QSqlQuery query(database());
    // A failed statement and an empty result both give an invalid QVariant.
    if (!query.exec(sql) || !query.next())
        return QVariant();
    return query.value(0);
}
