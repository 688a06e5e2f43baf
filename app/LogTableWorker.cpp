/*
 * Each start function stores the input of its job in members and starts the thread; run() then
 * does that one job and leaves the result in m_outcome for takeOutcome(). No lock guards these
 * members: the order of start, finish and take keeps the two threads apart. A read or a reread
 * opens a database connection, while a reorder works on rows already in memory. A failure to read
 * travels as text in the outcome.
 */
#include "LogTableWorker.h"

#include "LogRowsReader.h"
#include "ScopedDatabaseConnection.h"
#include "SqliteError.h"

#include <QSqlError>

#include <numeric>
#include <utility>

namespace {

const QString connectionName = QStringLiteral("varnel-log-table");

// A blank reason gives way to a sentence with the path, so a failed open never leaves errorText
// empty.
QString openFailure(const ScopedDatabaseConnection &connection, const QString &databasePath)
{
    const QString reason = SqliteError(connection.database().lastError()).reason();
    if (!reason.trimmed().isEmpty())
        return reason;
    return QStringLiteral("the working database %1 could not be opened").arg(databasePath);
}

} // namespace

LogTableWorker::LogTableWorker(LogRowSorter sorter)
    : m_sorter(std::move(sorter))
{
}

LogTableWorker::~LogTableWorker()
{
    // run() uses the members, and Qt aborts the program when a running QThread is destroyed.
    wait();
}

void LogTableWorker::startReading(const QString &databasePath, Sort sort, const LogFilter &filter)
{
    m_databasePath = databasePath;
    m_sort = sort;
    m_filter = filter;
    startJob(Job::Read);
}

void LogTableWorker::startRereading(const QString &databasePath, const QList<qint64> &rowIds)
{
    m_databasePath = databasePath;
    m_rowIds = rowIds;
    startJob(Job::Reread);
}

void LogTableWorker::startReordering(std::shared_ptr<const LogRows> rows, SystemVector<int> sorted,
    std::optional<Sort> sort, const LogFilter &filter)
{
    m_rows = std::move(rows);
    m_sorted = std::move(sorted);
    m_sort = sort;
    m_filter = filter;
    startJob(Job::Reorder);
}

void LogTableWorker::startJob(Job job)
{
    // Cleared before start(), as the new thread may write to it at once; an outcome not yet taken
    // is lost.
    m_outcome = Outcome();
    m_job = job;
    start();
}

LogTableWorker::Outcome LogTableWorker::takeOutcome()
{
    m_rows.reset();
    return std::exchange(m_outcome, Outcome());
}

void LogTableWorker::run()
{
    switch (m_job) {
    case Job::Read:
        read();
        return;
    case Job::Reread:
        reread();
        return;
    case Job::Reorder:
        reorder();
        return;
    }
}

void LogTableWorker::read()
{
    // Opened inside the job because Qt ties a connection to the thread that creates it.
    const ScopedDatabaseConnection connection(connectionName, m_databasePath);
    if (!connection.isOpen()) {
        m_outcome.errorText = openFailure(connection, m_databasePath);
        return;
    }
    std::unique_ptr<LogRows> rows
        = LogRowsReader(connection.database(), m_databasePath).read(&m_outcome.errorText);
    if (!rows)
        return;
    m_outcome.sorted.resize(std::size_t(rows->count()));
    std::iota(m_outcome.sorted.begin(), m_outcome.sorted.end(), 0);
    m_sorter.sort(*rows, m_outcome.sorted, m_sort->column, m_sort->order);
    m_outcome.shown = m_filter.shown(*rows, m_outcome.sorted);
    m_outcome.rows = std::move(rows);
}

void LogTableWorker::reread()
{
    const ScopedDatabaseConnection connection(connectionName, m_databasePath);
    if (!connection.isOpen()) {
        m_outcome.errorText = openFailure(connection, m_databasePath);
        return;
    }
    std::optional<LogRows::ContactsById> contacts
        = LogRows::readContacts(connection.database(), m_rowIds, &m_outcome.errorText);
    if (contacts)
        m_outcome.contacts = std::move(*contacts);
}

// Rows already shown move, and take the view's indexes, and with them the selection, along.
void LogTableWorker::reorder()
{
    m_outcome.sorted = std::move(m_sorted);
    // Without a sort the order handed over stands, and only the filter is applied afresh.
    if (m_sort)
        m_sorter.sort(*m_rows, m_outcome.sorted, m_sort->column, m_sort->order);
    m_outcome.shown = m_filter.shown(*m_rows, m_outcome.sorted);
    // With four records and shown {2, 0}, positions ends as {1, -1, 0, -1}: record 2 is in row 0,
    // record 0 in row 1.
    m_outcome.positions.assign(std::size_t(m_rows->count()), -1);
    for (std::size_t row = 0; row < m_outcome.shown.size(); ++row)
        m_outcome.positions[std::size_t(m_outcome.shown[row])] = int(row);
}
