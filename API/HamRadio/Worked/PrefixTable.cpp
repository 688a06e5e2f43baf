#include "PrefixTable.h"

#include "CountryPrefixFile.h"

#include <QVarLengthArray>

#include <algorithm>

namespace {

QStringView withoutMark(const QString &key, bool wholeCall)
{
    return QStringView(key).mid(wholeCall ? 1 : 0);
}

} // namespace

namespace {

constexpr quint32 prefixSeed = 0x811C9DC5U;
constexpr quint32 wholeCallSeed = 0x050C5D1FU;

// FNV-1a over the UTF-16 code units: keys are a few letters long. The hash of a text is taken on
// from that of the text without its last character. Latin-1 text hashes as its UTF-16 does.
quint32 hashOn(quint32 hash, QChar c)
{
    return (hash ^ c.unicode()) * 0x01000193U;
}

// Letters and digits alone: such a call sign is matched as it is written, and only by its prefixes
// and as a whole.
bool isPlainCall(QByteArrayView call)
{
    if (call.isEmpty())
        return false;
    for (const char c : call) {
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

} // namespace

template<typename Text> quint32 PrefixTable::hashOf(bool wholeCall, Text text)
{
    quint32 hash = wholeCall ? wholeCallSeed : prefixSeed;
    for (const auto c : text)
        hash = hashOn(hash, c);
    return hash;
}

template<typename Text> qsizetype PrefixTable::find(bool wholeCall, Text text, quint32 hash) const
{
    if (m_slots.isEmpty())
        return -1;
    if (!(m_filter.at(filterBit(hash) >> 6) & (quint64(1) << (filterBit(hash) & 63))))
        return -1;
    const quint32 mask = quint32(m_slots.size() - 1);
    for (quint32 slot = hash & mask;; slot = (slot + 1) & mask) {
        const Slot &probed = m_slots.at(slot);
        if (probed.entry < 0)
            return -1;
        if (probed.hash != hash)
            continue;
        const Entry &entry = m_entries.at(probed.entry);
        if (entry.wholeCall == wholeCall && QStringView(m_keys).mid(entry.keyStart, entry.keyLength) == text)
            return probed.entry;
    }
}

quint32 PrefixTable::filterBit(quint32 hash) const
{
    // The high bits of the hash, which the slot's index does not use.
    return (hash >> 16 ^ hash >> 3) & quint32(m_filter.size() * 64 - 1);
}

void PrefixTable::place(qsizetype entry, quint32 hash)
{
    const quint32 bit = filterBit(hash);
    m_filter[bit >> 6] |= quint64(1) << (bit & 63);
    const quint32 mask = quint32(m_slots.size() - 1);
    quint32 slot = hash & mask;
    while (m_slots.at(slot).entry >= 0)
        slot = (slot + 1) & mask;
    m_slots[slot] = { hash, int(entry) };
}

void PrefixTable::insert(const QString &prefix, const QString &country)
{
    const bool wholeCall = prefix.startsWith(CountryPrefixFile::wholeCallMark());
    const QStringView key = withoutMark(prefix, wholeCall);
    // The first listing of a key wins, as in table prefixes.
    if (find(wholeCall, key) >= 0)
        return;
    auto name = m_countryIndex.constFind(country);
    if (name == m_countryIndex.constEnd()) {
        name = m_countryIndex.insert(country, int(m_countries.size()));
        m_countries.append(country);
    }
    m_entries.append({ m_keys.size(), int(key.size()), *name, wholeCall });
    m_keys.append(key);
    if (!wholeCall)
        m_longestPrefix = std::max(m_longestPrefix, key.size());

    // At most half full, so that a key not there is told after a probe or two.
    if (2 * m_entries.size() <= m_slots.size()) {
        place(m_entries.size() - 1, hashOf(wholeCall, key));
        return;
    }
    m_slots.fill({ 0, -1 }, std::max<qsizetype>(64, 2 * m_slots.size()));
    m_filter.fill(0, m_slots.size() / 16); // at least eight bits a key: a tenth of absent keys pass
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        const Entry &entry = m_entries.at(i);
        place(i, hashOf(entry.wholeCall, QStringView(m_keys).mid(entry.keyStart, entry.keyLength)));
    }
}

QString PrefixTable::countryFromWholeCall(QStringView call) const
{
    const qsizetype entry = find(true, call);
    return entry < 0 ? QString() : m_countries.at(m_entries.at(entry).country);
}

QString PrefixTable::countryFromPrefix(QStringView prefix) const
{
    // Most candidates of a long call are longer than any prefix, and none begins with the mark of
    // a whole call sign.
    if (prefix.size() > m_longestPrefix || prefix.startsWith(CountryPrefixFile::wholeCallMark()))
        return QString();
    const qsizetype entry = find(false, prefix);
    return entry < 0 ? QString() : m_countries.at(m_entries.at(entry).country);
}

template<typename Text> qsizetype PrefixTable::findLongestPrefix(Text text) const
{
    QVarLengthArray<quint32, 16> hashes(std::min(text.size(), m_longestPrefix));
    quint32 hash = prefixSeed;
    for (qsizetype i = 0; i < hashes.size(); ++i)
        hashes[i] = hash = hashOn(hash, text.at(i));
    for (qsizetype size = hashes.size(); size > 0; --size) {
        const qsizetype entry = find(false, text.first(size), hashes[size - 1]);
        if (entry >= 0)
            return entry;
    }
    return -1;
}

QString PrefixTable::countryFromLongestPrefix(QStringView text, qsizetype &length) const
{
    length = 0;
    if (text.startsWith(CountryPrefixFile::wholeCallMark()))
        return QString();
    const qsizetype entry = findLongestPrefix(text);
    if (entry < 0)
        return QString();
    length = m_entries.at(entry).keyLength;
    return m_countries.at(m_entries.at(entry).country);
}

QString PrefixTable::countryFromCall(const QString &call) const
{
    return CallsignSearch(*this).countryFromCall(call);
}

int PrefixTable::countryOfCall(QByteArrayView call) const
{
    if (isPlainCall(call)) {
        const int country = countryOfPlainCall(QLatin1StringView(call));
        if (country != unsettled)
            return country;
    }
    const QString name = countryFromCall(QString::fromUtf8(call));
    return name.isEmpty() ? -1 : m_countryIndex.value(name, -1);
}

int PrefixTable::countryOfPlainCall(QLatin1StringView call) const
{
    // What CallsignSearch finds for a call without '/' in upper case: the entity listed for the
    // whole call, else that of its longest prefix. A prefix without an entity, or one whose entity
    // depends on the rest of the call, is left to the search, which knows what to do with them.
    qsizetype entry = find(true, call);
    if (entry >= 0 && !m_countries.at(m_entries.at(entry).country).isEmpty())
        return m_entries.at(entry).country;
    entry = findLongestPrefix(call);
    if (entry < 0)
        return -1;
    const Entry &prefix = m_entries.at(entry);
    if (m_countries.at(prefix.country).isEmpty()
        || CallsignSearch::entityDependsOnSuffix(QStringView(m_keys).mid(prefix.keyStart, prefix.keyLength)))
        return unsettled;
    return prefix.country;
}
