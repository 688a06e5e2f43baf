#pragma once

#include "CallsignSearch.h"

#include <QHash>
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

    static quint32 hashOf(bool wholeCall, QStringView text);
    // The entry of a prefix, or of a whole call sign, or -1.
    qsizetype find(bool wholeCall, QStringView text) const
    {
        return find(wholeCall, text, hashOf(wholeCall, text));
    }
    qsizetype find(bool wholeCall, QStringView text, quint32 hash) const;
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
