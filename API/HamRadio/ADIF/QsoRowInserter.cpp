#include "QsoRowInserter.h"

#include "WorkingDatabaseSchema.h"

QsoRowInserter::QsoRowInserter(QSqlDatabase db, const QStringList &columnNames)
    : m_db(SqliteStatement::connection(db))
    , m_columnNames(columnNames)
    , m_parameterOf(size_t(columnNames.size()), 0)
    , m_values(size_t(columnNames.size()))
{
    prepareWithColumnsOf({});
}

bool QsoRowInserter::prepareWithColumnsOf(const std::vector<int> &columns)
{
    for (const int column : columns) {
        if (m_parameterOf[size_t(column)] == 0) {
            m_namedColumns.push_back(column);
            m_parameterOf[size_t(column)] = int(m_namedColumns.size());
        }
    }
    if (m_namedColumns.empty()) {
        m_sql = QStringLiteral("INSERT INTO \"main\".\"qsos\" DEFAULT VALUES");
    } else {
        QStringList names;
        for (const int column : m_namedColumns)
            names.append(WorkingDatabaseSchema::quoted(m_columnNames.at(column)));
        const QString placeholders
            = QStringLiteral("?, ").repeated(qsizetype(m_namedColumns.size()) - 1) + QLatin1Char('?');
        m_sql = QStringLiteral("INSERT INTO \"main\".\"qsos\" (%1) VALUES (%2)")
                    .arg(names.join(QStringLiteral(", ")), placeholders);
    }
    // A statement prepared anew has every parameter NULL.
    m_statement.reset();
    m_statement = std::make_unique<SqliteStatement>(m_db, m_sql);
    m_lastColumns.clear();
    return m_statement->isValid();
}

bool QsoRowInserter::insert()
{
    bool namesEveryColumn = true;
    for (const int column : m_boundColumns)
        namesEveryColumn = namesEveryColumn && m_parameterOf[size_t(column)] != 0;

    bool inserted = false;
    if (namesEveryColumn || prepareWithColumnsOf(m_boundColumns)) {
        for (const int column : m_lastColumns) {
            if (m_values[size_t(column)].isNull())
                m_statement->bindNull(m_parameterOf[size_t(column)]);
        }
        for (const int column : m_boundColumns) {
            const QByteArrayView value = m_values[size_t(column)];
            m_statement->bindUtf8(m_parameterOf[size_t(column)], value.data(), value.size());
        }
        m_statement->step();
        inserted = !m_statement->hasFailed();
    }
    if (!inserted)
        m_lastError = m_statement->errorText();
    if (m_statement->isValid())
        m_statement->rewind();

    for (const int column : m_boundColumns)
        m_values[size_t(column)] = QByteArrayView();
    m_lastColumns.swap(m_boundColumns);
    m_boundColumns.clear();
    return inserted;
}
