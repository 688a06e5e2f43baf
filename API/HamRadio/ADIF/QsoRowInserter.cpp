#include "QsoRowInserter.h"

#include "WorkingDatabaseSchema.h"

namespace {

QString insertStatement(const QStringList &columnNames)
{
    QStringList names;
    for (const QString &name : columnNames)
        names.append(WorkingDatabaseSchema::quoted(name));
    const QString placeholders = QStringLiteral("?, ").repeated(columnNames.size() - 1) + QLatin1Char('?');
    return QStringLiteral("INSERT INTO \"main\".\"qsos\" (%1) VALUES (%2)")
        .arg(names.join(QStringLiteral(", ")), placeholders);
}

} // namespace

QsoRowInserter::QsoRowInserter(QSqlDatabase db, const QStringList &columnNames)
    : m_sql(insertStatement(columnNames))
    , m_statement(SqliteStatement::connection(db), m_sql)
    , m_bound(size_t(columnNames.size()), false)
{
}

bool QsoRowInserter::insert()
{
    for (const int column : m_lastColumns) {
        if (!m_bound[size_t(column)])
            m_statement.bindNull(column + 1);
    }
    for (const int column : m_boundColumns)
        m_bound[size_t(column)] = false;
    m_lastColumns.swap(m_boundColumns);
    m_boundColumns.clear();

    bool inserted = false;
    if (m_statement.isValid()) {
        m_statement.step();
        inserted = !m_statement.hasFailed();
    }
    if (!inserted)
        m_lastError = m_statement.errorText();
    m_statement.rewind();
    return inserted;
}
