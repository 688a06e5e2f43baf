// Where the labels of a sheet sit and in which order they are filled.
#include "QslSheet.h"

#include <QTest>

class TestQslSheet : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cellsFillRowByRow()
    {
        // The grid's numbers are columns, rows, left, top, horizontal pitch and vertical pitch,
        // lengths in millimetres. Pitch runs from one label's edge to the same edge of the next,
        // so the second column starts at 4.65 + 101.6 = 106.25 and 2.5 mm stay free between labels
        // 99.1 wide.
        const QslSheet sheet(
            QStringLiteral("A4"), QSizeF(210, 297), QSizeF(99.1, 38.1), { 2, 7, 4.65, 15.15, 101.6, 38.1 });
        QVERIFY(sheet.isValid());
        const QList<QRectF> cells = sheet.cells();
        QCOMPARE(cells.size(), 14);
        QCOMPARE(sheet.labelCount(), 14);
        QCOMPARE(cells.at(0), QRectF(4.65, 15.15, 99.1, 38.1));
        QCOMPARE(cells.at(1), QRectF(106.25, 15.15, 99.1, 38.1));
        QCOMPARE(cells.at(2).topLeft(), QPointF(4.65, 53.25));
        // Index 13 is row 6, column 1, both counted from 0 with two labels to a row.
        QCOMPARE(cells.at(13).topLeft(), QPointF(106.25, 15.15 + 6 * 38.1));
    }

    // Labels of several grids merge into one order, top to bottom and left to right, rows a hair
    // apart counting as one.
    void gridsMergeIntoOneOrder()
    {
        QslSheet sheet(QStringLiteral("A4"), QSizeF(210, 297), QSizeF(70, 35), { 3, 2, 0, 10, 70, 35 });
        // Replaces the constructor's grid, so six labels and two make the eight expected below.
        // The second grid lies at 35 and 105, between the first grid's columns and 0.04 mm lower.
        sheet.setGrids({ { 3, 2, 0, 10, 70, 35 }, { 2, 1, 35, 10.04, 70, 35 } });
        QList<qreal> lefts;
        QList<qreal> tops;
        for (const QRectF &cell : sheet.cells()) {
            lefts.append(cell.left());
            tops.append(cell.top());
        }
        // Sorting by exact top would start with 0, 70, 140, 35, 105 instead.
        QCOMPARE(lefts, (QList<qreal> { 0, 35, 70, 105, 140, 0, 70, 140 }));
        // The first five tops mix 10 and 10.04, so only the second row is compared.
        QCOMPARE(tops.mid(5), (QList<qreal> { 45, 45, 45 }));
    }

    void sheetsThatPlaceNothingAreNotValid_data()
    {
        QTest::addColumn<QSizeF>("paper");
        QTest::addColumn<QSizeF>("label");
        QTest::addColumn<int>("columns");
        // A default QSizeF is -1 by -1, so this row covers negative lengths too.
        QTest::newRow("no paper") << QSizeF() << QSizeF(50, 20) << 2;
        QTest::newRow("no label") << QSizeF(210, 297) << QSizeF(0, 20) << 2;
        QTest::newRow("no column") << QSizeF(210, 297) << QSizeF(50, 20) << 0;
        QTest::newRow("negative columns") << QSizeF(210, 297) << QSizeF(50, 20) << -2;
    }
    void sheetsThatPlaceNothingAreNotValid()
    {
        QFETCH(QSizeF, paper);
        QFETCH(QSizeF, label);
        QFETCH(int, columns);
        const QslSheet sheet(QString(), paper, label, { columns, 3, 0, 0, 50, 20 });
        QVERIFY(!sheet.isValid());
    }

    void standardPapers()
    {
        QCOMPARE(QslSheet::standardPaperSize(QStringLiteral("A4")), QSizeF(210, 297));
        const QSizeF letter = QslSheet::standardPaperSize(QStringLiteral("US-Letter"));
        QVERIFY(qAbs(letter.width() - 215.9) < 0.01 && qAbs(letter.height() - 279.4) < 0.01);
        // A name that is not known gives an empty size.
        QVERIFY(QslSheet::standardPaperSize(QStringLiteral("A7")).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestQslSheet)
#include "tst_qslsheet.moc"
