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
{
}

bool QsoRowInserter::insert()
{
    if (m_statement.isValid()) {
        m_statement.step();
        if (!m_statement.hasFailed()) {
            m_statement.reset();
            return true;
        }
    }
    m_lastError = m_statement.errorText();
    m_statement.reset();
    return false;
}
