#pragma once

#include "LogRows.h"

#include <QString>

// Which contacts the log table shows: those in a state of their cards, and of those the ones
// whose call contains a text, whatever its case.
class LogFilter
{
public:
    enum class Cards {
        All,
        NotSent, // QSL_SENT is not Y
        Requested, // QSL_SENT is R or Q, or a card came in (QSL_RCVD is Y) and none went out
        Sent, // QSL_SENT is Y
    };

    LogFilter() = default;
    LogFilter(Cards cards, const QString &callPart);

    Cards cards() const { return m_cards; }
    QString callPart() const { return m_callPart; }
    bool showsEverything() const { return m_cards == Cards::All && m_callPart.isEmpty(); }

    // The records of sorted that the filter shows, in that order.
    SystemVector<int> shown(const LogRows &rows, const SystemVector<int> &sorted) const;

    friend bool operator==(const LogFilter &a, const LogFilter &b)
    {
        return a.m_cards == b.m_cards && a.m_callPart == b.m_callPart;
    }
    friend bool operator!=(const LogFilter &a, const LogFilter &b) { return !(a == b); }

private:
    bool showsCards(const LogRows &rows, int record) const;

    Cards m_cards = Cards::All;
    QString m_callPart; // blanks around it do not count
};
