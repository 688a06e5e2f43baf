#pragma once

#include "QsoRow.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

#include <optional>

// Reads contacts of table qsos by rowid, each with the fields of QsoRow. A reader prepares its
// statement once and keeps no result open between reads, so it never holds a worker's write back.
class QsoRowReader
{
public:
    explicit QsoRowReader(QSqlDatabase db);

    // False, with lastError(), when the statement could not be prepared.
    bool isValid() const { return m_prepared; }

    // The contact of a rowid; none when there is no such row, or when it could not be read, which
    // lastError() then tells.
    std::optional<QsoRow> read(qint64 rowId);
    QString lastError() const { return m_lastError; }

private:
    QSqlQuery m_select;
    bool m_prepared = false;
    QString m_lastError;
};
