/*
 * Saves the list of layouts to the settings and loads it back, with one group per layout and
 * subgroups for its stock, available items and used items. Groups are found again through a value
 * stored under the same key as the group, so both must be written together. Saving allocates the
 * keys of all layouts, records the current one, then clears the old layouts and writes the new
 * ones. Loading takes names and Ids from inside the groups. The helpers work relative to the group
 * that is open, so every group or array they open must be closed again.
 */
#include "QslLayoutStore.h"

#include "LogMessage.h"
#include "QslItemCatalogue.h"
#include "SettingsStore.h"

#include <QSet>
#include <QSettings>

#include <algorithm>

namespace {

const QString LayoutsGroup = QStringLiteral("Layouts");
const QString CurrentLayoutKey = QStringLiteral("CurrentLayout");
// Only where the name alone cannot tell: the store key of the current layout.
const QString CurrentLayoutStoreKey = QStringLiteral("CurrentLayoutKey");
const QString AvailableItemsGroup = QStringLiteral("AvailableItems");
const QString UsedItemsGroup = QStringLiteral("UsedItems");

const QString StockGroup = QStringLiteral("Stock");
const QString GridsArray = QStringLiteral("Grids");

// Selects both the subgroup an item is stored in and the optional keys it has there.
enum class ItemPlace { Available, Used };

// Hands out one key per layout or item of a level. A name is its own key where the store keeps
// it as one distinct key: the store drops slashes at either end (so "/P" has always been stored
// as "P"), but splits a key at an inner slash or backslash and cannot hold an empty key. Such
// names, and names whose key an earlier sibling already has, get a key with the separators
// escaped and, where still needed, a number appended. The reader never decodes a key: it reads
// the name from inside the group.
class KeyAllocator
{
public:
    // Tries the trimmed name, then the escaped name, then numbers from 2. "A/B" gives "A%2FB".
    // After "P" has been given out, "/P" gives "%2FP", while a second "P" has nothing to escape
    // and gives "P%2".
    QString keyFor(const QString &name)
    {
        const QString trimmed = trimmedSlashes(name);
        // A name of slashes alone is trimmed to nothing and so takes the escaped form: "//" gives
        // "%2F%2F".
        const bool plain = !trimmed.isEmpty() && !trimmed.contains(QLatin1Char('/'))
            && !trimmed.contains(QLatin1Char('\\'));
        if (plain && take(trimmed))
            return trimmed;
        const QString escapedName = escaped(name);
        if (take(escapedName))
            return escapedName;
        // Each number has to be tested, because a sibling may really be called "P%2" and hold that
        // key already. The loop ends since only finitely many keys are taken.
        for (int number = 2;; ++number) {
            const QString numbered = escapedName + QLatin1Char('%') + QString::number(number);
            if (take(numbered))
                return numbered;
        }
    }

private:
    static QString trimmedSlashes(const QString &name)
    {
        qsizetype begin = 0;
        qsizetype end = name.size();
        while (begin < end && name.at(begin) == QLatin1Char('/'))
            ++begin;
        // Stops at begin, so a name made up of slashes gives an empty result and not a negative
        // length.
        while (end > begin && name.at(end - 1) == QLatin1Char('/'))
            --end;
        return name.mid(begin, end - begin);
    }

    static QString escaped(const QString &name)
    {
        // A sibling named "%" may already have this key, in which case keyFor() goes on to "%%2".
        if (name.isEmpty())
            return QStringLiteral("%");
        QString key = name;
        // Percent signs must be replaced first. Done last, this would also escape the signs
        // brought in by the other two replacements, turning "/" into "%252F".
        key.replace(QLatin1Char('%'), QLatin1String("%25"));
        key.replace(QLatin1Char('/'), QLatin1String("%2F"));
        key.replace(QLatin1Char('\\'), QLatin1String("%5C"));
        return key;
    }

    // Checks and reserves in one step, so a key that keyFor() returns cannot be given out a second
    // time by the same allocator.
    bool take(const QString &key)
    {
        if (m_taken.contains(key))
            return false;
        m_taken.insert(key);
        return true;
    }

    // Covers the siblings of one level only; each level needs an allocator of its own.
    QSet<QString> m_taken;
};

// Which of the optional keys an item has: a custom text and an instance number belong to the
// copies of a template, and to an available item only the text of a custom text.
struct OptionalItemKeys
{
    bool customText = false;
    bool index = false;
};

// For a used item the marker found in its Id decides: a custom text gets both keys, a copy of
// another template only the index, and an item without a marker neither.
OptionalItemKeys optionalKeysToWrite(const QslLayoutItem &item, ItemPlace place)
{
    if (place == ItemPlace::Available)
        return { item.hasCustomText(), false };
    const QString marker = QslItemCatalogue::multiInstanceMarker(item.id());
    if (marker == QslItemCatalogue::CustomTextMarker)
        return { true, true };
    return { false, !marker.isEmpty() };
}

// Needs the Id and the HasCustomText flag to be set in the item already, since the choice rests on
// them.
OptionalItemKeys optionalKeysToRead(const QslLayoutItem &item, ItemPlace place)
{
    if (place == ItemPlace::Available)
        return { item.hasCustomText(), false };
    const QString marker = QslItemCatalogue::multiInstanceMarker(item.id());
    if (marker == QslItemCatalogue::CustomTextMarker)
        return { item.hasCustomText(), item.hasCustomText() };
    return { false, !marker.isEmpty() };
}

// Colours are stored as 0xRRGGBB; the alpha channel is not kept.
int packedColor(const QColor &color)
{
    // Each channel lies within 0 to 255, so the three never overlap: red 255, green 128, blue 0
    // gives 16711680 + 32768 = 16744448, which is 0xFF8000.
    return color.red() * 65536 + color.green() * 256 + color.blue();
}

QColor unpackedColor(uint packed)
{
    // The masks drop everything above the lowest 24 bits, and the colour comes out fully opaque.
    return QColor((packed >> 16) & 0xFF, (packed >> 8) & 0xFF, packed & 0xFF);
}

// Nothing of zero size may reach the drawing code or the printer.
int atLeastOneMillimetre(int size)
{
    return qMax(1, size);
}

void writeItem(QSettings &settings, const QslLayoutItem &item, ItemPlace place)
{
    settings.setValue(QStringLiteral("Id"), item.id());
    settings.setValue(QStringLiteral("Name"), item.name());
    settings.setValue(QStringLiteral("Type"), item.type());
    settings.setValue(QStringLiteral("x"), item.x());
    settings.setValue(QStringLiteral("y"), item.y());
    settings.setValue(QStringLiteral("Width"), item.width());
    settings.setValue(QStringLiteral("Height"), item.height());
    // Flags are stored as 1 or 0. Reading them with toBool() also works where the settings give
    // back text, since "0" counts as false.
    settings.setValue(QStringLiteral("Movable"), item.isMovable() ? 1 : 0);
    settings.setValue(QStringLiteral("HasCustomText"), item.hasCustomText() ? 1 : 0);
    const OptionalItemKeys optional = optionalKeysToWrite(item, place);
    if (optional.customText)
        settings.setValue(QStringLiteral("CustomText"), item.customText());
    if (optional.index)
        settings.setValue(QStringLiteral("Index"), item.index());
    settings.setValue(QStringLiteral("DateFormat"), item.dateFormat());
    settings.setValue(QStringLiteral("TimeFormat"), item.timeFormat());
    settings.setValue(QStringLiteral("BandFormat"), item.bandFormat());
    settings.setValue(QStringLiteral("Color"), packedColor(item.color()));
    settings.setValue(QStringLiteral("RepeatForEachContact"), item.repeatsForEachContact() ? 1 : 0);
}

// Keys that are absent fall back to a default, so an incomplete group still gives an item, though
// perhaps one with an empty Id.
QslLayoutItem readItem(const QSettings &settings, ItemPlace place)
{
    QslLayoutItem item;
    item.setId(settings.value(QStringLiteral("Id"), QString()).toString());
    item.setName(settings.value(QStringLiteral("Name"), QString()).toString());
    item.setType(settings.value(QStringLiteral("Type"), 0).toInt());
    item.setX(settings.value(QStringLiteral("x"), 0).toInt());
    item.setY(settings.value(QStringLiteral("y"), 0).toInt());
    // A missing size, or one that is not a number, reads as 0 and is raised to 1 here.
    item.setWidth(atLeastOneMillimetre(settings.value(QStringLiteral("Width"), 0).toInt()));
    item.setHeight(atLeastOneMillimetre(settings.value(QStringLiteral("Height"), 0).toInt()));
    item.setMovable(settings.value(QStringLiteral("Movable"), false).toBool());
    item.setHasCustomText(settings.value(QStringLiteral("HasCustomText"), false).toBool());
    // Movable is known by now, so a movable item keeps index 0 whatever is stored.
    const OptionalItemKeys optional = optionalKeysToRead(item, place);
    if (optional.customText)
        item.setCustomText(settings.value(QStringLiteral("CustomText"), QString()).toString());
    if (optional.index)
        item.setIndex(settings.value(QStringLiteral("Index"), 0).toInt());
    item.setDateFormat(settings.value(QStringLiteral("DateFormat"), QStringLiteral("DD/MM/YYYY")).toString());
    item.setTimeFormat(settings.value(QStringLiteral("TimeFormat"), QStringLiteral("HH:MM")).toString());
    item.setBandFormat(settings.value(QStringLiteral("BandFormat"), 0).toInt());
    // Without a stored colour the value is 0, which unpacks to black, the colour a new item has.
    item.setColor(unpackedColor(settings.value(QStringLiteral("Color"), 0).toUInt()));
    item.setRepeatsForEachContact(settings.value(QStringLiteral("RepeatForEachContact"), false).toBool());
    return item;
}

// Expects the layout's own group to be open, and leaves it open on return.
void writeItems(QSettings &settings, const QslLayout::ItemMap &items, ItemPlace place)
{
    settings.beginGroup(place == ItemPlace::Available ? AvailableItemsGroup : UsedItemsGroup);
    // Available and used items lie in separate groups, so the same name may serve as a key in
    // both.
    KeyAllocator keys;
    for (const QslLayoutItem &item : items) {
        if (place == ItemPlace::Available) {
            VLOG_TRACE() << "  Saving settings available item" << item.name();
        } else {
            VLOG_TRACE() << "  Saving settings used item" << item.name();
        }
        // The map is keyed by Id but the settings by name. Two items with different Ids may share
        // a name, and the allocator then keeps the second from overwriting the first.
        const QString key = keys.keyFor(item.name());
        // readItems() lists child keys, which are values and not groups; without this value the
        // item's group would never be visited.
        settings.setValue(key, QString(""));
        settings.beginGroup(key);
        writeItem(settings, item, place);
        settings.endGroup();
    }
    settings.endGroup();
}

void readItems(QSettings &settings, QslLayout &layout, ItemPlace place)
{
    settings.beginGroup(place == ItemPlace::Available ? AvailableItemsGroup : UsedItemsGroup);
    // Listed while the items' group is the open one; inside the loop the same call would list the
    // fields of a single item.
    const QStringList keys = settings.childKeys();
    for (const QString &key : keys) {
        settings.beginGroup(key);
        const QslLayoutItem item = readItem(settings, place);
        settings.endGroup();
        // The Id read from the group becomes the map key, not the settings key. If two groups hold
        // the same Id, the later one replaces the earlier.
        if (place == ItemPlace::Available)
            layout.insertAvailableItem(item.id(), item);
        else
            layout.insertUsedItem(item.id(), item);
    }
    settings.endGroup();
}

// Gives 0 for a length that is missing or not a number.
qreal readLength(const QSettings &settings, const QString &key)
{
    return settings.value(key, 0.0).toDouble();
}

// Only a sheet has keys of its stock: a layout without them prints one label per page, as every
// layout stored before sheets existed.
void writeStock(QSettings &settings, const QslStock &stock)
{
    // Writing nothing is enough to forget an earlier sheet, because save() has cleared all stored
    // layouts by then.
    if (!stock.isSheet())
        return;
    const QslSheet &sheet = stock.sheet();
    settings.beginGroup(StockGroup);
    // Stored as the enumerator's number, so renumbering the kinds would change what saved layouts
    // mean.
    settings.setValue(QStringLiteral("Kind"), int(stock.kind()));
    if (stock.kind() == QslStock::NamedSheet) {
        settings.setValue(QStringLiteral("Brand"), stock.brand());
        settings.setValue(QStringLiteral("Part"), stock.part());
    }
    settings.setValue(QStringLiteral("Paper"), sheet.paperId());
    settings.setValue(QStringLiteral("PaperWidth"), sheet.paperSize().width());
    settings.setValue(QStringLiteral("PaperHeight"), sheet.paperSize().height());
    settings.setValue(QStringLiteral("LabelWidth"), sheet.labelSize().width());
    settings.setValue(QStringLiteral("LabelHeight"), sheet.labelSize().height());
    settings.setValue(QStringLiteral("CornerRadius"), sheet.cornerRadius());
    // The array stores its size along with the entries; readStock() gets that number back from
    // beginReadArray().
    settings.beginWriteArray(GridsArray, int(sheet.grids().size()));
    for (int i = 0; i < sheet.grids().size(); ++i) {
        const QslSheet::Grid &grid = sheet.grids().at(i);
        settings.setArrayIndex(i);
        settings.setValue(QStringLiteral("Columns"), grid.columns);
        settings.setValue(QStringLiteral("Rows"), grid.rows);
        settings.setValue(QStringLiteral("Left"), grid.left);
        settings.setValue(QStringLiteral("Top"), grid.top);
        settings.setValue(QStringLiteral("HorizontalPitch"), grid.horizontalPitch);
        settings.setValue(QStringLiteral("VerticalPitch"), grid.verticalPitch);
    }
    settings.endArray();
    settings.endGroup();
}

// Reads all keys whatever the kind and decides at the end. For a layout without a stock group the
// kind falls back to PageIsLabel and the result is a default stock.
QslStock readStock(QSettings &settings)
{
    settings.beginGroup(StockGroup);
    const int kind = settings.value(QStringLiteral("Kind"), int(QslStock::PageIsLabel)).toInt();
    QslSheet sheet;
    sheet.setPaperId(settings.value(QStringLiteral("Paper"), QString()).toString());
    sheet.setPaperSize(QSizeF(readLength(settings, QStringLiteral("PaperWidth")),
        readLength(settings, QStringLiteral("PaperHeight"))));
    sheet.setLabelSize(QSizeF(readLength(settings, QStringLiteral("LabelWidth")),
        readLength(settings, QStringLiteral("LabelHeight"))));
    sheet.setCornerRadius(readLength(settings, QStringLiteral("CornerRadius")));
    QList<QslSheet::Grid> grids;
    // Is 0 when no array was stored, which leaves the sheet without grids.
    const int gridCount = settings.beginReadArray(GridsArray);
    for (int i = 0; i < gridCount; ++i) {
        settings.setArrayIndex(i);
        QslSheet::Grid grid;
        grid.columns = settings.value(QStringLiteral("Columns"), 0).toInt();
        grid.rows = settings.value(QStringLiteral("Rows"), 0).toInt();
        grid.left = readLength(settings, QStringLiteral("Left"));
        grid.top = readLength(settings, QStringLiteral("Top"));
        grid.horizontalPitch = readLength(settings, QStringLiteral("HorizontalPitch"));
        grid.verticalPitch = readLength(settings, QStringLiteral("VerticalPitch"));
        grids.append(grid);
    }
    // The array must be closed before Brand and Part are read, or they would be looked up inside a
    // grid's entry.
    settings.endArray();
    sheet.setGrids(grids);
    const QString brand = settings.value(QStringLiteral("Brand"), QString()).toString();
    const QString part = settings.value(QStringLiteral("Part"), QString()).toString();
    settings.endGroup();

    // Only the two sheet kinds use what was read. Any other number, known or not, gives a default
    // stock and the sheet is discarded.
    switch (kind) {
    case QslStock::NamedSheet:
        return QslStock::named(brand, part, sheet);
    case QslStock::CustomSheet:
        return QslStock::custom(sheet);
    default:
        return QslStock();
    }
}

void writePrinting(QSettings &settings, const QslLayout &layout)
{
    settings.setValue(QStringLiteral("ContactsPerLabel"), layout.contactsPerLabel());
    settings.setValue(QStringLiteral("RowPitch"), layout.rowPitch());
    settings.setValue(QStringLiteral("PrintOffsetX"), layout.printOffset().x());
    settings.setValue(QStringLiteral("PrintOffsetY"), layout.printOffset().y());
    writeStock(settings, layout.stock());
}

// Layouts stored before these keys existed read as one contact per label on a page of its own.
void readPrinting(QSettings &settings, QslLayout &layout)
{
    // Taking the fallbacks from a default layout keeps them equal to the class's own initial
    // values.
    const QslLayout defaults;
    // The setter bounds what was stored: 25 becomes 10, and text that is not a number reads as 0
    // and becomes 1.
    layout.setContactsPerLabel(
        settings.value(QStringLiteral("ContactsPerLabel"), defaults.contactsPerLabel()).toInt());
    layout.setRowPitch(settings.value(QStringLiteral("RowPitch"), defaults.rowPitch()).toDouble());
    layout.setPrintOffset(QPointF(readLength(settings, QStringLiteral("PrintOffsetX")),
        readLength(settings, QStringLiteral("PrintOffsetY"))));
    layout.setStock(readStock(settings));
}

} // namespace

// No position is stored with a layout, so the list follows the order in which childKeys() names
// the keys.
QslLayouts QslLayoutStore::load()
{
    VLOG_DEBUG() << "Loading settings from registry.";
    SettingsStore settings;
    // Both entries about the current layout lie outside the layouts' group and have to be read
    // before it is opened.
    const QString currentName = settings.value(CurrentLayoutKey, QString()).toString();
    QString currentKey = settings.value(CurrentLayoutStoreKey, QString()).toString();

    QslLayouts layouts;
    settings.beginGroup(LayoutsGroup);
    const QStringList keys = settings.childKeys();
    // A stored key that matches no layout is ignored, and the name decides instead.
    if (!keys.contains(currentKey))
        currentKey.clear();
    for (const QString &key : keys) {
        // Built without the catalogue, so the layout gets the stored items only. With the
        // catalogue's items added, a movable item already in use would be available as well.
        QslLayout layout;
        settings.beginGroup(key);
        layout.setName(settings.value(QStringLiteral("Name"), QString()).toString());
        layout.setOrientation(settings.value(QStringLiteral("Orientation"), 0).toInt());
        layout.setWidth(atLeastOneMillimetre(settings.value(QStringLiteral("Width"), 0).toInt()));
        layout.setHeight(atLeastOneMillimetre(settings.value(QStringLiteral("Height"), 0).toInt()));
        // If two layouts named "P" are stored as "P" and "P%2" and the second is current, the name
        // would match both; the store key "P%2" marks just the one.
        layout.setCurrent(currentKey.isEmpty() ? layout.name() == currentName : key == currentKey);
        readPrinting(settings, layout);
        readItems(settings, layout, ItemPlace::Available);
        readItems(settings, layout, ItemPlace::Used);
        settings.endGroup();
        layouts.append(layout);
    }
    settings.endGroup();
    return layouts;
}

// Also updates the current flag in the caller's list, which is why the list is not const. An index
// outside the list leaves every layout unmarked.
void QslLayoutStore::save(QslLayouts &layouts, int currentIndex)
{
    VLOG_DEBUG() << "Saving layout settings to registry.";
    SettingsStore settings;

    // Keys are fixed for the whole list beforehand, so that the key recorded for the current
    // layout is the one its group is written under further down.
    KeyAllocator allocator;
    QStringList keys;
    for (const QslLayout &layout : std::as_const(layouts))
        keys.append(allocator.keyFor(layout.name()));

    // Removed on every save, so that a key from an earlier save does not outlast the name clash it
    // was needed for.
    settings.remove(CurrentLayoutStoreKey);
    for (int i = 0; i < layouts.size(); ++i) {
        const bool current = i == currentIndex;
        layouts[i].setCurrent(current);
        if (!current)
            continue;
        const QString name = layouts.at(i).name();
        settings.setValue(CurrentLayoutKey, name);
        const auto sameName = [&name](const QslLayout &layout) { return layout.name() == name; };
        // The count includes the current layout itself, so anything above 1 means that another
        // layout shares its name.
        if (std::count_if(layouts.cbegin(), layouts.cend(), sameName) > 1)
            settings.setValue(CurrentLayoutStoreKey, keys.at(i));
    }

    settings.beginGroup(LayoutsGroup);
    // An empty key removes everything in the open group, so layouts since deleted or renamed leave
    // nothing behind. It must follow beginGroup(): outside any group it would remove the other
    // settings too.
    settings.remove(QString());
    for (int i = 0; i < layouts.size(); ++i) {
        const QslLayout &layout = layouts.at(i);
        VLOG_TRACE() << "Saving settings for layout" << layout.name();
        // Makes the layout show up among the child keys that load() goes through.
        settings.setValue(keys.at(i), QString(""));
        settings.beginGroup(keys.at(i));
        settings.setValue(QStringLiteral("Name"), layout.name());
        settings.setValue(QStringLiteral("Orientation"), layout.orientation());
        settings.setValue(QStringLiteral("Width"), layout.width());
        settings.setValue(QStringLiteral("Height"), layout.height());
        writePrinting(settings, layout);
        writeItems(settings, layout.availableItems(), ItemPlace::Available);
        writeItems(settings, layout.usedItems(), ItemPlace::Used);
        settings.endGroup();
    }
    settings.endGroup();
}
