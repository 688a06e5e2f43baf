#pragma once

#include "LogRows.h"

#include <QSqlDatabase>
#include <QString>

#include <memory>

// Reads the contacts of the log table from the working database in a few parts side by side,
// each on a thread and a connection of its own, and joins them in rowid order: after a load the
// user waits for this read before the table shows the new log, and SQLite reads one connection
// on one processor only. A small log is read in one part.
//
// Each part reads what its connection sees when it starts. A writer that changes contacts
// meanwhile (a print marking them) has the table read them again once it is done, so the parts
// never show a mix for long.
class LogRowsReader
{
public:
    struct Parts
    {
        // Below this many contacts a part would cost more to start than it saves.
        int smallest = 20000;
        // 0: up to four, and no more than the processors: the machine is shared with whatever
        // else the user runs.
        int most = 0;
    };

    // db is open on the database file databasePath, on this thread; the other parts open their
    // own connections on the same file.
    LogRowsReader(const QSqlDatabase &db, const QString &databasePath);
    LogRowsReader(const QSqlDatabase &db, const QString &databasePath, Parts parts);

    // Null, with errorText saying why, when a part could not be read.
    std::unique_ptr<LogRows> read(QString *errorText) const;

private:
    std::unique_ptr<LogRows> readPart(LogRows::RowIdRange range, QString *errorText) const;

    QSqlDatabase m_db;
    QString m_databasePath;
    Parts m_parts;
};
