// Where each label of a print goes: a page of its own, or the cells of a sheet from a start.
#include "QslLabelPlacement.h"
#include "QslLayout.h"

#include <QTest>

namespace {

// Avery L7163 as the stock database gives it: 2 x 7 labels of 99.1 x 38.1 mm on A4.
QslLayout onSheet()
{
    // The sheet's numbers are columns, rows, left and top margin, then the step from one label to
    // the next across and down. Across, 101.6 mm leaves 2.5 mm between labels; down, the step
    // equals the height and they touch.
    QslLayout layout(QStringLiteral("Sheet"), QslLayout::Landscape, 99, 38);
    layout.setStock(QslStock::named(QStringLiteral("Avery"), QStringLiteral("L7163"),
        QslSheet(
            QStringLiteral("A4"), QSizeF(210, 297), QSizeF(99.1, 38.1), { 2, 7, 4.65, 15.15, 101.6, 38.1 })));
    return layout;
}

} // namespace

class TestQslLabelPlacement : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void oneLabelPerPage()
    {
        // Without a stock the start position 5 has no effect: label 2 is on page 2, at the corner
        // of a page of the label's size.
        const QslLabelPlacement placement(
            QslLayout(QStringLiteral("Card"), QslLayout::Landscape, 140, 90), 5);
        QVERIFY(!placement.isSheet());
        QCOMPARE(placement.pageSize(), QSizeF(140, 90));
        QCOMPARE(placement.pageCount(3), 3);
        QCOMPARE(placement.place(2).page, 2);
        QCOMPARE(placement.place(2).cell, QRectF(0, 0, 140, 90));
    }

    void labelsFillCellsRowByRowFromTheStart_data()
    {
        QTest::addColumn<int>("label");
        QTest::addColumn<int>("page");
        QTest::addColumn<QPointF>("corner");
        // Labels and pages count from 0, positions on the sheet from 1. Position 5 is the left
        // cell of the third row, so its top is 15.15 + 76.2 mm. Label 9 takes position 14, the
        // last, and label 10 opens the next sheet.
        QTest::newRow("first label in cell 5") << 0 << 0 << QPointF(4.65, 15.15 + 2 * 38.1);
        QTest::newRow("second label beside it") << 1 << 0 << QPointF(106.25, 15.15 + 2 * 38.1);
        QTest::newRow("last of the first sheet") << 9 << 0 << QPointF(106.25, 15.15 + 6 * 38.1);
        QTest::newRow("second sheet from its first cell") << 10 << 1 << QPointF(4.65, 15.15);
        QTest::newRow("last of the second sheet") << 23 << 1 << QPointF(106.25, 15.15 + 6 * 38.1);
        QTest::newRow("third sheet") << 24 << 2 << QPointF(4.65, 15.15);
    }
    // 30 labels from position 5 of Avery L7163: 10 on the first sheet, 14, then 6.
    void labelsFillCellsRowByRowFromTheStart()
    {
        QFETCH(int, label);
        QFETCH(int, page);
        QFETCH(QPointF, corner);
        const QslLabelPlacement placement(onSheet(), 5);
        QVERIFY(placement.isSheet());
        QCOMPARE(placement.pageSize(), QSizeF(210, 297));
        // Four cells are skipped: 4 + 30 = 34 cells need three sheets of 14.
        QCOMPARE(placement.pageCount(30), 3);
        const QslLabelPlacement::Place place = placement.place(label);
        QCOMPARE(place.page, page);
        // Sums of decimal fractions can differ in their last bits, so the corner is compared with
        // a tolerance.
        QVERIFY2(qAbs(place.cell.left() - corner.x()) < 1e-9 && qAbs(place.cell.top() - corner.y()) < 1e-9,
            qPrintable(QStringLiteral("%1, %2").arg(place.cell.left()).arg(place.cell.top())));
        // The cell has the stock's size, not the layout's whole millimetres, 99 x 38.
        QCOMPARE(place.cell.size(), QSizeF(99.1, 38.1));
    }

    void startIsBroughtWithinTheSheet_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("used");
        QTest::newRow("below the first") << -3 << 1;
        QTest::newRow("the last cell") << 14 << 14;
        QTest::newRow("past the last") << 99 << 14;
    }
    void startIsBroughtWithinTheSheet()
    {
        QFETCH(int, start);
        const QslLabelPlacement placement(onSheet(), start);
        QTEST(placement.startPosition(), "used");
        // One label still fits when it starts in the last cell, and no labels need no page,
        // however many cells are skipped.
        QCOMPARE(placement.pageCount(1), 1);
        QCOMPARE(placement.pageCount(0), 0);
    }

    // A sheet that places no label prints one label per page rather than nothing.
    void aSheetWithoutLabelsPrintsALabelPerPage()
    {
        QslLayout layout = onSheet();
        // No columns means no cells, whatever the number of rows, so the page takes the label's
        // size and the start position 3 is ignored.
        layout.setStock(
            QslStock::custom(QslSheet(QString(), QSizeF(210, 297), QSizeF(99, 38), { 0, 7, 0, 0, 99, 38 })));
        const QslLabelPlacement placement(layout, 3);
        QVERIFY(!placement.isSheet());
        QCOMPARE(placement.pageSize(), QSizeF(99, 38));
        QCOMPARE(placement.pageCount(2), 2);
    }
};

QTEST_GUILESS_MAIN(TestQslLabelPlacement)
#include "tst_qsllabelplacement.moc"
