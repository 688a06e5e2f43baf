// The layout designer's options panel: what it shows for the selected item, and what each of its
// widgets writes into that item or into the label size.

#include "QslItemCatalogue.h"
#include "QslLayoutStore.h"
#include "tst_layoutsettings_rig.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QObject>
#include <QStyle>
#include <QTranslator>
#include <QtMath>

namespace {

// Builds the exact style sheet text expected on the colour button, so the tests compare whole
// strings. QColor(255, 128, 0) gives "background-color: rgb(255,128,0);". Spaces, the closing
// semicolon and the missing alpha are part of the comparison, so a change to the button's style
// sheet has to be repeated here.
QString swatch(const QColor &color)
{
    return QStringLiteral("background-color: rgb(%1,%2,%3);")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue());
}

} // namespace

// Every test builds its own DesignerRig and fills rig.owner.qslLayouts before open(). Edits go
// through the real widgets and are read back from dialog.workingLayout(); after clickOk() the
// result is found in rig.owner.qslLayouts, or in the store. Most checks on one item go through
// select() first and selected() afterwards.
class TestLayoutSettingsItems : public QObject
{
    Q_OBJECT

private:
    // Opens the designer on the sample layout and selects the used item under key by a press on it.
    void select(DesignerRig &rig, const QString &key)
    {
        // The position comes from the working layout, in label millimetres, and pixelInside()
        // turns it into a point on the preview. A failed check in this helper returns from
        // select() only: the test is marked as failed, but the caller still runs its next line.
        const QslLayoutItem *item = usedItem(rig.dialog.workingLayout(), key);
        QVERIFY(item);
        rig.click(rig.pixelInside(item->x(), item->y()));
        // The designer reports the selection as the position of the item's key among the keys of
        // the used items, not as the key itself. The cast gives both sides of QCOMPARE the same
        // type, which the macro needs.
        QCOMPARE(
            rig.dialog.selectedItemIndex(), int(rig.dialog.workingLayout().usedItems().keys().indexOf(key)));
    }

    // Needs a used item to be selected, so call select() first; with no selection the index is -1.
    // The result is a reference into the working layout and not a copy, so it must not be used
    // after that item has been removed.
    const QslLayoutItem &selected(const DesignerRig &rig)
    {
        return *rig.dialog.workingLayout().usedItem(rig.dialog.selectedItemIndex());
    }

    // Lists the object names of the editors in the options panel that the user could operate now.
    // The result is sorted, so an expected list must be sorted as well.
    static QStringList enabledOptions(const DesignerRig &rig)
    {
        QStringList names;
        const QList<QWidget *> widgets
            = rig.widget<QWidget>("groupBoxSelectedItemOptions")->findChildren<QWidget *>();
        // findChildren() searches the whole tree below the group box, so it also returns labels,
        // containers and the inner parts of compound widgets. The casts below give null for other
        // classes and so keep just the four kinds of editor.
        for (QWidget *widget : widgets) {
            const bool editor = qobject_cast<QSpinBox *>(widget) || qobject_cast<QLineEdit *>(widget)
                || qobject_cast<QComboBox *>(widget) || qobject_cast<QPushButton *>(widget);
            // Only the panel's own widgets, not the editors inside its spin and combo boxes.
            const bool own
                = !widget->objectName().isEmpty() && !widget->objectName().startsWith(QLatin1String("qt_"));
            // isVisibleTo() also looks at the parents up to the dialog, so an enabled editor
            // inside a hidden sub-panel is left out. It does not depend on the dialog itself being
            // on the screen.
            if (editor && own && widget->isEnabled() && widget->isVisibleTo(&rig.dialog))
                names.append(widget->objectName());
        }
        // The order of findChildren() follows the object tree of the form; sorting keeps the
        // comparisons independent of it.
        names.sort();
        return names;
    }

    // Joins the names of the visible format panels. None visible gives an empty string, and two at
    // once would give a joined name that matches no expected value, so one comparison also proves
    // that the other panels are hidden.
    static QString visiblePanel(const DesignerRig &rig)
    {
        QString visible;
        for (const char *panel : { "widgetDateProperties", "widgetTimeProperties", "widgetBandProperties" }) {
            if (rig.widget<QWidget>(panel)->isVisibleTo(&rig.dialog))
                visible += QString::fromLatin1(panel);
        }
        return visible;
    }

private Q_SLOTS:
    // Qt Test runs this before each test function and again before each data row, so a layout
    // saved by clickOk() in one test is not found by the next.
    void init() { settingsStore().clear(); }

    void nothingIsEditableBeforeASelection()
    {
        DesignerRig rig;
        rig.owner.qslLayouts = { sampleLayout(QStringLiteral("Club")) };
        rig.open();
        QCOMPARE(enabledOptions(rig), QStringList());
        QCOMPARE(visiblePanel(rig), QString());
        // The text is checked and not value(), because a spin box holds a number even when it
        // shows nothing.
        QCOMPARE(rig.widget<QSpinBox>("spinBoxItemWidth")->cleanText(), QString());
    }

    void selectionShowsWhatTheItemHas_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("editable");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QString>("type");
        // These six editors are usable for every item in the table; a row adds the one editor that
        // belongs to its kind of item. Plain text such as CALL adds none.
        const QStringList common { "lineEditItemName", "pushButtonColorPicker", "spinBoxItemDistanceFromLeft",
            "spinBoxItemDistanceFromTop", "spinBoxItemHeight", "spinBoxItemWidth" };
        QTest::newRow("call") << "CALL" << common << ""
                              << "Text";
        QTest::newRow("date") << "QSO_DATE" << common + QStringList { "comboBoxDateFormat" }
                              << "widgetDateProperties"
                              << "Text";
        QTest::newRow("time") << "TIME_ON" << common + QStringList { "comboBoxTimeFormat" }
                              << "widgetTimeProperties"
                              << "Text";
        QTest::newRow("band") << "BAND" << common + QStringList { "comboBoxBandFormat" }
                              << "widgetBandProperties"
                              << "Text";
        // Only the tick row can edit the item type; the other rows show "Text" in that box with
        // the box disabled.
        QTest::newRow("tick") << "_QSL_PSE" << common + QStringList { "comboBoxItemType" } << ""
                              << "Check Mark";
        QTest::newRow("custom text") << "_CUSTOM_TEXT_0" << common + QStringList { "lineEditItemCustomText" }
                                     << ""
                                     << "Text";
    }
    void selectionShowsWhatTheItemHas()
    {
        QFETCH(QString, key);
        QFETCH(QStringList, editable);
        QFETCH(QString, panel);
        QFETCH(QString, type);
        DesignerRig rig;
        QslLayout layout = sampleLayout(QStringLiteral("Club"));
        // An unusual colour makes the swatch check meaningful: with the black that CALL has in the
        // sample, a button that ignored the item's colour might go unnoticed. The local layout
        // also serves below as the untouched copy to compare with.
        usedItem(layout, key)->setColor(QColor(255, 128, 0));
        rig.owner.qslLayouts = { layout };
        rig.open();
        select(rig, key);

        // Matches the order of enabledOptions(): the date row appends "comboBoxDateFormat" at the
        // end, but it sorts before "lineEditItemName".
        editable.sort();
        QCOMPARE(enabledOptions(rig), editable);
        QCOMPARE(visiblePanel(rig), panel);
        // The boxes are compared with the item itself and not with fixed numbers, so the sample
        // layout can change without breaking this test.
        const QslLayoutItem &item = selected(rig);
        QCOMPARE(rig.widget<QSpinBox>("spinBoxItemDistanceFromLeft")->value(), item.x());
        QCOMPARE(rig.widget<QSpinBox>("spinBoxItemDistanceFromTop")->value(), item.y());
        QCOMPARE(rig.widget<QSpinBox>("spinBoxItemWidth")->value(), item.width());
        QCOMPARE(rig.widget<QSpinBox>("spinBoxItemHeight")->value(), item.height());
        QCOMPARE(rig.widget<QLineEdit>("lineEditItemName")->text(), item.name());
        // Read-only is not the same as disabled: the name field counts as enabled and is therefore
        // in the common list, yet typing cannot change it.
        QVERIFY(rig.widget<QLineEdit>("lineEditItemName")->isReadOnly());
        QCOMPARE(rig.widget<QComboBox>("comboBoxItemType")->currentText(), type);
        QCOMPARE(rig.widget<QPushButton>("pushButtonColorPicker")->styleSheet(), swatch(QColor(255, 128, 0)));
        // Showing an item writes nothing into it.
        QVERIFY(sameItem(*usedItem(rig.dialog.workingLayout(), key), *usedItem(layout, key)));
        // Removing is possible once a used item is selected; anAvailableItemShowsItsColourOnly()
        // checks the opposite case.
        QVERIFY(rig.preview()->removeAction()->isEnabled());
    }

    void aTickOffersCheckMarkAndEllipseOnly()
    {
        DesignerRig rig;
        rig.owner.qslLayouts = { sampleLayout(QStringLiteral("Club")) };
        rig.open();
        select(rig, QStringLiteral("_QSL_PSE"));
        auto *types = rig.widget<QComboBox>("comboBoxItemType");
        // A combo box has no call to disable a single entry, so the state is read from the items
        // of its model. The cast relies on the box using the QStandardItemModel that QComboBox
        // creates by default.
        auto *model = qobject_cast<QStandardItemModel *>(types->model());
        QVERIFY(!model->item(0)->isEnabled());
        QVERIFY(model->item(1)->isEnabled());
        QVERIFY(model->item(2)->isEnabled());

        // Taken while the item is still a check mark, so that the ellipse chosen next must visibly
        // change the drawing.
        const QImage tick = rig.picture();
        types->setCurrentIndex(2);
        QCOMPARE(selected(rig).type(), int(QslLayoutItem::Ellipse));
        QVERIFY(rig.picture() != tick);
        // Choosing the first allowed entry again shows that the change works in both directions
        // and that the position in the list, 1 or 2, decides the type.
        types->setCurrentIndex(1);
        QCOMPARE(selected(rig).type(), int(QslLayoutItem::CheckMark));
    }

    // For each kind of format, "shown" is the entry that the stored value must select and "chosen"
    // a different entry to pick. Date and time formats are stored as the entry's own text, while
    // the band format is stored as a number.
    void formatsAreWrittenAsTheEntriesRead_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("combo");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("date") << "QSO_DATE"
                              << "comboBoxDateFormat"
                              << "YYYY-MM-DD"
                              << "DD Mon YYYY";
        QTest::newRow("time") << "TIME_ON"
                              << "comboBoxTimeFormat"
                              << "HH.MM"
                              << "HH:MM:SS";
        QTest::newRow("band") << "BAND"
                              << "comboBoxBandFormat"
                              << "Wave Length"
                              << "Frequency";
    }
    void formatsAreWrittenAsTheEntriesRead()
    {
        QFETCH(QString, key);
        QFETCH(QString, combo);
        QFETCH(QString, shown);
        QFETCH(QString, chosen);
        DesignerRig rig;
        QslLayout layout = sampleLayout(QStringLiteral("Club"));
        // All three formats are set in every row, so the entry first shown must come from the
        // layout and cannot pass merely because it is a default.
        usedItem(layout, QStringLiteral("QSO_DATE"))->setDateFormat(QStringLiteral("YYYY-MM-DD"));
        usedItem(layout, QStringLiteral("TIME_ON"))->setTimeFormat(QStringLiteral("HH.MM"));
        usedItem(layout, QStringLiteral("BAND"))->setBandFormat(QslLayoutItem::WaveLength);
        rig.owner.qslLayouts = { layout };
        rig.open();
        select(rig, key);

        auto *box = rig.widget<QComboBox>(qPrintable(combo));
        QCOMPARE(box->currentText(), shown);
        const QImage before = rig.picture();
        // findText() gives -1 for an entry that is not in the list. That would clear the box
        // instead of choosing, and the comparison with the item below would then fail.
        box->setCurrentIndex(box->findText(chosen));
        const QslLayoutItem &item = selected(rig);
        // The band has its own branch because its entry text, "Frequency", stands for an
        // enumeration value; for date and time the text itself is what gets stored.
        if (key == QLatin1String("QSO_DATE"))
            QCOMPARE(item.dateFormat(), chosen);
        else if (key == QLatin1String("TIME_ON"))
            QCOMPARE(item.timeFormat(), chosen);
        else
            QCOMPARE(item.bandFormat(), int(QslLayoutItem::Frequency));
        // The preview shows names, not formatted values.
        QCOMPARE(rig.picture(), before);
    }

    void aFormatNotInTheListIsShownAsNoneAndKept()
    {
        DesignerRig rig;
        QslLayout layout = sampleLayout(QStringLiteral("Club"));
        // Lower-case letters make this differ from the entries such as "YYYY-MM-DD", so the box
        // finds no match.
        usedItem(layout, QStringLiteral("QSO_DATE"))->setDateFormat(QStringLiteral("yyyy.MM.dd"));
        rig.owner.qslLayouts = { layout };
        rig.open();
        select(rig, QStringLiteral("QSO_DATE"));
        // Index -1 means that no entry is selected. Falling back to the first entry, or writing
        // the box's text back while showing the item, would replace the stored format just because
        // the item was clicked.
        QCOMPARE(rig.widget<QComboBox>("comboBoxDateFormat")->currentIndex(), -1);
        QCOMPARE(selected(rig).dateFormat(), QStringLiteral("yyyy.MM.dd"));
    }

    void customTextNamesTheItem()
    {
        DesignerRig rig;
        rig.owner.qslLayouts = { sampleLayout(QStringLiteral("Club")) };
        rig.open();
        const QStringList available = rig.availableEntries();
        select(rig, QStringLiteral("_CUSTOM_TEXT_0"));
        auto *edit = rig.widget<QLineEdit>("lineEditItemCustomText");
        // Just placed: no text yet, only the frame is drawn.
        QCOMPARE(edit->text(), QString());
        // The key counts from 0 and the name from 1, so "_CUSTOM_TEXT_0" is "Custom text 1".
        QCOMPARE(selected(rig).name(), QStringLiteral("Custom text 1"));

        const QImage empty = rig.picture();
        // Keys are sent one by one, as a user would type them. The text becomes both the custom
        // text and the name, while the id must stay, since the item is found by it.
        QTest::keyClicks(edit, QStringLiteral("73"));
        QCOMPARE(selected(rig).customText(), QStringLiteral("73"));
        QCOMPARE(selected(rig).name(), QStringLiteral("73"));
        QCOMPARE(selected(rig).id(), QStringLiteral("_CUSTOM_TEXT_0"));
        QCOMPARE(rig.widget<QLineEdit>("lineEditItemName")->text(), QStringLiteral("73"));
        // Only the placed item takes the new name; the entry it was made from keeps its own in the
        // list of available items.
        QCOMPARE(rig.availableEntries(), available);
        QVERIFY(rig.picture() != empty);
    }

    // Each value must differ from what CALL has in the sample layout, because the test also
    // expects the picture to change.
    void spinBoxesMoveAndSizeTheItem_data()
    {
        QTest::addColumn<QString>("spinBox");
        QTest::addColumn<int>("value");
        QTest::newRow("x") << "spinBoxItemDistanceFromLeft" << 33;
        QTest::newRow("y") << "spinBoxItemDistanceFromTop" << 44;
        QTest::newRow("width") << "spinBoxItemWidth" << 55;
        QTest::newRow("height") << "spinBoxItemHeight" << 9;
    }
    void spinBoxesMoveAndSizeTheItem()
    {
        QFETCH(QString, spinBox);
        QFETCH(int, value);
        DesignerRig rig;
        rig.owner.qslLayouts = { sampleLayout(QStringLiteral("Club")) };
        rig.open();
        select(rig, QStringLiteral("CALL"));
        const QImage before = rig.picture();
        // Sets the number directly, without keyboard or focus;
        // enterTakesTheValueAndKeepsTheDesignerOpen() covers typing into the same boxes.
        rig.widget<QSpinBox>(qPrintable(spinBox))->setValue(value);
        const QslLayoutItem &item = selected(rig);
        // The end of the widget's name picks the getter to read. "spinBoxItemHeight" matches none
        // of the three endings and so falls through to height(); a new row with another ending
        // would also land there.
        const int actual = spinBox.endsWith(QLatin1String("Left")) ? item.x()
            : spinBox.endsWith(QLatin1String("Top"))               ? item.y()
            : spinBox.endsWith(QLatin1String("Width"))             ? item.width()
                                                                   : item.height();
        QCOMPARE(actual, value);
        QVERIFY(rig.picture() != before);
        // Up to here the edit is only in the working layout; OK hands it to the owner, where the
        // whole item must equal the edited one.
        rig.clickOk();
        QVERIFY(sameItem(*usedItem(rig.owner.qslLayouts.at(0), QStringLiteral("CALL")), item));
    }

    // A value typed into a size or position box and confirmed with Enter is taken, and the
    // designer stays open for the next edit: Enter is not the OK button.
    void enterTakesTheValueAndKeepsTheDesignerOpen_data()
    {
        // Return and the keypad's Enter are different keys in Qt, so both appear in the table. The
        // key travels as an int and is turned back into a Qt::Key for the click.
        QTest::addColumn<QString>("spinBox");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("value");
        QTest::newRow("label width, Return") << "spinBoxQslWidth" << int(Qt::Key_Return) << 120;
        QTest::newRow("label height, keypad Enter") << "spinBoxQslHeight" << int(Qt::Key_Enter) << 80;
        QTest::newRow("x, Return") << "spinBoxItemDistanceFromLeft" << int(Qt::Key_Return) << 33;
        QTest::newRow("y, keypad Enter") << "spinBoxItemDistanceFromTop" << int(Qt::Key_Enter) << 44;
        QTest::newRow("width, Return") << "spinBoxItemWidth" << int(Qt::Key_Return) << 55;
        QTest::newRow("height, Return") << "spinBoxItemHeight" << int(Qt::Key_Return) << 9;
    }
    void enterTakesTheValueAndKeepsTheDesignerOpen()
    {
        QFETCH(QString, spinBox);
        QFETCH(int, key);
        QFETCH(int, value);
        DesignerRig rig;
        rig.owner.qslLayouts = { sampleLayout(QStringLiteral("Club")) };
        rig.open();
        // Keyboard focus and the handling of Enter by the dialog need a window that is really
        // shown, so the test waits for it before sending keys.
        QVERIFY(QTest::qWaitForWindowExposed(&rig.dialog));
        select(rig, QStringLiteral("CALL"));
        auto *box = rig.widget<QSpinBox>(qPrintable(spinBox));
        box->setFocus();
        // With the old number selected, the typed digits replace it; otherwise they would be
        // inserted next to it.
        box->selectAll();
        QTest::keyClicks(box, QString::number(value));
        QTest::keyClick(box, Qt::Key(key));

        // A QDialog answers an Enter that reaches it by pressing its default button. The dialog
        // still being open, with nothing accepted, shows that the key was used up before that.
        QVERIFY(rig.dialog.isVisible());
        QCOMPARE(rig.owner.acceptedCount, 0);
        QCOMPARE(box->value(), value);
        const QslLayout &layout = rig.dialog.workingLayout();
        const QslLayoutItem &item = selected(rig);
        // The two label boxes are compared by full name first, because "spinBoxQslWidth" also ends
        // with "Width" and would otherwise be checked against the item's width.
        const int taken = spinBox == QLatin1String("spinBoxQslWidth") ? layout.width()
            : spinBox == QLatin1String("spinBoxQslHeight")            ? layout.height()
            : spinBox.endsWith(QLatin1String("Left"))                 ? item.x()
            : spinBox.endsWith(QLatin1String("Top"))                  ? item.y()
            : spinBox.endsWith(QLatin1String("Width"))                ? item.width()
                                                                      : item.height();
        QCOMPARE(taken, value);

        // The designer's own OK still ends it, with the value.
        rig.clickOk();
        // The count goes from 0 to exactly 1, so the earlier Enter has not left a second
        // acceptance behind.
        QVERIFY(!rig.dialog.isVisible());
        QCOMPARE(rig.owner.acceptedCount, 1);
    }

    // Enter in the custom text or in the item's name takes the text as it stands and leaves the
    // designer open.
    void enterInATextFieldKeepsTheDesignerOpen_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("key");
        QTest::newRow("custom text, Return") << "lineEditItemCustomText" << int(Qt::Key_Return);
        QTest::newRow("custom text, keypad Enter") << "lineEditItemCustomText" << int(Qt::Key_Enter);
        // A read-only field ignores the typed text, but Enter is still sent to it and could still
        // reach the dialog, so it needs its own row.
        QTest::newRow("item name, Return") << "lineEditItemName" << int(Qt::Key_Return);
    }
    void enterInATextFieldKeepsTheDesignerOpen()
    {
        QFETCH(QString, field);
        QFETCH(int, key);
        DesignerRig rig;
        rig.owner.qslLayouts = { sampleLayout(QStringLiteral("Club")) };
        rig.open();
        QVERIFY(QTest::qWaitForWindowExposed(&rig.dialog));
        // A custom text item is needed here, since it is the one for which both fields are
        // enabled.
        select(rig, QStringLiteral("_CUSTOM_TEXT_0"));
        auto *edit = rig.widget<QLineEdit>(qPrintable(field));
        edit->setFocus();
        QTest::keyClicks(edit, QStringLiteral("73 de YO3"));
        QTest::keyClick(edit, Qt::Key(key));

        QVERIFY(rig.dialog.isVisible());
        QCOMPARE(rig.owner.acceptedCount, 0);
        // The name field is read-only: only the custom text changes the item.
        const QString expected
            = field == QLatin1String("lineEditItemCustomText") ? QStringLiteral("73 de YO3") : QString();
        QCOMPARE(selected(rig).customText(), expected);
        // The expectation is checked again in the owner's layout: OK must carry over the typed
        // text, or leave it empty for the name field.
        rig.clickOk();
        QCOMPARE(rig.owner.acceptedCount, 1);
        QCOMPARE(
            usedItem(rig.owner.qslLayouts.at(0), QStringLiteral("_CUSTOM_TEXT_0"))->customText(), expected);
    }

    // The designer names the items in the language of the interface; the layout keeps them as
    // stored before, so that stored layouts read the same in every language.
    void itemNamesAreShownInTheLanguageOfTheInterface()
    {
        QslLayout layout = sampleLayout(QStringLiteral("Club"));
        // Two check marks on the label make numbered names necessary: the second has the key
        // "_CHECK_MARK_1" and is called "Check mark 2".
        place(layout, QStringLiteral("_CHECK_MARK"), 100, 10);
        place(layout, QStringLiteral("_CHECK_MARK"), 110, 10);
        // This custom text is the same word as the English name of the CALL item. If names were
        // translated by looking up the stored word, the user's own text would turn into
        // "Indicativ".
        usedItem(layout, QStringLiteral("_CUSTOM_TEXT_0"))->setName(QStringLiteral("Call"));
        usedItem(layout, QStringLiteral("_CUSTOM_TEXT_0"))->setCustomText(QStringLiteral("Call"));
        DesignerRig rig;
        rig.owner.qslLayouts = { layout };
        rig.open();
        QVERIFY(rig.availableEntries().contains(QStringLiteral("Frequency")));

        RomanianInterface language;
        // The language changes while the designer is already open, so the list must be renamed in
        // place and not just filled correctly at the start.
        QVERIFY(language.install());
        const QStringList available = rig.availableEntries();
        // fromUtf8() is needed because several of the names contain letters outside ASCII. "/AM"
        // and "QSL TNX" are in the list because they read the same in both languages.
        for (const char *name :
            { "Frecvență", "Mod", "Raport", "Bifă", "Elipsă", "Text personalizat", "/AM", "QSL TNX" })
            QVERIFY2(
                available.contains(QString::fromUtf8(name)), qPrintable(available.join(QLatin1Char(','))));
        // The English entry must be gone, which rules out translated names being added beside the
        // old ones.
        QVERIFY(!available.contains(QStringLiteral("Frequency")));

        const QMap<QString, QString> shown {
            { "CALL", "Indicativ" },
            { "QSO_DATE", "Data" },
            { "_CHECK_MARK_1", "Bifă 2" },
            { "_QSL_PSE", "QSL PSE" },
            // A custom text is called by its text, whatever it says.
            { "_CUSTOM_TEXT_0", "Call" },
        };
        for (auto it = shown.cbegin(); it != shown.cend(); ++it) {
            // Selecting goes by key, which does not change with the language; only the shown name
            // does.
            select(rig, it.key());
            QCOMPARE(rig.widget<QLineEdit>("lineEditItemName")->text(), it.value());
        }
        // Shown again in the language switched to, the picture too.
        select(rig, QStringLiteral("_CHECK_MARK_1"));
        const QImage romanian = rig.picture();
        // Nothing is selected again after this, so the picture and the name field must follow the
        // language for the item already selected.
        language.remove();
        QVERIFY(rig.picture() != romanian);
        QCOMPARE(rig.widget<QLineEdit>("lineEditItemName")->text(), QStringLiteral("Check mark 2"));
        QVERIFY(rig.availableEntries().contains(QStringLiteral("Frequency")));

        // The third check mark is dropped and the layout saved while the interface is Romanian.
        // This is the case in which a translated name could end up in the stored layout.
        QVERIFY(language.install());
        QVERIFY(rig.drop(QStringLiteral("Bifă"), rig.pixelInside(120, 20)));
        rig.clickOk();
        language.remove();
        // Read from the store and not from the dialog, because what was written is the point here.
        // The dropped item has the key "_CHECK_MARK_2" and the English name "Check mark 3",
        // although it was dragged as "Bifă".
        const QslLayouts layouts = QslLayoutStore::load();
        QCOMPARE(layouts.size(), 1);
        const QslLayout &stored = layouts.at(0);
        QCOMPARE(usedItem(stored, QStringLiteral("CALL"))->name(), QStringLiteral("Call"));
        QCOMPARE(usedItem(stored, QStringLiteral("_CHECK_MARK_2"))->name(), QStringLiteral("Check mark 3"));
        QCOMPARE(availableItem(stored, QStringLiteral("FREQ"))->name(), QStringLiteral("Frequency"));
    }

    // The marks of portable and mobile operation tell that they follow the own call sign, in the
    // list, on the picture and beside the item's name; other items have nothing to tell.
    void ownCallSignMarksSayWhatTheyFollow()
    {
        QslLayout layout = sampleLayout(QStringLiteral("Club"));
        DesignerRig rig;
        rig.owner.qslLayouts = { layout };
        rig.open();
        QListWidget *list = rig.availableList();
        // Walks through the whole list, so an item that wrongly gets a tip is found as well as a
        // mark that lacks one. "/P" is not among the three names because the sample layout already
        // has it on the label; it is checked on the picture below.
        for (int row = 0; row < list->count(); ++row) {
            const QString name = list->item(row)->text();
            const QString tip = list->item(row)->toolTip();
            if (name == QLatin1String("/M") || name == QLatin1String("/MM") || name == QLatin1String("/AM")) {
                QVERIFY2(
                    tip.contains(QStringLiteral("own call sign")) && tip.contains(name), qPrintable(tip));
            } else {
                QVERIFY2(tip.isEmpty(), qPrintable(name + QStringLiteral(": ") + tip));
            }
        }

        // "/P" stands at (30, 50) mm, QSL PSE at (10, 50).
        rig.move(rig.pixelInside(31, 51));
        QVERIFY(rig.preview()->toolTip().contains(QStringLiteral("/P")));
        // Moving on to an item without an explanation must clear the tip, not leave the one for
        // "/P" standing.
        rig.move(rig.pixelInside(11, 51));
        QCOMPARE(rig.preview()->toolTip(), QString());
        select(rig, QStringLiteral("_P"));
        QVERIFY(rig.widget<QLineEdit>("lineEditItemName")->toolTip().contains(QStringLiteral("/P")));
        // The same for the name field: its tip from "_P" must go when another item is selected.
        select(rig, QStringLiteral("CALL"));
        QCOMPARE(rig.widget<QLineEdit>("lineEditItemName")->toolTip(), QString());
    }

    // No size of 0 mm can be entered, for the label or for an item.
    void sizesStartAtOneMillimetre_data()
    {
        // The minimum is 1 in every row and is therefore not a column; only the maximum differs,
        // between the label's boxes and the item's.
        QTest::addColumn<QString>("spinBox");
        QTest::addColumn<int>("maximum");
        QTest::newRow("label width") << "spinBoxQslWidth" << 297;
        QTest::newRow("label height") << "spinBoxQslHeight" << 210;
        QTest::newRow("item width") << "spinBoxItemWidth" << 1000;
        QTest::newRow("item height") << "spinBoxItemHeight" << 1000;
    }
    void sizesStartAtOneMillimetre()
    {
        QFETCH(QString, spinBox);
        QFETCH(int, maximum);
        DesignerRig rig;
        rig.owner.qslLayouts = { sampleLayout(QStringLiteral("Club")) };
        rig.open();
        select(rig, QStringLiteral("CALL"));
        auto *box = rig.widget<QSpinBox>(qPrintable(spinBox));
        QCOMPARE(box->minimum(), 1);
        QCOMPARE(box->maximum(), maximum);
        box->setFocus();
        box->selectAll();
        // The 0 can be typed, but the box does not accept it as a value.
        QTest::keyClicks(box, QStringLiteral("0"));
        QVERIFY(!box->hasAcceptableInput());
        // Makes the box turn its text into a value now, so the rejected 0 must come out as
        // something within the range.
        box->interpretText();
        QVERIFY(box->value() >= 1);
        box->setValue(1);
        // Stepping down from the minimum must stay at 1, neither reaching 0 nor wrapping round to
        // the maximum.
        QTest::keyClick(box, Qt::Key_Down);
        QCOMPARE(box->value(), 1);
        // Label and item are both checked in every row, whichever box was used. The preview gets
        // its proportions from the label, so a side of 0 would leave it without an area.
        QVERIFY(rig.dialog.workingLayout().width() >= 1);
        QVERIFY(rig.dialog.workingLayout().height() >= 1);
        QVERIFY(selected(rig).width() >= 1);
        QVERIFY(selected(rig).height() >= 1);
        QVERIFY(!rig.preview()->size().isEmpty());
    }

    void colourDialogColoursTheItem()
    {
        DesignerRig rig;
        rig.owner.qslLayouts = { sampleLayout(QStringLiteral("Club")) };
        rig.open();
        select(rig, QStringLiteral("CALL"));
        // The answer must be set before the click, because the click asks for the colour at once.
        // The rig's dialog also counts the calls and remembers which colour it was opened with.
        rig.colorDialog->answer = QColor(0, 0, 255);
        rig.widget<QPushButton>("pushButtonColorPicker")->click();
        QCOMPARE(rig.colorDialog->calls, 1);
        QCOMPARE(rig.colorDialog->lastInitial, QColor(Qt::black));
        QCOMPARE(selected(rig).color(), QColor(0, 0, 255));
        QCOMPARE(rig.widget<QPushButton>("pushButtonColorPicker")->styleSheet(), swatch(QColor(0, 0, 255)));

        // The text is drawn in the item's colour.
        const QImage picture = rig.picture();
        // Looks for one clearly blue pixel and stops both loops at the first. The limits are loose
        // because the edges of drawn letters can blend with the background, so an exact match with
        // (0, 0, 255) would be too strict.
        bool blue = false;
        for (int y = 0; y < picture.height() && !blue; ++y) {
            for (int x = 0; x < picture.width() && !blue; ++x) {
                const QColor pixel = picture.pixelColor(x, y);
                blue = pixel.blue() > 200 && pixel.red() < 100 && pixel.green() < 100;
            }
        }
        QVERIFY(blue);
    }

    void cancellingTheColourDialogKeepsTheColour()
    {
        DesignerRig rig;
        QslLayout layout = sampleLayout(QStringLiteral("Club"));
        usedItem(layout, QStringLiteral("CALL"))->setColor(QColor(255, 128, 0));
        rig.owner.qslLayouts = { layout };
        rig.open();
        select(rig, QStringLiteral("CALL"));
        const QImage before = rig.picture();
        // An invalid QColor is what QColorDialog returns when the user cancels. It must not be
        // written into the item, the button or the picture.
        rig.colorDialog->answer = QColor();
        rig.widget<QPushButton>("pushButtonColorPicker")->click();
        QCOMPARE(rig.colorDialog->calls, 1);
        QCOMPARE(rig.colorDialog->lastInitial, QColor(255, 128, 0));
        QCOMPARE(selected(rig).color(), QColor(255, 128, 0));
        QCOMPARE(rig.widget<QPushButton>("pushButtonColorPicker")->styleSheet(), swatch(QColor(255, 128, 0)));
        QCOMPARE(rig.picture(), before);
    }

    void anAvailableItemShowsItsColourOnly()
    {
        DesignerRig rig;
        QslLayout layout = sampleLayout(QStringLiteral("Club"));
        // The colour differs from that of CALL, so the button can only show it by reading the
        // available item that is clicked.
        layout.availableItem(0)->setColor(QColor(10, 20, 30));
        rig.owner.qslLayouts = { layout };
        rig.open();
        // A used item is selected first, so the click in the list has a selection to end.
        select(rig, QStringLiteral("CALL"));
        QListWidget *list = rig.availableList();
        // Item views receive their mouse events on the viewport, and visualItemRect() is given in
        // its coordinates.
        QTest::mouseClick(
            list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(list->item(0)).center());
        // No used item is selected any more, which also empties the list of enabled options: the
        // colour button shows the available item's colour but cannot be pressed.
        QCOMPARE(rig.dialog.selectedItemIndex(), -1);
        QCOMPARE(enabledOptions(rig), QStringList());
        QCOMPARE(rig.widget<QPushButton>("pushButtonColorPicker")->styleSheet(), swatch(QColor(10, 20, 30)));
        QVERIFY(!rig.preview()->removeAction()->isEnabled());
    }

    void labelSizeResetsTheZoomAndKeepsTheProportions_data()
    {
        QTest::addColumn<QString>("spinBox");
        QTest::addColumn<int>("value");
        QTest::newRow("width") << "spinBoxQslWidth" << 200;
        QTest::newRow("height") << "spinBoxQslHeight" << 45;
    }
    void labelSizeResetsTheZoomAndKeepsTheProportions()
    {
        QFETCH(QString, spinBox);
        QFETCH(int, value);
        DesignerRig rig;
        rig.owner.qslLayouts = { sampleLayout(QStringLiteral("Club")) };
        rig.open();
        // Five steps bring the zoom to its upper limit, as the disabled button shows, so the reset
        // below is a real change.
        rig.zoom(5);
        QVERIFY(!rig.widget<QPushButton>("pushButtonZoomIn")->isEnabled());
        rig.widget<QSpinBox>(qPrintable(spinBox))->setValue(value);

        const QslLayout &working = rig.dialog.workingLayout();
        QCOMPARE(spinBox == QLatin1String("spinBoxQslWidth") ? working.width() : working.height(), value);
        // A new label size returns the zoom to 1.0, and with room to enlarge again the button must
        // be enabled once more.
        QCOMPARE(rig.dialog.scaleFactor(), 1.0);
        QVERIFY(rig.widget<QPushButton>("pushButtonZoomIn")->isEnabled());
        // The preview has whole pixels, so its proportions match the label's only approximately.
        // At a height of 200 pixels, one pixel of width changes the ratio by 0.005, well within
        // the 0.02 allowed.
        const QSize size = rig.preview()->size();
        QVERIFY(
            qAbs(double(size.width()) / size.height() - double(working.width()) / working.height()) < 0.02);
        QCOMPARE(rig.picture().size(), size);
    }

    void aLabelLargerThanTheBoxesAllowIsBroughtIntoRange()
    {
        DesignerRig rig;
        QslLayout wide = sampleLayout(QStringLiteral("Wide"));
        // Both sides are above the maximum of their box. Each is limited on its own, 320 to 297
        // and 250 to 210, so the proportions change slightly.
        wide.setWidth(320);
        wide.setHeight(250);
        rig.owner.qslLayouts = { wide };
        rig.open();
        QCOMPARE(rig.widget<QSpinBox>("spinBoxQslWidth")->value(), 297);
        // The working layout is corrected too, so that box and label do not show different sizes.
        QCOMPARE(rig.dialog.workingLayout().width(), 297);
        QCOMPARE(rig.dialog.workingLayout().height(), 210);
    }

    void anItemBeyondTheBoxesRangeIsShownAndKeptInIt()
    {
        DesignerRig rig;
        QslLayout layout = sampleLayout(QStringLiteral("Club"));
        // 1500 is above the box's maximum of 1000. Here, unlike for an item within the range, the
        // working layout does change: the item takes the 1000 that the box shows.
        usedItem(layout, QStringLiteral("CALL"))->setWidth(1500);
        rig.owner.qslLayouts = { layout };
        rig.open();
        select(rig, QStringLiteral("CALL"));
        QCOMPARE(rig.widget<QSpinBox>("spinBoxItemWidth")->value(), 1000);
        QCOMPARE(selected(rig).width(), 1000);
    }

    // Items that a smaller label would leave outside come back on it, where they can still be
    // selected and removed; the others stay where they are. The size takes effect once typed.
    void shrinkingTheLabelBringsItemsOnIt()
    {
        DesignerRig rig;
        rig.owner.qslLayouts = { sampleLayout(QStringLiteral("Club")) };
        rig.open();
        // The width is changed first and the height second, each confirmed before the other box is
        // touched, so both limits have been applied when the positions are checked.
        for (const auto &[name, size] :
            { std::pair("spinBoxQslWidth", "45"), std::pair("spinBoxQslHeight", "40") }) {
            auto *spinBox = rig.widget<QSpinBox>(name);
            spinBox->setFocus();
            spinBox->selectAll();
            // On the way to 45 the box reads 4: nothing may move for that.
            QTest::keyClicks(spinBox, QString::fromLatin1(size));
            // Return confirms the number; only now may items be moved for the new size.
            QTest::keyClick(spinBox, Qt::Key_Return);
        }
        const QslLayout &layout = rig.dialog.workingLayout();
        QCOMPARE(layout.width(), 45);
        QCOMPARE(layout.height(), 40);

        // An item that would stick out moves so that it ends 1 mm inside the edge: for CALL that
        // is 45 - 40 - 1 = 4. The directions are independent: QSL PSE and "/P" stood at y = 50,
        // beyond the new height of 40, and come up to 35 while keeping x = 10 and x = 30.
        const QMap<QString, QPoint> expected {
            { "CALL", { 4, 5 } }, // 40 mm wide: ends a millimetre inside the right edge
            { "QSO_DATE", { 10, 30 } }, // still on the label: not moved
            { "TIME_ON", { 29, 30 } },
            { "BAND", { 34, 30 } },
            { "_QSL_PSE", { 10, 35 } },
            { "_P", { 30, 35 } },
            { "_CUSTOM_TEXT_0", { 10, 36 } },
        };
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            const QslLayoutItem *item = usedItem(layout, it.key());
            QVERIFY2(item, qPrintable(it.key()));
            QCOMPARE(QPoint(item->x(), item->y()), it.value());
        }
        // Every item can be taken off the label again.
        while (layout.usedItemCount() > 0) {
            // Refers into the layout and is no longer valid once the item is removed, so only the
            // count, saved beforehand, is used after that. Each round must lower the count by one
            // or the test ends, so the loop cannot run forever.
            const QslLayoutItem &item = *layout.usedItem(layout.usedItemCount() - 1);
            const int before = layout.usedItemCount();
            // Aims half a millimetre inside the item's lower right corner. For CALL that is x = 4
            // + 40 - 0.5 = 43.5 on a label 45 mm wide, so the far corner must be within reach too.
            rig.openContextMenuAndChoose(
                rig.pixelOf(item.x() + item.width() - 0.5, item.y() + item.height() - 0.5),
                QStringLiteral("Remove"));
            QCOMPARE(layout.usedItemCount(), before - 1);
        }
    }

    // The read-only name field shows the longest name an item of the catalogue can have whole, in
    // both languages of the interface.
    void itemNameFieldShowsTheLongestNameWhole_data() { interfaceLanguages(); }
    void itemNameFieldShowsTheLongestNameWhole()
    {
        QFETCH(bool, romanian);
        RomanianInterface language;
        // Installed before the designer is created, so the form is built in this language from the
        // start instead of being switched later.
        if (romanian)
            QVERIFY(language.install());
        DesignerRig rig;
        rig.owner.qslLayouts = { sampleLayout(QStringLiteral("Club")) };
        rig.open();
        select(rig, QStringLiteral("CALL"));
        // Lets pending layout work finish; the width of the field read below would otherwise not
        // be final.
        QCoreApplication::processEvents();
        // Proves that the translated form is on show; without this the Romanian row could pass by
        // measuring English names.
        if (romanian)
            QCOMPARE(rig.widget<QLabel>("labelItemName")->text(), QStringLiteral("Nume element:"));

        // Copies of the multi-instance items are numbered; two digits are a generous count.
        QStringList names;
        for (const QslLayoutItem &item : QslItemCatalogue::items()) {
            const QString name = QslItemCatalogue::displayName(item);
            names.append(item.isMovable() ? name : name + QStringLiteral(" 99"));
        }
        auto *field = rig.widget<QLineEdit>("lineEditItemName");
        const int frame = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, field);
        // What remains for text is the field's width less the frame on both sides, the text
        // margins and the fixed 4 pixels. A field of 200 pixels with a frame of 2 and no margins
        // leaves 200 - 4 - 4 = 192.
        const QMargins margins = field->textMargins();
        // QLineEdit keeps two pixels between its frame and the text on either side.
        const int room = field->width() - 2 * frame - margins.left() - margins.right() - 4;
        for (const QString &name : std::as_const(names)) {
            // Measured with the field's own font and rounded up, so a name of 120.3 pixels needs
            // 121. The failure message gives the name and both widths.
            const int needed = qCeil(QFontMetricsF(field->font()).horizontalAdvance(name));
            QVERIFY2(needed <= room,
                qPrintable(QStringLiteral("%1 needs %2 of %3 pixels").arg(name).arg(needed).arg(room)));
        }
    }

    void typeNamesFollowTheLanguage()
    {
        DesignerRig rig;
        rig.owner.qslLayouts = { sampleLayout(QStringLiteral("Club")) };
        rig.open();
        select(rig, QStringLiteral("_QSL_PSE"));

        // Turns every source text into capitals, so a change of language shows in any translated
        // string without a translation file.
        class Shouting : public QTranslator
        {
        public:
            QString translate(const char *, const char *source, const char *, int) const override
            {
                return QString::fromUtf8(source).toUpper();
            }
            // A translator that has loaded no file counts as empty, and Qt announces no language
            // change for an empty one. Without this override the designer would not be told to
            // rename anything.
            bool isEmpty() const override { return false; }
        } translator;
        QCoreApplication::installTranslator(&translator);
        // The application posts the language change to its windows, so the event must be delivered
        // before the new texts can be read.
        QCoreApplication::processEvents();
        auto *types = rig.widget<QComboBox>("comboBoxItemType");
        QCOMPARE(types->itemText(2), QStringLiteral("ELLIPSE"));
        QCOMPARE(rig.dialog.windowTitle(), QStringLiteral("LAYOUT SETTINGS"));
        // The selection survives; choosing by position still sets the type.
        types->setCurrentIndex(2);
        QCOMPARE(selected(rig).type(), int(QslLayoutItem::Ellipse));
        // The translator is a local object; taking it out here also tests the way back to the
        // source texts.
        QCoreApplication::removeTranslator(&translator);
        QCoreApplication::processEvents();
        QCOMPARE(types->itemText(2), QStringLiteral("Ellipse"));
    }
};

// Creates the application object and runs the slots above as tests. The moc file has to be
// included at the end because a class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_MAIN(TestLayoutSettingsItems)
#include "tst_layoutsettings_items.moc"
