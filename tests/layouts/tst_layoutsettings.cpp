// The layout designer's management of layouts: opening, New, Rename, Delete, choosing, and what
// OK and Cancel leave in the owner's list and in the settings store.

#include "QslLayoutStore.h"
#include "tst_layoutsettings_rig.h"

#include <QObject>
#include <QStyle>

namespace {

// Names come in list order, so comparing them with a list also checks the order of the layouts.
// Tests of what the store gives back compare the size and look names up instead, and so leave its
// order open.
QStringList names(const QslLayouts &layouts)
{
    QStringList result;
    for (const QslLayout &layout : layouts)
        result.append(layout.name());
    return result;
}

// One flag per layout in list order, so a test sees which layout is current and not just how many
// are.
QList<bool> currentFlags(const QslLayouts &layouts)
{
    QList<bool> result;
    for (const QslLayout &layout : layouts)
        result.append(layout.isCurrent());
    return result;
}

int currentCount(const QslLayouts &layouts)
{
    return int(std::count_if(
        layouts.cbegin(), layouts.cend(), [](const QslLayout &layout) { return layout.isCurrent(); }));
}

// Three layouts, the second one current, each told apart by its width.
QslLayouts threeLayouts()
{
    QslLayouts layouts { sampleLayout(QStringLiteral("Alpha")), sampleLayout(QStringLiteral("Bravo")),
        sampleLayout(QStringLiteral("Charlie")) };
    // Tests rely on these values: Bravo at index 1 is the one shown on opening, 130 is its width
    // before any edit, and Charlie shows 150 when chosen.
    layouts[0].setWidth(120);
    layouts[1].setWidth(130);
    layouts[1].setCurrent(true);
    layouts[2].setWidth(150);
    return layouts;
}

} // namespace

// What a main window does: a slot that takes the edited list in place of its own.
class MainWindowStandIn : public QObject
{
    Q_OBJECT

public:
    QslLayouts qslLayouts;
    int accepted = 0;

public Q_SLOTS:
    void onLayoutSettingsAccepted(const QslLayouts &layouts)
    {
        qslLayouts = layouts;
        ++accepted;
    }
};

// A typical test builds its own DesignerRig, puts layouts in its owner, opens the dialog, works
// the widgets by object name and ends with clickOk or clickCancel. There are three places to look
// at afterwards: the dialog's working layout, the owner's list and the layouts in the settings
// store. The first changes at once, the other two with OK. The store is shared between the tests,
// so init empties it.
class TestLayoutSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // A failure here keeps the test functions from running, and with them init(), which clears
        // the whole store. The settings file has to lie under the folder that XDG_CONFIG_HOME
        // names.
        QVERIFY(settingsStore().fileName().startsWith(QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME"))));
    }

    // Runs before each test function and each of its data rows, so no row sees what another one
    // stored with OK.
    void init() { settingsStore().clear(); }

    void opensOnTheLayoutPrintingUses_data()
    {
        // flags holds the current flag of each of the three layouts; shown is the index the
        // chooser has to open on.
        QTest::addColumn<QList<bool>>("flags");
        QTest::addColumn<int>("shown");
        QTest::newRow("second current") << QList<bool> { false, true, false } << 1;
        // With no layout flagged the designer falls back to the first one.
        QTest::newRow("none current") << QList<bool> { false, false, false } << 0;
        // Printing takes the first layout flagged current; the designer shows that one.
        QTest::newRow("two current") << QList<bool> { false, true, true } << 1;
    }
    void opensOnTheLayoutPrintingUses()
    {
        QFETCH(QList<bool>, flags);
        QFETCH(int, shown);
        DesignerRig rig;
        rig.owner.qslLayouts = threeLayouts();
        for (int i = 0; i < flags.size(); ++i)
            rig.owner.qslLayouts[i].setCurrent(flags.at(i));
        rig.open();

        QVERIFY(rig.dialog.isVisible());
        QVERIFY(rig.dialog.isModal());
        QCOMPARE(rig.chooserEntries(), QStringList({ "Alpha", "Bravo", "Charlie" }));
        QCOMPARE(rig.chooser()->currentIndex(), shown);
        QCOMPARE(rig.dialog.workingLayout().name(), rig.owner.qslLayouts.at(shown).name());
        QCOMPARE(rig.widget<QSpinBox>("spinBoxQslWidth")->value(), rig.owner.qslLayouts.at(shown).width());
        QCOMPARE(rig.availableEntries().size(), rig.dialog.workingLayout().availableItemCount());
    }

    void formStartsAsDesigned()
    {
        DesignerRig rig;
        // The dialog is not opened here: what is checked is the form as constructed.
        QCOMPARE(rig.dialog.size(), QSize(960, 680));
        QCOMPARE(rig.dialog.windowTitle(), QStringLiteral("Layout Settings"));
        QVERIFY(!(rig.dialog.windowFlags() & Qt::WindowContextHelpButtonHint));
        QVERIFY(!rig.widget<QPushButton>("pushButtonDeleteLayout")->isEnabled());
        // Entries are dragged out of the available list; nothing is dropped on it.
        QCOMPARE(rig.availableList()->dragDropMode(), QAbstractItemView::DragOnly);
        for (const char *name : { "spinBoxItemDistanceFromLeft", "spinBoxItemDistanceFromTop" }) {
            QCOMPARE(rig.widget<QSpinBox>(name)->minimum(), 0);
            QCOMPARE(rig.widget<QSpinBox>(name)->maximum(), 1000);
        }
        QCOMPARE(rig.widget<QComboBox>("comboBoxDateFormat")->count(), 10);
        QCOMPARE(rig.widget<QComboBox>("comboBoxTimeFormat")->count(), 4);
    }

    // Until a first layout exists there is nothing to size, rename, delete, place or zoom: New is
    // the one step offered, and after it everything is.
    void beforeTheFirstLayoutNewIsTheOneStep()
    {
        // The rig's owner is given no layouts, so open() starts with an empty list.
        DesignerRig rig;
        rig.open();
        const char *const layoutControls[] = { "comboBoxCurrentLayout", "pushButtonRenameLayout",
            "checkBoxConfirmLayoutDelete", "spinBoxQslWidth", "spinBoxQslHeight", "listWidgetAvailableItems",
            "pushButtonZoomIn", "pushButtonZoomOut", "pushButtonZoomNormal" };
        for (const char *name : layoutControls)
            QVERIFY2(!rig.widget<QWidget>(name)->isEnabled(), name);
        // Delete is kept out of the list of controls: it stays disabled before and after New,
        // since the confirmation box is still unticked.
        QVERIFY(!rig.widget<QWidget>("pushButtonDeleteLayout")->isEnabled());
        QVERIFY(rig.widget<QWidget>("pushButtonNewLayout")->isEnabled());

        QVERIFY(rig.newLayout(QStringLiteral("First")));
        for (const char *name : layoutControls)
            QVERIFY2(rig.widget<QWidget>(name)->isEnabled(), name);
        QVERIFY(!rig.widget<QWidget>("pushButtonDeleteLayout")->isEnabled());
        QCOMPARE(rig.widget<QSpinBox>("spinBoxQslWidth")->value(), 140);
    }

    void mainWindowSlotTakesTheEditedList()
    {
        // Does without the rig: the dialog's signal goes to a slot of a plain QObject, which shows
        // that an owner needs no more than to pass its list to edit() and to take the edited one
        // back.
        MainWindowStandIn mainWindow;
        mainWindow.qslLayouts = threeLayouts();
        LayoutSettings dialog;
        connect(&dialog, &LayoutSettings::layoutSettingsAccepted, &mainWindow,
            &MainWindowStandIn::onLayoutSettingsAccepted);
        dialog.edit(mainWindow.qslLayouts);
        QCOMPARE(dialog.workingLayout().name(), QStringLiteral("Bravo"));
        dialog.findChild<QSpinBox *>(QStringLiteral("spinBoxQslWidth"))->setValue(120);
        // The box edits the dialog's working copy, so the main window still has 130 here and gets
        // 120 only with OK.
        QCOMPARE(mainWindow.qslLayouts.at(1).width(), 130);
        dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        QCOMPARE(mainWindow.accepted, 1);
        QCOMPARE(mainWindow.qslLayouts.at(1).width(), 120);
        // The slot above stores nothing, so the three layouts were saved by the dialog itself.
        QCOMPARE(QslLayoutStore::load().size(), 3);
    }

    void withoutAListTheDialogStillOpensAndCloses()
    {
        LayoutSettings dialog;
        // An empty list gives no entry and the index -1 instead of 0, and reject() has to manage
        // without a layout to give back.
        dialog.edit(QslLayouts());
        QCOMPARE(dialog.findChild<QComboBox *>("comboBoxCurrentLayout")->count(), 0);
        QCOMPARE(dialog.currentLayoutIndex(), -1);
        dialog.reject();
        QVERIFY(!dialog.isVisible());
    }

    void newAppendsACatalogueLayoutAndMakesItCurrent()
    {
        DesignerRig rig;
        rig.owner.qslLayouts = threeLayouts();
        rig.open();
        QVERIFY(rig.newLayout(QStringLiteral("Club")));

        const QslLayout &club = rig.dialog.workingLayout();
        QCOMPARE(club.name(), QStringLiteral("Club"));
        QCOMPARE(club.width(), 140);
        QCOMPARE(club.height(), 90);
        QCOMPARE(club.orientation(), int(QslLayout::Landscape));
        QCOMPARE(club.availableItemCount(), 16);
        QCOMPARE(club.usedItemCount(), 0);
        // isNew marks a layout made in this showing; OK clears the mark, as the end of this test
        // checks.
        QVERIFY(club.isNew());
        QCOMPARE(rig.chooserEntries(), QStringList({ "Alpha", "Bravo", "Charlie", "Club" }));
        QCOMPARE(rig.chooser()->currentIndex(), 3);
        QCOMPARE(rig.availableEntries().size(), 16);
        QCOMPARE(rig.widget<QSpinBox>("spinBoxQslWidth")->value(), 140);
        // The owner's list changes only on OK.
        QCOMPARE(names(rig.owner.qslLayouts), QStringList({ "Alpha", "Bravo", "Charlie" }));

        rig.clickOk();
        const QslLayouts &layouts = rig.owner.qslLayouts;
        QCOMPARE(names(layouts), QStringList({ "Alpha", "Bravo", "Charlie", "Club" }));
        // OK makes the layout shown the current one: Bravo loses its flag and Club, chosen by New,
        // gets it.
        QCOMPARE(currentFlags(layouts), QList<bool>({ false, false, false, true }));
        QVERIFY(!layouts.at(3).isNew());
    }

    void newWithAnEmptyNameDoesNothing()
    {
        DesignerRig rig;
        rig.owner.qslLayouts = threeLayouts();
        rig.open();
        QVERIFY(rig.newLayout(QString()));
        QCOMPARE(names(rig.owner.qslLayouts), QStringList({ "Alpha", "Bravo", "Charlie" }));
        // Bravo is still chosen. Had a nameless layout been appended, the chooser would stand at
        // 3, as it does after New with a name.
        QCOMPARE(rig.chooser()->currentIndex(), 1);
    }

    void newOnAnEmptyListGivesTheFirstLayout()
    {
        DesignerRig rig;
        rig.open();
        QVERIFY(rig.newLayout(QStringLiteral("First")));
        rig.clickOk();
        QCOMPARE(names(rig.owner.qslLayouts), QStringList({ "First" }));
        QCOMPARE(currentFlags(rig.owner.qslLayouts), QList<bool>({ true }));
        QCOMPARE(settingsStore().value("CurrentLayout").toString(), QStringLiteral("First"));
    }

    void renameShowsAtOnceAndReachesTheListOnOk()
    {
        DesignerRig rig;
        rig.owner.qslLayouts = threeLayouts();
        rig.open();
        QVERIFY(rig.renameLayout(QStringLiteral("Bravo 2")));
        QCOMPARE(rig.chooserEntries(), QStringList({ "Alpha", "Bravo 2", "Charlie" }));
        QCOMPARE(rig.owner.qslLayouts.at(1).name(), QStringLiteral("Bravo"));
        rig.clickOk();
        QCOMPARE(names(rig.owner.qslLayouts), QStringList({ "Alpha", "Bravo 2", "Charlie" }));
        // The store refers to the current layout by its name, so a rename has to reach this entry
        // as well, or it would point at a layout that is gone.
        QCOMPARE(settingsStore().value("CurrentLayout").toString(), QStringLiteral("Bravo 2"));
        // Still three: Bravo 2 is stored in place of Bravo and not beside it.
        QCOMPARE(names(QslLayoutStore::load()).size(), 3);
        QVERIFY(names(QslLayoutStore::load()).contains(QStringLiteral("Bravo 2")));
    }

    void renamePopupOffersTheCurrentName()
    {
        DesignerRig rig;
        rig.owner.qslLayouts = threeLayouts();
        rig.open();
        rig.widget<QPushButton>("pushButtonRenameLayout")->click();
        LayoutName *popup = rig.visiblePopup();
        QVERIFY(popup);
        QCOMPARE(popup->findChild<QLineEdit *>()->text(), QStringLiteral("Bravo"));
        // Below the button that opened it (the headless platform adds its frame margins).
        const QPushButton *button = rig.widget<QPushButton>("pushButtonRenameLayout");
        const QPoint below = button->mapToGlobal(QPoint(0, button->height()));
        // The Manhattan length adds the distances in x and y, so 4 pixels are allowed for both
        // together: an offset of 2 and 2 passes, one of 3 and 2 fails.
        QVERIFY2((popup->pos() - below).manhattanLength() <= 4,
            qPrintable(QStringLiteral("%1,%2").arg(popup->x()).arg(popup->y())));
        QTest::keyClick(popup->findChild<QLineEdit *>(), Qt::Key_Escape);
        QVERIFY(!popup->isVisible());
        QCOMPARE(rig.chooserEntries(), QStringList({ "Alpha", "Bravo", "Charlie" }));
    }

    // The popup of New says what to type, whole, in the language of the interface.
    void newLayoutPopupSaysWhatToType_data()
    {
        QTest::addColumn<bool>("romanian");
        QTest::addColumn<QString>("prompt");
        QTest::newRow("English") << false << QStringLiteral("Name of the new layout");
        QTest::newRow("Romanian") << true << QStringLiteral("Numele noii machete");
    }
    void newLayoutPopupSaysWhatToType()
    {
        QFETCH(bool, romanian);
        QFETCH(QString, prompt);
        // Declared before the rig, so the language can be installed before the dialog builds its
        // texts and, being destroyed after the rig, outlives the dialog.
        RomanianInterface language;
        if (romanian)
            QVERIFY(language.install());
        DesignerRig rig;
        rig.owner.qslLayouts = threeLayouts();
        rig.open();
        // Renamed first: New starts from an empty field all the same.
        QVERIFY(rig.renameLayout(QStringLiteral("Bravo 2")));
        rig.widget<QPushButton>("pushButtonNewLayout")->click();
        LayoutName *popup = rig.visiblePopup();
        QVERIFY(popup);
        auto *field = popup->findChild<QLineEdit *>();
        QCOMPARE(field->text(), QString());
        QCOMPARE(field->placeholderText(), prompt);
        // The whole prompt has to fit into the field: room is the width less the frame on both
        // sides and the two pixels on either side. A field of 180 pixels with a frame of 2 would
        // leave 180 - 4 - 4 = 172.
        const int frame = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, field);
        // QLineEdit keeps two pixels between its frame and the text on either side.
        const int room = field->width() - 2 * frame - 4;
        QVERIFY2(field->fontMetrics().horizontalAdvance(prompt) <= room,
            qPrintable(QStringLiteral("%1 pixels for %2").arg(room).arg(prompt)));
        QTest::keyClick(field, Qt::Key_Escape);
    }

    void orientationIsStoredAsChosen()
    {
        DesignerRig rig;
        rig.owner.qslLayouts = threeLayouts();
        rig.open();
        auto *orientation = rig.widget<QComboBox>("comboBoxOrientation");
        QCOMPARE(orientation->currentIndex(), int(QslLayout::Landscape));
        orientation->setCurrentIndex(QslLayout::Portrait);
        // Chosen for Bravo only: Alpha keeps its own.
        rig.chooser()->setCurrentIndex(0);
        QCOMPARE(orientation->currentIndex(), int(QslLayout::Landscape));
        rig.chooser()->setCurrentIndex(1);
        QCOMPARE(orientation->currentIndex(), int(QslLayout::Portrait));
        rig.clickOk();

        QCOMPARE(rig.owner.qslLayouts.at(1).orientation(), int(QslLayout::Portrait));
        QCOMPARE(rig.owner.qslLayouts.at(0).orientation(), int(QslLayout::Landscape));
        const QslLayouts stored = QslLayoutStore::load();
        // Found by name, since the test leaves the order in the store open.
        const auto bravo = std::find_if(stored.cbegin(), stored.cend(),
            [](const QslLayout &layout) { return layout.name() == QLatin1String("Bravo"); });
        QVERIFY(bravo != stored.cend());
        QCOMPARE(bravo->orientation(), int(QslLayout::Portrait));
        rig.open();
        QCOMPARE(orientation->currentIndex(), int(QslLayout::Portrait));
    }

    // A layout made in this showing stands as its shape does, a bureau card of 90 x 140 mm as a
    // portrait, until the user chooses; a layout made before keeps what it has.
    void aNewLayoutTakesTheOrientationOfItsShape_data()
    {
        QTest::addColumn<bool>("newLayout");
        QTest::addColumn<int>("chosen"); // -1: none chosen
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("expected");
        // The shape decides only for a new layout with no choice made. 90 x 140 is higher than
        // wide and gives portrait; 100 x 100 is not, so a square stays landscape. A choice made
        // before sizing wins over the shape in both directions, and Bravo, made before this
        // showing, keeps landscape even at 90 x 140.
        QTest::newRow("new, higher than wide") << true << -1 << QSize(90, 140) << int(QslLayout::Portrait);
        QTest::newRow("new, square") << true << -1 << QSize(100, 100) << int(QslLayout::Landscape);
        QTest::newRow("new, chosen landscape first")
            << true << int(QslLayout::Landscape) << QSize(90, 140) << int(QslLayout::Landscape);
        QTest::newRow("new, chosen portrait first")
            << true << int(QslLayout::Portrait) << QSize(140, 90) << int(QslLayout::Portrait);
        QTest::newRow("made before") << false << -1 << QSize(90, 140) << int(QslLayout::Landscape);
    }
    void aNewLayoutTakesTheOrientationOfItsShape()
    {
        QFETCH(bool, newLayout);
        QFETCH(int, chosen);
        QFETCH(QSize, size);
        QFETCH(int, expected);
        DesignerRig rig;
        rig.owner.qslLayouts = threeLayouts();
        rig.open();
        if (newLayout)
            QVERIFY(rig.newLayout(QStringLiteral("Bureau card")));
        auto *orientation = rig.widget<QComboBox>("comboBoxOrientation");
        // Chosen from the list as a user chooses, also where the box shows the choice already.
        if (chosen >= 0)
            QVERIFY(DesignerRig::choose(orientation, orientation->itemText(chosen)));
        // Typed as a user types, one box after the other: on the way the card is 90 x 90.
        for (const auto &[name, value] :
            { std::pair("spinBoxQslWidth", size.width()), std::pair("spinBoxQslHeight", size.height()) }) {
            // A new card starts at 140 x 90, so in the first row it is still landscape as a square
            // of 90 x 90 and has to turn to portrait with the height of 140.
            auto *box = rig.widget<QSpinBox>(name);
            box->setFocus();
            // Selecting the old value makes the digits replace it instead of joining it; Return
            // then commits the number.
            box->selectAll();
            QTest::keyClicks(box, QString::number(value));
            QTest::keyClick(box, Qt::Key_Return);
        }
        QCOMPARE(QSize(rig.dialog.workingLayout().width(), rig.dialog.workingLayout().height()), size);
        QCOMPARE(rig.dialog.workingLayout().orientation(), expected);
        QCOMPARE(orientation->currentIndex(), expected);
        rig.clickOk();
        QCOMPARE(rig.owner.qslLayouts.at(newLayout ? 3 : 1).orientation(), expected);
    }

    void renameToTheSameOrAnEmptyNameChangesNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("same") << QStringLiteral("Bravo");
        QTest::newRow("empty") << QString();
    }
    void renameToTheSameOrAnEmptyNameChangesNothing()
    {
        QFETCH(QString, name);
        DesignerRig rig;
        rig.owner.qslLayouts = threeLayouts();
        rig.open();
        // The popup reports an empty name when it is confirmed, so it is the dialog that has to
        // ignore it.
        QVERIFY(rig.renameLayout(name));
        QCOMPARE(rig.chooserEntries(), QStringList({ "Alpha", "Bravo", "Charlie" }));
        QCOMPARE(rig.dialog.workingLayout().name(), QStringLiteral("Bravo"));
    }

    void deleteNeedsAFreshConfirmationEachTime()
    {
        DesignerRig rig;
        rig.owner.qslLayouts = threeLayouts();
        rig.open();
        auto *confirm = rig.widget<QCheckBox>("checkBoxConfirmLayoutDelete");
        auto *remove = rig.widget<QPushButton>("pushButtonDeleteLayout");
        QVERIFY(!remove->isEnabled());
        confirm->click();
        QVERIFY(remove->isEnabled());
        confirm->click();
        QVERIFY(!remove->isEnabled());

        // The box is unticked and Delete disabled at this point, so deleteLayout() has to tick the
        // box itself before it presses Delete.
        rig.deleteLayout();
        QCOMPARE(rig.chooserEntries(), QStringList({ "Alpha", "Charlie" }));
        // The tick serves for one deletion; without this reset the next click on Delete would
        // remove Charlie at once.
        QVERIFY(!confirm->isChecked());
        QVERIFY(!remove->isEnabled());
    }

    void deleteShowsTheNeighbourInItsPlace_data()
    {
        QTest::addColumn<int>("chosen");
        QTest::addColumn<QStringList>("remaining");
        QTest::addColumn<QString>("shown");
        // After a deletion the layout that moves up to the same index is shown: deleting 0 shows
        // Bravo, deleting 1 shows Charlie. After the last one nothing moves up, so the choice
        // falls back from index 2 to 1, which is Bravo.
        QTest::newRow("first") << 0 << QStringList { "Bravo", "Charlie" } << "Bravo";
        QTest::newRow("middle") << 1 << QStringList { "Alpha", "Charlie" } << "Charlie";
        QTest::newRow("last") << 2 << QStringList { "Alpha", "Bravo" } << "Bravo";
    }
    void deleteShowsTheNeighbourInItsPlace()
    {
        QFETCH(int, chosen);
        QFETCH(QStringList, remaining);
        QFETCH(QString, shown);
        DesignerRig rig;
        rig.owner.qslLayouts = threeLayouts();
        rig.open();
        rig.chooser()->setCurrentIndex(chosen);
        rig.deleteLayout();
        QCOMPARE(rig.chooserEntries(), remaining);
        QCOMPARE(rig.chooser()->currentText(), shown);
        QCOMPARE(rig.dialog.workingLayout().name(), shown);
        rig.clickOk();
        QCOMPARE(names(rig.owner.qslLayouts), remaining);
        // The layout shown after the deletion becomes the current one with OK, whether or not the
        // deleted layout held the flag.
        QCOMPARE(rig.owner.qslLayouts.firstCurrent()->name(), shown);
    }

    void theOnlyLayoutCannotBeDeleted()
    {
        DesignerRig rig;
        rig.owner.qslLayouts = { sampleLayout(QStringLiteral("Only")) };
        rig.open();
        rig.deleteLayout();
        QCOMPARE(rig.messageBox->messages, QStringList({ "The only existing layout cannot be deleted." }));
        QCOMPARE(names(rig.owner.qslLayouts), QStringList({ "Only" }));
        // The confirmation is used up by a refused deletion too, just as by one that went through.
        QVERIFY(!rig.widget<QCheckBox>("checkBoxConfirmLayoutDelete")->isChecked());
        QVERIFY(!rig.widget<QPushButton>("pushButtonDeleteLayout")->isEnabled());
    }

    // The user's work on one layout is still there after looking at another one or making a new
    // one, and OK stores all of it.
    void editsSurviveChoosingAnotherLayoutAndNew()
    {
        DesignerRig rig;
        rig.owner.qslLayouts = threeLayouts();
        rig.open();
        // Three layouts are worked on in turn: Bravo gets a width and a name, Charlie the report,
        // Club the call. Choosing another layout and New both have to keep the edits of the layout
        // they leave before they load the next one, or those edits would be lost.
        rig.widget<QSpinBox>("spinBoxQslWidth")->setValue(200);
        QVERIFY(rig.renameLayout(QStringLiteral("Bravo 2")));
        rig.chooser()->setCurrentIndex(2);
        QCOMPARE(rig.dialog.workingLayout().name(), QStringLiteral("Charlie"));
        QCOMPARE(rig.widget<QSpinBox>("spinBoxQslWidth")->value(), 150);
        // The list entry reads Report, while the layout knows the item as RST_SENT; in the same
        // way Call is CALL.
        QVERIFY(rig.drop(QStringLiteral("Report"), rig.pixelInside(70, 60)));
        QVERIFY(rig.newLayout(QStringLiteral("Club")));
        QVERIFY(rig.drop(QStringLiteral("Call"), rig.pixelInside(20, 20)));

        rig.chooser()->setCurrentIndex(1);
        QCOMPARE(rig.dialog.workingLayout().name(), QStringLiteral("Bravo 2"));
        QCOMPARE(rig.widget<QSpinBox>("spinBoxQslWidth")->value(), 200);
        rig.chooser()->setCurrentIndex(2);
        QVERIFY(usedItem(rig.dialog.workingLayout(), QStringLiteral("RST_SENT")));
        // Until OK nothing reaches the owner.
        QCOMPARE(names(rig.owner.qslLayouts), QStringList({ "Alpha", "Bravo", "Charlie" }));
        QCOMPARE(rig.owner.qslLayouts.at(1).width(), 130);

        rig.clickOk();
        for (const QslLayouts &layouts : { rig.owner.qslLayouts, QslLayoutStore::load() }) {
            QCOMPARE(layouts.size(), 4);
            // The layouts are told apart by name, so the order in the store does not matter. A
            // name other than the four expected ends in the last branch and fails there.
            for (const QslLayout &layout : layouts) {
                if (layout.name() == QLatin1String("Bravo 2"))
                    QCOMPARE(layout.width(), 200);
                else if (layout.name() == QLatin1String("Charlie"))
                    QVERIFY(usedItem(layout, QStringLiteral("RST_SENT")));
                else if (layout.name() == QLatin1String("Club"))
                    QVERIFY(usedItem(layout, QStringLiteral("CALL")));
                else
                    QCOMPARE(layout.name(), QStringLiteral("Alpha"));
            }
        }
        QCOMPARE(rig.owner.qslLayouts.firstCurrent()->name(), QStringLiteral("Charlie"));
    }

    void okWritesTheWorkingCopyAndStoresEveryLayout()
    {
        DesignerRig rig;
        rig.owner.qslLayouts = threeLayouts();
        rig.open();
        // Charlie is edited while Bravo holds the current flag, so the test shows OK carrying over
        // both the new size and the move of the flag.
        rig.chooser()->setCurrentIndex(2);
        rig.widget<QSpinBox>("spinBoxQslWidth")->setValue(100);
        rig.widget<QSpinBox>("spinBoxQslHeight")->setValue(60);
        rig.clickOk();

        QVERIFY(!rig.dialog.isVisible());
        QCOMPARE(rig.owner.acceptedCount, 1);
        const QslLayouts &layouts = rig.owner.qslLayouts;
        QCOMPARE(currentFlags(layouts), QList<bool>({ false, false, true }));
        QCOMPARE(layouts.at(2).width(), 100);
        QCOMPARE(layouts.at(2).height(), 60);
        // Compares addresses: firstCurrent() points into the owner's list, at the very entry with
        // index 2 and not at a copy.
        QCOMPARE(layouts.firstCurrent(), &layouts.at(2));

        const QslLayouts stored = QslLayoutStore::load();
        QCOMPARE(stored.size(), 3);
        for (const QslLayout &layout : stored) {
            QCOMPARE(layout.isCurrent(), layout.name() == QStringLiteral("Charlie"));
            if (layout.name() == QStringLiteral("Charlie")) {
                QCOMPARE(layout.width(), 100);
                QCOMPARE(layout.height(), 60);
                QCOMPARE(layout.usedItemCount(), layouts.at(2).usedItemCount());
            }
        }
    }

    void cancelStoresNothing()
    {
        DesignerRig rig;
        rig.owner.qslLayouts = threeLayouts();
        // Stores the three layouts first, so that Cancel is measured against a filled store: an
        // edit written too early would change an entry, and a new layout would add some.
        QslLayoutStore::save(rig.owner.qslLayouts, 1);
        const QStringList before = storeContents();
        rig.open();
        rig.widget<QSpinBox>("spinBoxQslWidth")->setValue(100);
        QVERIFY(rig.newLayout(QStringLiteral("Club")));
        rig.clickCancel();
        QVERIFY(!rig.dialog.isVisible());
        QCOMPARE(rig.owner.acceptedCount, 0);
        QCOMPARE(storeContents(), before);
        QCOMPARE(rig.owner.qslLayouts.at(1).width(), 130);
    }

    // After any sequence of edits, New, Delete and choosing, Cancel leaves the owner's list as
    // the dialog was opened with it.
    void cancelGivesBackTheListAsOpened_data()
    {
        // Each step is a word that the test turns into one action; choose takes an index after a
        // blank. The steps of a row run one after the other in the same showing, so an index
        // counts in the list as the steps before it have left it.
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("resize") << QStringList { "resize" };
        QTest::newRow("rename") << QStringList { "rename" };
        QTest::newRow("place an item") << QStringList { "place" };
        QTest::newRow("edit, choose another, edit it")
            << QStringList { "resize", "choose 0", "place", "rename" };
        QTest::newRow("new") << QStringList { "new" };
        QTest::newRow("new twice") << QStringList { "new", "new" };
        QTest::newRow("delete") << QStringList { "delete" };
        QTest::newRow("choose") << QStringList { "choose 2" };
        QTest::newRow("choose, then delete") << QStringList { "choose 0", "delete" };
        QTest::newRow("new, then delete it") << QStringList { "new", "delete" };
        QTest::newRow("delete, then new") << QStringList { "delete", "new" };
        QTest::newRow("new, choose an old one, delete it")
            << QStringList { "new", "choose 0", "delete", "new" };
        // Three deletions for three layouts: the last one is refused, as the only layout left
        // cannot be deleted.
        QTest::newRow("delete all but one") << QStringList { "delete", "delete", "delete" };
    }
    void cancelGivesBackTheListAsOpened()
    {
        QFETCH(QStringList, steps);
        DesignerRig rig;
        rig.owner.qslLayouts = threeLayouts();
        rig.open();
        int created = 0;
        // Sections count from 0, so section 1 of "choose 2" is "2". The last branch takes any step
        // that is none of the others: a misspelt word without a blank has no section 1, toInt()
        // gives 0 for it, and the row would choose the first layout instead of failing.
        for (const QString &step : std::as_const(steps)) {
            if (step == QLatin1String("new"))
                QVERIFY(rig.newLayout(QStringLiteral("New %1").arg(++created)));
            else if (step == QLatin1String("delete"))
                rig.deleteLayout();
            else if (step == QLatin1String("resize"))
                rig.widget<QSpinBox>("spinBoxQslWidth")->setValue(100);
            else if (step == QLatin1String("rename"))
                QVERIFY(rig.renameLayout(QStringLiteral("Renamed")));
            else if (step == QLatin1String("place"))
                QVERIFY(rig.drop(QStringLiteral("Report"), rig.pixelInside(70, 60)));
            else
                rig.chooser()->setCurrentIndex(step.section(QLatin1Char(' '), 1).toInt());
        }
        rig.clickCancel();

        const QslLayouts &layouts = rig.owner.qslLayouts;
        QCOMPARE(names(layouts), QStringList({ "Alpha", "Bravo", "Charlie" }));
        QCOMPARE(currentFlags(layouts), QList<bool>({ false, true, false }));
        QCOMPARE(layouts.at(0).width(), 120);
        QCOMPARE(layouts.at(1).width(), 130);
        // Seven used items are what each sample layout starts with; a report kept from the place
        // step would make one more.
        for (const QslLayout &layout : layouts)
            QCOMPARE(layout.usedItemCount(), 7);

        // The next showing starts from the same list.
        rig.open();
        // Cancel has to leave no trace in the dialog either: the names and the choice come from
        // the owner's list again.
        QCOMPARE(rig.chooserEntries(), QStringList({ "Alpha", "Bravo", "Charlie" }));
        QCOMPARE(rig.chooser()->currentText(), QStringLiteral("Bravo"));
    }

    void cancelKeepsTheCurrentFlags_data()
    {
        QTest::addColumn<QList<bool>>("flags");
        // OK settles on one current layout, Cancel does not: a list with no flag or with two has
        // to come back with just those.
        QTest::newRow("none current") << QList<bool> { false, false, false };
        QTest::newRow("two current") << QList<bool> { false, true, true };
    }
    void cancelKeepsTheCurrentFlags()
    {
        QFETCH(QList<bool>, flags);
        DesignerRig rig;
        rig.owner.qslLayouts = threeLayouts();
        for (int i = 0; i < flags.size(); ++i)
            rig.owner.qslLayouts[i].setCurrent(flags.at(i));
        rig.open();
        QVERIFY(rig.newLayout(QStringLiteral("Club")));
        rig.chooser()->setCurrentIndex(2);
        rig.clickCancel();
        QCOMPARE(currentFlags(rig.owner.qslLayouts), flags);
    }

    void okLeavesExactlyOneCurrentLayout()
    {
        DesignerRig rig;
        rig.owner.qslLayouts = threeLayouts();
        // Charlie is flagged beside Bravo, so there are two before OK. The first one flagged,
        // Bravo, is shown, and OK clears the other.
        rig.owner.qslLayouts[2].setCurrent(true);
        rig.open();
        QCOMPARE(rig.chooser()->currentIndex(), 1);
        rig.clickOk();
        QCOMPARE(currentFlags(rig.owner.qslLayouts), QList<bool>({ false, true, false }));
        QCOMPARE(currentCount(rig.owner.qslLayouts), 1);
    }

    void aLayoutKeptByOkSurvivesALaterCancel()
    {
        DesignerRig rig;
        rig.owner.qslLayouts = threeLayouts();
        rig.open();
        QVERIFY(rig.newLayout(QStringLiteral("Club")));
        rig.clickOk();
        // With the mark gone, the Cancel of the next showing can tell Club, which OK kept, from
        // Other, which is made in that showing and has to go.
        QVERIFY(!rig.owner.qslLayouts.at(3).isNew());

        rig.open();
        rig.chooser()->setCurrentIndex(0);
        QVERIFY(rig.newLayout(QStringLiteral("Other")));
        rig.clickCancel();
        QCOMPARE(names(rig.owner.qslLayouts), QStringList({ "Alpha", "Bravo", "Charlie", "Club" }));
        QCOMPARE(currentFlags(rig.owner.qslLayouts), QList<bool>({ false, false, false, true }));
    }

    void okAfterDeleteRemovesTheLayoutFromTheStore()
    {
        DesignerRig rig;
        rig.owner.qslLayouts = threeLayouts();
        // Saved beforehand, so that Bravo is in the store and OK has something to remove;
        // otherwise the test would pass on a store that never held Bravo.
        QslLayoutStore::save(rig.owner.qslLayouts, 1);
        rig.open();
        rig.deleteLayout();
        rig.clickOk();
        QCOMPARE(names(QslLayoutStore::load()).size(), 2);
        QVERIFY(!names(QslLayoutStore::load()).contains(QStringLiteral("Bravo")));
        // Charlie took Bravo's place in the chooser, so it is the current one when OK saves.
        QCOMPARE(settingsStore().value("CurrentLayout").toString(), QStringLiteral("Charlie"));
    }

private:
    // What the store holds beside the designer's own size, which every closing keeps.
    static QStringList storeContents()
    {
        QSettings settings = settingsStore();
        QStringList entries;
        // allKeys() lists the keys of all groups, each with its group in front. Key and value go
        // into one string, so a comparison shows a changed value as well as an added or missing
        // key.
        const QStringList keys = settings.allKeys();
        for (const QString &key : keys) {
            if (!key.startsWith(QLatin1String("LayoutSettings/")))
                entries.append(key + QLatin1Char('=') + settings.value(key).toString());
        }
        return entries;
    }
};

// QTEST_MAIN sets up the QApplication that widgets need and runs the private slots as tests. The
// moc output is included below because the classes with Q_OBJECT are defined in this source file
// and not in a header.
QTEST_MAIN(TestLayoutSettings)
#include "tst_layoutsettings.moc"
