/*
 * Keeps the cells of the log table in memory as packed bytes, each cell a length followed by its
 * UTF-8 text, with one 32-bit start per contact. read fills the rows through append, and joined
 * makes one of several parts. replace writes a changed contact to a second buffer and points its
 * start there; cell finds either kind through contactText. Rowids are implied by the first one
 * until a gap makes it necessary to keep them all.
 */
#include "LogRows.h"

#include "AdifCatalogue.h"
#include "SqliteError.h"
#include "SqliteStatement.h"
#include "WorkingDatabaseSchema.h"

#include <QSqlError>

#include <algorithm>

namespace {

// Writes seven bits a byte, lowest first, with the top bit set on each byte but the last: 5
// becomes 0x05, 300 becomes 0xac 0x02.
template<typename Buffer> void appendLength(Buffer &buffer, std::size_t length)
{
    while (length >= 0x80) {
        buffer.push_back(char(0x80 | (length & 0x7f)));
        length >>= 7;
    }
    buffer.push_back(char(length));
}

// Leaves text at the first byte after the length. No end is checked, so text must point at a
// length that appendLength wrote.
std::size_t takeLength(const char *&text)
{
    std::size_t length = 0;
    for (int shift = 0;; shift += 7) {
        const auto byte = static_cast<unsigned char>(*text++);
        length |= std::size_t(byte & 0x7f) << shift;
        if (!(byte & 0x80))
            return length;
    }
}

// The columns of view qsos_gui, read from the table itself: a view has no rowid.
QString selectContacts(const QString &condition)
{
    // The rowid is column 0 of the result, so column n of the table is read as n + 1.
    QStringList quotedColumns;
    for (const QString &column : AdifCatalogue::logTableColumns())
        quotedColumns.append(WorkingDatabaseSchema::quoted(column));
    return QStringLiteral("SELECT rowid,%1 FROM \"main\".\"qsos\" %2")
        .arg(quotedColumns.join(QLatin1Char(',')), condition);
}

} // namespace

std::unique_ptr<LogRows> LogRows::read(const QSqlDatabase &db, QString *errorText)
{
    return read(db, std::nullopt, errorText);
}

std::unique_ptr<LogRows> LogRows::read(
    const QSqlDatabase &db, std::optional<RowIdRange> range, QString *errorText)
{
    auto rows = std::make_unique<LogRows>();
    sqlite3 *connection = SqliteStatement::connection(db);
    if (!connection) {
        *errorText = SqliteError(db.lastError()).reason();
        return nullptr;
    }

    // Row ids run from 1 without gaps, so the largest one tells how many contacts to make room
    // for. Room for the text is made generously: what is reserved but never written costs no
    // memory.
    SqliteStatement last(connection, QStringLiteral("SELECT max(rowid) FROM \"main\".\"qsos\""));
    if (last.isValid() && last.step()) {
        qint64 largest = last.utf8(0).toLongLong();
        qint64 smallest = 1;
        if (range) {
            largest = std::min<qint64>(largest, range->last);
            smallest = range->first;
        }
        // With 800 as the largest rowid, a range of 501 to 1000 makes room for 300 contacts, and
        // one that begins at 900 for none. This is only room: without it the read goes on all the
        // same.
        const std::size_t count = std::size_t(std::max<qint64>(0, largest - smallest + 1));
        rows->m_contactStarts.reserve(count);
        rows->m_blocks.front().text.reserve(count * 96);
    }

    SqliteStatement query(connection,
        selectContacts(range ? QStringLiteral("WHERE rowid BETWEEN ? AND ? ORDER BY rowid")
                             : QStringLiteral("ORDER BY rowid")));
    if (!query.isValid()) {
        *errorText = query.errorText();
        return nullptr;
    }
    if (range) {
        query.bindInt(1, range->first);
        query.bindInt(2, range->last);
    }
    std::array<QByteArrayView, columnCount> texts;
    while (query.step()) {
        for (int column = 0; column < columnCount; ++column)
            texts[std::size_t(column)] = query.utf8(column + 1);
        if (!rows->append(texts, query.utf8(0).toLongLong())) {
            *errorText = QStringLiteral("the log's texts are too large to be shown");
            return nullptr;
        }
    }
    // The loop ends both after the last row and on an error; rows read only in part are not handed
    // out.
    if (query.hasFailed()) {
        *errorText = query.errorText();
        return nullptr;
    }
    return rows;
}

// Adds a contact to the last block, or nothing and returns false once the block's text has reached
// replacedFlag, the bit by which contactText tells the two buffers apart. Rowids must come in
// ascending order, because recordOf does a binary search in them.
bool LogRows::append(const std::array<QByteArrayView, columnCount> &texts, qint64 rowId)
{
    SystemVector<char> &text = m_blocks.back().text;
    const std::size_t start = text.size();
    if (start >= replacedFlag)
        return false;
    const int record = count();
    if (record == 0)
        m_firstRowId = rowId;
    // Rowids 5, 6 and 8: the third should be 5 + 2 = 7, so 5 and 6 are written out before 8 is
    // added.
    if (m_rowIds.empty() && rowId != m_firstRowId + record) {
        // The first gap: from here on every rowid is kept.
        m_rowIds.reserve(m_contactStarts.capacity());
        for (int earlier = 0; earlier < record; ++earlier)
            m_rowIds.push_back(m_firstRowId + earlier);
    }
    if (!m_rowIds.empty())
        m_rowIds.push_back(rowId);
    m_contactStarts.push_back(std::uint32_t(start));
    for (const QByteArrayView cell : texts) {
        appendLength(text, std::size_t(cell.size()));
        text.insert(text.end(), cell.begin(), cell.end());
    }
    return true;
}

// Moves the text blocks out of the parts, which must come in ascending order of their rowids;
// empty parts are skipped.
std::unique_ptr<LogRows> LogRows::joined(std::vector<std::unique_ptr<LogRows>> parts)
{
    auto rows = std::make_unique<LogRows>();
    rows->m_blocks.clear();
    std::size_t count = 0;
    // The rowids stay implied where every part implies its own and each starts right after the
    // part before.
    bool everyRowIdKept = false;
    std::optional<qint64> nextRowId;
    for (const std::unique_ptr<LogRows> &part : parts) {
        if (part->count() == 0)
            continue;
        // Parts of 1 to 500 and 501 to 900 keep their rowids implied. If the second starts at 502,
        // all of them are written out.
        everyRowIdKept
            = everyRowIdKept || !part->m_rowIds.empty() || (nextRowId && part->m_firstRowId != *nextRowId);
        if (!nextRowId)
            rows->m_firstRowId = part->m_firstRowId;
        nextRowId = part->rowId(part->count() - 1) + 1;
        count += std::size_t(part->count());
    }
    rows->m_contactStarts.reserve(count);
    if (everyRowIdKept)
        rows->m_rowIds.reserve(count);
    for (const std::unique_ptr<LogRows> &part : parts) {
        if (part->count() == 0)
            continue;
        // Both shifts are taken before anything of this part is added. A plain start counts within
        // its block and stays as it is; a replaced start of 40 moves to 1040 when 1000 replaced
        // bytes are already there.
        const int firstRecord = rows->count();
        const auto replacedShift = std::uint32_t(rows->m_replacedText.size());
        for (const std::uint32_t start : part->m_contactStarts)
            rows->m_contactStarts.push_back(start & replacedFlag ? start + replacedShift : start);
        if (everyRowIdKept) {
            for (int record = 0; record < part->count(); ++record)
                rows->m_rowIds.push_back(part->rowId(record));
        }
        rows->m_replacedText.insert(
            rows->m_replacedText.end(), part->m_replacedText.begin(), part->m_replacedText.end());
        for (Block &block : part->m_blocks) {
            block.firstRecord += firstRecord;
            rows->m_blocks.push_back(std::move(block));
        }
    }
    // append writes to the last block without asking whether there is one.
    if (rows->m_blocks.empty())
        rows->m_blocks.emplace_back();
    return rows;
}

// A rowid without a contact is left out and is no error, so the result can be shorter than rowIds;
// each entry carries its rowid.
std::optional<LogRows::ContactsById> LogRows::readContacts(
    const QSqlDatabase &db, const QList<qint64> &rowIds, QString *errorText)
{
    sqlite3 *connection = SqliteStatement::connection(db);
    if (!connection) {
        *errorText = SqliteError(db.lastError()).reason();
        return std::nullopt;
    }
    SqliteStatement query(connection, selectContacts(QStringLiteral("WHERE rowid = ?")));
    if (!query.isValid()) {
        *errorText = query.errorText();
        return std::nullopt;
    }
    ContactsById contacts;
    contacts.reserve(std::size_t(rowIds.size()));
    for (const qint64 rowId : rowIds) {
        query.bindInt(1, int(rowId));
        if (query.step()) {
            Contact contact;
            for (int column = 0; column < columnCount; ++column)
                contact[std::size_t(column)] = query.utf8(column + 1).toByteArray();
            contacts.emplace_back(rowId, std::move(contact));
        }
        if (query.hasFailed()) {
            *errorText = query.errorText();
            return std::nullopt;
        }
        // SQLite takes a new bound value only after the statement has been reset.
        query.rewind();
    }
    return contacts;
}

// Gives -1 for a rowid the rows do not hold. With three contacts implied from 5, rowid 7 is record
// 2 and 8 is -1.
int LogRows::recordOf(qint64 rowId) const
{
    if (m_rowIds.empty())
        return rowId >= m_firstRowId && rowId - m_firstRowId < count() ? int(rowId - m_firstRowId) : -1;
    const auto found = std::lower_bound(m_rowIds.begin(), m_rowIds.end(), rowId);
    return found != m_rowIds.end() && *found == rowId ? int(found - m_rowIds.begin()) : -1;
}

const char *LogRows::contactText(int record) const
{
    const std::uint32_t start = m_contactStarts[std::size_t(record)];
    if (start & replacedFlag)
        return m_replacedText.data() + (start & ~replacedFlag);
    // A few blocks at most: the last one that starts at or before the record holds it.
    auto block = m_blocks.crbegin();
    // With blocks starting at 0, 500 and 900, record 600 passes the last and stops at the second.
    // The loop has no end test and relies on a first block that starts at 0.
    while (block->firstRecord > record)
        ++block;
    return block->text.data() + start;
}

// The view points into the rows' own buffers, so an append or replace that makes them grow can
// leave it dangling. Neither record nor column is checked.
QByteArrayView LogRows::cell(int record, int column) const
{
    const char *text = contactText(record);
    // takeLength first moves text past the length, then += adds the length to the moved pointer,
    // as C++17 evaluates the right side first.
    for (int skipped = 0; skipped < column; ++skipped)
        text += takeLength(text);
    const std::size_t length = takeLength(text);
    return QByteArrayView(text, qsizetype(length));
}

// A longer text would not fit between its neighbours, so the whole contact is written anew at the
// end and its old bytes stay behind unused. Its record number and rowid do not change. Once the
// buffer has reached replacedFlag, the contact keeps its old cells.
void LogRows::replace(int record, const Contact &contact)
{
    const std::size_t start = m_replacedText.size();
    if (start >= replacedFlag)
        return;
    for (const QByteArray &text : contact) {
        appendLength(m_replacedText, std::size_t(text.size()));
        m_replacedText.insert(m_replacedText.end(), text.begin(), text.end());
    }
    m_contactStarts[std::size_t(record)] = std::uint32_t(start) | replacedFlag;
}
