#include "PrefixTable.h"

#include "CallsignSearch.h"

void PrefixTable::insert(const QString &prefix, const QString &country)
{
    if (m_countries.contains(prefix))
        return;
    m_countries.insert(prefix, country);
    m_longestPrefix = std::max(m_longestPrefix, prefix.size());
}

QString PrefixTable::countryFromCall(const QString &call) const
{
    return CallsignSearch::findEntity(call, [this](const QString &candidate) {
        return candidate.size() > m_longestPrefix ? QString() : m_countries.value(candidate);
    });
}
