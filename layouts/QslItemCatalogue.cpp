/*
 * Holds the table of built-in layout items and answers questions about an item from its Id. The
 * table is turned into a list once, items() hands out that shared list, and catalogueItem()
 * searches it by exact Id. The other methods rest on two tests: whether an Id is in the list, and
 * whether it contains a template's marker, as the Ids of numbered copies do. Names stay in English
 * in the list and are translated only when displayName() is asked for one.
 */
#include "QslItemCatalogue.h"

#include <algorithm>
#include <optional>

namespace {

// One row of the table. The Id and the name point at constants and literals, so a row owns no
// text.
struct CatalogueEntry
{
    QLatin1String id;
    const char *name;
    // False for just the three templates, which are placed as numbered copies.
    bool movable;
    bool hasCustomText;
    QslLayoutItem::Type type;
    // Width and height are in millimetres of the label; the painter also derives the font size
    // from the height.
    int width;
    int height;
};

QList<QslLayoutItem> buildItems()
{
    using C = QslItemCatalogue;
    using T = QslLayoutItem;
    // The order of the rows is the order of items(). The macro leaves its literal unchanged and
    // only marks it for the translation tools; its context must equal the one in translatedName(),
    // or the lookup finds nothing and the name stays English.
    const CatalogueEntry entries[] = {
        { C::CallId, QT_TRANSLATE_NOOP("QslItemCatalogue", "Call"), true, false, T::Text, 40, 7 },
        { C::DateId, QT_TRANSLATE_NOOP("QslItemCatalogue", "Date"), true, false, T::Text, 20, 3 },
        { C::TimeId, QT_TRANSLATE_NOOP("QslItemCatalogue", "Time"), true, false, T::Text, 15, 3 },
        { C::BandId, QT_TRANSLATE_NOOP("QslItemCatalogue", "Band"), true, false, T::Text, 10, 3 },
        { C::FrequencyId, QT_TRANSLATE_NOOP("QslItemCatalogue", "Frequency"), true, false, T::Text, 10, 3 },
        { C::ModeId, QT_TRANSLATE_NOOP("QslItemCatalogue", "Mode"), true, false, T::Text, 15, 3 },
        { C::ReportId, QT_TRANSLATE_NOOP("QslItemCatalogue", "Report"), true, false, T::Text, 15, 3 },
        { C::CheckMarkMarker, QT_TRANSLATE_NOOP("QslItemCatalogue", "Check mark"), false, false, T::CheckMark,
            4, 4 },
        { C::EllipseMarker, QT_TRANSLATE_NOOP("QslItemCatalogue", "Ellipse"), false, false, T::Ellipse, 10,
            4 },
        { C::CustomTextMarker, QT_TRANSLATE_NOOP("QslItemCatalogue", "Custom text"), false, true, T::Text, 30,
            3 },
        { C::QslPleaseId, QT_TRANSLATE_NOOP("QslItemCatalogue", "QSL PSE"), true, false, T::CheckMark, 4, 4 },
        { C::QslThanksId, QT_TRANSLATE_NOOP("QslItemCatalogue", "QSL TNX"), true, false, T::CheckMark, 4, 4 },
        { C::PortableId, QT_TRANSLATE_NOOP("QslItemCatalogue", "/P"), true, false, T::CheckMark, 4, 4 },
        { C::MobileId, QT_TRANSLATE_NOOP("QslItemCatalogue", "/M"), true, false, T::CheckMark, 4, 4 },
        { C::MaritimeMobileId, QT_TRANSLATE_NOOP("QslItemCatalogue", "/MM"), true, false, T::CheckMark, 4,
            4 },
        { C::AeronauticalMobileId, QT_TRANSLATE_NOOP("QslItemCatalogue", "/AM"), true, false, T::CheckMark, 4,
            4 },
    };
    QList<QslLayoutItem> items;
    for (const CatalogueEntry &entry : entries) {
        QslLayoutItem item(entry.id, entry.movable, entry.hasCustomText, entry.type);
        item.setName(QString::fromLatin1(entry.name));
        item.setWidth(entry.width);
        item.setHeight(entry.height);
        items.append(item);
    }
    return items;
}

// A catalogue name in the user's language; the names are marked for translation in the table.
QString translatedName(const QString &name)
{
    return QCoreApplication::translate("QslItemCatalogue", name.toUtf8().constData());
}

// Matches the whole Id, case-sensitively: "_ELLIPSE" is found, a copy's Id such as "_ELLIPSE_2" is
// not.
std::optional<QslLayoutItem> catalogueItem(const QString &id)
{
    const QList<QslLayoutItem> &catalogue = QslItemCatalogue::items();
    const auto found = std::find_if(
        catalogue.cbegin(), catalogue.cend(), [&id](const QslLayoutItem &item) { return item.id() == id; });
    if (found == catalogue.cend())
        return std::nullopt;
    return *found;
}

} // namespace

const QList<QslLayoutItem> &QslItemCatalogue::items()
{
    // Built on the first call and constant from then on, so the returned reference stays valid.
    // buildItems() must not call items(), as the list would still be under construction.
    static const QList<QslLayoutItem> catalogue = buildItems();
    return catalogue;
}

bool QslItemCatalogue::showsContactField(const QString &id)
{
    // The Ids of marks and of the templates of copies begin with "_", which no ADIF field does.
    if (id.startsWith(QLatin1Char('_')))
        return false;
    return catalogueItem(id).has_value();
}

bool QslItemCatalogue::canRepeatForEachContact(const QString &id)
{
    // Leaves date, time, band, frequency, mode and report, plus the two card status ticks, which
    // have to be named because their "_" makes showsContactField() refuse them.
    return (showsContactField(id) && id != CallId) || id == QslPleaseId || id == QslThanksId;
}

QString QslItemCatalogue::displayName(const QslLayoutItem &item)
{
    const QString marker = multiInstanceMarker(item.id());
    // A template's own Id equals its marker and is no copy; "_ELLIPSE_2" contains "_ELLIPSE" and
    // differs from it, so the entry is looked up by the marker.
    const bool isCopy = !marker.isEmpty() && item.id() != marker;
    const std::optional<QslLayoutItem> entry = catalogueItem(isCopy ? marker : item.id());
    if (!entry)
        return item.name();
    const QString name = entry->name();
    if (!isCopy)
        return item.name() == name ? translatedName(name) : item.name();
    // A copy is named after its template and numbered from 1.
    const QString number = QString::number(item.index() + 1);
    // With index 1 an ellipse still named "Ellipse 2" gets the translated word and " 2"; a name
    // that differs in any way counts as given by the user and is shown untouched.
    return item.name() == name + QLatin1Char(' ') + number ? translatedName(name) + QLatin1Char(' ') + number
                                                           : item.name();
}

QString QslItemCatalogue::toolTip(const QslLayoutItem &item)
{
    const QString id = item.id();
    for (const QLatin1String mark : { PortableId, MobileId, MaritimeMobileId, AeronauticalMobileId }) {
        if (id != mark)
            continue;
        // The mark's suffix is its Id with a slash for the underscore: "_MM" stands for "/MM".
        const QString suffix = QLatin1Char('/') + id.mid(1);
        // One arg() call fills both places, since it replaces each occurrence of the
        // lowest-numbered marker.
        return tr("Follows your own call sign: ticked only on the labels of contacts made as %1, "
                  "that is when the contact's station call sign, else its operator, else the call "
                  "sign in the station settings ends in %1.")
            .arg(suffix);
    }
    return QString();
}

QString QslItemCatalogue::multiInstanceMarker(const QString &id)
{
    for (const QLatin1String marker : { CustomTextMarker, EllipseMarker, CheckMarkMarker }) {
        if (id.contains(marker))
            return marker;
    }
    return QString();
}
