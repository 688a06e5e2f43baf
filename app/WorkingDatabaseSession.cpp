#include "WorkingDatabaseSession.h"

#include "CountryFileStamp.h"
#include "LogMessage.h"
#include "SqliteError.h"
#include "SqliteStatement.h"
#include "Worked.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

#include <sqlite3.h>

namespace {

// A worker's transaction may hold the file for a moment; its statements wait for it rather than fail.
const int workerBusyTimeoutMs = 5000;
// The run's first write is made while the user waits for the window, or for a load to start:
// a lock that does not go at once is told, not waited for.
const int startBusyTimeoutMs = 100;

void setBusyTimeout(const QSqlDatabase &db, int milliseconds)
{
    QSqlQuery(db).exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(milliseconds));
}

} // namespace

WorkingDatabaseSession::WorkingDatabaseSession(const ApplicationFiles &files)
    : m_files(files)
    // The check reads every page of the database once; nothing else touches the file until start()
    // has its result.
    , m_firstCheck(std::async(std::launch::async, [files] { return WorkingDatabaseCheck::run(files); }))
{
}

WorkingDatabaseSession::~WorkingDatabaseSession()
{
    if (m_state == State::Ready) {
        QSqlQuery query(m_db);
        if (!query.exec(QStringLiteral("DELETE FROM \"main\".\"qsos\"")))
            VLOG_ERROR() << "The contacts could not be cleared from the working database:"
                         << query.lastError().databaseText();
    }
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QLatin1String(QSqlDatabase::defaultConnection));
}

WorkingDatabaseSession::State WorkingDatabaseSession::start(const Worked &worked)
{
    if (!m_db.isOpen()) {
        // A file another program held at the start is looked at once it can be: the check may
        // still have to set it aside, which it must not do under an open connection.
        m_check = m_firstCheck.valid() ? m_firstCheck.get() : WorkingDatabaseCheck::run(m_files);
        // Added once the check is done: the check has loaded the driver by then, which the window
        // would otherwise wait for while it builds itself.
        if (!m_db.isValid()) {
            m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
            m_db.setDatabaseName(m_files.workingDatabase);
            m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(workerBusyTimeoutMs));
        }
        if (m_check.outcome() == WorkingDatabaseCheck::Outcome::Busy) {
            m_state = State::Busy;
            return m_state;
        }
        if (!m_check.allowsOpening()) {
            m_state = State::Unusable;
            return m_state;
        }
        // Opening must not create an empty database where the check found one a moment ago.
        if (!QFile::exists(m_files.workingDatabase) || !m_db.open()) {
            m_openFailure = QFile::exists(m_files.workingDatabase) ? SqliteError(m_db.lastError()).reason()
                                                                   : tr("the file does not exist");
            VLOG_FATAL() << "Fatal error: the working database" << m_files.workingDatabase
                         << "could not be opened:" << m_openFailure;
            m_state = State::Unusable;
            return m_state;
        }
    }
    prepareRun(worked);
    return m_state;
}

bool WorkingDatabaseSession::retry(const Worked &worked)
{
    if (m_state == State::Busy || m_state == State::NotWritable)
        start(worked);
    return isReady();
}

void WorkingDatabaseSession::prepareRun(const Worked &worked)
{
    setBusyTimeout(m_db, startBusyTimeoutMs);
    // The run's first write. The chart of the last run is most often empty already: the write is
    // then left out, and costs the disk nothing, unless SQLite opened the file for reading only,
    // when the write is made so that SQLite itself says why it is refused.
    sqlite3 *connection = SqliteStatement::connection(m_db);
    const bool readOnly = connection && sqlite3_db_readonly(connection, "main") == 1;
    QSqlQuery query(m_db);
    const bool cleared = query.exec(QStringLiteral("BEGIN IMMEDIATE"))
        && query.exec(QStringLiteral("SELECT 1 FROM \"main\".\"worked_country\" LIMIT 1"))
        && ((!query.next() && !readOnly)
            || query.exec(QStringLiteral("DELETE FROM \"main\".\"worked_country\"")))
        && query.exec(QStringLiteral("COMMIT"));
    if (!cleared) {
        const QSqlError error = query.lastError();
        query.finish();
        QSqlQuery(m_db).exec(QStringLiteral("ROLLBACK"));
        const State state = SqliteError(error).isBusy() ? State::Busy : State::NotWritable;
        // Told once, not at every retry that finds it so again.
        if (state != m_state || error.databaseText() != m_writeFailure) {
            if (state == State::Busy)
                VLOG_WARN() << "The working database" << m_files.workingDatabase
                            << "is locked by another program; it is tried again before each load";
            else
                VLOG_ERROR() << "The working database" << m_files.workingDatabase
                             << "cannot be written:" << error.databaseText();
        }
        m_state = state;
        m_writeFailure = error.databaseText();
    } else {
        if (m_state == State::Busy || m_state == State::NotWritable)
            VLOG_INFO() << "The working database" << m_files.workingDatabase << "can be written again";
        m_state = State::Ready;
        m_writeFailure.clear();
        refreshPrefixes(worked);
    }
    setBusyTimeout(m_db, workerBusyTimeoutMs);
}

void WorkingDatabaseSession::refreshPrefixes(const Worked &worked)
{
    const CountryFileStamp current = CountryFileStamp::of(m_files.ctyDat);
    if (current.isValid() && current == CountryFileStamp::stored(m_db) && prefixesStored()) {
        m_prefixFailure.clear();
        return;
    }
    CountryFileStamp::forget(m_db);
    QSqlQuery(m_db).exec(QStringLiteral("DELETE FROM \"main\".\"prefixes\""));
    QString failure;
    if (!worked.loadCtyDat(m_files.ctyDat, m_db, &failure)) {
        m_prefixFailure = failure;
        return;
    }
    m_prefixFailure.clear();
    if (!current.store(m_db))
        VLOG_DEBUG()
            << "The working database keeps no stamp of its prefixes; they are read again at the next start";
}

bool WorkingDatabaseSession::prefixesStored() const
{
    QSqlQuery query(m_db);
    return query.exec(QStringLiteral("SELECT 1 FROM \"main\".\"prefixes\" LIMIT 1")) && query.next();
}

QString WorkingDatabaseSession::notice() const
{
    const QString working = QDir::toNativeSeparators(m_files.workingDatabase);
    QString state;
    switch (m_state) {
    case State::Closed:
    case State::Ready:
        break;
    case State::Unusable:
        if (m_check.notice().isEmpty())
            state = tr("The working database %1 could not be opened (%2): logs cannot be loaded. Start the "
                       "program again once it can be.")
                        .arg(working, m_openFailure);
        break;
    case State::Busy:
        state = tr("The working database %1 is in use by another program: logs cannot be loaded while it "
                   "is. Close that program; the next load tries again.")
                    .arg(working);
        break;
    case State::NotWritable:
        state = tr("The working database %1 cannot be written (%2): logs cannot be loaded. Make it writable; "
                   "the next load tries again.")
                    .arg(working, m_writeFailure);
        break;
    }
    QStringList notices { m_check.notice(), state };
    notices.removeAll(QString());
    return notices.join(QLatin1Char(' '));
}

QString WorkingDatabaseSession::prefixNotice() const
{
    if (m_prefixFailure.isEmpty())
        return QString();
    return tr("The country prefix file %1 could not be read (%2): entities are not shown.")
        .arg(QDir::toNativeSeparators(m_files.ctyDat), m_prefixFailure);
}
