#pragma once

#include "ApplicationFiles.h"
#include "WorkingDatabaseCheck.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QString>

#include <future>

class Worked;

// The working database for one run, on the default connection: looked at and opened at the start,
// the tables of the run prepared, the contacts of the run cleared from it at the end.
//
// Preparing the run is its first write. A database that another program holds locked, or that
// cannot be written, is told of at once, without waiting for it, and the preparation is tried
// again before each load (retry()); until it succeeds nothing is written to it, so the prefixes of
// the last run stay in place and the end does not try to clear anything. The prefixes are read
// from the country prefix file only when the file or the rules of its reader changed since they
// were stored.
//
// It shows nothing: what went wrong is logged here and given in words for the window to show.
class WorkingDatabaseSession
{
    Q_DECLARE_TR_FUNCTIONS(WorkingDatabaseSession)

public:
    enum class State {
        Closed, // not started
        Unusable, // damaged, missing or not openable: nothing can be loaded this run
        Busy, // another program holds it locked
        NotWritable, // it refused the run's first write for another reason (read-only, full, ...)
        Ready,
    };

    // Starts looking at the database on a thread of its own, while the window builds itself.
    explicit WorkingDatabaseSession(const ApplicationFiles &files);
    // Clears the contacts of the run from a ready database and closes it. No worker may still use
    // the database then, and no copy of the connection may be left.
    ~WorkingDatabaseSession();

    WorkingDatabaseSession(const WorkingDatabaseSession &) = delete;
    WorkingDatabaseSession &operator=(const WorkingDatabaseSession &) = delete;

    // Checks the database (WorkingDatabaseCheck), opens it and prepares the run: the worked
    // entities emptied and the prefixes read when they are out of date. A missing file is not
    // created.
    State start(const Worked &worked);
    // Starts again a database that was busy or could not be written; true once it is ready.
    bool retry(const Worked &worked);

    State state() const { return m_state; }
    bool isReady() const { return m_state == State::Ready; }
    // The window can offer its commands: the database is ready, or may become so on a retry.
    bool isUsable() const { return m_state != State::Unusable && m_state != State::Closed; }

    // Invalid until start() has been called.
    QSqlDatabase database() const { return m_db; }
    QString path() const { return m_files.workingDatabase; }
    const WorkingDatabaseCheck &check() const { return m_check; }

    // What the window tells of the working database, in the language in use: what the check found
    // and what keeps the database from being used; empty when there is nothing to tell.
    QString notice() const;
    // Why the country prefix file could not be read into the database, likewise; empty when it was
    // read or did not need to be.
    QString prefixNotice() const;

private:
    void prepareRun(const Worked &worked);
    // Reads the country prefix file when the prefixes stored are not from the file as it is now.
    void refreshPrefixes(const Worked &worked);
    bool prefixesStored() const;

    ApplicationFiles m_files;
    QSqlDatabase m_db;
    std::future<WorkingDatabaseCheck> m_firstCheck;
    WorkingDatabaseCheck m_check;
    State m_state = State::Closed;
    QString m_openFailure;
    QString m_writeFailure;
    QString m_prefixFailure;
};
