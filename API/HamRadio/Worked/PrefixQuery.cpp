#include "PrefixQuery.h"

#include "CountryPrefixFile.h"
#include "LogMessage.h"

#include <QSqlError>
#include <QVariant>

#include <utility>

PrefixQuery::PrefixQuery(QSqlDatabase db)
    : m_query(db)
{
    m_query.setForwardOnly(true);
    // A key listed under two entities belongs to the first: rows are stored in file order.
    m_prepared = m_query.prepare(QStringLiteral(
        "SELECT \"COUNTRY\" FROM \"main\".\"prefixes\" WHERE \"PREFIX\" = ? ORDER BY rowid LIMIT 1"));
    if (!m_prepared)
        VLOG_ERROR() << "The entity of a call sign cannot be looked up:" << m_query.lastError().text();
}

QString PrefixQuery::countryFromWholeCall(QStringView call) const
{
    return countryFromKey(CountryPrefixFile::wholeCallMark() + call.toString());
}

QString PrefixQuery::countryFromPrefix(QStringView prefix) const
{
    // Whole call signs share the column: a prefix never begins with their mark.
    if (prefix.startsWith(CountryPrefixFile::wholeCallMark()))
        return QString();
    return countryFromKey(prefix.toString());
}

QString PrefixQuery::countryFromKey(const QString &key) const
{
    if (!m_prepared)
        return QString();
    m_query.bindValue(0, key);
    if (!m_query.exec()) {
        // A search asks for many keys, and a database that refuses one refuses the others too.
        if (!std::exchange(m_failureLogged, true))
            VLOG_ERROR() << "The entity of a call sign could not be looked up:" << m_query.lastError().text();
        return QString();
    }
    QString country = m_query.next() ? m_query.value(0).toString() : QString();
    m_query.finish();
    return country;
}
