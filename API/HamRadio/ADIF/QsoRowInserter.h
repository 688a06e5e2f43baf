#pragma once

#include "SqliteStatement.h"

#include <QByteArrayView>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// Inserts rows into table qsos through one prepared statement that names the columns the rows
// so far have filled, a column that a row does not fill left NULL. A log fills a few dozen of
// the table's many columns, and SQLite's work for a row grows with the columns its statement
// names. The statement is prepared again, with the column added, only when a row fills a column
// that no row before it did: a handful of times in a log of any size, and as rarely for a log
// merged from many programs, whose records carry hundreds of different sets of fields.
class QsoRowInserter
{
public:
    QsoRowInserter(QSqlDatabase db, const QStringList &columnNames);

    // Gives a column of the next row its value, as UTF-8. The text is not copied: it must stay
    // unchanged until insert() returns.
    void bind(int column, QByteArrayView utf8)
    {
        if (m_values[size_t(column)].isNull())
            m_boundColumns.push_back(column);
        m_values[size_t(column)] = utf8.isNull() ? QByteArrayView("") : utf8;
    }

    // Inserts the row bound so far; every column is unbound afterwards. False, with lastError()
    // and lastStatement() set, when the row was not stored.
    bool insert();

    QString lastError() const { return m_lastError; }
    QString lastStatement() const { return m_sql; }

private:
    bool prepareWithColumnsOf(const std::vector<int> &columns);

    sqlite3 *m_db = nullptr;
    QStringList m_columnNames;
    QString m_sql;
    std::unique_ptr<SqliteStatement> m_statement;
    std::vector<int> m_parameterOf; // per column, its parameter in the statement, or 0 for none
    std::vector<int> m_namedColumns; // the columns the statement names, in parameter order

    // The values of the next row by column, and the columns bound for it and for the row before:
    // most rows fill much the same few of the columns, so only the difference goes back to NULL.
    std::vector<QByteArrayView> m_values;
    std::vector<int> m_boundColumns;
    std::vector<int> m_lastColumns;
    QString m_lastError;
};
