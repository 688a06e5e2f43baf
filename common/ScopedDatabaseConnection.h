#pragma once

#include <QSqlDatabase>
#include <QString>

// A database connection of its own for one piece of work on one thread: opened on the working
// database file when constructed (never creating a missing one, and waiting a while for a lock
// another connection holds) and removed from Qt's list again when it goes, on the same thread.
// A connection that did not open says why; the work it was for tells the log.
class ScopedDatabaseConnection
{
public:
    ScopedDatabaseConnection(const QString &connectionName, const QString &databasePath);
    ~ScopedDatabaseConnection();

    ScopedDatabaseConnection(const ScopedDatabaseConnection &) = delete;
    ScopedDatabaseConnection &operator=(const ScopedDatabaseConnection &) = delete;

    bool isOpen() const { return m_db.isOpen(); }
    QSqlDatabase database() const { return m_db; }
    // Why the connection did not open.
    QString errorText() const;

private:
    QString m_connectionName;
    QSqlDatabase m_db;
    bool m_fileMissing = false;
};
