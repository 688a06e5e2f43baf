#include "CallsignSearch.h"

#include <QStringList>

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
QString decimal(QStringView digits)
{
    qsizetype first = 0;
    while (first < digits.size() - 1 && digits.at(first) == QLatin1Char('0'))
        ++first;
    return digits.mid(first).toString();
}

} // namespace

QString CallsignSearch::searchText(const QString &call)
{
    if (!call.contains(QLatin1Char('/')))
        return call;

    // Portable, mobile and QRP marks are shortened away by the search itself.
    static const char *const operatingMarks[] = { "/QRP", "/P", "/M", "/AM", "/MM" };
    for (const char *mark : operatingMarks) {
        if (call.endsWith(QLatin1String(mark), Qt::CaseInsensitive))
            return call;
    }

    const QStringView suffix = QStringView(call).mid(call.lastIndexOf(QLatin1Char('/')) + 1);
    const QStringView base = QStringView(call).left(call.indexOf(QLatin1Char('/')));
    if (!isWholeNumber(suffix))
        return base.toString();

    // A call area suffix replaces the digits of the call: W1AW/4 is searched as W4AW. The first
    // character stays, so a prefix that begins with a digit (3DA0, 4X) keeps it.
    const QString area = decimal(suffix);
    QString text;
    if (base.isEmpty())
        return text;
    text.append(base.first());
    bool inDigits = false;
    for (const QChar c : base.mid(1)) {
        if (isAsciiDigit(c)) {
            if (!inDigits)
                text.append(area);
            inDigits = true;
        } else {
            text.append(c);
            inDigits = false;
        }
    }
    return text;
}
