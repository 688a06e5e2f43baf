#pragma once

#include "SqliteStatement.h"

#include <QByteArrayView>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// Inserts rows into table qsos, several at a time, through prepared statements that name the
// columns the rows so far have filled, a column that a row does not fill left NULL.
//
// A log fills a few dozen of the table's many columns, and SQLite's work for a row grows with the
// columns its statement names. The statements are prepared again, with the column added, only
// when a row fills a column that no row before it did: a handful of times in a log of any size,
// and as rarely for a log merged from many programs, whose records carry hundreds of different
// sets of fields. A statement of several rows saves SQLite the work it does per statement run
// (opening the table, the checks at its start and end) for all but one of them.
class QsoRowInserter
{
public:
    QsoRowInserter(QSqlDatabase db, const QStringList &columnNames);

    // Gives a column of the next row its value, as UTF-8. The text is not copied: it must stay
    // unchanged until flush() returns.
    void bind(int column, QByteArrayView utf8)
    {
        if (m_parameterOf[size_t(column)] == 0)
            nameColumn(column);
        m_pending.push_back({ column, utf8.isNull() ? QByteArrayView("") : utf8 });
    }

    // Ends the row bound so far; it is inserted with the next rows, flush() at the latest. False,
    // with lastError() and lastStatement() set, when rows were not stored.
    bool insert();
    // Inserts the rows ended and not yet inserted.
    bool flush();

    QString lastError() const { return m_lastError; }
    QString lastStatement() const { return m_lastStatement; }

private:
    struct Value
    {
        int column;
        QByteArrayView utf8;
    };

    // A prepared statement of a number of rows, and per row of it the columns its last run bound,
    // which go back to NULL where the next row bound there leaves them out.
    struct Statement
    {
        QString sql;
        std::unique_ptr<SqliteStatement> statement;
        std::vector<std::vector<int>> lastColumns;
    };

    void nameColumn(int column);
    bool prepare(Statement &statement, int rows);
    bool run(Statement &statement, size_t firstRow);
    bool failed(const Statement &statement);

    sqlite3 *m_db = nullptr;
    QStringList m_columnNames;
    std::vector<int> m_parameterOf; // per column, its parameter in a row of the statements, or 0
    std::vector<int> m_namedColumns; // the columns the statements name, in parameter order
    bool m_prepared = false; // the statements name every column of m_namedColumns
    Statement m_single;
    Statement m_several;

    // The rows ended and not yet inserted: their values one after the other, and where each row's
    // values end.
    std::vector<Value> m_pending;
    std::vector<size_t> m_rowEnds;
    std::vector<char> m_boundInRow; // per column, scratch for run()

    QString m_lastError;
    QString m_lastStatement;
};
