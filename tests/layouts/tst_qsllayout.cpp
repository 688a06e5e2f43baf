/*
 * Checks how a card layout moves items between two sorted maps, the available ones and the used
 * ones, and how the catalogue fills a new layout. Items are addressed by their position in key
 * order, so the helpers turn a key into a position just before it is used. Single items leave the
 * available map when placed and return when removed, while templates stay there and give numbered
 * copies. The tests build their own layouts and share no state. The later ones cover item
 * defaults, the first current layout of a list and the markers found in ids.
 */
#include "QslItemCatalogue.h"
#include "QslLayout.h"
#include "QslLayouts.h"

#include <QTest>

namespace {

// The keys come out in ascending order, so comparing this list also checks the order in which
// positions are counted.
QStringList keysOf(const QslLayout::ItemMap &items)
{
    return items.keys();
}

// Gives -1 for a key that is not in the map. A result holds only until the map changes: once CALL
// is placed, FREQ moves from position 2 to 1.
int positionOf(const QslLayout::ItemMap &items, const QString &key)
{
    return int(items.keys().indexOf(key));
}

// Places the available item with the given key, as the designer does on a drop.
void place(QslLayout &layout, const QString &key)
{
    const int position = positionOf(layout.availableItems(), key);
    // A failed QVERIFY2 returns from this helper alone, so a missing key is recorded as a failure
    // while the calling test goes on.
    QVERIFY2(position >= 0, qPrintable(key));
    layout.useAvailableItem(position);
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills the table for the slot it
// is named after, which then runs once per row.
class TestQslLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A default-constructed layout offers no catalogue items, unlike one built with a name and a
    // size, so tests can start from two empty maps.
    void defaultLayout()
    {
        const QslLayout layout;
        QCOMPARE(layout.orientation(), int(QslLayout::Landscape));
        QCOMPARE(layout.width(), 141);
        QCOMPARE(layout.height(), 91);
        QVERIFY(layout.name().isEmpty());
        QCOMPARE(layout.availableItemCount(), 0);
        QCOMPARE(layout.usedItemCount(), 0);
        QVERIFY(!layout.isCurrent());
        QVERIFY(!layout.isNew());
    }

    void newLayoutOffersTheCatalogueInKeyOrder()
    {
        const QslLayout layout(QStringLiteral("Club"), 0, 140, 90);
        QCOMPARE(layout.name(), QStringLiteral("Club"));
        QCOMPARE(layout.width(), 140);
        QCOMPARE(layout.height(), 90);
        QCOMPARE(layout.usedItemCount(), 0);
        // The underscore sorts after the capital letters, so the seven plain ids come first and
        // the nine underscore ids follow, sixteen in all.
        const QStringList expected { "BAND", "CALL", "FREQ", "MODE", "QSO_DATE", "RST_SENT", "TIME_ON", "_AM",
            "_CHECK_MARK", "_CUSTOM_TEXT", "_ELLIPSE", "_M", "_MM", "_P", "_QSL_PSE", "_QSL_TNX" };
        QCOMPARE(keysOf(layout.availableItems()), expected);
        QCOMPARE(layout.availableItemCount(), 16);
        for (int i = 0; i < layout.availableItemCount(); ++i)
            QCOMPARE(layout.availableItem(i)->id(), expected.at(i));
    }

    // Three rows are not movable: _CHECK_MARK, _ELLIPSE and _CUSTOM_TEXT. These are the templates
    // that stay available and are copied when placed. The other thirteen exist once and are moved
    // between the maps.
    void catalogueEntries_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("movable");
        QTest::addColumn<bool>("hasCustomText");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("call") << "CALL"
                              << "Call" << true << false << 1 << 40 << 7;
        QTest::newRow("date") << "QSO_DATE"
                              << "Date" << true << false << 1 << 20 << 3;
        QTest::newRow("time") << "TIME_ON"
                              << "Time" << true << false << 1 << 15 << 3;
        QTest::newRow("band") << "BAND"
                              << "Band" << true << false << 1 << 10 << 3;
        QTest::newRow("frequency") << "FREQ"
                                   << "Frequency" << true << false << 1 << 10 << 3;
        QTest::newRow("mode") << "MODE"
                              << "Mode" << true << false << 1 << 15 << 3;
        QTest::newRow("report") << "RST_SENT"
                                << "Report" << true << false << 1 << 15 << 3;
        QTest::newRow("check mark") << "_CHECK_MARK"
                                    << "Check mark" << false << false << 2 << 4 << 4;
        QTest::newRow("ellipse") << "_ELLIPSE"
                                 << "Ellipse" << false << false << 3 << 10 << 4;
        QTest::newRow("custom text") << "_CUSTOM_TEXT"
                                     << "Custom text" << false << true << 1 << 30 << 3;
        QTest::newRow("qsl pse") << "_QSL_PSE"
                                 << "QSL PSE" << true << false << 2 << 4 << 4;
        QTest::newRow("qsl tnx") << "_QSL_TNX"
                                 << "QSL TNX" << true << false << 2 << 4 << 4;
        QTest::newRow("/p") << "_P"
                            << "/P" << true << false << 2 << 4 << 4;
        QTest::newRow("/m") << "_M"
                            << "/M" << true << false << 2 << 4 << 4;
        QTest::newRow("/mm") << "_MM"
                             << "/MM" << true << false << 2 << 4 << 4;
        QTest::newRow("/am") << "_AM"
                             << "/AM" << true << false << 2 << 4 << 4;
    }
    void catalogueEntries()
    {
        QFETCH(QString, id);
        const QslLayout layout(QStringLiteral("L"), 0, 140, 90);
        // For an unknown key value() would give a default item, so a missing entry has to be
        // caught here first.
        QVERIFY(layout.availableItems().contains(id));
        const QslLayoutItem item = layout.availableItems().value(id);
        QCOMPARE(item.id(), id);
        QTEST(item.name(), "name");
        QTEST(item.isMovable(), "movable");
        QTEST(item.hasCustomText(), "hasCustomText");
        QTEST(item.type(), "type");
        QTEST(item.width(), "width");
        QTEST(item.height(), "height");
        // From here on the expected values are the same for the whole catalogue and need no
        // columns.
        QCOMPARE(item.x(), 0);
        QCOMPARE(item.y(), 0);
        QCOMPARE(item.color(), QColor(Qt::black));
        QVERIFY(item.customText().isEmpty());
        QCOMPARE(item.dateFormat(), QStringLiteral("DD/MM/YYYY"));
        QCOMPARE(item.timeFormat(), QStringLiteral("HH:MM"));
        QCOMPARE(item.bandFormat(), 0);
        QCOMPARE(item.index(), 0);
    }

    void placingAndRemovingASingleItem()
    {
        QslLayout layout(QStringLiteral("L"), 0, 140, 90);
        const int call = positionOf(layout.availableItems(), QStringLiteral("CALL"));
        // The position is set while the item is still available and must travel with it into the
        // used map.
        layout.availableItem(call)->setPosition(12, 34);
        layout.useAvailableItem(call);
        QCOMPARE(layout.availableItemCount(), 15);
        QCOMPARE(keysOf(layout.usedItems()), QStringList { "CALL" });
        QCOMPARE(layout.usedItem(0)->x(), 12);
        QCOMPARE(layout.usedItem(0)->y(), 34);

        layout.usedItem(0)->setColor(Qt::red);
        layout.removeUsedItem(0);
        QCOMPARE(layout.usedItemCount(), 0);
        QCOMPARE(layout.availableItemCount(), 16);
        // The item goes back with its edits and is not replaced by a fresh catalogue entry, which
        // would be black.
        QCOMPARE(layout.availableItems().value(QStringLiteral("CALL")).color(), QColor(Qt::red));
    }

    void copiesOfATemplateAreNumbered()
    {
        QslLayout layout(QStringLiteral("L"), 0, 140, 90);
        for (int i = 0; i < 3; ++i)
            place(layout, QStringLiteral("_CHECK_MARK"));
        QCOMPARE(layout.availableItemCount(), 16);
        QCOMPARE(
            keysOf(layout.usedItems()), (QStringList { "_CHECK_MARK_0", "_CHECK_MARK_1", "_CHECK_MARK_2" }));
        for (int i = 0; i < 3; ++i) {
            const QslLayoutItem *copy = layout.usedItem(i);
            QCOMPARE(copy->id(), QStringLiteral("_CHECK_MARK_%1").arg(i));
            // The index and the id count from 0 but the visible name counts from 1: the copy with
            // index 1 is _CHECK_MARK_1 and is called "Check mark 2".
            QCOMPARE(copy->name(), QStringLiteral("Check mark %1").arg(i + 1));
            QCOMPARE(copy->index(), i);
            QCOMPARE(copy->type(), int(QslLayoutItem::CheckMark));
        }
        const QslLayoutItem &template_ = layout.availableItems().value(QStringLiteral("_CHECK_MARK"));
        QCOMPARE(template_.name(), QStringLiteral("Check mark"));
        QCOMPARE(template_.index(), 0);

        // Taking out copy 1 leaves 0 and 2. The next copy must fill the gap; numbering by the
        // count of two would give _CHECK_MARK_2 again and overwrite the copy already there.
        layout.removeUsedItem(positionOf(layout.usedItems(), QStringLiteral("_CHECK_MARK_1")));
        QCOMPARE(layout.availableItemCount(), 16); // a copy does not become available
        place(layout, QStringLiteral("_CHECK_MARK"));
        QVERIFY(layout.usedItems().contains(QStringLiteral("_CHECK_MARK_1")));
        QCOMPARE(layout.usedItemCount(), 3);
    }

    void copyCarriesTheTemplatesSettings()
    {
        QslLayout layout(QStringLiteral("L"), 0, 140, 90);
        QslLayoutItem *text
            = layout.availableItem(positionOf(layout.availableItems(), QStringLiteral("_CUSTOM_TEXT")));
        // The settings are made on the template before it is placed, because the copy takes them
        // over at that moment. Only the id and the name are made anew for it.
        text->setPosition(20, 30);
        text->setCustomText(QStringLiteral("TNX/73"));
        text->setColor(Qt::blue);
        place(layout, QStringLiteral("_CUSTOM_TEXT"));
        const QslLayoutItem copy = layout.usedItems().value(QStringLiteral("_CUSTOM_TEXT_0"));
        QCOMPARE(copy.name(), QStringLiteral("Custom text 1"));
        QCOMPARE(copy.customText(), QStringLiteral("TNX/73"));
        QVERIFY(copy.hasCustomText());
        QCOMPARE(copy.x(), 20);
        QCOMPARE(copy.y(), 30);
        QCOMPARE(copy.color(), QColor(Qt::blue));
        QCOMPARE(copy.width(), 30);
    }

    void numbersCountPerMarkerAndPastTen()
    {
        QslLayout layout(QStringLiteral("L"), 0, 140, 90);
        // Eleven copies get the indices 0 to 10, so the ids reach two digits and key order parts
        // from number order: _0, _1, _10, _2 and so on.
        for (int i = 0; i < 11; ++i)
            place(layout, QStringLiteral("_CHECK_MARK"));
        place(layout, QStringLiteral("_CUSTOM_TEXT"));
        // _CHECK_MARK_10 sorts before _CHECK_MARK_2, yet numbering goes by index.
        QCOMPARE(layout.usedItem(2)->id(), QStringLiteral("_CHECK_MARK_10"));
        // The last check mark key is _CHECK_MARK_9, so a number derived from the last key would be
        // 10, which is taken. The right answer is 11, with the name "Check mark 12".
        place(layout, QStringLiteral("_CHECK_MARK"));
        QVERIFY(layout.usedItems().contains(QStringLiteral("_CHECK_MARK_11")));
        QCOMPARE(layout.usedItems().value(QStringLiteral("_CHECK_MARK_11")).name(),
            QStringLiteral("Check mark 12"));
        QCOMPARE(layout.usedItems().value(QStringLiteral("_CHECK_MARK_10")).index(), 10);

        // Each template has its own count: twelve check marks and one custom text are in use, yet
        // the first ellipse gets 0.
        place(layout, QStringLiteral("_ELLIPSE"));
        QVERIFY(layout.usedItems().contains(QStringLiteral("_ELLIPSE_0")));
        QCOMPARE(layout.usedItems().value(QStringLiteral("_CUSTOM_TEXT_0")).index(), 0);
    }

    void positionsOutsideTheMapsChangeNothing_data()
    {
        QTest::addColumn<int>("position");
        QTest::newRow("negative") << -1;
        QTest::newRow("one past the end") << 16;
        QTest::newRow("far out") << 1000;
    }
    // With CALL placed, 15 items are available and one is used, so neither map is empty. The
    // positions -1, 16 and 1000 lie outside both, and the counts must stay as they are.
    void positionsOutsideTheMapsChangeNothing()
    {
        QFETCH(int, position);
        QslLayout layout(QStringLiteral("L"), 0, 140, 90);
        place(layout, QStringLiteral("CALL"));
        layout.useAvailableItem(position);
        layout.removeUsedItem(position);
        QCOMPARE(layout.availableItemCount(), 15);
        QCOMPARE(layout.usedItemCount(), 1);
        QVERIFY(!layout.availableItem(position));
        QVERIFY(!layout.usedItem(position));
        // The const reference selects the read-only overloads, which must give null for the same
        // positions as the writable ones.
        const QslLayout &readOnly = layout;
        QVERIFY(!readOnly.availableItem(position));
        QVERIFY(!readOnly.usedItem(position));
    }

    void insertReplacesUnderTheSameKey()
    {
        QslLayout layout;
        QslLayoutItem first(QStringLiteral("CALL"), true, false, QslLayoutItem::Text);
        first.setX(1);
        QslLayoutItem second = first;
        second.setX(2);
        layout.insertUsedItem(first.id(), first);
        // Both items carry the id CALL, so the second insert overwrites the first: the count stays
        // 1 and x goes from 1 to 2.
        layout.insertUsedItem(second.id(), second);
        QCOMPARE(layout.usedItemCount(), 1);
        QCOMPARE(layout.usedItem(0)->x(), 2);
    }

    void copiesAreIndependent()
    {
        QslLayout original(QStringLiteral("A"), 0, 140, 90);
        QslLayout copy = original;
        place(copy, QStringLiteral("CALL"));
        // usedItem() hands out a pointer into the copy's own map, so this write must not reach the
        // original even if the two share data until one is changed.
        copy.usedItem(0)->setX(50);
        copy.setName(QStringLiteral("B"));
        QCOMPARE(original.usedItemCount(), 0);
        QCOMPARE(original.availableItemCount(), 16);
        QCOMPARE(original.name(), QStringLiteral("A"));
    }

    void itemDefaultsAndIndex()
    {
        QslLayoutItem item;
        QCOMPARE(item.type(), int(QslLayoutItem::NoType));
        QCOMPARE(item.color(), QColor(Qt::black));
        QCOMPARE(item.dateFormat(), QStringLiteral("DD/MM/YYYY"));
        QCOMPARE(item.timeFormat(), QStringLiteral("HH:MM"));
        item.setIndex(5);
        QCOMPARE(item.index(), 5);

        // An item built as movable ignores setIndex() and stays at 0, since it exists once and has
        // no copies to tell apart. The default-constructed item above does take the index 5.
        QslLayoutItem movable(QStringLiteral("_P"), true, false, QslLayoutItem::CheckMark);
        movable.setIndex(5);
        QCOMPARE(movable.index(), 0);
    }

    // The result is null both for an empty list and for one where no layout is current. Nothing
    // here stops two layouts from being flagged at once; the earlier one, B, is then given.
    void firstCurrentLayout()
    {
        QslLayouts layouts;
        QVERIFY(!layouts.firstCurrent());
        layouts << QslLayout(QStringLiteral("A"), 0, 140, 90) << QslLayout(QStringLiteral("B"), 0, 140, 90)
                << QslLayout(QStringLiteral("C"), 0, 140, 90);
        QVERIFY(!layouts.firstCurrent());
        layouts[1].setCurrent(true);
        layouts[2].setCurrent(true);
        QCOMPARE(layouts.firstCurrent()->name(), QStringLiteral("B"));
    }

    // The marker is the template id contained in an id, or an empty string for an item that is not
    // copied. The match is case-sensitive, and an id holding all three markers gives _CUSTOM_TEXT.
    void markerOfAnId_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("marker");
        QTest::newRow("single") << "CALL"
                                << "";
        QTest::newRow("check mark copy") << "_CHECK_MARK_3"
                                         << "_CHECK_MARK";
        QTest::newRow("ellipse template") << "_ELLIPSE"
                                          << "_ELLIPSE";
        QTest::newRow("custom text wins") << "_CUSTOM_TEXT_ELLIPSE_CHECK_MARK"
                                          << "_CUSTOM_TEXT";
        QTest::newRow("case matters") << "_check_mark_0"
                                      << "";
    }
    void markerOfAnId()
    {
        QFETCH(QString, id);
        QFETCH(QString, marker);
        QCOMPARE(QslItemCatalogue::multiInstanceMarker(id), marker);
    }
};

// Runs the tests under a QCoreApplication, so no display is needed; QColor works without a GUI
// application.
QTEST_GUILESS_MAIN(TestQslLayout)
#include "tst_qsllayout.moc"
