#pragma once

#include "SystemMemoryAllocator.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// The contacts of the log table as read in one pass: the ten columns the table shows and the
// rowid of each contact. A record is a contact's place in rowid order. While a worker sorts or
// filters them, the GUI thread only reads them too; a contact read again replaces its texts only
// between two such jobs.
class LogRows
{
public:
    static constexpr int columnCount = 10;
    enum Column {
        DateColumn = 0,
        TimeColumn = 1,
        CallColumn = 2,
        BandColumn = 4,
        RstSentColumn = 6,
        RstReceivedColumn = 7,
        QslSentColumn = 8,
        QslReceivedColumn = 9,
    };
    // The texts of one contact, in UTF-8, in column order.
    using Contact = std::array<QByteArray, columnCount>;
    using ContactsById = std::vector<std::pair<qint64, Contact>>;

    struct RowIdRange
    {
        int first;
        int last;
    };

    // Reads every contact on db, or those whose rowid lies in range; null, with errorText saying
    // why, when the database refused.
    static std::unique_ptr<LogRows> read(const QSqlDatabase &db, QString *errorText);
    static std::unique_ptr<LogRows> read(
        const QSqlDatabase &db, std::optional<RowIdRange> range, QString *errorText);
    // Reads the contacts rowIds as db holds them now, leaving out those it no longer holds;
    // nothing, with errorText saying why, when the database refused.
    static std::optional<ContactsById> readContacts(
        const QSqlDatabase &db, const QList<qint64> &rowIds, QString *errorText);

    int count() const { return int(m_contactStarts.size()); }
    qint64 rowId(int record) const
    {
        return m_rowIds.empty() ? m_firstRowId + record : m_rowIds[std::size_t(record)];
    }
    // The record of the contact rowId; -1 when there is none.
    int recordOf(qint64 rowId) const;
    // The text of a cell as stored, in UTF-8.
    QByteArrayView cell(int record, int column) const;

    // Shows the contact's texts as read again. Only while no other thread reads the rows.
    void replace(int record, const Contact &contact);

    // The contacts of parts read side by side, each part's after the one before in rowid order,
    // as one: their texts are taken over, not copied.
    static std::unique_ptr<LogRows> joined(std::vector<std::unique_ptr<LogRows>> parts);

private:
    static constexpr std::uint32_t replacedFlag = 0x80000000u;

    // Texts of the contacts from firstRecord on, up to the next block's.
    struct Block
    {
        int firstRecord = 0;
        // Per contact, its cells one after another, each its length in bytes (seven bits a byte,
        // the highest bit set while more follow) and then its text as SQLite hands it over: a
        // large log costs a few allocations, not one or more per contact, and a few bytes besides
        // its text.
        SystemVector<char> text;
    };

    const char *contactText(int record) const;
    bool append(const std::array<QByteArrayView, columnCount> &texts, qint64 rowId);

    // One block as read, or one for each part of a log read side by side.
    std::vector<Block> m_blocks = std::vector<Block>(1);
    // Where each contact starts in its block's text, or, with replacedFlag, in m_replacedText.
    SystemVector<std::uint32_t> m_contactStarts;
    // Empty while every contact's rowid is the first one's plus its record, as after every load
    // and in every part of a log read side by side.
    SystemVector<qint64> m_rowIds;
    qint64 m_firstRowId = 1;
    // The contacts read again, as few as a print marked: their old texts stay where they were.
    std::vector<char> m_replacedText;
};
