#include "LogTableWorker.h"

#include "ScopedDatabaseConnection.h"

#include <QSqlError>

#include <numeric>
#include <utility>

LogTableWorker::~LogTableWorker()
{
    wait();
}

void LogTableWorker::startReading(const QString &databasePath, int column, Qt::SortOrder sortOrder)
{
    m_databasePath = databasePath;
    m_column = column;
    m_sortOrder = sortOrder;
    m_outcome = Outcome();
    start();
}

void LogTableWorker::startSorting(
    std::shared_ptr<const LogRows> rows, std::vector<int> order, int column, Qt::SortOrder sortOrder)
{
    m_databasePath.clear();
    m_column = column;
    m_sortOrder = sortOrder;
    m_outcome = Outcome();
    m_outcome.rows = std::move(rows);
    m_outcome.order = std::move(order);
    start();
}

LogTableWorker::Outcome LogTableWorker::takeOutcome()
{
    return std::exchange(m_outcome, Outcome());
}

void LogTableWorker::run()
{
    if (!m_databasePath.isEmpty()) {
        const ScopedDatabaseConnection connection(QStringLiteral("varnel-log-table"), m_databasePath);
        if (!connection.isOpen()) {
            m_outcome.errorText = connection.database().lastError().text();
            if (m_outcome.errorText.trimmed().isEmpty())
                m_outcome.errorText
                    = QStringLiteral("the working database %1 could not be opened").arg(m_databasePath);
            return;
        }
        std::unique_ptr<LogRows> rows = LogRows::read(connection.database(), &m_outcome.errorText);
        if (!rows)
            return;
        m_outcome.order.resize(std::size_t(rows->count()));
        std::iota(m_outcome.order.begin(), m_outcome.order.end(), 0);
        m_outcome.rows = std::move(rows);
    }
    m_outcome.rows->sort(m_outcome.order, m_column, m_sortOrder);
    // Rows read afresh are shown from scratch; rows that a sort moves take the view's indexes,
    // and with them the selection, along.
    if (!m_databasePath.isEmpty())
        return;
    m_outcome.positions.resize(m_outcome.order.size());
    for (std::size_t position = 0; position < m_outcome.order.size(); ++position)
        m_outcome.positions[std::size_t(m_outcome.order[position])] = int(position);
}
