#include "QsoRowInserter.h"

#include "WorkingDatabaseSchema.h"

namespace {

// A log whose every record has other fields would otherwise keep a statement per record.
constexpr qsizetype maximumStatements = 256;

QString insertStatement(const QStringList &quotedColumns, const QList<int> &columns)
{
    QStringList names;
    for (const int column : columns)
        names.append(quotedColumns.at(column));
    const QString placeholders = QStringLiteral("?, ").repeated(columns.size() - 1) + QLatin1Char('?');
    return QStringLiteral("INSERT INTO \"main\".\"qsos\" (%1) VALUES (%2)")
        .arg(names.join(QStringLiteral(", ")), placeholders);
}

} // namespace

QsoRowInserter::QsoRowInserter(QSqlDatabase db, const QStringList &columnNames)
    : m_connection(SqliteStatement::connection(db))
{
    for (const QString &name : columnNames)
        m_quotedColumns.append(WorkingDatabaseSchema::quoted(name));
}

SqliteStatement &QsoRowInserter::statementFor(const QList<int> &columns)
{
    m_key.resize(columns.size() * 2);
    for (qsizetype i = 0; i < columns.size(); ++i) {
        m_key[2 * i] = char(columns.at(i) >> 8);
        m_key[2 * i + 1] = char(columns.at(i) & 0xff);
    }
    const auto found = m_statements.constFind(m_key);
    if (found != m_statements.constEnd())
        return **found;

    if (m_statements.size() >= maximumStatements)
        finish();
    auto statement
        = std::make_shared<SqliteStatement>(m_connection, insertStatement(m_quotedColumns, columns));
    m_statements.insert(m_key, statement);
    return *statement;
}

bool QsoRowInserter::insert(const QList<int> &columns, const QList<QString> &values)
{
    SqliteStatement &statement = statementFor(columns);
    if (statement.isValid()) {
        // The database keeps UTF-8; encoded here into one buffer, the values cost it no copies.
        qsizetype needed = 0;
        for (const int column : columns)
            needed += m_encoder.requiredSpace(values.at(column).size());
        if (m_utf8.size() < needed)
            m_utf8.resize(needed);
        m_ends.resize(columns.size());
        char *out = m_utf8.data();
        for (qsizetype i = 0; i < columns.size(); ++i) {
            out = m_encoder.appendToBuffer(out, values.at(columns.at(i)));
            m_ends[i] = out - m_utf8.constData();
        }
        for (qsizetype i = 0; i < columns.size(); ++i) {
            const qsizetype start = i > 0 ? m_ends.at(i - 1) : 0;
            statement.bindUtf8(int(i + 1), m_utf8.constData() + start, m_ends.at(i) - start);
        }
        statement.step();
        if (!statement.hasFailed()) {
            statement.reset();
            return true;
        }
    }
    m_lastError = statement.errorText();
    m_lastStatement = insertStatement(m_quotedColumns, columns);
    statement.reset();
    return false;
}

void QsoRowInserter::finish()
{
    m_statements.clear();
}
