#include "LogRowsReader.h"

#include "ScopedDatabaseConnection.h"
#include "SqliteStatement.h"

#include <QThread>

#include <algorithm>
#include <atomic>
#include <limits>
#include <vector>

namespace {

QString uniqueConnectionName()
{
    static std::atomic<quint64> counter { 0 };
    return QStringLiteral("varnel-log-table-part-%1").arg(++counter);
}

// A read goes once through the table: pages kept for a second look would only hold memory,
// which the C library keeps for the process once the thread that used it has ended.
void keepFewPages(const QSqlDatabase &db)
{
    if (sqlite3 *connection = SqliteStatement::connection(db)) {
        SqliteStatement pragma(connection, QStringLiteral("PRAGMA cache_size = -256"));
        if (pragma.isValid())
            pragma.step();
    }
}

} // namespace

LogRowsReader::LogRowsReader(const QSqlDatabase &db, const QString &databasePath)
    : LogRowsReader(db, databasePath, Parts())
{
}

LogRowsReader::LogRowsReader(const QSqlDatabase &db, const QString &databasePath, Parts parts)
    : m_db(db)
    , m_databasePath(databasePath)
    , m_parts(parts)
{
    if (m_parts.most <= 0)
        m_parts.most = std::clamp(QThread::idealThreadCount(), 1, 4);
    m_parts.smallest = std::max(1, m_parts.smallest);
}

std::unique_ptr<LogRows> LogRowsReader::read(QString *errorText) const
{
    keepFewPages(m_db);
    // Row ids run from 1 without gaps after a load: parts of equal ranges hold as many contacts.
    qint64 first = 0;
    qint64 last = 0;
    if (sqlite3 *connection = SqliteStatement::connection(m_db)) {
        // Each bound on its own, so that SQLite looks it up at an end of the table, not by a scan.
        SqliteStatement bounds(connection,
            QStringLiteral("SELECT (SELECT min(rowid) FROM \"main\".\"qsos\"), "
                           "(SELECT max(rowid) FROM \"main\".\"qsos\")"));
        if (bounds.isValid() && bounds.step()) {
            first = bounds.utf8(0).toLongLong();
            last = bounds.utf8(1).toLongLong();
        }
    }
    const qint64 span = last - first + 1;
    const int parts = int(std::clamp<qint64>(span / m_parts.smallest, 1, m_parts.most));
    if (parts == 1 || first < 1 || last > std::numeric_limits<int>::max())
        return LogRows::read(m_db, errorText);

    std::vector<LogRows::RowIdRange> ranges;
    for (int part = 0; part < parts; ++part)
        ranges.push_back({ int(first + span * part / parts), int(first + span * (part + 1) / parts - 1) });

    // The first part is read here, the others meanwhile on threads of their own.
    std::vector<std::unique_ptr<LogRows>> results(ranges.size());
    std::vector<QString> errors(ranges.size());
    std::vector<std::unique_ptr<QThread>> threads;
    for (std::size_t part = 1; part < ranges.size(); ++part) {
        threads.emplace_back(QThread::create([this, &ranges, &results, &errors, part] {
            results[part] = readPart(ranges[part], &errors[part]);
        }));
        threads.back()->start();
    }
    results.front() = LogRows::read(m_db, ranges.front(), &errors.front());
    for (const std::unique_ptr<QThread> &thread : threads)
        thread->wait();

    for (std::size_t part = 0; part < results.size(); ++part) {
        if (!results[part]) {
            *errorText = errors[part];
            return nullptr;
        }
    }
    return LogRows::joined(std::move(results));
}

std::unique_ptr<LogRows> LogRowsReader::readPart(LogRows::RowIdRange range, QString *errorText) const
{
    const ScopedDatabaseConnection connection(uniqueConnectionName(), m_databasePath);
    if (!connection.isOpen()) {
        *errorText = connection.errorText();
        return nullptr;
    }
    keepFewPages(connection.database());
    return LogRows::read(connection.database(), range, errorText);
}
