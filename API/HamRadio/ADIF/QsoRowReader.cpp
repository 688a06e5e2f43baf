/*
 * Prepares one SELECT whose columns follow QsoRow::fields(), then read() binds a rowid, runs it
 * and hands the texts over in that same order, as the QsoRow constructor expects.
 */
#include "QsoRowReader.h"

#include "SqliteError.h"
#include "WorkingDatabaseSchema.h"

#include <QSqlError>

#include <utility>

QsoRowReader::QsoRowReader(QSqlDatabase db)
    : m_select(db)
{
    // One row at a time, with nothing kept of the rows before.
    m_select.setForwardOnly(true);
    QStringList columns;
    for (const QString &field : QsoRow::fields())
        columns.append(WorkingDatabaseSchema::quoted(field));
    m_prepared = m_select.prepare(QStringLiteral("SELECT %1 FROM \"main\".\"qsos\" WHERE rowid = ?")
                                      .arg(columns.join(QLatin1Char(','))));
    if (!m_prepared)
        m_lastError = SqliteError(m_select.lastError()).reason();
}

std::optional<QsoRow> QsoRowReader::read(qint64 rowId)
{
    if (!m_prepared)
        return std::nullopt;
    // Without this, a rowid that has no row could not be told from an earlier read that failed.
    m_lastError.clear();
    m_select.bindValue(0, rowId);
    if (!m_select.exec()) {
        m_lastError = SqliteError(m_select.lastError()).reason();
        return std::nullopt;
    }
    std::optional<QsoRow> contact;
    if (m_select.next()) {
        QStringList values;
        values.reserve(QsoRow::fields().size());
        for (int column = 0; column < QsoRow::fields().size(); ++column)
            values.append(m_select.value(column).toString());
        contact.emplace(rowId, std::move(values));
    }
    // Ends the result but keeps the statement prepared, so the next read only binds and runs it.
    m_select.finish();
    return contact;
}
