#include "CallsignSearch.h"

#include <QStringTokenizer>
#include <QVarLengthArray>

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isWholeNumber(QStringView text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (!isAsciiDigit(c))
            return false;
    }
    return true;
}

// The number in decimal without leading zeros; kept as text so that no length overflows.
QStringView decimal(QStringView digits)
{
    qsizetype first = 0;
    while (first < digits.size() - 1 && digits.at(first) == QLatin1Char('0'))
        ++first;
    return digits.mid(first);
}

// After a call they say how the station operates, not where: the entity stays the one of the
// call itself.
bool isOperatingMark(QStringView part)
{
    static const char *const marks[] = { "QRP", "P", "M", "AM", "MM" };
    for (const char *mark : marks) {
        if (part == QLatin1String(mark))
            return true;
    }
    return false;
}

// Suffixes that name a kind of operation and happen to look like a prefix.
bool isSuffixMark(QStringView part)
{
    return (part.size() == 1 && part.front().isLetter()) || part == QLatin1String("LH");
}

bool isAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
        || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

// KG4, the prefix of Guantanamo Bay, begins a call of the United States unless two letters follow
// it (KG4AB): the file cannot tell them apart.
const QLatin1String kg4("KG4");

bool isUnitedStatesKg4Call(QStringView prefix, QStringView call)
{
    if (prefix != kg4)
        return false;
    const QStringView suffix = call.mid(kg4.size());
    return suffix.size() != 2 || !isAsciiLetter(suffix.at(0)) || !isAsciiLetter(suffix.at(1));
}

// A call area replaces the digits of the call: W1AW in area 4 is looked for as W4AW. The first
// character stays, so a prefix that begins with a digit (3DA0, 4X) keeps it.
QString callInArea(QStringView call, QStringView area)
{
    const QStringView number = decimal(area);
    QString text;
    text.reserve(call.size() + number.size());
    text.append(call.first());
    bool inDigits = false;
    for (const QChar c : call.mid(1)) {
        if (isAsciiDigit(c)) {
            if (!inDigits)
                text.append(number);
            inDigits = true;
        } else {
            text.append(c);
            inDigits = false;
        }
    }
    return text;
}

// Most logs hold their call signs in upper case without blanks: those are matched as they are,
// without a converted copy per contact.
QString matchedText(const QString &call)
{
    QString text = call;
    if (!text.isEmpty() && (text.front().isSpace() || text.back().isSpace()))
        text = std::move(text).trimmed();
    for (const QChar c : std::as_const(text)) {
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || c.unicode() >= 0x80)
            return std::move(text).toUpper();
    }
    return text;
}

} // namespace

bool CallsignSearch::entityDependsOnSuffix(QStringView prefix)
{
    return prefix == kg4;
}

QString CallsignSearch::countryFromCall(const QString &call) const
{
    const QString text = matchedText(call);
    // A call that begins with '/' has no call to match.
    if (text.isEmpty() || text.startsWith(QLatin1Char('/')))
        return QString();
    if (!text.contains(QLatin1Char('/')))
        return countryFromHomeCall(text);

    // Some stations are listed whole, suffix and all (W1AW/KG4, NH7RO/M).
    QString country = m_prefixes.countryFromWholeCall(text);
    if (!country.isEmpty())
        return country;

    QVarLengthArray<QStringView, 4> parts;
    for (const QStringView part : QStringView(text).tokenize(QLatin1Char('/'))) {
        if (!part.isEmpty())
            parts.append(part);
    }

    // The call itself is the longest part that is no operating mark; the others say where it is
    // operated from. Of two equally long parts (VK9X/K1AB), one that is listed as a prefix is the
    // place; failing that, the first is, as the licensing rules write a place before the call.
    qsizetype home = -1;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (isOperatingMark(parts.at(i)))
            continue;
        const qsizetype length = parts.at(i).size();
        const qsizetype homeLength = home < 0 ? 0 : parts.at(home).size();
        if (home < 0 || length > homeLength
            || (length == homeLength && !(isListedPrefix(parts.at(i)) && !isListedPrefix(parts.at(home)))))
            home = i;
    }
    if (home < 0)
        return QString();
    QStringView area;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i == home)
            continue;
        // After the call, /P, /M, /MM, /AM and /QRP say how the station operates; before it, M,
        // MM and AM are the prefixes of England, Scotland and Spain (MM/K6DF/P is in Scotland).
        if (i > home && isOperatingMark(parts.at(i)))
            continue;
        if (isWholeNumber(parts.at(i))) {
            if (area.isEmpty())
                area = parts.at(i);
            continue;
        }
        // A part that is no known prefix (a suffix such as /QRPP) says nothing of the place. Nor
        // does a single letter after the call (rover /R, alternate /A, beacon /B) or a lighthouse
        // /LH, though R, B and LH are prefixes too: W1AW/R is no station in Russia. Before the call,
        // a single letter is a place (F/G3ABC).
        if (i > home && isSuffixMark(parts.at(i)))
            continue;
        country = countryFromLongestPrefix(parts.at(i), Searched::Place);
        if (!country.isEmpty())
            return country;
    }
    if (!area.isEmpty())
        return countryFromLongestPrefix(callInArea(parts.at(home), area), Searched::Call);
    return countryFromHomeCall(parts.at(home));
}

bool CallsignSearch::isListedPrefix(QStringView part) const
{
    return !m_prefixes.countryFromPrefix(part).isEmpty();
}

QString CallsignSearch::countryFromHomeCall(QStringView call) const
{
    // An entry for the whole call is an exception to its prefix (K1ER is in Hawaii).
    QString country = m_prefixes.countryFromWholeCall(call);
    if (!country.isEmpty())
        return country;
    return countryFromLongestPrefix(call, Searched::Call);
}

QString CallsignSearch::countryFromLongestPrefix(QStringView text, Searched searched) const
{
    for (qsizetype longest = text.size(); longest > 0;) {
        qsizetype length = 0;
        QString country = m_prefixes.countryFromLongestPrefix(text.first(longest), length);
        if (length <= 0)
            return QString();
        if (country.isEmpty()
            || (searched == Searched::Call && isUnitedStatesKg4Call(text.first(length), text))) {
            longest = length - 1;
            continue;
        }
        return country;
    }
    return QString();
}

QString CallsignSearch::Prefixes::countryFromLongestPrefix(QStringView text, qsizetype &length) const
{
    for (length = text.size(); length > 0; --length) {
        QString country = countryFromPrefix(text.first(length));
        if (!country.isEmpty())
            return country;
    }
    return QString();
}
