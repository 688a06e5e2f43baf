#pragma once

#include "CallsignSearch.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

// The country prefixes of table prefixes, asked one key at a time: for a single call sign, as the
// details panel needs, this is cheaper than reading the whole table. One statement is prepared
// for all the keys a search asks.
class PrefixQuery final : public CallsignSearch::Prefixes
{
public:
    explicit PrefixQuery(QSqlDatabase db);

    QString countryFromWholeCall(QStringView call) const override;
    QString countryFromPrefix(QStringView prefix) const override;

private:
    QString countryFromKey(const QString &key) const;

    // Executing a prepared statement changes it, yet asking leaves the table as it was.
    mutable QSqlQuery m_query;
    bool m_prepared = false;
    mutable bool m_failureLogged = false;
};
