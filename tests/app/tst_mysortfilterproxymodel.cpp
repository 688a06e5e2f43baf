/*
 * Checks what a view reads through MySortFilterProxyModel and how a shown row leads back to its
 * source. Each test fills a QStandardItemModel of ten columns, gives it to a fresh proxy and reads
 * through the proxy's own indexes. The data rows pair a column and its stored value with the text
 * or background expected for it.
 */
#include "MySortFilterProxyModel.h"

#include <QColor>
#include <QStandardItemModel>
#include <QTest>

class TestMySortFilterProxyModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void display_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("date") << 0 << "20240315"
                              << "2024/03/15";
        QTest::newRow("empty date") << 0 << ""
                                    << "    /  /";
        QTest::newRow("time") << 1 << "143000"
                              << "14:30:00";
        // A value too short for the pattern still gets its separators: four digits give 14:30:
        // with nothing after the second colon.
        QTest::newRow("four-digit time") << 1 << "1430"
                                         << "14:30:";
        QTest::newRow("empty time") << 1 << ""
                                    << "  :  :";
        QTest::newRow("call unchanged") << 2 << "DL1ABC"
                                        << "DL1ABC";
        QTest::newRow("QSL flag unchanged") << 8 << "Y"
                                            << "Y";
    }
    void display()
    {
        QFETCH(int, column);
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QStandardItemModel source(1, 10);
        source.setData(source.index(0, column), stored);
        MySortFilterProxyModel proxy;
        proxy.setSourceModel(&source);
        QCOMPARE(proxy.index(0, column).data().toString(), shown);
    }

    void qslColours_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("flag");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("sent Y") << 8 << "Y" << QColor(120, 255, 120);
        QTest::newRow("received N") << 9 << "N" << QColor(255, 120, 120);
        // The rows from here on expect no colour: the flag must match exactly, so y and "Y " are
        // left plain, and so is a Y in column 2.
        QTest::newRow("lower-case y") << 8 << "y" << QColor();
        QTest::newRow("requested") << 9 << "R" << QColor();
        QTest::newRow("queued") << 8 << "Q" << QColor();
        QTest::newRow("empty") << 8 << "" << QColor();
        QTest::newRow("Y and a blank") << 9 << "Y " << QColor();
        QTest::newRow("Y outside the QSL columns") << 2 << "Y" << QColor();
    }
    void qslColours()
    {
        QFETCH(int, column);
        QFETCH(QString, flag);
        QFETCH(QColor, colour);
        // Ten columns keep the index valid up to column 9, the highest used here.
        QStandardItemModel source(1, 10);
        source.setData(source.index(0, column), flag);
        MySortFilterProxyModel proxy;
        proxy.setSourceModel(&source);
        const QVariant background = proxy.index(0, column).data(Qt::BackgroundRole);
        // No background comes back as an invalid QVariant; it is turned into a default QColor to
        // match the rows that expect no colour.
        QCOMPARE(background.isValid() ? background.value<QColor>() : QColor(), colour);
    }

    void sortsOnStoredValuesAndMapsBack()
    {
        QStandardItemModel source(3, 10);
        const char *dates[] = { "20240315", "20221120", "20230101" };
        for (int row = 0; row < 3; ++row)
            source.setData(source.index(row, 0), QString::fromLatin1(dates[row]));
        MySortFilterProxyModel proxy;
        proxy.setSourceModel(&source);
        // Ascending order brings 20221120, held in source row 1, to the top, so the rowid checked
        // below is 1 + 1 = 2.
        proxy.sort(0, Qt::AscendingOrder);
        QCOMPARE(proxy.index(0, 0).data().toString(), QStringLiteral("2022/11/20"));
        // The first row shown is the contact whose rowid is its source row plus one.
        QCOMPARE(proxy.mapToSource(proxy.index(0, 0)).row() + 1, 2);
    }
};

QTEST_MAIN(TestMySortFilterProxyModel)
#include "tst_mysortfilterproxymodel.moc"
