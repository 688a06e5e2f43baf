#pragma once

#include <QString>
#include <QStringView>

// How a call sign is matched against the country prefixes, whether they are held in memory for a
// load or asked of the database for the details panel: both go through this one search, so a
// contact has the same entity in the chart and in the panel.
//
// The call sign is matched in upper case. An entry for the whole call sign wins; otherwise a
// location prefix written before or after the call (VP8/G3ABC, W1AW/KH6) gives the entity, a call
// area (W1AW/4) is looked for in the home call's country, and portable, mobile, QRP, aeronautical
// and maritime mobile marks after the call leave the entity of the call itself; before the call,
// M, MM and AM are places like any other (M/DL1ABC is in England). The entity is the one of the
// longest stored prefix; of a call itself, KG4 is Guantanamo Bay's only before a suffix of two
// letters (KG4AB), as the file cannot say: other KG4 calls are of the United States (KG4NXT).
class CallsignSearch
{
public:
    // Where the search looks. Keys are given in upper case; "" stands for nothing stored.
    class Prefixes
    {
    public:
        virtual ~Prefixes() = default;

        // The entity listed for exactly this call sign as a whole.
        virtual QString countryFromWholeCall(QStringView call) const = 0;

        // The entity stored for exactly this prefix.
        virtual QString countryFromPrefix(QStringView prefix) const = 0;

        // The entity of the longest prefix of the text that is stored, and in `length` how long
        // that prefix is; "" where none is. Asks for each prefix of the text in turn, the longest
        // first, unless the place where the prefixes are kept can do better.
        virtual QString countryFromLongestPrefix(QStringView text, qsizetype &length) const;
    };

    explicit CallsignSearch(const Prefixes &prefixes)
        : m_prefixes(prefixes)
    {
    }

    // The entity of a call sign, or an empty string when none matches.
    QString countryFromCall(const QString &call) const;

    // Whether the entity stored for a prefix holds for a call beginning with it only depending on
    // what follows (KG4): a faster matcher of plain calls leaves such calls to this search.
    static bool entityDependsOnSuffix(QStringView prefix);

private:
    bool isListedPrefix(QStringView part) const;
    // What the text searched by its prefixes stands for: a place written before or after a call,
    // or a call itself.
    enum class Searched { Place, Call };

    QString countryFromHomeCall(QStringView call) const;
    QString countryFromLongestPrefix(QStringView text, Searched searched) const;

    const Prefixes &m_prefixes;
};
