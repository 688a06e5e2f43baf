#include "LogRows.h"

#include "AdifCatalogue.h"
#include "SqliteError.h"
#include "SqliteStatement.h"
#include "WorkingDatabaseSchema.h"

#include <QSqlError>

#include <algorithm>

namespace {

template<typename Buffer> void appendLength(Buffer &buffer, std::size_t length)
{
    while (length >= 0x80) {
        buffer.push_back(char(0x80 | (length & 0x7f)));
        length >>= 7;
    }
    buffer.push_back(char(length));
}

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
    if (query.hasFailed()) {
        *errorText = query.errorText();
        return nullptr;
    }
    return rows;
}

bool LogRows::append(const std::array<QByteArrayView, columnCount> &texts, qint64 rowId)
{
    SystemVector<char> &text = m_blocks.back().text;
    const std::size_t start = text.size();
    if (start >= replacedFlag)
        return false;
    const int record = count();
    if (m_rowIds.empty() && rowId != qint64(record) + 1) {
        // The first gap: from here on every rowid is kept.
        m_rowIds.reserve(m_contactStarts.capacity());
        keepEveryRowId();
    }
    if (!m_rowIds.empty() || rowId != qint64(record) + 1)
        m_rowIds.push_back(rowId);
    m_contactStarts.push_back(std::uint32_t(start));
    for (const QByteArrayView cell : texts) {
        appendLength(text, std::size_t(cell.size()));
        text.insert(text.end(), cell.begin(), cell.end());
    }
    return true;
}

void LogRows::keepEveryRowId()
{
    if (!m_rowIds.empty())
        return;
    for (int record = 0; record < count(); ++record)
        m_rowIds.push_back(qint64(record) + 1);
}

void LogRows::append(LogRows &&later)
{
    const int firstRecord = count();
    if (later.count() == 0)
        return;
    if (firstRecord == 0) {
        *this = std::move(later);
        later = LogRows();
        return;
    }
    if (!m_rowIds.empty() || !later.m_rowIds.empty() || later.rowId(0) != qint64(firstRecord) + 1) {
        m_rowIds.reserve(m_contactStarts.size() + later.m_contactStarts.size());
        keepEveryRowId();
        for (int record = 0; record < later.count(); ++record)
            m_rowIds.push_back(later.rowId(record));
    }
    const std::uint32_t replacedShift = std::uint32_t(m_replacedText.size());
    m_contactStarts.reserve(m_contactStarts.size() + later.m_contactStarts.size());
    for (const std::uint32_t start : later.m_contactStarts)
        m_contactStarts.push_back(start & replacedFlag ? start + replacedShift : start);
    m_replacedText.insert(m_replacedText.end(), later.m_replacedText.begin(), later.m_replacedText.end());
    for (Block &block : later.m_blocks) {
        block.firstRecord += firstRecord;
        m_blocks.push_back(std::move(block));
    }
    later = LogRows();
}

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
        query.rewind();
    }
    return contacts;
}

int LogRows::recordOf(qint64 rowId) const
{
    if (m_rowIds.empty())
        return rowId >= 1 && rowId <= count() ? int(rowId - 1) : -1;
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
    while (block->firstRecord > record)
        ++block;
    return block->text.data() + start;
}

QByteArrayView LogRows::cell(int record, int column) const
{
    const char *text = contactText(record);
    for (int skipped = 0; skipped < column; ++skipped)
        text += takeLength(text);
    const std::size_t length = takeLength(text);
    return QByteArrayView(text, qsizetype(length));
}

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
