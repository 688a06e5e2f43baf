/*
 * Checks that layouts and the language setting survive being written to QSettings and read back,
 * and that the stored keys keep their form. Most tests build layouts with the helpers, save them,
 * load them again and compare field by field; others read or write single keys directly to pin the
 * format or to feed in odd values. The tests share one settings file, which is cleared before each
 * run of a test function. Loaded layouts come back in the store's order, so they are found by name
 * or by width and not by their place in the list.
 */
#include "LanguageSetting.h"
#include "QslLayoutStore.h"
#include "TestPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTest>

namespace {

// QSettings itself works out the path from the two names, so the file-level tests look at the same
// file as those that go through QSettings.
QString storeFile()
{
    return QSettings(QStringLiteral("Ostrek"), QStringLiteral("Varnel")).fileName();
}

QByteArray storeContents()
{
    QFile file(storeFile());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Gives the first layout of that name, or null. The pointer leads into the caller's list, so the
// list must outlive it and stay unchanged while it is used.
const QslLayout *byName(const QslLayouts &layouts, const QString &name)
{
    for (const QslLayout &layout : layouts) {
        if (layout.name() == name)
            return &layout;
    }
    return nullptr;
}

void place(QslLayout &layout, const QString &key)
{
    // An unknown key gives position -1, which useAvailableItem() ignores; a mistyped key therefore
    // places nothing and reports nothing here.
    layout.useAvailableItem(int(layout.availableItems().keys().indexOf(key)));
}

// Every field of two items; the map key is checked by the caller.
void compareItems(const QslLayoutItem &actual, const QslLayoutItem &expected)
{
    QCOMPARE(actual.id(), expected.id());
    QCOMPARE(actual.name(), expected.name());
    QCOMPARE(actual.x(), expected.x());
    QCOMPARE(actual.y(), expected.y());
    QCOMPARE(actual.width(), expected.width());
    QCOMPARE(actual.height(), expected.height());
    QCOMPARE(actual.color(), expected.color());
    QCOMPARE(actual.isMovable(), expected.isMovable());
    QCOMPARE(actual.hasCustomText(), expected.hasCustomText());
    QCOMPARE(actual.customText(), expected.customText());
    QCOMPARE(actual.dateFormat(), expected.dateFormat());
    QCOMPARE(actual.timeFormat(), expected.timeFormat());
    QCOMPARE(actual.bandFormat(), expected.bandFormat());
    QCOMPARE(actual.type(), expected.type());
    QCOMPARE(actual.index(), expected.index());
    QCOMPARE(actual.repeatsForEachContact(), expected.repeatsForEachContact());
}

// Leaves out isCurrent(), which depends on the save and not on the layout; callers check it
// themselves where it matters.
void compareLayouts(const QslLayout &actual, const QslLayout &expected)
{
    QCOMPARE(actual.name(), expected.name());
    QCOMPARE(actual.orientation(), expected.orientation());
    QCOMPARE(actual.width(), expected.width());
    QCOMPARE(actual.height(), expected.height());
    QCOMPARE(actual.stock(), expected.stock());
    QCOMPARE(actual.printOffset(), expected.printOffset());
    QCOMPARE(actual.contactsPerLabel(), expected.contactsPerLabel());
    QCOMPARE(actual.rowPitch(), expected.rowPitch());
    // The key lists are compared before the items, since value() gives a default item for a key
    // that is missing and would hide the real cause.
    QCOMPARE(actual.availableItems().keys(), expected.availableItems().keys());
    QCOMPARE(actual.usedItems().keys(), expected.usedItems().keys());
    for (const QString &key : expected.availableItems().keys())
        compareItems(actual.availableItems().value(key), expected.availableItems().value(key));
    for (const QString &key : expected.usedItems().keys())
        compareItems(actual.usedItems().value(key), expected.usedItems().value(key));
}

// A layout with every kind of item the designer can make: moved and recoloured single items,
// numbered copies with a gap, custom texts, changed formats.
QslLayout richLayout(const QString &name)
{
    QslLayout layout(name, 1, 90, 140);
    place(layout, QStringLiteral("CALL"));
    place(layout, QStringLiteral("QSO_DATE"));
    place(layout, QStringLiteral("BAND"));
    place(layout, QStringLiteral("_P"));
    for (int i = 0; i < 3; ++i)
        place(layout, QStringLiteral("_CHECK_MARK"));
    // Leaves the check marks with indices 0 and 2, so a store that renumbered the copies on
    // loading would be caught.
    layout.removeUsedItem(int(layout.usedItems().keys().indexOf(QStringLiteral("_CHECK_MARK_1"))));
    place(layout, QStringLiteral("_ELLIPSE"));
    place(layout, QStringLiteral("_CUSTOM_TEXT"));
    place(layout, QStringLiteral("_CUSTOM_TEXT"));

    // The position is looked up by key each time, because placing or removing an item shifts those
    // that sort after it.
    QslLayoutItem *call = layout.usedItem(int(layout.usedItems().keys().indexOf(QStringLiteral("CALL"))));
    call->setPosition(10, 12);
    call->setColor(QColor(255, 128, 0));
    QslLayoutItem *date = layout.usedItem(int(layout.usedItems().keys().indexOf(QStringLiteral("QSO_DATE"))));
    date->setDateFormat(QStringLiteral("DD Mon YYYY"));
    date->setTimeFormat(QStringLiteral("HH.MM.SS"));
    QslLayoutItem *band = layout.usedItem(int(layout.usedItems().keys().indexOf(QStringLiteral("BAND"))));
    band->setBandFormat(QslLayoutItem::WaveLength);
    band->setHeight(5);
    QslLayoutItem *text
        = layout.usedItem(int(layout.usedItems().keys().indexOf(QStringLiteral("_CUSTOM_TEXT_1"))));
    // The second custom text gets a name equal to its text, while the first keeps "Custom text 1"
    // and has no text, so both forms of naming are stored.
    text->setCustomText(QStringLiteral("PSE QSL"));
    text->setName(QStringLiteral("PSE QSL"));
    QslLayoutItem *ellipse
        = layout.usedItem(int(layout.usedItems().keys().indexOf(QStringLiteral("_ELLIPSE_0"))));
    ellipse->setType(QslLayoutItem::Ellipse);
    ellipse->setColor(QColor(1, 2, 3));

    // The template is changed after its copies were placed, so its text belongs to the available
    // item alone and must come back there.
    QslLayoutItem *template_
        = layout.availableItem(int(layout.availableItems().keys().indexOf(QStringLiteral("_CUSTOM_TEXT"))));
    template_->setCustomText(QStringLiteral("73 de YO3ABC"));
    return layout;
}

// A custom text copy named after its text, as the designer names them.
void placeText(QslLayout &layout, const QString &text)
{
    place(layout, QStringLiteral("_CUSTOM_TEXT"));
    for (int i = 0; i < layout.usedItemCount(); ++i) {
        QslLayoutItem *item = layout.usedItem(i);
        if (item->name().startsWith(QStringLiteral("Custom text "))) {
            item->setCustomText(text);
            item->setName(text);
            return;
        }
    }
}

} // namespace

class TestQslLayoutStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // init() clears the whole store, so the path is checked first. When this function fails, Qt
    // Test runs none of the test functions, and init() is not reached either.
    void initTestCase()
    {
        // The store of this test lives in the test's own configuration folder.
        QVERIFY(storeFile().startsWith(QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME"))));
    }

    // Runs before each test function and before each data row. The temporary QSettings object is
    // destroyed at the end of the statement, which writes the change out.
    void init() { QSettings(QStringLiteral("Ostrek"), QStringLiteral("Varnel")).clear(); }

    void firstRunGivesNoLayoutAndEnglish()
    {
        QVERIFY(QslLayoutStore::load().isEmpty());
        QCOMPARE(LanguageSetting::read(), int(LanguageSetting::English));
    }

    void language_data()
    {
        QTest::addColumn<int>("language");
        QTest::newRow("English") << 0;
        QTest::newRow("Romanian") << 1;
        // A number outside the known languages is neither corrected nor replaced by English; the
        // caller of read() has to cope with it.
        QTest::newRow("unknown number kept as it is") << 2;
    }
    void language()
    {
        QFETCH(int, language);
        LanguageSetting::write(language);
        QCOMPARE(LanguageSetting::read(), language);
        QCOMPARE(QSettings(QStringLiteral("Ostrek"), QStringLiteral("Varnel")).value("Language").toInt(),
            language);
    }

    void layoutsComeBackWhole()
    {
        QslLayouts layouts { richLayout(QStringLiteral("Club")),
            QslLayout(QStringLiteral("Plain"), 0, 140, 90) };
        QslLayoutStore::save(layouts, 0);
        // save() takes the list by reference and sets the current flags in it, so the list in
        // memory agrees with what was stored.
        QVERIFY(layouts.at(0).isCurrent());
        QVERIFY(!layouts.at(1).isCurrent());

        const QslLayouts loaded = QslLayoutStore::load();
        QCOMPARE(loaded.size(), 2);
        // std::as_const keeps the loop from detaching the list.
        for (const QslLayout &expected : std::as_const(layouts)) {
            const QslLayout *actual = byName(loaded, expected.name());
            QVERIFY2(actual, qPrintable(expected.name()));
            compareLayouts(*actual, expected);
            QCOMPARE(actual->isCurrent(), expected.isCurrent());
            // A layout that has been loaded counts as stored already, so isNew() is false.
            QVERIFY(!actual->isNew());
        }
    }

    // Items are grouped by their name, not their id, under AvailableItems or UsedItems. CustomText
    // is written only for items that can have one, and Index only for placed copies; templates and
    // single items go without it.
    void optionalItemKeysFollowTheItemsKind()
    {
        QslLayouts layouts { richLayout(QStringLiteral("Club")) };
        QslLayoutStore::save(layouts, 0);
        QSettings settings(QStringLiteral("Ostrek"), QStringLiteral("Varnel"));
        settings.beginGroup(QStringLiteral("Layouts/Club"));
        const auto has = [&settings](const QString &item, const QString &key) {
            return settings.contains(item + QLatin1Char('/') + key);
        };
        QVERIFY(has("AvailableItems/Custom text", "CustomText"));
        QVERIFY(!has("AvailableItems/Custom text", "Index"));
        QVERIFY(!has("AvailableItems/Check mark", "Index"));
        QVERIFY(!has("UsedItems/Call", "CustomText"));
        QVERIFY(!has("UsedItems/Call", "Index"));
        // This is the copy _CHECK_MARK_2: names count from 1, so index 2 is stored under "Check
        // mark 3".
        QVERIFY(has("UsedItems/Check mark 3", "Index"));
        QVERIFY(!has("UsedItems/Check mark 3", "CustomText"));
        QVERIFY(has("UsedItems/Ellipse 1", "Index"));
        QVERIFY(has("UsedItems/PSE QSL", "CustomText"));
        QCOMPARE(settings.value("UsedItems/PSE QSL/Index").toInt(), 1);
        // The colour is one number, red * 65536 + green * 256 + blue. For 255, 128, 0 that is
        // 16711680 + 32768 = 16744448.
        QCOMPARE(settings.value("UsedItems/Call/Color").toInt(), 255 * 65536 + 128 * 256);
        QCOMPARE(settings.value("UsedItems/Call/Movable").toInt(), 1);
        QCOMPARE(settings.value("Width").toInt(), 90);
    }

    void translucentColourComesBackOpaque()
    {
        QslLayout layout(QStringLiteral("L"), 0, 140, 90);
        place(layout, QStringLiteral("MODE"));
        // The stored number has no room for alpha, so the 40 is lost and the colour is read back
        // with full opacity.
        layout.usedItem(0)->setColor(QColor(10, 20, 30, 40));
        QslLayouts layouts { layout };
        QslLayoutStore::save(layouts, 0);
        QCOMPARE(QslLayoutStore::load().at(0).usedItem(0)->color(), QColor(10, 20, 30));
    }

    // Names are the keys of the store; none of these may lose or mix an item.
    void anyNameAndTextSurvives_data()
    {
        QTest::addColumn<QStringList>("layoutNames");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("slash in a text") << QStringList { "Club" } << QStringList { "TNX/73" };
        QTest::newRow("empty text") << QStringList { "Club" } << QStringList { "" };
        // Both copies are named "TNX" and differ only in their ids, so the name alone cannot serve
        // as their key.
        QTest::newRow("two equal texts") << QStringList { "Club" } << QStringList { "TNX", "TNX" };
        // The test also places _P, which is stored under the key P because its slash is dropped. A
        // custom text "P" must not end up in the same group.
        QTest::newRow("text like a catalogue name")
            << QStringList { "Club" } << QStringList { "P", "Call", "MM/" };
        QTest::newRow("backslash, leading and trailing slash")
            << QStringList { "Club" } << QStringList { "a\\b", "/x", "x/", "//", "/", "\\" };
        // If a slash were written as %2F, the text "%2F" could be taken for "/". The empty text
        // likewise needs a key of its own that no other text in the row shares.
        QTest::newRow("escape-like texts")
            << QStringList { "Club" } << QStringList { "%", "", "%2F", "/", "100%", "TNX", "TNX%2" };
        QTest::newRow("two layouts of one name") << QStringList { "Club", "Club" } << QStringList { "73" };
        // QSettings treats a slash as a group separator, so "YO/DL" taken literally would become a
        // group inside the layout "YO".
        QTest::newRow("slash in a layout name") << QStringList { "YO/DL", "YO" } << QStringList { "73" };
        QTest::newRow("empty layout name") << QStringList { "", "%" } << QStringList { "73" };
        // Equals signs, semicolons, hashes, brackets and quotes have a meaning in INI files, and
        // leading spaces or letters outside ASCII are easily lost there.
        QTest::newRow("characters of the file format")
            << QStringList { "a=b;c#d [x]", " lead", "Ștefan" } << QStringList { "\"q\"", "a=b", " " };
    }
    void anyNameAndTextSurvives()
    {
        QFETCH(QStringList, layoutNames);
        QFETCH(QStringList, texts);
        QslLayouts layouts;
        for (int i = 0; i < layoutNames.size(); ++i) {
            // Names can repeat within a row, so each layout gets a width of its own: 100, 101 and
            // so on. It is the only thing the loaded layouts are matched by.
            QslLayout layout(layoutNames.at(i), 0, 100 + i, 60);
            for (const QString &text : std::as_const(texts))
                placeText(layout, text);
            place(layout, QStringLiteral("_P"));
            layouts.append(layout);
        }
        // The last layout is the current one. With two layouts named "Club" this checks that the
        // flag goes to the second, of width 101, and not to both.
        QslLayoutStore::save(layouts, int(layouts.size()) - 1);

        const QslLayouts loaded = QslLayoutStore::load();
        QCOMPARE(loaded.size(), layouts.size());
        // Layouts come back in the store's order; the width tells them apart.
        for (int i = 0; i < layouts.size(); ++i) {
            const QslLayout &expected = layouts.at(i);
            const auto match = std::find_if(loaded.cbegin(), loaded.cend(),
                [&expected](const QslLayout &layout) { return layout.width() == expected.width(); });
            QVERIFY(match != loaded.cend());
            compareLayouts(*match, expected);
            QCOMPARE(match->isCurrent(), i == layouts.size() - 1);
        }
    }

    // Names without special characters must give exactly these keys. A change in how keys are made
    // would show here even if saving and loading still agreed with each other.
    void plainNamesKeepTheirKeys()
    {
        QslLayouts layouts { richLayout(QStringLiteral("Club")) };
        QslLayoutStore::save(layouts, 0);
        QSettings settings(QStringLiteral("Ostrek"), QStringLiteral("Varnel"));
        QCOMPARE(settings.value("CurrentLayout").toString(), QStringLiteral("Club"));
        // The layout's key is only a group and holds no value of its own; the name is stored
        // beneath it.
        QCOMPARE(settings.value("Layouts/Club").toString(), QString());
        QCOMPARE(settings.value("Layouts/Club/Name").toString(), QStringLiteral("Club"));
        QCOMPARE(settings.value("Layouts/Club/UsedItems/Call/Id").toString(), QStringLiteral("CALL"));
        QCOMPARE(settings.value("Layouts/Club/UsedItems/Check mark 1/Id").toString(),
            QStringLiteral("_CHECK_MARK_0"));
        // The store has always dropped the slash of "/P" from its key.
        QCOMPARE(settings.value("Layouts/Club/UsedItems/P/Name").toString(), QStringLiteral("/P"));
        QCOMPARE(settings.value("Layouts/Club/AvailableItems/MM/Name").toString(), QStringLiteral("/MM"));
    }

    void theOldStoredFormIsRead()
    {
        QDir().mkpath(QFileInfo(storeFile()).path());
        // QFile::copy does not overwrite an existing file, so the store has to be removed first.
        // The folder is made beforehand in case nothing has created it yet.
        QFile::remove(storeFile());
        QVERIFY(QFile::copy(TestPaths::fixture(QStringLiteral("layouts-stored.conf")), storeFile()));
        // QFile::copy takes over the permissions of the source, and a read-only fixture would
        // leave a store that later tests could not write to.
        QFile::setPermissions(storeFile(), QFile::ReadOwner | QFile::WriteOwner);

        QCOMPARE(LanguageSetting::read(), int(LanguageSetting::Romanian));
        const QslLayouts loaded = QslLayoutStore::load();
        QCOMPARE(loaded.size(), 2);
        const QslLayout *club = byName(loaded, QStringLiteral("Club"));
        QVERIFY(club);
        QVERIFY(club->isCurrent());
        QCOMPARE(club->width(), 140);
        QCOMPARE(club->usedItems().keys(),
            (QStringList { "CALL", "_CHECK_MARK_2", "_CUSTOM_TEXT_1", "_P" })); // no placeholder, no item
        const QslLayoutItem p = club->usedItems().value(QStringLiteral("_P"));
        QCOMPARE(p.name(), QStringLiteral("/P")); // the store had dropped the slash from the key
        QCOMPARE(p.color(), QColor(0, 0, 255));
        QCOMPARE(club->usedItems().value(QStringLiteral("CALL")).color(), QColor(255, 128, 0));
        QCOMPARE(club->usedItems().value(QStringLiteral("_CHECK_MARK_2")).index(), 2);
        const QslLayoutItem tnx = club->usedItems().value(QStringLiteral("_CUSTOM_TEXT_1"));
        QCOMPARE(tnx.customText(), QStringLiteral("TNX"));
        QCOMPARE(tnx.index(), 1);
        const QslLayoutItem template_ = club->availableItems().value(QStringLiteral("_CUSTOM_TEXT"));
        QCOMPARE(template_.customText(), QStringLiteral("73!"));
        QCOMPARE(template_.index(), 0); // an available item has no index of its own
        // Stored before sheets and labels of several contacts: one contact on a page of its own.
        for (const QslLayout &layout : loaded) {
            QCOMPARE(layout.stock().kind(), QslStock::PageIsLabel);
            QCOMPARE(layout.contactsPerLabel(), 1);
            QCOMPARE(layout.printOffset(), QPointF());
            for (const QslLayoutItem &item : layout.usedItems())
                QVERIFY(!item.repeatsForEachContact());
        }

        // Zero and missing sizes are raised to a millimetre; other missing keys take defaults.
        const QslLayout *portable = byName(loaded, QStringLiteral("Portable"));
        QVERIFY(portable);
        QVERIFY(!portable->isCurrent());
        QCOMPARE(portable->orientation(), 1);
        QCOMPARE(portable->width(), 1);
        QCOMPARE(portable->height(), 1);
        // Missing available items stay missing; loading does not fill them up from the catalogue
        // as building a new layout does.
        QCOMPARE(portable->availableItemCount(), 0);
        const QslLayoutItem mode = portable->usedItems().value(QStringLiteral("MODE"));
        QCOMPARE(mode.width(), 1);
        QCOMPARE(mode.height(), 1);
        QCOMPARE(mode.x(), 0);
        QCOMPARE(mode.color(), QColor(Qt::black));
        QCOMPARE(mode.dateFormat(), QStringLiteral("DD/MM/YYYY"));
        QCOMPARE(mode.timeFormat(), QStringLiteral("HH:MM"));
        QVERIFY(mode.isMovable());
    }

    // What a layout prints on and how many contacts share a label come back as they were set.
    void printingChoicesComeBackWhole_data()
    {
        QTest::addColumn<int>("stockKind");
        QTest::newRow("one label per page") << int(QslStock::PageIsLabel);
        QTest::newRow("named sheet of two grids") << int(QslStock::NamedSheet);
        QTest::newRow("custom sheet") << int(QslStock::CustomSheet);
    }
    void printingChoicesComeBackWhole()
    {
        QFETCH(int, stockKind);
        QslSheet sheet(
            QStringLiteral("A4"), QSizeF(210, 297), QSizeF(99.1, 38.1), { 2, 7, 4.65, 15.15, 101.6, 38.1 });
        QslStock stock;
        // For one label per page neither branch is taken and the stock stays as it was
        // constructed. The changes to the sheet matter only to the two kinds that carry one.
        if (stockKind == QslStock::NamedSheet) {
            sheet.setCornerRadius(1.76);
            sheet.setGrids({ { 2, 3, 4.65, 15.15, 101.6, 38.1 }, { 1, 2, 30, 130, 0, 40.25 } });
            stock = QslStock::named(QStringLiteral("Avery"), QStringLiteral("L7163"), sheet);
        } else if (stockKind == QslStock::CustomSheet) {
            // The custom sheet has no paper id, so its size has to come back from the stored
            // numbers alone.
            sheet.setPaperId(QString());
            sheet.setPaperSize(QSizeF(200.5, 250));
            stock = QslStock::custom(sheet);
        }
        QslLayouts layouts { richLayout(QStringLiteral("Sheet")) };
        layouts[0].setStock(stock);
        // A negative offset and fractional values would show a store that drops the sign or rounds
        // to whole millimetres.
        layouts[0].setPrintOffset(QPointF(-0.5, 1.25));
        layouts[0].setContactsPerLabel(4);
        layouts[0].setRowPitch(4.5);
        // Both keys are among those richLayout() places. For any other key usedItem() would give
        // null, and the call through it would crash.
        for (const QString &key : { QStringLiteral("QSO_DATE"), QStringLiteral("BAND") })
            layouts[0]
                .usedItem(int(layouts[0].usedItems().keys().indexOf(key)))
                ->setRepeatsForEachContact(true);
        QslLayoutStore::save(layouts, 0);

        const QslLayouts loaded = QslLayoutStore::load();
        QCOMPARE(loaded.size(), 1);
        compareLayouts(loaded.first(), layouts.first());
        // Compares the cells worked out from the sheet as well, so a grid that was lost or
        // reordered shows up in where the labels lie.
        QCOMPARE(loaded.first().stock().sheet().cells(), stock.sheet().cells());
    }

    void contactsPerLabelStayBetweenOneAndTen_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("read");
        QTest::newRow("zero") << "0" << 1;
        QTest::newRow("negative") << "-3" << 1;
        QTest::newRow("ten") << "10" << 10;
        QTest::newRow("eleven") << "11" << 10;
        QTest::newRow("not a number") << "many" << 1;
    }
    // The value is written straight to the key, past QslLayout, so the limits have to be applied
    // on loading: 11 becomes 10, while 0, -3 and "many", which is no number, become 1.
    void contactsPerLabelStayBetweenOneAndTen()
    {
        QFETCH(QString, stored);
        QslLayouts layouts { richLayout(QStringLiteral("Rows")) };
        QslLayoutStore::save(layouts, 0);
        QSettings(QStringLiteral("Ostrek"), QStringLiteral("Varnel"))
            .setValue(QStringLiteral("Layouts/Rows/ContactsPerLabel"), stored);
        QTEST(QslLayoutStore::load().first().contactsPerLabel(), "read");
    }

    void savingTwiceWritesTheSameAndDropsDeletedLayouts()
    {
        // Two layouts share the name A, the first with items and the last without any, so the save
        // also has to keep their keys apart in the same way both times.
        QslLayouts layouts { richLayout(QStringLiteral("A")), richLayout(QStringLiteral("B")),
            QslLayout(QStringLiteral("A"), 0, 140, 90) };
        QslLayoutStore::save(layouts, 1);
        const QByteArray first = storeContents();
        QslLayoutStore::save(layouts, 1);
        // The comparison is of whole files, so keys left over from the first save or names
        // numbered differently in the second would fail it.
        QCOMPARE(storeContents(), first);

        // With the first A gone, B moves to index 0 and the empty A is the only one of its name.
        // Its item count of 0 shows that nothing of the deleted layout was left under the key.
        layouts.removeAt(0);
        QslLayoutStore::save(layouts, 0);
        const QslLayouts loaded = QslLayoutStore::load();
        QCOMPARE(loaded.size(), 2);
        QVERIFY(byName(loaded, QStringLiteral("B"))->isCurrent());
        QCOMPARE(byName(loaded, QStringLiteral("A"))->usedItemCount(), 0);
    }

    void currentLayout_data()
    {
        QTest::addColumn<int>("currentIndex");
        QTest::addColumn<QString>("storedCurrent");
        QTest::newRow("second") << 1 << "B";
        QTest::newRow("none: stored name kept") << -1 << "Earlier";
        QTest::newRow("past the end: stored name kept") << 2 << "Earlier";
    }
    void currentLayout()
    {
        QFETCH(int, currentIndex);
        QFETCH(QString, storedCurrent);
        QSettings(QStringLiteral("Ostrek"), QStringLiteral("Varnel")).setValue("CurrentLayout", "Earlier");
        QslLayouts layouts { QslLayout(QStringLiteral("A"), 0, 140, 90),
            QslLayout(QStringLiteral("B"), 0, 140, 90) };
        // A is flagged beforehand, so save() has to clear old flags as well as set the new one.
        // For the indices -1 and 2 no layout stays current.
        layouts[0].setCurrent(true);
        QslLayoutStore::save(layouts, currentIndex);
        for (int i = 0; i < layouts.size(); ++i)
            QCOMPARE(layouts.at(i).isCurrent(), i == currentIndex);
        QCOMPARE(
            QSettings(QStringLiteral("Ostrek"), QStringLiteral("Varnel")).value("CurrentLayout").toString(),
            storedCurrent);

        // A stored current name that matches no layout leaves every layout not current.
        const QslLayouts loaded = QslLayoutStore::load();
        for (const QslLayout &layout : loaded)
            QCOMPARE(layout.isCurrent(), layout.name() == storedCurrent);
    }

    // Two layouts of one name: the one saved as current is the only current one read back.
    void currentLayoutAmongEqualNames_data()
    {
        QTest::addColumn<int>("currentIndex");
        QTest::newRow("first") << 0;
        QTest::newRow("second") << 1;
    }
    // The two layouts named "Club" differ in width, 140 and 90, so the width tells which of them
    // was read back as current. The name by itself would match both.
    void currentLayoutAmongEqualNames()
    {
        QFETCH(int, currentIndex);
        QslLayouts layouts { QslLayout(QStringLiteral("Club"), 0, 140, 90),
            QslLayout(QStringLiteral("Club"), 1, 90, 140), QslLayout(QStringLiteral("Other"), 0, 100, 60) };
        QslLayoutStore::save(layouts, currentIndex);
        const QslLayouts loaded = QslLayoutStore::load();
        QCOMPARE(loaded.size(), 3);
        const auto current = [](const QslLayout &layout) { return layout.isCurrent(); };
        QCOMPARE(std::count_if(loaded.cbegin(), loaded.cend(), current), 1);
        QCOMPARE(loaded.firstCurrent()->width(), layouts.at(currentIndex).width());

        // A later save with a unique current name goes back to the name alone.
        layouts[2].setName(QStringLiteral("Unique"));
        QslLayoutStore::save(layouts, 2);
        QVERIFY(!QSettings(QStringLiteral("Ostrek"), QStringLiteral("Varnel")).contains("CurrentLayoutKey"));
        QCOMPARE(QslLayoutStore::load().firstCurrent()->name(), QStringLiteral("Unique"));
    }
};

QTEST_GUILESS_MAIN(TestQslLayoutStore)
#include "tst_qsllayoutstore.moc"
