#pragma once

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QString>

class Worked;

// The working database for one run, on the default connection: opened at the start, the contacts
// of the run cleared from it at the end. Its first write tells whether it can be written at all;
// a database that cannot is told of once and not written to again, so the prefixes of the last
// run stay in place and the end does not try to clear anything.
//
// It shows nothing: what went wrong is logged here and given in words for the window to show.
class WorkingDatabaseSession
{
    Q_DECLARE_TR_FUNCTIONS(WorkingDatabaseSession)

public:
    explicit WorkingDatabaseSession(const QString &path);
    // Clears the contacts of the run from a writable database and closes it. No worker may still
    // use the database then, and no copy of the connection may be left.
    ~WorkingDatabaseSession();

    WorkingDatabaseSession(const WorkingDatabaseSession &) = delete;
    WorkingDatabaseSession &operator=(const WorkingDatabaseSession &) = delete;

    // Opens the database and empties the tables each run fills again. False when it could not be
    // opened, which openFailure() tells; a missing file is not created.
    bool open();
    // Stores the prefixes of the country prefix file in a writable database. False when the file
    // could not be read, failure saying why; a database that cannot be written is left alone.
    bool loadPrefixes(const Worked &worked, const QString &ctyDat, QString *failure) const;

    QSqlDatabase database() const { return m_db; }
    QString path() const { return m_path; }
    QString openFailure() const { return m_openFailure; }
    // False until open() has written to the database; writeFailure() then says why it could not.
    bool isWritable() const { return m_writable; }
    QString writeFailure() const { return m_writeFailure; }

private:
    QString m_path;
    QSqlDatabase m_db;
    bool m_writable = false;
    QString m_openFailure;
    QString m_writeFailure;
};
