#include "LogRows.h"

#include "AdifCatalogue.h"
#include "SqliteStatement.h"
#include "WorkingDatabaseSchema.h"

#include <QSqlError>

#include <algorithm>
#include <limits>

namespace {

// Characters from U+10000 on: UTF-8 sorts them after U+E000 to U+FFFF, UTF-16 before.
bool startsAbovePlaneZero(unsigned char byte)
{
    return byte >= 0xf0;
}
bool startsAboveSurrogates(unsigned char byte)
{
    return byte == 0xee || byte == 0xef;
}

// Compares two UTF-8 texts in the order of their UTF-16 code units.
int compareAsUtf16(QByteArrayView a, QByteArrayView b)
{
    const auto *first = reinterpret_cast<const unsigned char *>(a.data());
    const auto *second = reinterpret_cast<const unsigned char *>(b.data());
    const qsizetype common = std::min(a.size(), b.size());
    const auto [x, y] = std::mismatch(first, first + common, second);
    if (x == first + common)
        return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
    // The texts agree up to here, so the two bytes stand at the same place of a character.
    if (startsAbovePlaneZero(*x) && startsAboveSurrogates(*y))
        return -1;
    if (startsAboveSurrogates(*x) && startsAbovePlaneZero(*y))
        return 1;
    return *x < *y ? -1 : 1;
}

// The first eight bytes of a text packed into a number that orders as the texts do, so most
// comparisons of a sort touch neither the texts nor the memory they lie in. From a byte 0 or a
// byte that begins a character from U+E000 on, the key holds that byte, as 0 or 0xee, and nothing
// after it; texts whose keys are equal are then compared in full.
struct SortKey
{
    std::uint64_t value = 0;
    int record = 0;
    bool complete = true; // the key holds the whole text, so equal keys of whole texts are equal texts

    SortKey(QByteArrayView text, int textRecord)
        : record(textRecord)
        , complete(text.size() <= 8)
    {
        bool cut = false;
        for (qsizetype i = 0; i < 8; ++i) {
            std::uint64_t byte = 0;
            if (!cut && i < text.size()) {
                byte = static_cast<unsigned char>(text[i]);
                cut = byte == 0 || byte >= 0xee;
                byte = std::min<std::uint64_t>(byte, 0xee);
            }
            value = (value << 8) | byte;
        }
        complete = complete && !cut;
    }
};

} // namespace

std::unique_ptr<LogRows> LogRows::read(const QSqlDatabase &db, QString *errorText)
{
    auto rows = std::make_unique<LogRows>();
    sqlite3 *connection = SqliteStatement::connection(db);
    if (!connection) {
        *errorText = db.lastError().text();
        return nullptr;
    }

    // Row ids run from 1 without gaps, so the largest one tells how many rows to make room for.
    // Room for the text is made generously: what is reserved but never written costs no memory.
    SqliteStatement last(connection, QStringLiteral("SELECT max(rowid) FROM \"main\".\"qsos\""));
    if (last.isValid() && last.step()) {
        const std::size_t count = std::size_t(std::max<qint64>(0, last.utf8(0).toLongLong()));
        rows->m_rowIds.reserve(count);
        rows->m_cellStarts.reserve(count * columnCount + 1);
        rows->m_text.reserve(count * 128);
    }

    // The columns of view qsos_gui, read from the table itself: a view has no rowid.
    QStringList quotedColumns;
    for (const QString &column : AdifCatalogue::logTableColumns())
        quotedColumns.append(WorkingDatabaseSchema::quoted(column));
    SqliteStatement query(connection,
        QStringLiteral("SELECT rowid,%1 FROM \"main\".\"qsos\" ORDER BY rowid")
            .arg(quotedColumns.join(QLatin1Char(','))));
    if (!query.isValid()) {
        *errorText = query.errorText();
        return nullptr;
    }
    while (query.step()) {
        rows->m_rowIds.push_back(query.utf8(0).toLongLong());
        for (int column = 0; column < columnCount; ++column) {
            const QByteArrayView value = query.utf8(column + 1);
            if (rows->m_text.size() + std::size_t(value.size()) > std::numeric_limits<std::uint32_t>::max()) {
                *errorText = QStringLiteral("the log's texts are too large to be shown");
                return nullptr;
            }
            rows->m_cellStarts.push_back(std::uint32_t(rows->m_text.size()));
            rows->m_text.insert(rows->m_text.end(), value.begin(), value.end());
        }
    }
    if (query.hasFailed()) {
        *errorText = query.errorText();
        return nullptr;
    }
    rows->m_cellStarts.push_back(std::uint32_t(rows->m_text.size()));
    return rows;
}

QByteArrayView LogRows::cell(int record, int column) const
{
    const std::size_t index = std::size_t(record) * columnCount + std::size_t(column);
    const std::uint32_t start = m_cellStarts[index];
    return QByteArrayView(m_text.data() + start, qsizetype(m_cellStarts[index + 1] - start));
}

void LogRows::sort(std::vector<int> &order, int column, Qt::SortOrder sortOrder) const
{
    if (column < 0 || column >= columnCount) {
        std::sort(order.begin(), order.end());
        if (sortOrder == Qt::DescendingOrder)
            std::reverse(order.begin(), order.end());
        return;
    }
    // Stable sorts by the time, then by the date, order by the date and, within a day, by the time.
    if (column == DateColumn)
        sortByOneColumn(order, TimeColumn, sortOrder);
    sortByOneColumn(order, column, sortOrder);
}

void LogRows::sortByOneColumn(std::vector<int> &order, int column, Qt::SortOrder sortOrder) const
{
    std::vector<SortKey> keys;
    keys.reserve(order.size());
    for (const int record : order)
        keys.emplace_back(cell(record, column), record);
    const auto less = [this, column](const SortKey &a, const SortKey &b) {
        if (a.value != b.value)
            return a.value < b.value;
        if (a.complete && b.complete)
            return false;
        return compareAsUtf16(cell(a.record, column), cell(b.record, column)) < 0;
    };
    // Descending is ascending with the comparison turned round, not reversed: equal texts keep
    // their order either way.
    if (sortOrder == Qt::AscendingOrder)
        std::stable_sort(keys.begin(), keys.end(), less);
    else
        std::stable_sort(
            keys.begin(), keys.end(), [&less](const SortKey &a, const SortKey &b) { return less(b, a); });
    std::transform(keys.begin(), keys.end(), order.begin(), [](const SortKey &key) { return key.record; });
}
