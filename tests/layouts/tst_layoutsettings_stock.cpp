// The layout designer's choice of what the labels are printed on, with the print offset, and of
// several contacts per label: the sheets of the stock database, found by brand, part and search;
// custom sheets; the label size a sheet gives; the rows of further contacts on the preview.

#include "QslLayoutStore.h"
#include "QslStockDatabase.h"
#include "SheetDrawing.h"
#include "TestPaths.h"
#include "tst_layoutsettings_rig.h"

#include <QDoubleSpinBox>
#include <QLabel>
#include <QStackedWidget>
#include <QTemporaryDir>

namespace {

QStringList entries(const QComboBox *comboBox)
{
    QStringList texts;
    for (int i = 0; i < comboBox->count(); ++i)
        texts.append(comboBox->itemText(i));
    return texts;
}

// The stock database of the tests: a few sheets written as the real one writes them.
QslStockDatabase clubDatabase()
{
    return QslStockDatabase::fromFolder(TestPaths::fixture(QStringLiteral("stock")));
}

QSize labelSize(const QslLayout &layout)
{
    return QSize(layout.width(), layout.height());
}

// Pixels of the picture that are neither white nor grey: an item's colour, faded or not.
int colouredPixels(const QImage &image, const QRect &area, const QColor &colour)
{
    int count = 0;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            const bool reddish = pixel.red() - pixel.green() > 30 && pixel.red() - pixel.blue() > 30;
            const bool bluish = pixel.blue() - pixel.red() > 30 && pixel.blue() - pixel.green() > 30;
            count += colour == Qt::red ? reddish : bluish;
        }
    }
    return count;
}

} // namespace

class TestLayoutSettingsStock : public QObject
{
    Q_OBJECT

private:
    // The designer open on a 140 x 90 mm layout, its sheets from the database given.
    static void openOn(DesignerRig &rig, const QslLayout &layout, const QslStockDatabase &database)
    {
        rig.dialog.setStockDatabase(database);
        rig.owner.qslLayouts = { layout };
        rig.open();
    }

    static QComboBox *stockChoice(const DesignerRig &rig) { return rig.widget<QComboBox>("comboBoxStock"); }

    static void chooseSheet(DesignerRig &rig, const QString &brand, const QString &part)
    {
        QVERIFY(DesignerRig::choose(stockChoice(rig), QStringLiteral("Sheet of the stock database")));
        QVERIFY(DesignerRig::choose(rig.widget<QComboBox>("comboBoxBrand"), brand));
        QVERIFY(DesignerRig::choose(rig.widget<QComboBox>("comboBoxPart"), part));
    }

private Q_SLOTS:
    void init() { settingsStore().clear(); }

    void aNewLayoutPrintsOneLabelPerPage()
    {
        DesignerRig rig;
        openOn(rig, sampleLayout(QStringLiteral("Club")), clubDatabase());
        QCOMPARE(stockChoice(rig)->currentText(), QStringLiteral("One label per page"));
        QVERIFY(!rig.widget<SheetDrawing>("widgetSheetDrawing")->isVisibleTo(&rig.dialog));
        QVERIFY(rig.widget<QComboBox>("comboBoxOrientation")->isEnabled());
    }

    // Through the database Debian installs: Avery L7163 is 2 x 7 labels of 99.1 x 38.1 mm on A4.
    // Its labels are smaller than the layout, so the designer asks before it takes their size.
    void aSheetOfTheInstalledDatabaseGivesItsLabelSize_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::newRow("taken") << true;
        QTest::newRow("declined") << false;
    }
    void aSheetOfTheInstalledDatabaseGivesItsLabelSize()
    {
        const QslStockDatabase installed = QslStockDatabase::installed();
        if (!installed.isAvailable())
            QSKIP("glabels-data is not installed");
        QFETCH(bool, answer);
        DesignerRig rig;
        openOn(rig, sampleLayout(QStringLiteral("Club")), installed);
        rig.messageBox->answer = answer;
        chooseSheet(rig, QStringLiteral("Avery"), QStringLiteral("L7163"));

        QCOMPARE(rig.messageBox->questions.size(), 1);
        QVERIFY2(rig.messageBox->questions.first().contains(QStringLiteral("Avery L7163"))
                && rig.messageBox->questions.first().contains(QStringLiteral("99 x 38 mm")),
            qPrintable(rig.messageBox->questions.first()));
        const QslLayout &layout = rig.dialog.workingLayout();
        if (!answer) {
            QCOMPARE(layout.stock().kind(), QslStock::PageIsLabel);
            QCOMPARE(labelSize(layout), QSize(140, 90));
            QCOMPARE(stockChoice(rig)->currentText(), QStringLiteral("One label per page"));
            return;
        }
        QCOMPARE(layout.stock().name(), QStringLiteral("Avery L7163"));
        QCOMPARE(layout.stock().sheet().labelCount(), 14);
        // Whole millimetres within the label, so that nothing leaves the cell it prints in.
        QCOMPARE(labelSize(layout), QSize(99, 38));
        QCOMPARE(rig.widget<QSpinBox>("spinBoxQslWidth")->value(), 99);
        QCOMPARE(rig.widget<QSpinBox>("spinBoxQslHeight")->value(), 38);
        QVERIFY(!rig.widget<QComboBox>("comboBoxOrientation")->isEnabled());
        // Every item came onto the smaller label.
        for (const QslLayoutItem &item : layout.usedItems())
            QVERIFY2(item.x() + item.width() <= 99 && item.y() + item.height() <= 38, qPrintable(item.id()));
        auto *drawing = rig.widget<SheetDrawing>("widgetSheetDrawing");
        QVERIFY(drawing->isVisibleTo(&rig.dialog));
        QCOMPARE(drawing->sheet().cells().size(), 14);

        rig.clickOk();
        const QslLayouts stored = QslLayoutStore::load();
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored.at(0).stock(), rig.owner.qslLayouts.at(0).stock());
        QCOMPARE(labelSize(stored.at(0)), QSize(99, 38));
        // Shown again as stored.
        rig.open();
        QCOMPARE(stockChoice(rig)->currentText(), QStringLiteral("Sheet of the stock database"));
        QCOMPARE(rig.widget<QComboBox>("comboBoxBrand")->currentText(), QStringLiteral("Avery"));
        QCOMPARE(rig.widget<QComboBox>("comboBoxPart")->currentText(), QStringLiteral("L7163"));
    }

    // A sheet whose labels are larger than the layout takes their size without a question.
    void aSheetOfLargerLabelsIsTakenWithoutAQuestion()
    {
        QslLayout layout(QStringLiteral("Small"), QslLayout::Landscape, 60, 30);
        DesignerRig rig;
        openOn(rig, layout, clubDatabase());
        QVERIFY(DesignerRig::choose(stockChoice(rig), QStringLiteral("Sheet of the stock database")));
        QTest::keyClicks(rig.widget<QLineEdit>("lineEditStockSearch"), QStringLiteral("card"));
        QVERIFY(DesignerRig::choose(rig.widget<QComboBox>("comboBoxPart"), QStringLiteral("4360")));
        QCOMPARE(rig.messageBox->questions, QStringList());
        QCOMPARE(rig.dialog.workingLayout().stock().name(), QStringLiteral("Herma 4360"));
        // The search stays as typed after the choice.
        QCOMPARE(rig.widget<QLineEdit>("lineEditStockSearch")->text(), QStringLiteral("card"));
        QCOMPARE(entries(rig.widget<QComboBox>("comboBoxBrand")), QStringList { "Herma" });
        QCOMPARE(labelSize(rig.dialog.workingLayout()), QSize(70, 35));
        // Two grids on one sheet, cells in the order they fill.
        QCOMPARE(rig.widget<SheetDrawing>("widgetSheetDrawing")->sheet().cells().size(), 8);
        QCOMPARE(rig.widget<QLabel>("labelStockDescription")->text(),
            QStringLiteral("QSL card labels, two kinds"));
    }

    void theSearchNarrowsBrandsAndParts_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("brands");
        QTest::addColumn<QStringList>("parts"); // of the first brand
        QTest::newRow("nothing typed") << QString() << QStringList { "Avery", "Dymo", "Herma" }
                                       << QStringList { "5160", "5260", "7163", "L7163" };
        QTest::newRow("a description") << "qsl card" << QStringList { "Herma" } << QStringList { "4360" };
        QTest::newRow("brand and part") << "avery l71" << QStringList { "Avery" } << QStringList { "L7163" };
        QTest::newRow("no match") << "Zweckform" << QStringList() << QStringList();
    }
    void theSearchNarrowsBrandsAndParts()
    {
        QFETCH(QString, search);
        QFETCH(QStringList, brands);
        QFETCH(QStringList, parts);
        DesignerRig rig;
        openOn(rig, sampleLayout(QStringLiteral("Club")), clubDatabase());
        QVERIFY(DesignerRig::choose(stockChoice(rig), QStringLiteral("Sheet of the stock database")));
        auto *field = rig.widget<QLineEdit>("lineEditStockSearch");
        QTest::keyClicks(field, search);
        QCOMPARE(entries(rig.widget<QComboBox>("comboBoxBrand")), brands);
        QCOMPARE(entries(rig.widget<QComboBox>("comboBoxPart")), parts);
        // Nothing is chosen until a part is.
        QCOMPARE(rig.dialog.workingLayout().stock().kind(), QslStock::PageIsLabel);
        QCOMPARE(rig.widget<QComboBox>("comboBoxPart")->currentIndex(), -1);
    }

    // Without the database a custom sheet is still offered, and the designer says why there is no
    // other; a layout that names a sheet of it keeps and shows that sheet.
    void withoutTheDatabaseOnlyACustomSheetIsOffered()
    {
        QTemporaryDir empty;
        const QslStockDatabase missing = QslStockDatabase::fromFolder(empty.path());
        QVERIFY(!missing.isAvailable());
        QslLayout layout = sampleLayout(QStringLiteral("Club"));
        const std::optional<QslStockTemplate> herma = clubDatabase().find(QStringLiteral("Herma 4360"));
        QVERIFY(herma);
        QslLayout onHerma = sampleLayout(QStringLiteral("Herma"));
        onHerma.setStock(herma->stock());
        DesignerRig rig;
        rig.dialog.setStockDatabase(missing);
        rig.owner.qslLayouts = { layout, onHerma };
        rig.open();

        auto *choices = qobject_cast<QStandardItemModel *>(stockChoice(rig)->model());
        QVERIFY(!choices->item(1)->isEnabled());
        QVERIFY(choices->item(2)->isEnabled());
        auto *notice = rig.widget<QLabel>("labelStockNotice");
        QVERIFY(notice->isVisibleTo(&rig.dialog));
        QCOMPARE(notice->text(), missing.errorString());

        rig.chooser()->setCurrentIndex(1);
        QCOMPARE(stockChoice(rig)->currentText(), QStringLiteral("Sheet of the stock database"));
        QCOMPARE(rig.widget<QComboBox>("comboBoxBrand")->currentText(), QStringLiteral("Herma"));
        QCOMPARE(rig.widget<QComboBox>("comboBoxPart")->currentText(), QStringLiteral("4360"));
        rig.clickOk();
        QCOMPARE(rig.owner.qslLayouts.at(1).stock(), herma->stock());
    }

    // The drawing shows the paper with every cell; a cell beyond the paper shows red.
    void theDrawingShowsTheCellsAndWhatLeavesThePaper_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("red");
        QTest::newRow("on the paper") << 3 << false;
        QTest::newRow("a row beyond it") << 4 << true;
    }
    void theDrawingShowsTheCellsAndWhatLeavesThePaper()
    {
        QFETCH(int, rows);
        QFETCH(bool, red);
        QslSheet::Grid grid;
        grid.columns = 2;
        grid.rows = rows;
        grid.left = 5;
        grid.top = 10;
        grid.horizontalPitch = 100;
        grid.verticalPitch = 90;
        SheetDrawing drawing;
        drawing.resize(drawing.sizeHint());
        drawing.setSheet(QslSheet(QStringLiteral("A4"), QSizeF(210, 297), QSizeF(100, 90), grid));
        const QImage image = drawing.grab().toImage();
        QCOMPARE(colouredPixels(image, image.rect(), Qt::red) > 0, red);
        // The paper, white, fills the drawing's height.
        QCOMPARE(image.pixelColor(image.width() / 2, 3), QColor(Qt::white));
    }

    // A custom sheet starts as many labels of the layout's size as A4 takes, and is what is typed.
    void aCustomSheetIsTyped()
    {
        DesignerRig rig;
        openOn(rig, sampleLayout(QStringLiteral("Club")), clubDatabase());
        QVERIFY(DesignerRig::choose(stockChoice(rig), QStringLiteral("Custom sheet")));
        QslStock stock = rig.dialog.workingLayout().stock();
        QCOMPARE(stock.kind(), QslStock::CustomSheet);
        QCOMPARE(stock.sheet().paperId(), QStringLiteral("A4"));
        QCOMPARE(stock.sheet().labelSize(), QSizeF(140, 90));
        QCOMPARE(stock.sheet().labelCount(), 3);
        QVERIFY(!SheetDrawing::overhangs(stock.sheet()));
        QVERIFY(!rig.widget<QLabel>("labelStockNotice")->isVisibleTo(&rig.dialog));

        const std::pair<const char *, double> typed[] = { { "doubleSpinBoxLeftMargin", 4.5 },
            { "doubleSpinBoxTopMargin", 10 }, { "doubleSpinBoxVerticalPitch", 95 } };
        for (const auto &[name, value] : typed)
            rig.widget<QDoubleSpinBox>(name)->setValue(value);
        rig.widget<QSpinBox>("spinBoxColumns")->setValue(1);
        rig.widget<QSpinBox>("spinBoxRows")->setValue(3);
        stock = rig.dialog.workingLayout().stock();
        const QslSheet::Grid grid = stock.sheet().grids().value(0);
        QCOMPARE(grid.left, 4.5);
        QCOMPARE(grid.top, 10.0);
        QCOMPARE(grid.verticalPitch, 95.0);
        QCOMPARE(stock.sheet().cells().at(2), QRectF(4.5, 200, 140, 90));

        // A fourth row leaves the paper: the designer says so.
        rig.widget<QSpinBox>("spinBoxRows")->setValue(4);
        QVERIFY(SheetDrawing::overhangs(rig.dialog.workingLayout().stock().sheet()));
        QVERIFY(rig.widget<QLabel>("labelStockNotice")->isVisibleTo(&rig.dialog));

        // Another paper, typed; and the labels keep the layout's size.
        QVERIFY(DesignerRig::choose(rig.widget<QComboBox>("comboBoxPaper"), QStringLiteral("Other")));
        rig.widget<QDoubleSpinBox>("doubleSpinBoxPaperHeight")->setValue(400);
        rig.widget<QSpinBox>("spinBoxQslHeight")->setValue(80);
        stock = rig.dialog.workingLayout().stock();
        QCOMPARE(stock.sheet().paperId(), QString());
        QCOMPARE(stock.sheet().paperSize().height(), 400.0);
        QCOMPARE(stock.sheet().labelSize(), QSizeF(140, 80));

        rig.clickOk();
        QCOMPARE(QslLayoutStore::load().at(0).stock(), stock);
    }

    // From a sheet of the database to a custom one: the custom sheet starts as that sheet.
    void aCustomSheetStartsFromTheSheetChosenBefore()
    {
        DesignerRig rig;
        openOn(rig, QslLayout(QStringLiteral("Small"), QslLayout::Landscape, 60, 30), clubDatabase());
        chooseSheet(rig, QStringLiteral("Herma"), QStringLiteral("4360"));
        QVERIFY(DesignerRig::choose(stockChoice(rig), QStringLiteral("Custom sheet")));
        const QslSheet sheet = rig.dialog.workingLayout().stock().sheet();
        QCOMPARE(rig.dialog.workingLayout().stock().kind(), QslStock::CustomSheet);
        QCOMPARE(sheet.grids().value(0).columns, 3);
        QCOMPARE(sheet.grids().value(0).top, 10.0);
        QCOMPARE(rig.widget<QSpinBox>("spinBoxColumns")->value(), 3);

        QVERIFY(DesignerRig::choose(stockChoice(rig), QStringLiteral("One label per page")));
        QCOMPARE(rig.dialog.workingLayout().stock(), QslStock());
        QVERIFY(rig.widget<QComboBox>("comboBoxOrientation")->isEnabled());
    }

    void thePrintOffsetIsKeptPerLayout()
    {
        DesignerRig rig;
        openOn(rig, sampleLayout(QStringLiteral("Club")), clubDatabase());
        rig.owner.qslLayouts.append(sampleLayout(QStringLiteral("Other")));
        rig.open();
        auto *right = rig.widget<QDoubleSpinBox>("doubleSpinBoxPrintOffsetX");
        auto *down = rig.widget<QDoubleSpinBox>("doubleSpinBoxPrintOffsetY");
        for (const auto &[box, text] : { std::pair(right, "1.5"), std::pair(down, "-0.7") }) {
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, QString::fromLatin1(text));
            QTest::keyClick(box, Qt::Key_Return);
        }
        QVERIFY(rig.dialog.isVisible());
        QCOMPARE(rig.dialog.workingLayout().printOffset(), QPointF(1.5, -0.7));
        rig.chooser()->setCurrentIndex(1);
        QCOMPARE(right->value(), 0.0);
        rig.clickOk();
        QCOMPARE(rig.owner.qslLayouts.at(0).printOffset(), QPointF(1.5, -0.7));
        QCOMPARE(QslLayoutStore::load().at(0).printOffset(), QPointF(1.5, -0.7));
    }

    void contactsPerLabelAndRowPitchAreKept()
    {
        DesignerRig rig;
        openOn(rig, sampleLayout(QStringLiteral("Club")), clubDatabase());
        auto *contacts = rig.widget<QSpinBox>("spinBoxContactsPerLabel");
        auto *pitch = rig.widget<QDoubleSpinBox>("doubleSpinBoxRowPitch");
        QCOMPARE(contacts->value(), 1);
        QCOMPARE(contacts->maximum(), 10);
        QVERIFY(!pitch->isEnabled());
        contacts->setValue(4);
        QVERIFY(pitch->isEnabled());
        pitch->setValue(7.5);
        rig.clickOk();
        QCOMPARE(rig.owner.qslLayouts.at(0).contactsPerLabel(), 4);
        QCOMPARE(rig.owner.qslLayouts.at(0).rowPitch(), 7.5);
        QCOMPARE(QslLayoutStore::load().at(0).contactsPerLabel(), 4);
    }

    // Only what differs from one contact with a station to the next may repeat.
    void repeatForEachContactIsOfferedWhereItMakesSense_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("offered");
        QTest::newRow("date") << "QSO_DATE" << true;
        QTest::newRow("time") << "TIME_ON" << true;
        QTest::newRow("band") << "BAND" << true;
        QTest::newRow("QSL PSE") << "_QSL_PSE" << true;
        QTest::newRow("call") << "CALL" << false;
        QTest::newRow("/P") << "_P" << false;
        QTest::newRow("custom text") << "_CUSTOM_TEXT_0" << false;
    }
    void repeatForEachContactIsOfferedWhereItMakesSense()
    {
        QFETCH(QString, key);
        QFETCH(bool, offered);
        DesignerRig rig;
        openOn(rig, sampleLayout(QStringLiteral("Club")), clubDatabase());
        const QslLayoutItem *item = usedItem(rig.dialog.workingLayout(), key);
        rig.click(rig.pixelInside(item->x(), item->y()));
        auto *repeat = rig.widget<QCheckBox>("checkBoxRepeatForEachContact");
        QCOMPARE(repeat->isEnabled(), offered);
        QVERIFY(!repeat->isChecked());
        if (!offered)
            return;
        repeat->click();
        QVERIFY(usedItem(rig.dialog.workingLayout(), key)->repeatsForEachContact());
        rig.clickOk();
        QVERIFY(usedItem(QslLayoutStore::load().at(0), key)->repeatsForEachContact());
    }

    // The rows of further contacts show faded below the first, as many as the layout allows; an
    // item whose last row leaves the label is drawn red and says why.
    void furtherRowsShowFadedAndAnItemLeavingTheLabelRed_data()
    {
        QTest::addColumn<int>("contacts");
        QTest::addColumn<int>("rowsShown");
        QTest::addColumn<bool>("leaves");
        QTest::newRow("one contact") << 1 << 1 << false;
        QTest::newRow("three contacts") << 3 << 3 << false;
        // The date at 50 mm, 3 mm high, 10 mm apart: the sixth row ends at 103 mm on a 90 mm label,
        // and the picture shows the four rows that begin on it.
        QTest::newRow("six contacts") << 6 << 4 << true;
    }
    void furtherRowsShowFadedAndAnItemLeavingTheLabelRed()
    {
        QFETCH(int, contacts);
        QFETCH(int, rowsShown);
        QFETCH(bool, leaves);
        QslLayout layout(QStringLiteral("Rows"), QslLayout::Landscape, 140, 90);
        place(layout, QStringLiteral("CALL"), 10, 5);
        place(layout, QStringLiteral("QSO_DATE"), 10, 50);
        usedItem(layout, QStringLiteral("QSO_DATE"))->setColor(Qt::blue);
        usedItem(layout, QStringLiteral("QSO_DATE"))->setRepeatsForEachContact(true);
        usedItem(layout, QStringLiteral("CALL"))->setColor(Qt::blue);
        layout.setRowPitch(10);
        DesignerRig rig;
        openOn(rig, layout, clubDatabase());
        rig.widget<QSpinBox>("spinBoxContactsPerLabel")->setValue(contacts);
        const QImage picture = rig.picture();

        // Each row of the date: its text box at 10 mm steps from 50 mm; the call sign stays one.
        const QColor drawn = leaves ? QColor(Qt::red) : QColor(Qt::blue);
        int rows = 0;
        for (int row = 0; row < 6; ++row) {
            const QRect area(rig.pixelOf(11, 50 + 10 * row - 1), rig.pixelOf(29, 50 + 10 * row + 4));
            if (colouredPixels(picture, area, drawn) > 5)
                ++rows;
        }
        QCOMPARE(rows, rowsShown);
        const QRect belowCall(rig.pixelOf(11, 14), rig.pixelOf(49, 45));
        QCOMPARE(colouredPixels(picture, belowCall, Qt::blue), 0);

        // A move to where the pointer already is would not be reported: it comes from elsewhere.
        rig.move(QPoint(1, 1));
        rig.move(rig.pixelInside(12, 51));
        QCOMPARE(rig.preview()->toolTip().contains(QStringLiteral("leaves the label")), leaves);
        // Drawn red, stored in its own colour.
        QCOMPARE(usedItem(rig.dialog.workingLayout(), QStringLiteral("QSO_DATE"))->color(), QColor(Qt::blue));
    }
};

QTEST_MAIN(TestLayoutSettingsStock)
#include "tst_layoutsettings_stock.moc"
