/*
 * Works out what one contact puts on a label. The constructor settles the facts that conditional
 * marks depend on: the own call sign, the portable suffix at its end and whether a card was
 * received. After that showsItem() decides from the item's Id whether a mark is drawn, and text()
 * picks the words of a text item, sending band, date and time through their formats. The date and
 * time formats share replaceTokens(), which fills a pattern with slices of the stored ADIF value.
 */
#include "QslLabelContent.h"

#include "Adif.h"
#include "QslItemCatalogue.h"
#include "QslLayoutItem.h"

#include <QDate>
#include <QLocale>

#include <utility>
#include <vector>

namespace {

using Token = std::pair<QLatin1String, QString>;

// Replaces the tokens of a pattern in one pass from left to right; where two tokens start at the
// same place the earlier one in the list wins. Replaced text is never scanned again, so a value
// that happens to look like a token stays as it is.
QString replaceTokens(const QString &pattern, const std::vector<Token> &tokens)
{
    QString result;
    // The extra room only spares a reallocation when values are a little longer than their tokens.
    result.reserve(pattern.size() + 8);
    qsizetype position = 0;
    while (position < pattern.size()) {
        bool replaced = false;
        for (const Token &token : tokens) {
            // Case matters here: "Mon" is a token, "mon" is plain text. Tokens must not be empty,
            // as an empty one would match without moving the position and the loop would not end.
            if (QStringView(pattern).mid(position).startsWith(token.first)) {
                result += token.second;
                // Moves on by the length of the token, not of its value, because the position
                // counts in the pattern. "MMM" with month 03 gives "03M".
                position += token.first.size();
                replaced = true;
                break;
            }
        }
        if (!replaced)
            result += pattern.at(position++);
    }
    return result;
}

} // namespace

// Members are initialised in the order the class declares them, so m_ownCallsign has to stay
// declared before m_portableOperation, which is computed from it. Just the exact value "Y" counts
// as a received card; an empty field does not.
QslLabelContent::QslLabelContent(const QsoRow &contact, const QString &stationCallsign, const Adif &adif)
    : m_contact(contact)
    , m_adif(&adif)
    , m_ownCallsign(ownCallsignOf(contact, stationCallsign))
    , m_portableOperation(portableOperationOf(m_ownCallsign))
    , m_qslReceived(contact.value(QStringLiteral("QSL_RCVD")) == QLatin1String("Y"))
{
}

QString QslLabelContent::ownCallsignOf(const QsoRow &contact, const QString &stationCallsign)
{
    for (const QString &field : { QStringLiteral("STATION_CALLSIGN"), QStringLiteral("OPERATOR") }) {
        const QString callsign = contact.value(field);
        if (!callsign.isEmpty())
            return callsign;
    }
    return stationCallsign;
}

// The slash is part of each suffix, so a call ending in "/MM" does not match "/M" and the order of
// the table does not matter. An empty call sign matches nothing and gives NotPortable.
QslLabelContent::PortableOperation QslLabelContent::portableOperationOf(const QString &callsign)
{
    const std::pair<QLatin1String, PortableOperation> suffixes[] = {
        { QLatin1String("/P"), Portable },
        { QLatin1String("/M"), Mobile },
        { QLatin1String("/MM"), MaritimeMobile },
        { QLatin1String("/AM"), AeronauticalMobile },
    };
    for (const auto &suffix : suffixes) {
        if (callsign.endsWith(suffix.first, Qt::CaseInsensitive))
            return suffix.second;
    }
    return NotPortable;
}

bool QslLabelContent::showsItem(const QslLayoutItem &item) const
{
    // Text items are not conditional, even when they come out empty.
    if (item.type() != QslLayoutItem::CheckMark && item.type() != QslLayoutItem::Ellipse)
        return true;
    using C = QslItemCatalogue;
    const QString id = item.id();
    if (id == C::PortableId)
        return m_portableOperation == Portable;
    if (id == C::MobileId)
        return m_portableOperation == Mobile;
    if (id == C::MaritimeMobileId)
        return m_portableOperation == MaritimeMobile;
    if (id == C::AeronauticalMobileId)
        return m_portableOperation == AeronauticalMobile;
    // The two card ticks test the same flag in opposite ways, so exactly one of them shows.
    // setQslReceived() switches both.
    if (id == C::QslPleaseId)
        return !m_qslReceived;
    if (id == C::QslThanksId)
        return m_qslReceived;
    // Freely placed ticks and ellipses, whose Ids carry a copy number, end up here and are drawn
    // unconditionally.
    return true;
}

QString QslLabelContent::text(const QslLayoutItem &item) const
{
    // Has to come before the Id tests: a custom text's Id starts with "_" and would fall through
    // to the empty string.
    if (item.hasCustomText())
        return item.customText();
    using C = QslItemCatalogue;
    const QString id = item.id();
    if (id == C::BandId)
        return bandText(item.bandFormat());
    if (id == C::DateId)
        return formatDate(item.dateFormat(), m_contact.value(id));
    if (id == C::TimeId)
        return formatTime(item.timeFormat(), m_contact.value(id));
    // Every other field of the catalogue shows as stored.
    if (C::showsContactField(id))
        return m_contact.value(id);
    return QString();
}

QString QslLabelContent::bandText(int bandFormat) const
{
    switch (bandFormat) {
    case QslLayoutItem::Frequency:
        // The stored value is a band, so the frequency shown is looked up from the band and not
        // read from the contact's FREQ field.
        return m_adif->bandFrequency(m_contact.value(QslItemCatalogue::BandId));
    case QslLayoutItem::WaveLength:
        // A stored "20M" shows as "20m".
        return m_contact.value(QslItemCatalogue::BandId).toLower();
    default:
        return QString();
    }
}

QString QslLabelContent::formatDate(const QString &pattern, const QString &adifDate)
{
    QString monthName;
    // Needed only for the month's name. The other parts are cut straight from the stored text, so
    // a value that is no valid date still fills them and leaves just "Mon" blank.
    const QDate date = QDate::fromString(adifDate, QStringLiteral("yyyyMMdd"));
    if (date.isValid()) {
        // The month's name follows the language of the system's locale.
        monthName = QLocale::system().toString(date, QStringLiteral("MMM"));
        // Some languages write month names in lower case; the label shows them capitalised. The
        // test keeps the index off an empty string.
        if (!monthName.isEmpty())
            monthName[0] = monthName.at(0).toUpper();
    }
    // With "20240309" and an English locale, "DD Mon YYYY" becomes "09 Mar 2024".
    return replaceTokens(pattern,
        {
            { QLatin1String("YYYY"), adifDate.left(4) },
            { QLatin1String("MM"), adifDate.mid(4, 2) },
            { QLatin1String("Mon"), monthName },
            { QLatin1String("DD"), adifDate.right(2) },
        });
}

QString QslLabelContent::formatTime(const QString &pattern, const QString &adifTime)
{
    // A time of hours and minutes only has no seconds of its own.
    const QString seconds = adifTime.size() == 4 ? QStringLiteral("00") : adifTime.right(2);
    // For "HH:MM:SS", the stored "1435" gives "14:35:00" and "143507" gives "14:35:07".
    return replaceTokens(pattern,
        {
            { QLatin1String("HH"), adifTime.left(2) },
            { QLatin1String("MM"), adifTime.mid(2, 2) },
            { QLatin1String("SS"), seconds },
        });
}
