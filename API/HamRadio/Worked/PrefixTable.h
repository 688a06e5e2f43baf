#pragma once

#include "CallsignSearch.h"

#include <QByteArrayView>
#include <QHash>
#include <QLatin1StringView>
#include <QList>
#include <QString>
#include <QStringList>

// The country prefixes held in memory, so that the many call signs of a load or a print are
// matched without a query per candidate. Copies share the table, which is only read once built,
// so threads may each hold one.
//
// A lookup probes a table of its own rather than a QHash: a QHash compares the strings of every
// key it passes on its way, while this compares a stored hash first, and a call sign of a load
// asks for several candidates, most of them not there. Those are told by a bit each in a small
// filter before the table, which is large, is read at all.
class PrefixTable final : public CallsignSearch::Prefixes
{
public:
    // Takes a row of table prefixes: a prefix, or a whole call sign with its mark in front. Where
    // one is listed twice, the entry added first is kept.
    void insert(const QString &prefix, const QString &country);

    qsizetype size() const { return m_entries.size(); }

    QString countryFromWholeCall(QStringView call) const override;
    QString countryFromPrefix(QStringView prefix) const override;
    // Hashes every prefix of the text in one pass, and asks the table for each.
    QString countryFromLongestPrefix(QStringView text, qsizetype &length) const override;

    // The entity of a call sign as Worked::countryFromCall finds it.
    QString countryFromCall(const QString &call) const;

    // The same entity, for a call sign given as UTF-8, as the number of its name (see
    // countryName()), or -1 where the call has none. A load asks this for every contact: the call
    // signs nearly all of them carry, letters and digits alone, are looked for as they are, the
    // others through countryFromCall().
    int countryOfCall(QByteArrayView call) const;
    // The entities are numbered from 0.
    qsizetype countryCount() const { return m_countries.size(); }
    const QString &countryName(int country) const { return m_countries.at(country); }

private:
    struct Entry
    {
        qsizetype keyStart; // in m_keys
        int keyLength;
        int country; // in m_countries
        bool wholeCall;
    };
    // A slot carries the hash of its entry's key, so that a probe past another key, which is what
    // most probes of a call sign's candidates are, reads nothing but the slot.
    struct Slot
    {
        quint32 hash;
        int entry; // or -1 for an empty slot
    };

    template<typename Text> static quint32 hashOf(bool wholeCall, Text text);
    // The entry of a prefix, or of a whole call sign, or -1. The text is a QStringView, or a
    // QLatin1StringView of ASCII.
    template<typename Text> qsizetype find(bool wholeCall, Text text) const
    {
        return find(wholeCall, text, hashOf(wholeCall, text));
    }
    template<typename Text> qsizetype find(bool wholeCall, Text text, quint32 hash) const;
    // The entry of the longest prefix of the text that is stored, or -1.
    template<typename Text> qsizetype findLongestPrefix(Text text) const;
    // For a call of letters and digits: its entity's number, -1 for none, or unsettled where the
    // call needs the whole search.
    static constexpr int unsettled = -2;
    int countryOfPlainCall(QLatin1StringView call) const;
    quint32 filterBit(quint32 hash) const;
    void place(qsizetype entry, quint32 hash);

    QList<Entry> m_entries;
    QList<Slot> m_slots;
    // A bit for each hash of a key, eight or more bits per key: a candidate whose bit is
    // clear is not in the table.
    QList<quint64> m_filter;
    QString m_keys; // every key, without the mark of a whole call sign, one after the other
    QStringList m_countries; // each name once
    QHash<QString, int> m_countryIndex; // of each name in m_countries
    qsizetype m_longestPrefix = 0;
};
