#include "QslItemCatalogue.h"

#include <algorithm>

namespace {

struct CatalogueEntry
{
    QLatin1String id;
    const char *name;
    bool movable;
    bool hasCustomText;
    QslLayoutItem::Type type;
    int width;
    int height;
};

QList<QslLayoutItem> buildItems()
{
    using C = QslItemCatalogue;
    using T = QslLayoutItem;
    const CatalogueEntry entries[] = {
        { C::CallId, "Call", true, false, T::Text, 40, 7 },
        { C::DateId, "Date", true, false, T::Text, 20, 3 },
        { C::TimeId, "Time", true, false, T::Text, 15, 3 },
        { C::BandId, "Band", true, false, T::Text, 10, 3 },
        { C::FrequencyId, "Frequency", true, false, T::Text, 10, 3 },
        { C::ModeId, "Mode", true, false, T::Text, 15, 3 },
        { C::ReportId, "Report", true, false, T::Text, 15, 3 },
        { C::CheckMarkMarker, "Check mark", false, false, T::CheckMark, 4, 4 },
        { C::EllipseMarker, "Ellipse", false, false, T::Ellipse, 10, 4 },
        { C::CustomTextMarker, "Custom text", false, true, T::Text, 30, 3 },
        { C::QslPleaseId, "QSL PSE", true, false, T::CheckMark, 4, 4 },
        { C::QslThanksId, "QSL TNX", true, false, T::CheckMark, 4, 4 },
        { C::PortableId, "/P", true, false, T::CheckMark, 4, 4 },
        { C::MobileId, "/M", true, false, T::CheckMark, 4, 4 },
        { C::MaritimeMobileId, "/MM", true, false, T::CheckMark, 4, 4 },
        { C::AeronauticalMobileId, "/AM", true, false, T::CheckMark, 4, 4 },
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

} // namespace

const QList<QslLayoutItem> &QslItemCatalogue::items()
{
    static const QList<QslLayoutItem> catalogue = buildItems();
    return catalogue;
}

bool QslItemCatalogue::showsContactField(const QString &id)
{
    // The Ids of marks and of the templates of copies begin with "_", which no ADIF field does.
    if (id.startsWith(QLatin1Char('_')))
        return false;
    const QList<QslLayoutItem> &catalogue = items();
    return std::any_of(
        catalogue.cbegin(), catalogue.cend(), [&id](const QslLayoutItem &item) { return item.id() == id; });
}

QString QslItemCatalogue::multiInstanceMarker(const QString &id)
{
    for (const QLatin1String marker : { CustomTextMarker, EllipseMarker, CheckMarkMarker }) {
        if (id.contains(marker))
            return marker;
    }
    return QString();
}
