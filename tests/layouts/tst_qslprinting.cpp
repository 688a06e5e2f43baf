/*
 * Prints QSL labels to PDF files and reads those files back to check page sizes, text, marks and
 * the QSL_SENT values left in the database. A typical test inserts contacts into a database made
 * for that test, builds a layout, and prints it in one of two ways: straight through the job with
 * printJob(), or with printThroughDialog(), which adds the dialog and the background thread. The
 * helpers before the test class stand in for a user and for a failing printer, and build and read
 * the label used by many of the tests. The ADIF tables and the output folder are shared by the
 * whole run, while the database is replaced between tests, so row ids mean something only within
 * one test.
 */
#include "Adif.h"
#include "PdfFile.h"
#include "PrintDialogRunner.h"
#include "PrintingThread.h"
#include "PrintingThreadWatcher.h"
#include "QslItemCatalogue.h"
#include "QslLayouts.h"
#include "QslPrintJob.h"
#include "QslPrinterSetup.h"
#include "RealPrintDialog.h"
#include "TestDatabase.h"
#include "TestPaths.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPaintEngine>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Answers the print dialog in place of the user: prints to a PDF file or cancels, and notes the
// page it was shown.
class AnsweringDialog : public PrintDialogRunner
{
public:
    AnsweringDialog(const QString &pdfPath, bool accept)
        : m_pdfPath(pdfPath)
        , m_accept(accept)
    {
    }

    // Returns the accept flag as the user's answer. The printer is changed even when the answer is
    // no, so a cancelled print has a file name set and must still write nothing.
    bool exec(QPrinter &printer, QWidget *) override
    {
        ++calls;
        // The page, document name and full-page flag are noted before anything is changed, so they
        // show what the caller set up and not what this dialog leaves behind.
        shownPage = printer.pageLayout();
        shownDocName = printer.docName();
        shownFullPage = printer.fullPage();
        if (pageChoice.isValid())
            printer.setPageSize(pageChoice);
        // Unlike the paper, the orientation is set on every call. With the default choice a
        // landscape label comes back from the dialog as portrait, so the tests that expect a 140 x
        // 90 mm page also show that the label's page is put back afterwards.
        printer.setPageOrientation(orientationChoice);
        // Full page goes off too, which would move the drawing by the margins if the print relied
        // on what the dialog left.
        printer.setFullPage(false);
        // A name ending in .pdf makes QPrinter write PDF, so no real printer is needed.
        printer.setOutputFileName(m_pdfPath);
        return m_accept;
    }

    // Lets a test tell a dialog shown once from one that was not shown at all.
    int calls = 0;
    QPageLayout shownPage;
    QString shownDocName;
    bool shownFullPage = false;
    // What the user leaves chosen in the dialog.
    QPageSize pageChoice;
    QPageLayout::Orientation orientationChoice = QPageLayout::Portrait;

private:
    QString m_pdfPath;
    bool m_accept;
};

// A PDF writer that fails where a real printer might: when asked for a new page, or when the job
// is closed.
class FailingPdfWriter : public QPdfWriter
{
public:
    // AtNewPage paints on the normal PDF engine and refuses the page break. AtEnd accepts each
    // page break and fails only when the painter is closed.
    enum Failure { AtNewPage, AtEnd };

    FailingPdfWriter(const QString &path, Failure failure)
        : QPdfWriter(path)
        , m_failure(failure)
    {
        // The same size as the label of fullLayout(), which the failure test prints here.
        setPageSize(QPageSize(QSizeF(140, 90), QPageSize::Millimeter));
    }

    // For AtEnd this reports success without starting a page, since the engine in use then draws
    // nothing anyway. For AtNewPage it is false at the first break, so the job needs at least two
    // labels to meet the failure.
    bool newPage() override { return m_failure == AtEnd; }

protected:
    QPaintEngine *paintEngine() const override
    {
        // QPainter asks the device for its engine when it begins. Handing out the other engine
        // here is what makes QPainter::end() return false later.
        return m_failure == AtEnd ? &m_engine : QPdfWriter::paintEngine();
    }

private:
    // Accepts all drawing and throws it away, so a job can run through its labels and learn of the
    // failure only at the very end.
    class EngineFailingAtEnd : public QPaintEngine
    {
    public:
        // Claiming every feature lets QPainter pass its calls straight on instead of emulating
        // what an engine says it lacks.
        EngineFailingAtEnd()
            : QPaintEngine(AllFeatures)
        {
        }
        bool begin(QPaintDevice *) override { return true; }
        // The one answer that matters in this class: QPainter::end() passes it on to the job.
        bool end() override { return false; }
        void updateState(const QPaintEngineState &) override { }
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override { }
        void drawPath(const QPainterPath &) override { }
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override { }
        void drawTextItem(const QPointF &, const QTextItem &) override { }
        Type type() const override { return User; }
    };

    Failure m_failure;
    // Mutable because paintEngine() is const but has to return a pointer the painter can change.
    mutable EngineFailingAtEnd m_engine;
};

// Places an available item at a spot and returns the key it got among the used items.
QString placeAt(QslLayout &layout, const QString &key, int x, int y, int width = 0, int height = 0)
{
    // indexOf() gives -1 for a key that is not on offer; the null check below ends the call with
    // an empty key when no item comes back.
    const int position = int(layout.availableItems().keys().indexOf(key));
    QslLayoutItem *item = layout.availableItem(position);
    if (!item)
        return QString();
    item->setPosition(x, y);
    // A width or height of 0 leaves the item at the size it already has. The test of values wider
    // than their items depends on this to get the catalogue's sizes.
    if (width > 0)
        item->setWidth(width);
    if (height > 0)
        item->setHeight(height);
    // The new key is found by comparing the used keys before and after, so nothing is assumed
    // about how the layout names an item once it is used.
    const QStringList before = layout.usedItems().keys();
    layout.useAvailableItem(position);
    for (const QString &used : layout.usedItems().keys()) {
        if (!before.contains(used))
            return used;
    }
    // Reached when using the item added no new key.
    return QString();
}

// Looks the item up by key, because the layout hands out items by position. Callers set formats
// directly on the result, so the key must be one that placeAt() has just returned for the same
// layout.
QslLayoutItem *usedItem(QslLayout &layout, const QString &key)
{
    return layout.usedItem(int(layout.usedItems().keys().indexOf(key)));
}

// The marks in one row, far enough apart to tell which is which on the page.
const QList<QPair<QString, int>> MarkColumns {
    { QStringLiteral("_CHECK_MARK"), 10 },
    { QStringLiteral("_QSL_PSE"), 25 },
    { QStringLiteral("_QSL_TNX"), 40 },
    { QStringLiteral("_P"), 55 },
    { QStringLiteral("_M"), 70 },
    { QStringLiteral("_MM"), 85 },
    { QStringLiteral("_AM"), 100 },
};
// In millimetres, like the columns. The row lies below the last text item, which starts at 56, and
// still inside the 90 mm height of the label, so ticks and text do not share a line.
constexpr int MarkRow = 75;

// Every kind of item, each text on a line of its own so the page reads top to bottom.
QslLayout fullLayout()
{
    // The layout is not made current here. Tests that print through the dialog have to call
    // setCurrent(true) themselves, and noCurrentLayoutShowsNoDialog() depends on that.
    QslLayout layout(QStringLiteral("Full"), QslLayout::Landscape, 140, 90);
    placeAt(layout, QStringLiteral("CALL"), 10, 8, 60, 7);
    // placeAt() returns the key among the used items, which gives access to the placed item so
    // that its format can be set after it has been placed.
    usedItem(layout, placeAt(layout, QStringLiteral("QSO_DATE"), 10, 20, 60))
        ->setDateFormat(QStringLiteral("DD Mon YYYY"));
    usedItem(layout, placeAt(layout, QStringLiteral("TIME_ON"), 10, 26, 60))
        ->setTimeFormat(QStringLiteral("HH:MM:SS"));
    placeAt(layout, QStringLiteral("BAND"), 10, 32, 60);
    placeAt(layout, QStringLiteral("FREQ"), 10, 38, 60);
    placeAt(layout, QStringLiteral("MODE"), 10, 44, 60);
    placeAt(layout, QStringLiteral("RST_SENT"), 10, 50, 60);
    QslLayoutItem *text = usedItem(layout, placeAt(layout, QStringLiteral("_CUSTOM_TEXT"), 10, 56, 60));
    text->setCustomText(QStringLiteral("TNX/73"));
    for (const auto &column : MarkColumns)
        placeAt(layout, column.first, column.second, MarkRow);
    // The box runs from 100 to 130 mm across and from 10 to 30 mm down, so its centre is (115, 20)
    // and its left edge touches x = 100 at y = 20. The pixel checks in
    // printsOneLabelPerContactInOrder() use these spots, so move both together.
    usedItem(layout, placeAt(layout, QStringLiteral("_ELLIPSE"), 100, 10, 30, 20))
        ->setColor(QColor(200, 0, 0));
    return layout;
}

// The Ids of the marks drawn on a page, told apart by where the tick stands.
QStringList marksOnPage(const PdfFile &pdf, int page)
{
    QStringList marks;
    for (const PdfFile::Word &word : pdf.words(page)) {
        if (word.text != QStringLiteral("\u2713"))
            continue;
        // A tick that stands in no known column stays in the list as "?", so a misplaced mark
        // breaks the comparison instead of vanishing from it.
        QString mark = QStringLiteral("?");
        for (const auto &column : MarkColumns) {
            // The columns are 15 mm apart and the tolerance is 3 mm to each side, so a tick can
            // match one column at most. A tick at x = 26.5 belongs to the column at 25; one at 32
            // belongs to none.
            if (qAbs(word.x - column.second) < 3 && qAbs(word.y - MarkRow) < 4)
                mark = column.first;
        }
        marks.append(mark);
    }
    return marks;
}

// Width and height of the page in the file, to half a millimetre.
void verifyLabelPage(const PdfFile &pdf, int page, const QSizeF &expected)
{
    const QSizeF size = pdf.pageSize(page);
    // A failed check returns from this helper only. The test is recorded as failed, but the caller
    // carries on with its next line.
    QVERIFY2(qAbs(size.width() - expected.width()) < 0.5 && qAbs(size.height() - expected.height()) < 0.5,
        qPrintable(QStringLiteral("page %1: %2 x %3 mm").arg(page).arg(size.width()).arg(size.height())));
}

// Removes only lines that are exactly one tick, so each mark has to be read back as a line of its
// own. A tick joined to other text would stay and show up in the comparison.
QStringList textLines(const PdfFile &pdf, int page)
{
    QStringList lines = pdf.lines(page);
    lines.removeAll(QStringLiteral("\u2713"));
    return lines;
}

} // namespace

// Qt Test calls initTestCase() once, and init() and cleanup() around every test function and every
// data row. Slots ending in _data fill the table for the test of the same name; the private
// helpers below are not slots and so are not run as tests.
class TestQslPrinting : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A failure here keeps the tests from running at all, so a missing PDF tool gives one message
    // with its name instead of a failure in each test that reads a file.
    void initTestCase()
    {
        m_adif.initTables();
        QVERIFY(m_output.isValid());
        for (const char *tool : { "pdfinfo", "pdftotext", "pdftoppm" })
            QVERIFY2(!QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty(), tool);
    }

    // Each data row gets its own database too, so rows, triggers and marks from one case cannot
    // reach the next.
    void init()
    {
        m_db = std::make_unique<TestDatabase>();
        QVERIFY(m_db->isOpen());
    }

    void cleanup()
    {
        // The test's own database goes first, so what is looked at next are the connections a
        // print may have left open.
        m_db.reset();
        // The names are joined into one string so that a part of a name is enough for a match,
        // whatever else the connection name holds.
        QVERIFY2(
            !QSqlDatabase::connectionNames().join(QLatin1Char(' ')).contains(QStringLiteral("QslPrintJob")),
            "a print left its connection behind");
    }

    // The print command from end to end: the current layout sets the page, the dialog is answered
    // with a PDF file, one page per contact in the given order, then the marks.
    void printsOneLabelPerContactInOrder()
    {
        // The three contacts differ in everything the marks depend on: QSL_RCVD is Y, N or
        // missing, and the station's call sign is in STATION_CALLSIGN, in OPERATOR or in neither.
        // Band case and time length differ as well.
        const qint64 k1abc = insert({ { "CALL", "K1ABC" }, { "BAND", "20M" }, { "QSO_DATE", "20230315" },
            { "MODE", "SSB" }, { "RST_SENT", "59" }, { "TIME_ON", "1234" },
            { "STATION_CALLSIGN", "YO3ABC/P" }, { "QSL_RCVD", "Y" }, { "FREQ", "14.250" } });
        const qint64 dl1xyz = insert({ { "CALL", "DL1XYZ" }, { "BAND", "40m" }, { "QSO_DATE", "20221201" },
            { "MODE", "CW" }, { "RST_SENT", "599" }, { "TIME_ON", "235959" }, { "OPERATOR", "YO3ABC/MM" },
            { "QSL_RCVD", "N" }, { "FREQ", "7.010" }, { "QSL_SENT", "N" } });
        const qint64 ja1aaa = insert({ { "CALL", "JA1AAA" }, { "BAND", "2M" }, { "QSO_DATE", "20210704" },
            { "MODE", "FT8" }, { "RST_SENT", "-10" }, { "TIME_ON", "0815" }, { "FREQ", "144.174" } });
        // Never passed to the print, so its N must survive; this catches marking that reaches
        // beyond the given contacts.
        const qint64 unselected = insert({ { "CALL", "G4XYZ" }, { "QSL_SENT", "N" } });

        QslLayouts layouts { QslLayout(QStringLiteral("Other"), QslLayout::Portrait, 50, 50), fullLayout(),
            fullLayout() };
        layouts[1].setCurrent(true);
        layouts[2].setCurrent(true);
        layouts[2].setWidth(200); // only the first current layout counts

        const QString path = pdfPath(QStringLiteral("order"));
        AnsweringDialog dialog(path, true);
        // The ids are given in an order other than that of insertion, so pages in table order
        // would fail the checks below.
        const QslPrintResult result
            = printThroughDialog(layouts, { ja1aaa, k1abc, dl1xyz }, dialog, QStringLiteral("YO3ABC/AM"));
        QVERIFY2(result.succeeded(), qPrintable(result.errorMessage));
        QCOMPARE(result.labelCount, 3);
        QCOMPARE(result.markedCount, 3);

        QCOMPARE(dialog.calls, 1);
        QCOMPARE(dialog.shownDocName, QStringLiteral("Varnel Print Job"));
        QVERIFY(dialog.shownFullPage);
        // A landscape label asks for a sheet of its height by its width, turned to landscape.
        QCOMPARE(dialog.shownPage.orientation(), QPageLayout::Landscape);
        QCOMPARE(dialog.shownPage.pageSize().size(QPageSize::Millimeter), QSizeF(90, 140));

        const PdfFile pdf(path);
        QCOMPARE(pdf.pageCount(), 3);
        QCOMPARE(pdf.title(), QStringLiteral("Varnel Print Job"));
        for (int page = 1; page <= 3; ++page)
            verifyLabelPage(pdf, page, QSizeF(140, 90));

        // The stored values are reformatted on the way: 20210704 becomes "04 Jul 2021", and the
        // four-digit time 0815 gets zero seconds as "08:15:00". The band 2M prints as the
        // frequency 144, separate from the contact's own 144.174 on the next line.
        QCOMPARE(textLines(pdf, 1),
            (QStringList { "JA1AAA", "04 Jul 2021", "08:15:00", "144", "144.174", "FT8", "-10", "TNX/73" }));
        QCOMPARE(textLines(pdf, 2),
            (QStringList { "K1ABC", "15 Mar 2023", "12:34:00", "14.0", "14.250", "SSB", "59", "TNX/73" }));
        QCOMPARE(textLines(pdf, 3),
            (QStringList { "DL1XYZ", "01 Dec 2022", "23:59:59", "7.0", "7.010", "CW", "599", "TNX/73" }));

        // JA1AAA has no QSL_RCVD, which gives _QSL_PSE, and names no station, so the call sign
        // passed to the print, YO3ABC/AM, decides for _AM. K1ABC was received and has YO3ABC/P,
        // giving _QSL_TNX and _P. DL1XYZ has N and the operator YO3ABC/MM, giving _QSL_PSE and
        // _MM.
        QCOMPARE(marksOnPage(pdf, 1), (QStringList { "_CHECK_MARK", "_QSL_PSE", "_AM" }));
        QCOMPARE(marksOnPage(pdf, 2), (QStringList { "_CHECK_MARK", "_QSL_TNX", "_P" }));
        QCOMPARE(marksOnPage(pdf, 3), (QStringList { "_CHECK_MARK", "_QSL_PSE", "_MM" }));

        for (const qint64 rowId : { k1abc, dl1xyz, ja1aaa })
            QCOMPARE(qslSent(rowId), QStringLiteral("Y"));
        QCOMPARE(qslSent(unselected), QStringLiteral("N"));

        // One label as the user sees it: the ellipse is an outline, the label white elsewhere.
        const QImage png = pdf.render(2, QDir(QString::fromLocal8Bit(qgetenv("HOME"))).filePath("label"));
        QVERIFY(!png.isNull());
        // Turns millimetres into pixels for an image of 100 dots per inch, about 3.94 to the
        // millimetre. The ellipse's centre at (115, 20) becomes pixel (452, 78). If the image is
        // rendered at another resolution, this number has to follow.
        const double dotsPerMm = 100 / 25.4;
        const auto pixel = [&png, dotsPerMm](double x, double y) {
            return png.pixelColor(int(x * dotsPerMm), int(y * dotsPerMm));
        };
        // The middle of the ellipse; a filled shape would be red here.
        QCOMPARE(pixel(115, 20), QColor(Qt::white));
        bool outline = false;
        // The outline may fall on a pixel to either side of x = 100, so a short stretch is
        // searched. Steps of 0.1 mm are finer than a pixel of about 0.25 mm, so none is skipped.
        // The colour limits leave room for edges blended with white.
        for (double x = 99; x <= 101 && !outline; x += 0.1)
            outline = pixel(x, 20).red() > 150 && pixel(x, 20).green() < 120;
        QVERIFY2(outline, "no red outline at the left of the ellipse");
    }

    // One contact per label in the table's order, one label per page: every page draws exactly
    // what it drew before labels could hold several contacts or share a sheet. The reference was
    // printed by that program; VARNEL_WRITE_PRINT_REFERENCE=1 writes it anew from this one.
    void onePerPageDrawsAsItAlwaysHas()
    {
        // printJob() passes no station call sign, so the one ending in /AM has to come from the
        // contact's OPERATOR field. K1ABC appears twice and still gets two labels, one for each
        // contact.
        const QList<qint64> rowIds {
            insert({ { "CALL", "JA1AAA" }, { "BAND", "2M" }, { "QSO_DATE", "20210704" }, { "MODE", "FT8" },
                { "RST_SENT", "-10" }, { "TIME_ON", "0815" }, { "FREQ", "144.174" },
                { "OPERATOR", "YO3ABC/AM" } }),
            insert({ { "CALL", "K1ABC" }, { "BAND", "20M" }, { "QSO_DATE", "20230315" }, { "MODE", "SSB" },
                { "RST_SENT", "59" }, { "TIME_ON", "1234" }, { "STATION_CALLSIGN", "YO3ABC/P" },
                { "QSL_RCVD", "Y" }, { "FREQ", "14.250" } }),
            insert({ { "CALL", "K1ABC" }, { "BAND", "40m" }, { "QSO_DATE", "20221201" }, { "MODE", "CW" },
                { "RST_SENT", "599" }, { "TIME_ON", "235959" }, { "QSL_RCVD", "N" }, { "FREQ", "7.010" } }),
        };
        const QString path = pdfPath(QStringLiteral("reference"));
        QCOMPARE(printJob(fullLayout(), rowIds, path).labelCount, 3);
        const QList<QByteArray> pages = PdfFile(path).pageContents();
        QCOMPARE(pages.size(), 3);
        const QDir reference(TestPaths::fixture(QStringLiteral("print-reference")));
        for (int page = 0; page < pages.size(); ++page) {
            QFile file(reference.filePath(QStringLiteral("page-%1.txt").arg(page + 1)));
            // With the variable set, the pages are written and not compared, so such a run proves
            // nothing about the drawing.
            if (qEnvironmentVariableIsSet("VARNEL_WRITE_PRINT_REFERENCE")) {
                // mkpath(".") creates the reference folder itself when it does not exist yet.
                QVERIFY(reference.mkpath(QStringLiteral(".")) && file.open(QIODevice::WriteOnly));
                file.write(pages.at(page));
                continue;
            }
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
            // Without this check an empty page and an empty reference file would count as equal.
            QVERIFY2(!pages.at(page).isEmpty(), "no content read from the page");
            // The comparison is byte for byte, so any change to the drawing commands fails, even
            // one that could not be seen on paper.
            QCOMPARE(pages.at(page), file.readAll());
        }
    }

    // No letter of a call sign or a date is cut off on the label: with the catalogue's item sizes
    // a long value is printed smaller, whole, inside its item.
    void valuesWiderThanTheirItemsPrintWhole_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("short call") << "K1ABC"
                                    << "20240507" << QStringList { "K1ABC", "07 May 2024" };
        QTest::newRow("wide letters") << "VE2WFF"
                                      << "20240507" << QStringList { "VE2WFF", "07 May 2024" };
        QTest::newRow("long call") << "VP8/G4ABC/MM"
                                   << "20241207" << QStringList { "VP8/G4ABC/MM", "07 Dec 2024" };
    }
    void valuesWiderThanTheirItemsPrintWhole()
    {
        QFETCH(QString, call);
        QFETCH(QString, date);
        const qint64 rowId = insert({ { "CALL", call }, { "QSO_DATE", date } });
        QslLayout layout(QStringLiteral("Sizes"), QslLayout::Landscape, 140, 90);
        // No size is given, so the item keeps the catalogue's width. The same holds for the date
        // below.
        placeAt(layout, QStringLiteral("CALL"), 10, 10);
        usedItem(layout, placeAt(layout, QStringLiteral("QSO_DATE"), 10, 30))
            ->setDateFormat(QStringLiteral("DD Mon YYYY"));
        const QString path = pdfPath(QStringLiteral("whole"));
        QCOMPARE(printJob(layout, { rowId }, path).labelCount, 1);
        const PdfFile pdf(path);
        // Compares with the "lines" column of the current data row.
        QTEST(textLines(pdf, 1), "lines");
        // Each value ends inside its item: the call sign before 50 mm, the date before 30 mm.
        for (const PdfFile::Word &word : pdf.words(1)) {
            // The call sign was placed at y = 10 and the date at y = 30, so y = 20 tells their
            // words apart. The date is read as several words, and each of them must end before 30
            // mm, with 0.2 mm allowed for measuring.
            const double right = word.y < 20 ? 50 : 30;
            QVERIFY2(word.right <= right + 0.2,
                qPrintable(QStringLiteral("%1 ends at %2 mm").arg(word.text).arg(word.right)));
        }
    }

    void bandAsFrequencyAndWaveLength_data()
    {
        QTest::addColumn<QString>("band");
        QTest::addColumn<int>("bandFormat");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("frequency") << "20M" << 0 << QStringList { "14.0" };
        // The wave length comes out in lower case although the contact holds 20M.
        QTest::newRow("wave length") << "20M" << 1 << QStringList { "20m" };
        QTest::newRow("wave length of 70cm") << "70CM" << 1 << QStringList { "70cm" };
        // A band without a known frequency prints no text, but the label is still printed and
        // counted: the test expects a label count of 1 for this row as well.
        QTest::newRow("unknown band as frequency") << "99M" << 0 << QStringList();
    }
    void bandAsFrequencyAndWaveLength()
    {
        QFETCH(QString, band);
        QFETCH(int, bandFormat);
        const qint64 rowId = insert({ { "CALL", "K1ABC" }, { "BAND", band } });
        QslLayout layout(QStringLiteral("Band"), QslLayout::Landscape, 140, 90);
        usedItem(layout, placeAt(layout, QStringLiteral("BAND"), 10, 10, 60))->setBandFormat(bandFormat);
        const QString path = pdfPath(QStringLiteral("band"));
        QCOMPARE(printJob(layout, { rowId }, path).labelCount, 1);
        QTEST(textLines(PdfFile(path), 1), "lines");
    }

    void pageFollowsTheLayout_data()
    {
        QTest::addColumn<int>("orientation");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QSizeF>("page");
        QTest::newRow("landscape") << 0 << 140 << 90 << QSizeF(140, 90);
        QTest::newRow("portrait") << 1 << 90 << 140 << QSizeF(90, 140);
        QTest::newRow("zero sizes raised to a millimetre") << 1 << 0 << 0 << QSizeF(1, 1);
        // The default paper depends on the machine, so it is asked for at run time instead of
        // being written down as a fixed size.
        const QSizeF printerDefault = QPrinter().pageLayout().fullRect(QPageLayout::Millimeter).size();
        // An orientation of 2 is neither landscape nor portrait, so the label's 140 x 90 must not
        // reach the printer.
        QTest::newRow("unknown orientation keeps the printer's paper") << 2 << 140 << 90 << printerDefault;
    }
    void pageFollowsTheLayout()
    {
        QFETCH(int, orientation);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QSizeF, page);
        const qint64 rowId = insert({ { "CALL", "K1ABC" } });
        QslLayout layout(QStringLiteral("Page"), orientation, width, height);
        placeAt(layout, QStringLiteral("CALL"), 0, 0);
        layout.setCurrent(true);
        const QString path = pdfPath(QStringLiteral("page"));
        AnsweringDialog dialog(path, true);
        QCOMPARE(printThroughDialog({ layout }, { rowId }, dialog).labelCount, 1);
        verifyLabelPage(PdfFile(path), 1, page);
    }

    // Whatever paper the dialog left on the printer (Qt's own dialog puts its first listed paper
    // in place of a size it does not list), the page is the label and the label is drawn 1:1.
    void pageIsTheLabelWhateverPaperTheDialogLeft_data()
    {
        QTest::addColumn<QPageSize>("paper");
        QTest::addColumn<int>("orientation");
        QTest::newRow("Letter, landscape") << QPageSize(QPageSize::Letter) << int(QPageLayout::Landscape);
        QTest::newRow("A4, portrait") << QPageSize(QPageSize::A4) << int(QPageLayout::Portrait);
        QTest::newRow("A6, landscape") << QPageSize(QPageSize::A6) << int(QPageLayout::Landscape);
    }
    void pageIsTheLabelWhateverPaperTheDialogLeft()
    {
        QFETCH(QPageSize, paper);
        QFETCH(int, orientation);
        const qint64 rowId = insert({ { "CALL", "K1ABC" } });
        QslLayout layout(QStringLiteral("Half"), QslLayout::Landscape, 140, 90);
        // Placed at the middle of the label, where both scaling to another paper and a shift by
        // margins would show in the measured position.
        placeAt(layout, QStringLiteral("CALL"), 70, 45);
        layout.setCurrent(true);
        const QString path = pdfPath(QStringLiteral("paper"));
        AnsweringDialog dialog(path, true);
        dialog.pageChoice = paper;
        dialog.orientationChoice = QPageLayout::Orientation(orientation);
        QCOMPARE(printThroughDialog({ layout }, { rowId }, dialog).labelCount, 1);
        const PdfFile pdf(path);
        verifyLabelPage(pdf, 1, QSizeF(140, 90));
        const QList<PdfFile::Word> words = pdf.words(1);
        QCOMPARE(words.size(), 1);
        // Within 1 mm of where the layout puts it. Had the label been stretched to the width of
        // landscape A6, 148 mm, the text would start near 74 mm and fail.
        QVERIFY2(qAbs(words.first().x - 70) < 1, qPrintable(QString::number(words.first().x)));
    }

    // Through Qt's own print dialog, accepted as a user would accept it, to a PDF file. The
    // printer asks for the sheet the layout's orientation gives, before the dialog and after it,
    // and the page is the label, upright.
    void realPrintDialogPrintsLabelSizedPages_data()
    {
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QSize>("label");
        QTest::addColumn<int>("printerOrientation");
        QTest::addColumn<QSizeF>("paper");
        // Both rows expect the same sheet of 90 x 140 mm; only the orientation on the printer
        // differs. The landscape label gets its 140 mm width from turning that sheet.
        QTest::newRow("landscape") << int(QslLayout::Landscape) << QSize(140, 90)
                                   << int(QPageLayout::Landscape) << QSizeF(90, 140);
        QTest::newRow("portrait") << int(QslLayout::Portrait) << QSize(90, 140) << int(QPageLayout::Portrait)
                                  << QSizeF(90, 140);
    }
    void realPrintDialogPrintsLabelSizedPages()
    {
        QFETCH(int, orientation);
        QFETCH(QSize, label);
        QFETCH(int, printerOrientation);
        QFETCH(QSizeF, paper);
        const qint64 first = insert({ { "CALL", "K1ABC" }, { "QSL_SENT", "N" } });
        const qint64 second = insert({ { "CALL", "DL1XYZ" }, { "QSL_SENT", "N" } });
        QslLayout layout(QStringLiteral("Club"), orientation, label.width(), label.height());
        placeAt(layout, QStringLiteral("CALL"), 37, 52);
        layout.setCurrent(true);
        const QString path = pdfPath(QStringLiteral("dialog"));
        QString answered;
        QPageLayout shown;
        // Set before choosePrinter(), which does not return while the modal dialog is open. The
        // timer fires inside the dialog's own event loop and answers it from there.
        QTimer::singleShot(300, [&path, &answered, &shown] {
            // The page is read before the dialog is accepted, so it is the one the user would see.
            // If some other window is active, the page stays empty and the comparisons further
            // down fail.
            if (auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget()))
                shown = dialog->printer()->pageLayout();
            answered = RealPrintDialog::acceptToFile(path);
        });
        PrintDialogRunner realDialog;
        std::unique_ptr<QPrinter> printer = QslPrinterSetup::choosePrinter(layout, realDialog, nullptr);
        // Checked before the printer, because an answer that went wrong leaves a text that
        // explains it, while a null printer does not.
        QVERIFY2(answered.isEmpty(), qPrintable(answered));
        QVERIFY(printer);
        for (const QPageLayout &page : { shown, printer->pageLayout() }) {
            QCOMPARE(int(page.orientation()), printerOrientation);
            QCOMPARE(page.pageSize().size(QPageSize::Millimeter), paper);
        }

        PrintingThread thread(m_adif);
        // Created before the print starts, so it is already listening when the first signal comes.
        PrintingThreadWatcher watcher(thread);
        // The printer is handed over to the thread here and must not be used by the test
        // afterwards.
        QVERIFY(thread.startPrint(
            { m_db->path(), { first, second }, layout, QString(), PrefixTable() }, std::move(printer)));
        const QslPrintResult result = watcher.waitForResult();
        QVERIFY2(result.succeeded(), qPrintable(result.errorMessage));
        QCOMPARE(result.markedCount, 2);

        const PdfFile pdf(path);
        QCOMPARE(pdf.pageCount(), 2);
        const QStringList calls { "K1ABC", "DL1XYZ" };
        for (int page = 1; page <= 2; ++page) {
            verifyLabelPage(pdf, page, QSizeF(label));
            const QList<PdfFile::Word> words = pdf.words(page);
            QCOMPARE(words.size(), 1);
            QCOMPARE(words.first().text, calls.at(page - 1));
            // The text box of a 7 mm item starts 2 mm above the item; the letters sit below
            // its top.
            QVERIFY2(qAbs(words.first().x - 37) < 1, qPrintable(QString::number(words.first().x)));
            // The item is placed at y = 52, so its text box starts at 50. The limits of 49.5 and
            // 53 allow for the gap above the letters but not for a label that is shifted or upside
            // down.
            QVERIFY2(
                words.first().y > 49.5 && words.first().y < 53, qPrintable(QString::number(words.first().y)));
        }
    }

    void cancelledDialogPrintsNothing()
    {
        const qint64 rowId = insert({ { "CALL", "K1ABC" } });
        QslLayout layout = fullLayout();
        layout.setCurrent(true);
        const QString path = pdfPath(QStringLiteral("cancelled"));
        AnsweringDialog dialog(path, false);
        printThroughDialog({ layout }, { rowId }, dialog);
        QCOMPARE(dialog.calls, 1);
        // The dialog had already set this file name on the printer, so the check is that nothing
        // was opened for writing.
        QVERIFY(!QFile::exists(path));
        // The contact was inserted without QSL_SENT, so untouched means empty here and not N.
        QVERIFY(qslSent(rowId).isEmpty());
    }

    void noCurrentLayoutShowsNoDialog()
    {
        const qint64 rowId = insert({ { "CALL", "K1ABC" } });
        AnsweringDialog dialog(pdfPath(QStringLiteral("none")), true);
        // fullLayout() holds a layout that is not current, and the next call has no layout at all.
        // Both have to stop before the dialog.
        printThroughDialog({ fullLayout() }, { rowId }, dialog);
        printThroughDialog({}, { rowId }, dialog);
        QCOMPARE(dialog.calls, 0);
    }

    void noContactStartsNoJob()
    {
        PrintingThread thread(m_adif);
        const QString path = pdfPath(QStringLiteral("empty"));
        auto printer = QslPrinterSetup::createPrinter(fullLayout());
        printer->setOutputFileName(path);
        PrintingThreadWatcher watcher(thread);
        // With an empty contact list startPrint() returns false and the thread does not start.
        QVERIFY(!thread.startPrint(
            { m_db->path(), {}, fullLayout(), QString(), PrefixTable() }, std::move(printer)));
        QVERIFY(!thread.isRunning());
        // Signals from another thread wait in the event queue, so the queue is emptied before
        // checking that no result arrived.
        QCoreApplication::processEvents();
        QVERIFY(watcher.results().isEmpty());
        QVERIFY(!QFile::exists(path));
    }

    // Contacts that cannot be read get no page, wherever they are in the list.
    void unreadableContactsLeaveNoBlankPage()
    {
        const qint64 first = insert({ { "CALL", "K1ABC" } });
        const qint64 second = insert({ { "CALL", "DL1XYZ" } });
        const QString path = pdfPath(QStringLiteral("gaps"));
        // The new database holds only the two contacts just inserted, so 999, 998 and 997 match
        // nothing. They stand first, between and last, the places where a page break taken too
        // early or too late would leave a blank page.
        const QslPrintResult result = printJob(fullLayout(), { 999, first, 998, second, 997 }, path);
        QVERIFY(result.succeeded());
        QCOMPARE(result.labelCount, 2);
        QCOMPARE(result.markedCount, 2);
        const PdfFile pdf(path);
        QCOMPARE(pdf.pageCount(), 2);
        QCOMPARE(textLines(pdf, 1).value(0), QStringLiteral("K1ABC"));
        QCOMPARE(textLines(pdf, 2).value(0), QStringLiteral("DL1XYZ"));
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM qsos")).toInt(), 2); // nothing made up
    }

    void noReadableContactStartsNoJob()
    {
        const QString path = pdfPath(QStringLiteral("unreadable"));
        const QslPrintResult result = printJob(fullLayout(), { 41, 42 }, path);
        QVERIFY(!result.succeeded());
        QCOMPARE(result.labelCount, 0);
        // The file must not even be created, so the printer may not be opened until there is a
        // contact to print.
        QVERIFY(!QFile::exists(path));
    }

    // Whoever starts it, a print of a layout with nothing on it gives no blank labels and marks
    // no contact as sent.
    void emptyLayoutPrintsAndMarksNothing()
    {
        const qint64 rowId = insert({ { "CALL", "K1ABC" }, { "QSL_SENT", "N" } });
        const QString path = pdfPath(QStringLiteral("blank"));
        const QslPrintResult result
            = printJob(QslLayout(QStringLiteral("Blank"), QslLayout::Landscape, 140, 90), { rowId }, path);
        QVERIFY(!result.succeeded());
        // The message has to name the layout, so the user knows which one to fill.
        QVERIFY2(result.errorMessage.contains(QStringLiteral("\"Blank\" has no items")),
            qPrintable(result.errorMessage));
        QCOMPARE(result.labelCount, 0);
        QCOMPARE(result.markedCount, 0);
        QVERIFY(!QFile::exists(path));
        QCOMPARE(qslSent(rowId), QStringLiteral("N"));
    }

    void missingDatabasePrintsNothing()
    {
        const QString path = pdfPath(QStringLiteral("nodb"));
        QPdfWriter writer(path);
        QslPrintRequest request { m_output.filePath(QStringLiteral("missing.sqlite")), { 1 }, fullLayout(),
            QString(), PrefixTable() };
        const QslPrintResult result = QslPrintJob(request, m_adif).run(writer);
        QVERIFY(!result.succeeded());
        // SQLite creates a missing database file when it is opened in the usual way, so a plain
        // open would leave an empty file here.
        QVERIFY(!QFile::exists(request.databasePath)); // not created on the way
    }

    // Nothing is marked unless the labels really went to the printer.
    void printerFailureMarksNothing_data()
    {
        QTest::addColumn<int>("failure");
        // Not a value of the enum: -1 selects the writer with the unwritable path in the test
        // below.
        QTest::newRow("printer cannot start") << -1;
        QTest::newRow("no new page") << int(FailingPdfWriter::AtNewPage);
        QTest::newRow("job cannot be closed") << int(FailingPdfWriter::AtEnd);
    }
    void printerFailureMarksNothing()
    {
        QFETCH(int, failure);
        // Two contacts, so that the job has to ask for a page break and can meet the AtNewPage
        // failure.
        const qint64 first = insert({ { "CALL", "K1ABC" }, { "QSL_SENT", "N" } });
        const qint64 second = insert({ { "CALL", "DL1XYZ" }, { "QSL_SENT", "N" } });
        const QslPrintRequest request { m_db->path(), { first, second }, fullLayout(), QString(),
            PrefixTable() };
        QslPrintResult result;
        if (failure < 0) {
            QPdfWriter unwritable(m_output.filePath(QStringLiteral("no/such/folder/label.pdf")));
            // Qt prints this warning when painting cannot begin. Announcing it keeps the log
            // quiet, and also makes the test fail if the warning does not come.
            QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
            result = QslPrintJob(request, m_adif).run(unwritable);
        } else {
            FailingPdfWriter writer(pdfPath(QStringLiteral("failing")), FailingPdfWriter::Failure(failure));
            result = QslPrintJob(request, m_adif).run(writer);
        }
        QVERIFY(!result.succeeded());
        QVERIFY(!result.errorMessage.isEmpty());
        QCOMPARE(result.markedCount, 0);
        QCOMPARE(qslSent(first), QStringLiteral("N"));
        QCOMPARE(qslSent(second), QStringLiteral("N"));
    }

    // Printing to a file is printing only once the whole file is written: a full disk, a device
    // that takes no data or a folder that does not exist is a failed print, and says why.
    void fileThatCannotBeWrittenMarksNothing_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("reason");
        // On Linux this device accepts being opened and fails on writing, so the error comes up
        // only once data is flushed to it.
        QTest::newRow("full device") << "/dev/full"
                                     << "No space left on device";
        // The path is left empty here and filled in by the test, which puts it in a folder that
        // does not exist below the output folder.
        QTest::newRow("missing folder") << ""
                                        << "No such file or directory";
    }
    void fileThatCannotBeWrittenMarksNothing()
    {
        QFETCH(QString, path);
        QFETCH(QString, reason);
        if (path.isEmpty())
            path = m_output.filePath(QStringLiteral("no/such/folder/labels.pdf"));
        else if (!QFileInfo::exists(path))
            QSKIP(qPrintable(path + QStringLiteral(" is not on this system")));
        QList<qint64> rowIds;
        // Enough labels that the writes outgrow every buffer on the way.
        for (int i = 0; i < 40; ++i)
            rowIds.append(insert({ { "CALL", QStringLiteral("K%1ABC").arg(i) }, { "QSL_SENT", "N" } }));
        QslLayout layout = fullLayout();
        layout.setCurrent(true);
        AnsweringDialog dialog(path, true);
        const QslPrintResult result = printThroughDialog({ layout }, rowIds, dialog);
        QVERIFY(!result.succeeded());
        QCOMPARE(result.markedCount, 0);
        // Three things are required of the message: that the labels were not printed, which file
        // was meant, written with the system's separators, and the system's own reason.
        QVERIFY2(result.errorMessage.startsWith(QStringLiteral("The labels were not printed")),
            qPrintable(result.errorMessage));
        QVERIFY2(
            result.errorMessage.contains(QDir::toNativeSeparators(path)), qPrintable(result.errorMessage));
        QVERIFY2(result.errorMessage.contains(reason), qPrintable(result.errorMessage));
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM qsos WHERE QSL_SENT = 'Y'")).toInt(), 0);
    }

    // A printed contact shows as sent in the band-by-mode chart at once: its entity, band and mode
    // get the sent bit, merged with what the load recorded, in the transaction of the marks.
    void printedContactsCountAsSentForTheirEntity()
    {
        // Handed to the print as a table of its own, so the job needs no look at the prefixes
        // stored in the database.
        PrefixTable prefixes;
        prefixes.insert(QStringLiteral("K"), QStringLiteral("United States"));
        prefixes.insert(QStringLiteral("DL"), QStringLiteral("Fed. Rep. of Germany"));
        // The print takes the prefixes it is given, not those of the working database.
        insertPrefix(QStringLiteral("DL"), QStringLiteral("Somewhere else"));
        // RETURNING makes the insert give back a row, so scalar() yields a valid value only when
        // the insert worked. The 2 is a status already recorded, which the print has to keep.
        QVERIFY(m_db->scalar(QStringLiteral("INSERT INTO worked_country (COUNTRY, BAND, CW) "
                                            "VALUES ('Fed. Rep. of Germany', '20m', 2) RETURNING 1"))
                    .isValid());
        const qint64 k1abc = insert({ { "CALL", "K1ABC" }, { "BAND", "20m" }, { "MODE", "SSB" } });
        const qint64 dl1xyz = insert({ { "CALL", "DL1XYZ" }, { "BAND", "20m" }, { "MODE", "CW" } });
        // Without a mode there is no column in the chart to fill. The contact still counts among
        // the four marked ones.
        const qint64 noMode = insert({ { "CALL", "K2XYZ" }, { "BAND", "40m" } });
        const qint64 unknown = insert({ { "CALL", "Q1Q" }, { "BAND", "20m" }, { "MODE", "RTTY" } });
        QCOMPARE(printJob(fullLayout(), { k1abc, dl1xyz, noMode, unknown }, pdfPath(QStringLiteral("chart")),
                     prefixes)
                     .markedCount,
            4);

        // There was no entry before, so the status is just the sent bit, 1.
        QCOMPARE(
            workedStatus(QStringLiteral("United States"), QStringLiteral("20m"), QStringLiteral("SSB")), 1);
        // The recorded 2 combined with the sent bit 1 gives 3. Overwriting would leave 1 and lose
        // the earlier status.
        QCOMPARE(
            workedStatus(QStringLiteral("Fed. Rep. of Germany"), QStringLiteral("20m"), QStringLiteral("CW")),
            3);
        // A call sign of no known entity is kept under the empty name, as a load keeps it.
        QCOMPARE(workedStatus(QStringLiteral(""), QStringLiteral("20m"), QStringLiteral("RTTY")), 1);
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM worked_country WHERE lower(BAND) = '40m'"))
                     .toInt(),
            0);
    }

    // The marks go in one transaction: when one cannot be written, none is.
    void marksAreWrittenTogetherOrNotAtAll_data()
    {
        QTest::addColumn<QString>("trigger");
        // Only the second contact is refused, so a mark already written for the first has to be
        // taken back.
        QTest::newRow("a mark refused")
            << "CREATE TRIGGER refuse BEFORE UPDATE ON qsos WHEN OLD.CALL = 'REFUSE' "
               "BEGIN SELECT RAISE(ABORT, 'refused'); END";
        // Here both marks are acceptable and only the chart entry fails, which shows that the
        // chart belongs to the same transaction.
        QTest::newRow("the chart refused") << "CREATE TRIGGER refuse BEFORE INSERT ON worked_country "
                                              "BEGIN SELECT RAISE(ABORT, 'refused'); END";
    }
    void marksAreWrittenTogetherOrNotAtAll()
    {
        QFETCH(QString, trigger);
        const qint64 first
            = insert({ { "CALL", "K1ABC" }, { "QSL_SENT", "N" }, { "BAND", "20m" }, { "MODE", "CW" } });
        const qint64 refused
            = insert({ { "CALL", "REFUSE" }, { "QSL_SENT", "N" }, { "BAND", "20m" }, { "MODE", "CW" } });
        QSqlQuery create(m_db->database());
        // A trigger is stored in the database file, so it also acts on the separate connection
        // used by the job.
        QVERIFY2(create.exec(trigger), qPrintable(create.lastError().text()));
        const QString path = pdfPath(QStringLiteral("refused"));
        const QslPrintResult result = printJob(fullLayout(), { first, refused }, path);
        // The labels are out before the marks are refused, so the result counts two labels, no
        // marks, and a failure all the same.
        QCOMPARE(result.labelCount, 2);
        QCOMPARE(result.markedCount, 0);
        QVERIFY(!result.succeeded());
        QCOMPARE(PdfFile(path).pageCount(), 2);
        QCOMPARE(qslSent(first), QStringLiteral("N"));
        QCOMPARE(qslSent(refused), QStringLiteral("N"));
    }

    void threadReportsProgressAndIsReusable()
    {
        QList<qint64> rowIds;
        for (int i = 0; i < 5; ++i)
            rowIds.append(insert({ { "CALL", QStringLiteral("K%1ABC").arg(i) } }));
        PrintingThread thread(m_adif);
        PrintingThreadWatcher watcher(thread);

        for (int round = 1; round <= 2; ++round) {
            auto printer = QslPrinterSetup::createPrinter(fullLayout());
            printer->setOutputFileName(pdfPath(QStringLiteral("thread%1").arg(round)));
            QVERIFY(thread.startPrint(
                { m_db->path(), rowIds, fullLayout(), QString(), PrefixTable() }, std::move(printer)));
            // Asked again before the end of the first print has been waited for, the thread must
            // refuse. The refused request must leave no trace in the results or the progress
            // counted below.
            QVERIFY(!thread.startPrint({ m_db->path(), rowIds, fullLayout(), QString(), PrefixTable() },
                QslPrinterSetup::createPrinter(fullLayout())));
            // The watcher counts ends over its whole life, so the second round waits for a total
            // of two.
            QVERIFY(watcher.waitForEnds(round));
            QCOMPARE(watcher.results().size(), round);
        }
        // Two rounds of five labels. Index 4 is therefore the last report of the first round, five
        // of five.
        QCOMPARE(watcher.progress().size(), 10);
        QCOMPARE(watcher.progress().at(4), qMakePair(5, 5));
        const QslPrintResult result = watcher.results().last();
        // This is the second round, whose contacts were already marked by the first. They count
        // again, so the number tells how many were marked and not how many changed.
        QCOMPARE(result.markedCount, 5);
        // The window's own connection was left alone and still works.
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM qsos WHERE QSL_SENT = 'Y'")).toInt(), 5);
    }

    void defaultDialogCanBeCancelled()
    {
        // exec() returns only when the dialog is closed, so the answer has to be scheduled first.
        // Nothing is rejected if no dialog is open when the timer fires.
        QTimer::singleShot(200, [] {
            if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                dialog->reject();
        });
        QPrinter printer;
        PrintDialogRunner runner;
        QVERIFY(!runner.exec(printer, nullptr));
    }

private:
    // Returns the new contact's row id. Two fields such as CALL and BAND give INSERT INTO qsos
    // ("CALL","BAND") VALUES (?,?), with the values bound in the same order. At least one field is
    // needed.
    qint64 insert(const QList<QPair<QString, QString>> &fields)
    {
        QStringList columns;
        QStringList marks;
        for (const auto &field : fields) {
            columns.append(QLatin1Char('"') + field.first + QLatin1Char('"'));
            marks.append(QStringLiteral("?"));
        }
        QSqlQuery query(m_db->database());
        query.prepare(QStringLiteral("INSERT INTO qsos (%1) VALUES (%2)")
                          .arg(columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))));
        for (const auto &field : fields)
            query.addBindValue(field.second);
        // A warning and not QVERIFY2, because that macro returns without a value and cannot be
        // used in a function that has to return one.
        if (!query.exec())
            qWarning() << query.lastError().text();
        return query.lastInsertId().toLongLong();
    }

    void insertPrefix(const QString &prefix, const QString &country)
    {
        QSqlQuery query(m_db->database());
        query.prepare(QStringLiteral("INSERT INTO prefixes (PREFIX, COUNTRY) VALUES (?, ?)"));
        query.addBindValue(prefix);
        query.addBindValue(country);
        QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
    }

    // The worked status of an entity, band and mode; -1 where there is none.
    int workedStatus(const QString &country, const QString &band, const QString &mode) const
    {
        QSqlQuery query(m_db->database());
        // A mode is the name of a column, which cannot be bound as a value, so it goes into the
        // text of the query. The band is compared in lower case on both sides, so 20M and 20m find
        // the same row.
        query.prepare(
            QStringLiteral("SELECT \"%1\" FROM worked_country WHERE COUNTRY = ? AND lower(BAND) = ?")
                .arg(mode));
        query.addBindValue(country);
        query.addBindValue(band.toLower());
        // A failed query, no matching row and an empty column all give -1, which keeps them apart
        // from a status of 0.
        if (!query.exec() || !query.next() || query.isNull(0))
            return -1;
        return query.value(0).toInt();
    }

    // Gives an empty string for a contact whose QSL_SENT was never set, which is different from N.
    QString qslSent(qint64 rowId) const
    {
        return m_db->scalar(QStringLiteral("SELECT QSL_SENT FROM qsos WHERE rowid = %1").arg(rowId))
            .toString();
    }

    QString pdfPath(const QString &name) const
    {
        // The counter goes up with each call, so data rows that use the same name still get
        // separate files, such as band-4.pdf and band-5.pdf. Keep the returned path; asking again
        // gives another one.
        return m_output.filePath(QStringLiteral("%1-%2.pdf").arg(name).arg(++m_pdfCount));
    }

    // Prints on a PDF writer straight from the job, without thread and dialog.
    QslPrintResult printJob(const QslLayout &layout, const QList<qint64> &rowIds, const QString &path,
        const PrefixTable &prefixes = PrefixTable())
    {
        QPrinter printer(QPrinter::ScreenResolution);
        // Measures from the edge of the paper, so positions in the layout are positions on the
        // label. With margins in force the whole drawing would be shifted.
        printer.setFullPage(true);
        QslPrinterSetup::setPage(printer, layout);
        printer.setOutputFileName(path);
        // Runs in the calling thread and has finished when it returns, so the file can be read at
        // once.
        return QslPrintJob({ m_db->path(), rowIds, layout, QString(), prefixes }, m_adif).run(printer);
    }

    // What the main window's print command does: the current layout, its page, the dialog, the
    // print in the background. Returns the result, or an empty one when nothing was started.
    QslPrintResult printThroughDialog(const QslLayouts &layouts, const QList<qint64> &rowIds,
        PrintDialogRunner &dialog, const QString &stationCallsign = QString())
    {
        const QslLayout *layout = layouts.firstCurrent();
        if (!layout)
            return QslPrintResult();
        std::unique_ptr<QPrinter> printer = QslPrinterSetup::choosePrinter(*layout, dialog, nullptr);
        // A dialog that was cancelled gives no printer.
        if (!printer)
            return QslPrintResult();
        PrintingThread thread(m_adif);
        // Declared after the thread, so it is destroyed before the thread it refers to. Both live
        // until the result has been waited for.
        PrintingThreadWatcher watcher(thread);
        if (!thread.startPrint(
                { m_db->path(), rowIds, *layout, stationCallsign, PrefixTable() }, std::move(printer)))
            return QslPrintResult();
        return watcher.waitForResult();
    }

    // One set of ADIF tables for all prints; initTestCase() fills it before the first of them.
    Adif m_adif { QStringLiteral("Varnel"), QStringLiteral("1.1.91") };
    // Holds all output files and is deleted with its contents when the test object goes away.
    QTemporaryDir m_output;
    mutable int m_pdfCount = 0;
    std::unique_ptr<TestDatabase> m_db;
};

// Creates the QApplication that the widgets need, including the print dialogs, and then runs the
// slots. The include after it is needed because a class with Q_OBJECT is defined in this source
// file and not in a header.
QTEST_MAIN(TestQslPrinting)
#include "tst_qslprinting.moc"
