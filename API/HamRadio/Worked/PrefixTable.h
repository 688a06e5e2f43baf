#pragma once

#include "CallsignSearch.h"

#include <QHash>
#include <QString>

// The country prefixes held in memory for the length of one job that looks up many call signs
// (an ADIF load, the marks of a print), so that thousands of contacts are matched without a query
// per candidate. It belongs to the job that made it and is never shared between threads.
class PrefixTable final : public CallsignSearch::Prefixes
{
public:
    // Takes a row of table prefixes: a prefix, or a whole call sign with its mark in front. Where
    // one is listed twice, the entry added first is kept.
    void insert(const QString &prefix, const QString &country);

    qsizetype size() const { return m_countries.size(); }

    QString countryFromWholeCall(QStringView call) const override;
    QString countryFromPrefix(QStringView prefix) const override;

    // The entity of a call sign as Worked::countryFromCall finds it. A few hash lookups, cheaper
    // than remembering the answer per call sign in a log where most call signs are new.
    QString countryFromCall(const QString &call) const;

private:
    QHash<QString, QString> m_countries;
    qsizetype m_longestPrefix = 0;
};
