/*
 * Collects bound values in m_pending and the end of each row in m_rowEnds, then writes them in
 * batches of 64 through m_several and any remainder row by row through m_single. The first value
 * for a column gives it a parameter, which makes both statements stale until flush() prepares them
 * again. insert() flushes by itself only at the 64th row, so the caller has to call flush() after
 * the last one.
 */
#include "QsoRowInserter.h"

#include "WorkingDatabaseSchema.h"

namespace {

// Rows per statement: past a few, SQLite's work per statement is a small share of a row's; the
// statement's parameters stay well within SQLite's limit for any number of columns of the table.
constexpr int rowsPerStatement = 64;

} // namespace

QsoRowInserter::QsoRowInserter(QSqlDatabase db, const QStringList &columnNames)
    : m_db(SqliteStatement::connection(db))
    , m_columnNames(columnNames)
    , m_parameterOf(size_t(columnNames.size()), 0)
    , m_boundInRow(size_t(columnNames.size()), 0)
{
}

void QsoRowInserter::nameColumn(int column)
{
    m_namedColumns.push_back(column);
    // Taken after the push, so parameters count from 1 as in SQLite and 0 can mean a column not
    // named yet.
    m_parameterOf[size_t(column)] = int(m_namedColumns.size());
    m_prepared = false;
}

bool QsoRowInserter::insert()
{
    m_rowEnds.push_back(m_pending.size());
    if (m_rowEnds.size() < size_t(rowsPerStatement))
        return true;
    return flush();
}

bool QsoRowInserter::flush()
{
    bool inserted = true;
    if (!m_prepared) {
        inserted = prepare(m_single, 1) && (m_namedColumns.empty() || prepare(m_several, rowsPerStatement));
        m_prepared = inserted;
    }
    // A flush of 64 rows is one run of m_several; one of 10 rows is ten runs of m_single.
    size_t row = 0;
    // A row without values needs a statement of its own: it names no column.
    if (!m_namedColumns.empty()) {
        for (; inserted && row + rowsPerStatement <= m_rowEnds.size(); row += rowsPerStatement)
            inserted = run(m_several, row);
    }
    for (; inserted && row < m_rowEnds.size(); ++row)
        inserted = run(m_single, row);
    // Emptied after a failure too, so rows that were not stored are dropped and not tried again.
    m_pending.clear();
    m_rowEnds.clear();
    return inserted;
}

bool QsoRowInserter::prepare(Statement &statement, int rows)
{
    if (m_namedColumns.empty()) {
        statement.sql = QStringLiteral("INSERT INTO \"main\".\"qsos\" DEFAULT VALUES");
    } else {
        QStringList names;
        for (const int column : m_namedColumns)
            names.append(WorkingDatabaseSchema::quoted(m_columnNames.at(column)));
        const QString row = QLatin1Char('(')
            + QStringLiteral("?, ").repeated(qsizetype(m_namedColumns.size()) - 1) + QStringLiteral("?)");
        statement.sql = QStringLiteral("INSERT INTO \"main\".\"qsos\" (%1) VALUES %2")
                            .arg(names.join(QStringLiteral(", ")),
                                (row + QStringLiteral(", ")).repeated(rows - 1) + row);
    }
    // A statement prepared anew has every parameter NULL.
    statement.statement.reset();
    statement.statement = std::make_unique<SqliteStatement>(m_db, statement.sql);
    statement.lastColumns.assign(size_t(rows), {});
    return statement.statement->isValid() || failed(statement);
}

bool QsoRowInserter::run(Statement &statement, size_t firstRow)
{
    SqliteStatement &sqlite = *statement.statement;
    const int parametersPerRow = int(m_namedColumns.size());
    for (size_t slot = 0; slot < statement.lastColumns.size(); ++slot) {
        const size_t row = firstRow + slot;
        // A row's values start where the row before ended: with ends 3 and 5, row 1 owns values 3
        // and 4.
        const size_t begin = row == 0 ? 0 : m_rowEnds[row - 1];
        const size_t end = m_rowEnds[row];
        // With 5 named columns, slot 2 has base 10, and its column of parameter 3 is bound at 13.
        const int base = int(slot) * parametersPerRow;
        // The row's columns are marked first, so that below only those the slot's last run bound
        // and this row lacks go back to NULL.
        for (size_t i = begin; i < end; ++i)
            m_boundInRow[size_t(m_pending[i].column)] = 1;
        std::vector<int> &lastColumns = statement.lastColumns[slot];
        for (const int column : lastColumns) {
            if (!m_boundInRow[size_t(column)])
                sqlite.bindNull(base + m_parameterOf[size_t(column)]);
        }
        lastColumns.clear();
        for (size_t i = begin; i < end; ++i) {
            const Value &value = m_pending[i];
            sqlite.bindUtf8(base + m_parameterOf[size_t(value.column)], value.utf8.data(), value.utf8.size());
            // The marks are cleared while binding, which leaves the scratch all zero for the next
            // slot.
            m_boundInRow[size_t(value.column)] = 0;
            lastColumns.push_back(value.column);
        }
    }
    sqlite.step();
    // The failure has to be recorded before rewind(), which clears the flag.
    const bool inserted = !sqlite.hasFailed() || failed(statement);
    sqlite.rewind();
    return inserted;
}

bool QsoRowInserter::failed(const Statement &statement)
{
    m_lastError = statement.statement->errorText();
    m_lastStatement = statement.sql;
    return false;
}
