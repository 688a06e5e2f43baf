#pragma once

#include "QslLayoutItem.h"

#include <QCoreApplication>
#include <QLatin1String>
#include <QList>
#include <QString>

// The built-in items that every new layout starts with, and the Ids that give an item its
// meaning. Placing, storing and printing all recognise items by these Ids.
class QslItemCatalogue
{
    Q_DECLARE_TR_FUNCTIONS(QslItemCatalogue)

public:
    // Contact fields, named as the ADIF fields they show. A contact is read with each of them
    // (QsoRow::fields()).
    static constexpr QLatin1String CallId { "CALL" };
    static constexpr QLatin1String DateId { "QSO_DATE" };
    static constexpr QLatin1String TimeId { "TIME_ON" };
    static constexpr QLatin1String BandId { "BAND" };
    static constexpr QLatin1String FrequencyId { "FREQ" };
    static constexpr QLatin1String ModeId { "MODE" };
    static constexpr QLatin1String ReportId { "RST_SENT" };

    // Templates of the items placed as numbered copies; a copy's Id is the marker, "_" and its
    // instance number.
    static constexpr QLatin1String CheckMarkMarker { "_CHECK_MARK" };
    static constexpr QLatin1String EllipseMarker { "_ELLIPSE" };
    static constexpr QLatin1String CustomTextMarker { "_CUSTOM_TEXT" };

    // Marks printed only on some labels: by the card status and by the own call sign's suffix.
    static constexpr QLatin1String QslPleaseId { "_QSL_PSE" };
    static constexpr QLatin1String QslThanksId { "_QSL_TNX" };
    static constexpr QLatin1String PortableId { "_P" };
    static constexpr QLatin1String MobileId { "_M" };
    static constexpr QLatin1String MaritimeMobileId { "_MM" };
    static constexpr QLatin1String AeronauticalMobileId { "_AM" };

    // The sixteen items in the order a new layout receives them. Their names are stored in
    // English, so that stored layouts read the same in every language.
    static const QList<QslLayoutItem> &items();

    // The name the designer shows for an item: where the item still has its catalogue name (a
    // placed copy with its number behind it), that name in the user's language; else the name the
    // item was given, such as a custom text.
    static QString displayName(const QslLayoutItem &item);
    // What the designer tells about an item when the pointer rests on it; empty for most items.
    static QString toolTip(const QslLayoutItem &item);

    // Whether an Id is that of a catalogue item showing a field of the contact.
    static bool showsContactField(const QString &id);
    // Whether an item may repeat for each contact of a label: the fields that differ from one
    // contact with a station to the next, and the card status ticks. The call sign is the
    // label's one station; the marks of the own call sign follow the label's one own call sign.
    static bool canRepeatForEachContact(const QString &id);

    // The multi-instance marker that an Id or key contains, tested case-sensitively in the order
    // custom text, ellipse, check mark; empty for a single item.
    static QString multiInstanceMarker(const QString &id);
};
