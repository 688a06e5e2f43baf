// The label stock database: Debian's glabels-data as installed, and small template files written
// the ways that package writes them.
#include "QslStockDatabase.h"
#include "TestPaths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr qreal PointInMm = 25.4 / 72;

bool near(qreal actual, qreal expected)
{
    return qAbs(actual - expected) < 0.01;
}

QString describe(const QslSheet::Grid &grid)
{
    return QStringLiteral("%1 x %2 from %3, %4 every %5, %6")
        .arg(grid.columns)
        .arg(grid.rows)
        .arg(grid.left)
        .arg(grid.top)
        .arg(grid.horizontalPitch)
        .arg(grid.verticalPitch);
}

void compareGrid(const QslSheet::Grid &actual, const QslSheet::Grid &expected)
{
    QVERIFY2(actual.columns == expected.columns && actual.rows == expected.rows
            && near(actual.left, expected.left) && near(actual.top, expected.top)
            && near(actual.horizontalPitch, expected.horizontalPitch)
            && near(actual.verticalPitch, expected.verticalPitch),
        qPrintable(describe(actual) + QStringLiteral(" instead of ") + describe(expected)));
}

void compareSize(const QSizeF &actual, const QSizeF &expected)
{
    QVERIFY2(near(actual.width(), expected.width()) && near(actual.height(), expected.height()),
        qPrintable(QStringLiteral("%1 x %2 mm").arg(actual.width()).arg(actual.height())));
}

QStringList names(const QList<QslStockTemplate> &labels)
{
    QStringList names;
    for (const QslStockTemplate &label : labels)
        names.append(label.name());
    return names;
}

} // namespace

class TestQslStockDatabase : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The package as Debian 12 ships it, found through the system's data folders. Eleven of its
    // files (Ascom, Hama, Pearl, ...) declare the gLabels XML namespace and hold 302 templates, 200
    // of them distinct rectangular labels on A4; a reader blind to the namespace would count
    // 1,454 templates and 730 labels, 369 of them on A4.
    void theInstalledPackageIsReadWhole()
    {
        const QslStockDatabase database = QslStockDatabase::installed();
        QVERIFY2(database.isAvailable(), qPrintable(database.errorString()));
        QCOMPARE(database.templateCount(), 1756);
        QCOMPARE(database.distinctLabelCount(), 930);
        QCOMPARE(database.distinctLabelCount(QStringLiteral("A4")), 558);
        QCOMPARE(database.distinctLabelCount(QStringLiteral("US-Letter")), 311);
        QVERIFY(database.brands().contains(QStringLiteral("Hama")));

        // An alias, named as a user names it, in any case: the sheet of the part it stands for, in
        // millimetres, 2 x 7 labels of 99.1 x 38.1 mm on A4.
        const std::optional<QslStockTemplate> l7163 = database.find(QStringLiteral("avery  L7163"));
        QVERIFY(l7163);
        QCOMPARE(l7163->name(), QStringLiteral("Avery L7163"));
        QCOMPARE(l7163->aliasOf, QStringLiteral("7163"));
        QCOMPARE(l7163->sheet.paperId(), QStringLiteral("A4"));
        compareSize(l7163->sheet.paperSize(), QSizeF(210, 297));
        compareSize(l7163->sheet.labelSize(), QSizeF(280.9 * PointInMm, 108 * PointInMm));
        QCOMPARE(l7163->sheet.grids().size(), 1);
        compareGrid(
            l7163->sheet.grids().first(), { 2, 7, 9.5 * PointInMm, 43 * PointInMm, 292 * PointInMm, 38.1 });
        QCOMPARE(l7163->sheet.cells().size(), 14);

        QVERIFY(database.brands().contains(QStringLiteral("Herma")));
        QVERIFY(database.parts(QStringLiteral("Avery")).contains(QStringLiteral("L7163")));
        QVERIFY(
            names(database.search(QStringLiteral("avery mailing"))).contains(QStringLiteral("Avery L7163")));
        // Round labels and CDs are no QSL labels.
        QVERIFY(!database.find(QStringLiteral("Avery 8293")));
    }

    // Lengths in points, millimetres, centimetres and inches; aliases of rectangles kept, of other
    // shapes or of parts that are not there dropped; a paper given by its own size.
    void templatesAreReadInMillimetres()
    {
        const QslStockDatabase database
            = QslStockDatabase::fromFolder(TestPaths::fixture(QStringLiteral("stock")));
        QVERIFY2(database.isAvailable(), qPrintable(database.errorString()));
        // The cut-short file costs its own sheet, nothing else.
        QCOMPARE(database.templateCount(), 9);
        QCOMPARE(names(database.labels()),
            (QStringList {
                "Avery 5160", "Avery 5260", "Avery 7163", "Avery L7163", "Dymo 99010", "Herma 4360" }));
        QCOMPARE(database.distinctLabelCount(), 4);
        QCOMPARE(database.distinctLabelCount(QStringLiteral("US-Letter")), 1);

        const QslStockTemplate letter = *database.find(QStringLiteral("Avery 5260"));
        QCOMPARE(letter.aliasOf, QStringLiteral("5160"));
        QCOMPARE(letter.description, QStringLiteral("Address Labels"));
        compareSize(letter.sheet.paperSize(), QSizeF(215.9, 279.4));
        compareSize(letter.sheet.labelSize(), QSizeF(66.675, 25.4));
        QVERIFY(near(letter.sheet.cornerRadius(), 1.5875));
        compareGrid(letter.sheet.grids().first(), { 3, 10, 3.96875, 12.7, 70.64375, 25.4 });

        const QslStockTemplate herma = *database.find(QStringLiteral("HERMA 4360"));
        compareSize(herma.sheet.labelSize(), QSizeF(70, 35));
        QCOMPARE(herma.sheet.grids().size(), 2);

        const QslStockTemplate roll = *database.find(QStringLiteral("Dymo 99010"));
        QVERIFY(roll.sheet.paperId().isEmpty());
        compareSize(roll.sheet.paperSize(), QSizeF(28, 89));

        QVERIFY(!database.find(QStringLiteral("Avery 8294"))); // alias of a round label
        QVERIFY(!database.find(QStringLiteral("Herma 4999"))); // alias of nothing
        QVERIFY(!database.find(QStringLiteral("Broken 1")));
    }

    void brandsPartsAndSearch()
    {
        const QslStockDatabase database
            = QslStockDatabase::fromFolder(TestPaths::fixture(QStringLiteral("stock")));
        QCOMPARE(database.brands(), (QStringList { "Avery", "Dymo", "Herma" }));
        QCOMPARE(database.parts(QStringLiteral("Avery")), (QStringList { "5160", "5260", "7163", "L7163" }));
        QCOMPARE(database.parts(QStringLiteral("Nobody")), QStringList());
        QCOMPARE(names(database.search(QStringLiteral("  ADDRESS avery "))),
            (QStringList { "Avery 5160", "Avery 5260" }));
        QCOMPARE(names(database.search(QStringLiteral("qsl"))), QStringList { "Herma 4360" });
        QCOMPARE(database.search(QString()).size(), database.labels().size());
        QVERIFY(database.search(QStringLiteral("avery herma")).isEmpty());
    }

    // Without the package only a custom sheet can be had, and the user is told why.
    void aMissingDatabaseSaysWhy()
    {
        QTemporaryDir empty;
        const QByteArray before = qgetenv("XDG_DATA_DIRS");
        qputenv("XDG_DATA_DIRS", QFile::encodeName(empty.path()));
        const QslStockDatabase database = QslStockDatabase::installed();
        qputenv("XDG_DATA_DIRS", before);
        QVERIFY(!database.isAvailable());
        QVERIFY(database.labels().isEmpty());
        QVERIFY(!database.find(QStringLiteral("Avery L7163")));
        QVERIFY2(database.errorString().contains(QStringLiteral("glabels-data")),
            qPrintable(database.errorString()));
        QVERIFY2(database.errorString().contains(
                     QDir(empty.path()).filePath(QStringLiteral("libglabels-3.0/templates"))),
            qPrintable(database.errorString()));
    }

    void aFolderWithoutTemplatesOrPapersSaysWhy_data()
    {
        QTest::addColumn<bool>("withTemplates");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no template files") << false << "holds no template files";
        QTest::newRow("no paper sizes") << true << "paper sizes";
    }
    void aFolderWithoutTemplatesOrPapersSaysWhy()
    {
        QFETCH(bool, withTemplates);
        QFETCH(QString, reason);
        QTemporaryDir folder;
        if (withTemplates) {
            QVERIFY(QFile::copy(TestPaths::fixture(QStringLiteral("stock/club-templates.xml")),
                QDir(folder.path()).filePath(QStringLiteral("club-templates.xml"))));
        }
        const QslStockDatabase database = QslStockDatabase::fromFolder(folder.path());
        QVERIFY(!database.isAvailable());
        QVERIFY(database.labels().isEmpty());
        QVERIFY2(database.errorString().contains(reason), qPrintable(database.errorString()));
    }
};

QTEST_GUILESS_MAIN(TestQslStockDatabase)
#include "tst_qslstockdatabase.moc"
