#include "PrefixTable.h"

#include "CountryPrefixFile.h"

#include <QVarLengthArray>

namespace {

// The hash takes its keys as QString: one that borrows the characters spares a copy per candidate.
QString borrowed(QStringView text)
{
    return QString::fromRawData(text.data(), text.size());
}

} // namespace

void PrefixTable::insert(const QString &prefix, const QString &country)
{
    // The first listing of a key wins, as in table prefixes.
    if (m_countries.contains(prefix))
        return;
    m_countries.insert(prefix, country);
    if (!prefix.startsWith(CountryPrefixFile::wholeCallMark()))
        m_longestPrefix = std::max(m_longestPrefix, prefix.size());
}

QString PrefixTable::countryFromWholeCall(QStringView call) const
{
    // Whole call signs are kept with their mark, as table prefixes holds them.
    QVarLengthArray<QChar, 32> key;
    key.append(CountryPrefixFile::wholeCallMark());
    key.append(call.data(), call.size());
    return m_countries.value(borrowed(QStringView(key.constData(), key.size())));
}

QString PrefixTable::countryFromPrefix(QStringView prefix) const
{
    // Most candidates of a long call are longer than any prefix, and none begins with the mark of
    // a whole call sign.
    if (prefix.size() > m_longestPrefix || prefix.startsWith(CountryPrefixFile::wholeCallMark()))
        return QString();
    return m_countries.value(borrowed(prefix));
}

QString PrefixTable::countryFromCall(const QString &call) const
{
    return CallsignSearch(*this).countryFromCall(call);
}
