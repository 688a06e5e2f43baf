#include "LogRowSorter.h"

#include <QHash>

#include <algorithm>
#include <limits>
#include <utility>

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

// A report such as 59, 599, -10 or +05 as its number; nothing for any other text.
std::optional<int> reportNumber(QByteArrayView text)
{
    text = text.trimmed();
    qsizetype digitsFrom = !text.isEmpty() && (text.front() == '-' || text.front() == '+') ? 1 : 0;
    const qsizetype digits = text.size() - digitsFrom;
    if (digits < 1 || digits > 9)
        return std::nullopt;
    int value = 0;
    for (qsizetype i = digitsFrom; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return text.front() == '-' ? -value : value;
}

} // namespace

// What a sort compares of a contact. For a text, its first eight bytes packed into a number that
// orders as the texts do, so most comparisons touch neither the texts nor the memory they lie in;
// from a byte 0 or a byte that begins a character from U+E000 on, the key holds that byte, as 0
// or 0xee, and nothing after it, and texts whose keys are equal are compared in full.
struct LogRowSorter::Key
{
    std::uint64_t value = 0;
    int record = 0;
    bool complete = true; // equal values stand for equal cells

    static Key ofText(QByteArrayView text, int record)
    {
        Key key;
        key.record = record;
        bool cut = false;
        for (qsizetype i = 0; i < 8; ++i) {
            std::uint64_t byte = 0;
            if (!cut && i < text.size()) {
                byte = static_cast<unsigned char>(text[i]);
                cut = byte == 0 || byte >= 0xee;
                byte = std::min<std::uint64_t>(byte, 0xee);
            }
            key.value = (key.value << 8) | byte;
        }
        key.complete = text.size() <= 8 && !cut;
        return key;
    }
};

LogRowSorter::LogRowSorter(BandOrder bands)
    : m_bands(std::move(bands))
{
}

void LogRowSorter::sort(
    const LogRows &rows, SystemVector<int> &order, int column, Qt::SortOrder sortOrder) const
{
    switch (column) {
    case LogRows::DateColumn:
        // Stable sorts by the time, then by the date, order by the date and, within a day, by the
        // time.
        sortByText(rows, order, LogRows::TimeColumn, sortOrder);
        sortByText(rows, order, LogRows::DateColumn, sortOrder);
        return;
    case LogRows::BandColumn:
        sortByBand(rows, order, sortOrder);
        return;
    case LogRows::RstSentColumn:
    case LogRows::RstReceivedColumn:
        sortByReport(rows, order, column, sortOrder);
        return;
    default:
        if (column < 0 || column >= LogRows::columnCount) {
            std::sort(order.begin(), order.end());
            if (sortOrder == Qt::DescendingOrder)
                std::reverse(order.begin(), order.end());
            return;
        }
        sortByText(rows, order, column, sortOrder);
    }
}

template<typename MakeKey>
void LogRowSorter::sortByKey(SystemVector<int> &order, Qt::SortOrder sortOrder, const MakeKey &makeKey,
    const LogRows &rows, int column) const
{
    SystemVector<Key> keys;
    keys.reserve(order.size());
    for (const int record : order)
        keys.push_back(makeKey(record));
    const auto less = [&rows, column](const Key &a, const Key &b) {
        if (a.value != b.value)
            return a.value < b.value;
        if (a.complete && b.complete)
            return false;
        return compareAsUtf16(rows.cell(a.record, column), rows.cell(b.record, column)) < 0;
    };
    // Descending is ascending with the comparison turned round, not reversed: equal cells keep
    // their order either way.
    if (sortOrder == Qt::AscendingOrder)
        std::stable_sort(keys.begin(), keys.end(), less);
    else
        std::stable_sort(
            keys.begin(), keys.end(), [&less](const Key &a, const Key &b) { return less(b, a); });
    std::transform(keys.begin(), keys.end(), order.begin(), [](const Key &key) { return key.record; });
}

void LogRowSorter::sortByText(
    const LogRows &rows, SystemVector<int> &order, int column, Qt::SortOrder sortOrder) const
{
    sortByKey(
        order, sortOrder,
        [&rows, column](int record) { return Key::ofText(rows.cell(record, column), record); }, rows, column);
}

// By name first, so that the names of one band, and the bands the table does not know, stand in
// the order of their names; then, stably, by frequency.
void LogRowSorter::sortByBand(const LogRows &rows, SystemVector<int> &order, Qt::SortOrder sortOrder) const
{
    sortByText(rows, order, LogRows::BandColumn, sortOrder);
    // A log has a few distinct band names: each is looked up once.
    QHash<QByteArray, quint32> ranks;
    sortByKey(
        order, sortOrder,
        [this, &rows, &ranks](int record) {
            const QByteArrayView name = rows.cell(record, LogRows::BandColumn);
            const QByteArray key = QByteArray::fromRawData(name.data(), name.size());
            auto found = ranks.constFind(key);
            if (found == ranks.constEnd())
                found = ranks.insert(name.toByteArray(), m_bands.rank(QString::fromUtf8(name)));
            Key rank;
            rank.value = *found;
            rank.record = record;
            return rank;
        },
        rows, LogRows::BandColumn);
}

// By text first, so that texts that are no number stand in the order of their texts; then,
// stably, numbers by their value, before every other text.
void LogRowSorter::sortByReport(
    const LogRows &rows, SystemVector<int> &order, int column, Qt::SortOrder sortOrder) const
{
    sortByText(rows, order, column, sortOrder);
    sortByKey(
        order, sortOrder,
        [&rows, column](int record) {
            Key rank;
            rank.record = record;
            const std::optional<int> number = reportNumber(rows.cell(record, column));
            // Numbers shifted to keep their order among unsigned values.
            rank.value = number ? std::uint64_t(std::int64_t(*number) - std::numeric_limits<int>::min())
                                : std::numeric_limits<std::uint64_t>::max();
            return rank;
        },
        rows, column);
}
