/*
 * Turns a list of contacts into the labels to print. labels() collects contacts under a key of
 * worked call, own call sign and satellite, sorts each group by time and cuts it into labels. For
 * the bureau order it then gives every label a key of entity prefix and destination and sorts by
 * compareFiling(). That order needs setEntities() to be called first; without it no entity has a
 * prefix and labels sort by destination alone.
 */
#include "QslLabelGrouping.h"

#include "QslLabelContent.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// A call sign alone: letters and digits with at least one of each, parts joined by slashes.
bool isCallsign(const QString &text)
{
    // The two lookaheads demand a letter and a digit, so "BUREAU" and "73" fail. Only capitals
    // match, so callers convert the text to upper case first.
    static const QRegularExpression callsign(
        QStringLiteral("^(?=[A-Z0-9/]*[A-Z])(?=[A-Z0-9/]*[0-9])[A-Z0-9]+(/[A-Z0-9]+)*$"));
    return callsign.match(text).hasMatch();
}

// When the contact was made, in an order that compares as text: HHMM times read as HHMM00.
QString dateTimeKey(const QsoRow &contact)
{
    // The date comes first in the key and has a fixed width: 20240309 at 1435 gives
    // "20240309143500". Without the added zeros "1435" would sort before an equal "143500".
    QString time = contact.value(QStringLiteral("TIME_ON"));
    if (time.size() == 4)
        time += QStringLiteral("00");
    return contact.value(QStringLiteral("QSO_DATE")) + time;
}

int filingRank(QChar c)
{
    if (c.isLetter())
        return 0;
    if (c.isDigit())
        return 1;
    return 2;
}

} // namespace

// The number per label is raised to at least 1 because labels() advances by it; a step of zero
// would never reach the end of a group.
QslLabelGrouping::QslLabelGrouping(
    int contactsPerLabel, QslPrintOptions::Order order, const QString &stationCallsign)
    : m_contactsPerLabel(qMax(1, contactsPerLabel))
    , m_order(order)
    , m_stationCallsign(stationCallsign)
{
}

void QslLabelGrouping::setEntities(
    const PrefixTable &prefixes, const QHash<QString, QString> &primaryPrefixes)
{
    m_prefixes = prefixes;
    m_primaryPrefixes = primaryPrefixes;
}

QList<QslLabel> QslLabelGrouping::labels(const QList<QsoRow> &contacts) const
{
    QList<QslLabel> labels;
    // The plain case skips grouping and time sorting altogether. One contact per label in bureau
    // order still takes the long way below.
    if (m_contactsPerLabel == 1 && m_order == QslPrintOptions::AsInTheTable) {
        labels.reserve(contacts.size());
        for (const QsoRow &contact : contacts)
            labels.append({ { contact } });
        return labels;
    }

    // Groups in the order of their first contact.
    QList<QList<QsoRow>> groups;
    // Holds positions in groups, which stay right while that list grows.
    QHash<QString, qsizetype> groupOf;
    for (const QsoRow &contact : contacts) {
        // The line breaks keep neighbouring parts from running together into the same key.
        // Contacts without a satellite have an empty last part and so share a group.
        const QString key = contact.value(QStringLiteral("CALL")).toUpper() + QLatin1Char('\n')
            + QslLabelContent::ownCallsignOf(contact, m_stationCallsign).toUpper() + QLatin1Char('\n')
            + contact.value(QStringLiteral("SAT_NAME")).trimmed().toUpper();
        const auto found = groupOf.constFind(key);
        if (found == groupOf.cend()) {
            groupOf.insert(key, groups.size());
            groups.append({ contact });
        } else {
            groups[*found].append(contact);
        }
    }
    for (QList<QsoRow> &group : groups) {
        // Stable, so contacts of the same second keep the table's order.
        std::stable_sort(group.begin(), group.end(),
            [](const QsoRow &a, const QsoRow &b) { return dateTimeKey(a) < dateTimeKey(b); });
        // mid() stops at the end of the group: seven contacts at three per label give 3, 3 and 1.
        // No label is ever empty, which bureauKey() relies on.
        for (qsizetype first = 0; first < group.size(); first += m_contactsPerLabel)
            labels.append({ group.mid(first, m_contactsPerLabel) });
    }

    if (m_order == QslPrintOptions::BureauOrder) {
        // Keys are computed once per label here rather than at each comparison.
        QList<QPair<QPair<QString, QString>, QslLabel>> keyed;
        keyed.reserve(labels.size());
        for (const QslLabel &label : std::as_const(labels))
            keyed.append({ bureauKey(label), label });
        // Stable again, so several labels for one destination stay in the order they were cut.
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) {
            const int entity = compareFiling(a.first.first, b.first.first);
            return entity != 0 ? entity < 0 : compareFiling(a.first.second, b.first.second) < 0;
        });
        labels.clear();
        for (const auto &entry : std::as_const(keyed))
            labels.append(entry.second);
    }
    return labels;
}

QPair<QString, QString> QslLabelGrouping::bureauKey(const QslLabel &label) const
{
    // The label's first contact decides where the whole card goes. The class name is needed
    // because the local variable hides the method.
    const QString destination = QslLabelGrouping::destination(label.contacts.first());
    const QString country = m_prefixes.countryFromCall(destination);
    // A character filed after every letter and digit puts destinations of no known entity last.
    return { m_primaryPrefixes.value(country, QStringLiteral("\uFFFF")), destination };
}

QString QslLabelGrouping::destination(const QsoRow &contact)
{
    // Trimmed and capitalised before the test, so " a1bc " counts as a call sign, while a remark
    // with spaces in it falls back to the worked call.
    const QString via = contact.value(QStringLiteral("QSL_VIA")).trimmed().toUpper();
    if (isCallsign(via))
        return via;
    return contact.value(QStringLiteral("CALL")).trimmed().toUpper();
}

int QslLabelGrouping::compareFiling(QStringView a, QStringView b)
{
    const qsizetype common = qMin(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        const QChar ca = a.at(i).toUpper();
        const QChar cb = b.at(i).toUpper();
        if (ca == cb)
            continue;
        const int rankA = filingRank(ca);
        const int rankB = filingRank(cb);
        // The kind of character outweighs its code: "DA1" files before "D2A", though digits have
        // lower codes than letters.
        if (rankA != rankB)
            return rankA - rankB;
        return ca.unicode() < cb.unicode() ? -1 : 1;
    }
    // Equal as far as both go, so the shorter one files first: "DL" before "DL1".
    return int(a.size() - b.size());
}
