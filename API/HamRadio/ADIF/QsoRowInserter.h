#pragma once

#include "SqliteStatement.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringEncoder>
#include <QStringList>

#include <memory>

// Inserts rows into table qsos. Records of one log mostly carry the same few sets of fields, so
// one prepared statement is kept per set of columns for the life of the inserter.
class QsoRowInserter
{
public:
    QsoRowInserter(QSqlDatabase db, const QStringList &columnNames);

    // Inserts one row: the columns are indexes into the column names in ascending order and
    // values[column] holds each one's value. False, with lastError() and lastStatement() set, when
    // the row was not stored.
    bool insert(const QList<int> &columns, const QList<QString> &values);

    QString lastError() const { return m_lastError; }
    QString lastStatement() const { return m_lastStatement; }

    // Lets go of every statement, so that the transaction can end.
    void finish();

private:
    SqliteStatement &statementFor(const QList<int> &columns);

    sqlite3 *m_connection;
    QStringList m_quotedColumns;
    QHash<QByteArray, std::shared_ptr<SqliteStatement>> m_statements;
    QByteArray m_key;
    QByteArray m_utf8; // the values of the row being inserted, as the database stores them
    QList<qsizetype> m_ends;
    QStringEncoder m_encoder { QStringEncoder::Utf8 };
    QString m_lastError;
    QString m_lastStatement;
};
