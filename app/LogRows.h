#pragma once

#include <QByteArrayView>
#include <QSqlDatabase>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

// The contacts of the log table as read in one pass: the ten columns the table shows and the
// rowid of each contact. Never changed once read, so the GUI thread shows them while a worker
// sorts them. A record is a contact's place in rowid order.
class LogRows
{
public:
    static constexpr int columnCount = 10;
    enum Column { DateColumn = 0, TimeColumn = 1, QslSentColumn = 8, QslReceivedColumn = 9 };

    // Reads every contact on db; null, with errorText saying why, when the database refused.
    static std::unique_ptr<LogRows> read(const QSqlDatabase &db, QString *errorText);

    int count() const { return int(m_rowIds.size()); }
    qint64 rowId(int record) const { return m_rowIds[std::size_t(record)]; }
    // The text of a cell as stored, in UTF-8.
    QByteArrayView cell(int record, int column) const;

    // Puts the records of order into the order of column, stably: records whose texts are equal
    // keep the order they had, so sorting by one column after another orders by both. Texts
    // compare as the table has always compared them, by their UTF-16 code units, case-sensitively
    // and without locale; the date column compares the time after the date. A column of -1
    // stands for rowid order.
    void sort(std::vector<int> &order, int column, Qt::SortOrder sortOrder) const;

private:
    void sortByOneColumn(std::vector<int> &order, int column, Qt::SortOrder sortOrder) const;

    // Every cell's text, row after row, in one buffer, in UTF-8 as SQLite hands it over: a large
    // log costs a few allocations, not one or more per contact, and half the memory of UTF-16.
    std::vector<char> m_text;
    // Where each cell starts in m_text, row after row, and one more where the last cell ends.
    std::vector<std::uint32_t> m_cellStarts;
    std::vector<qint64> m_rowIds;
};
