#pragma once

#include "SqliteStatement.h"

#include <QByteArrayView>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <vector>

// Inserts rows into table qsos through one prepared statement of every column, a column that a
// record does not fill left NULL. One statement serves every set of fields, so a log merged from
// many programs, whose records carry hundreds of different sets, costs no more than a uniform one.
class QsoRowInserter
{
public:
    QsoRowInserter(QSqlDatabase db, const QStringList &columnNames);

    // Gives a column of the next row its value, as UTF-8. The text is not copied: it must stay
    // unchanged until insert() returns.
    void bind(int column, QByteArrayView utf8)
    {
        m_statement.bindUtf8(column + 1, utf8.data(), utf8.size());
        if (!m_bound[size_t(column)]) {
            m_bound[size_t(column)] = true;
            m_boundColumns.push_back(column);
        }
    }

    // Inserts the row bound so far; every column is unbound afterwards. False, with lastError()
    // and lastStatement() set, when the row was not stored.
    bool insert();

    QString lastError() const { return m_lastError; }
    QString lastStatement() const { return m_sql; }

private:
    QString m_sql;
    SqliteStatement m_statement;
    // The columns bound for the next row, and those the last row had: most rows fill much the
    // same few of the many columns, so only the difference goes back to NULL.
    std::vector<char> m_bound;
    std::vector<int> m_boundColumns;
    std::vector<int> m_lastColumns;
    QString m_lastError;
};
