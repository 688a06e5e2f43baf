/*
 * Narrows a sorted list of record numbers to those that pass two tests, the state of the contact's
 * cards and a part of its call. Records are copied or skipped in turn, so the order of the list is
 * kept. The cards are tested first, and the call is read only for records that pass. A filter that
 * shows everything returns the list without reading a cell.
 */
#include "LogFilter.h"

#include <algorithm>
#include <cctype>

namespace {

// ADIF's values are meant whatever their case.
bool isFlag(QByteArrayView text, char flag)
{
    // The cast keeps bytes from 0x80 on from reaching toupper as negative numbers. flag has to be
    // a capital letter.
    return text.size() == 1 && std::toupper(static_cast<unsigned char>(text[0])) == flag;
}

bool isAscii(QByteArrayView text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Whether text contains part, ASCII letters matched whatever their case. A byte outside ASCII
// never equals one of part, which is all ASCII.
bool containsAsciiFolded(QByteArrayView text, QByteArrayView lowerPart)
{
    if (lowerPart.size() > text.size())
        return false;
    const auto folded = [](char c) { return char(std::tolower(static_cast<unsigned char>(c))); };
    return std::search(text.begin(), text.end(), lowerPart.begin(), lowerPart.end(),
               [&folded](char a, char b) { return folded(a) == b; })
        != text.end();
}

} // namespace

LogFilter::LogFilter(Cards cards, const QString &callPart)
    : m_cards(cards)
    , m_callPart(callPart.trimmed())
{
}

bool LogFilter::showsCards(const LogRows &rows, int record) const
{
    if (m_cards == Cards::All)
        return true;
    const QByteArrayView sent = rows.cell(record, LogRows::QslSentColumn);
    const bool wentOut = isFlag(sent, 'Y');
    switch (m_cards) {
    case Cards::NotSent:
        return !wentOut;
    case Cards::Sent:
        return wentOut;
    case Cards::Requested:
        // Sent R or Q is enough by itself; a received Y counts only while the sent cell is not Y.
        return isFlag(sent, 'R') || isFlag(sent, 'Q')
            || (!wentOut && isFlag(rows.cell(record, LogRows::QslReceivedColumn), 'Y'));
    case Cards::All:
        break;
    }
    return true;
}

SystemVector<int> LogFilter::shown(const LogRows &rows, const SystemVector<int> &sorted) const
{
    if (showsEverything())
        return sorted;
    const QByteArray part = m_callPart.toUtf8();
    const bool asciiPart = isAscii(part);
    const QByteArray lowerPart = part.toLower();
    const auto callMatches = [&](int record) {
        if (part.isEmpty())
            return true;
        const QByteArrayView call = rows.cell(record, LogRows::CallColumn);
        if (asciiPart)
            return containsAsciiFolded(call, lowerPart);
        // Case beyond ASCII belongs to characters, not bytes, so this path decodes each call.
        return QString::fromUtf8(call).contains(m_callPart, Qt::CaseInsensitive);
    };
    SystemVector<int> shown;
    for (const int record : sorted) {
        if (showsCards(rows, record) && callMatches(record))
            shown.push_back(record);
    }
    return shown;
}
