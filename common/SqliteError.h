#pragma once

#include <QSqlError>
#include <QString>

// An error of the SQLite driver, told apart the way the program needs it. Qt's own text joins
// SQLite's words and the driver's ("database or disk is full Unable to fetch row"); reason() gives
// one of them.
class SqliteError
{
public:
    explicit SqliteError(const QSqlError &error)
        : m_error(error)
    {
    }

    // SQLite's words, or the driver's where SQLite said nothing.
    QString reason() const;

    // Another connection holds a lock that the statement needed.
    bool isBusy() const;
    // The file is no database, or its pages contradict each other.
    bool isDamage() const;

private:
    int code() const;

    QSqlError m_error;
};
