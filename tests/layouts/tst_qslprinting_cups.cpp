// A label printed through a real print queue: the queue of Debian's PDF printer driver (CUPS-PDF),
// which writes what a printer would receive as a PDF file. The continuous integration sets such a
// queue up; on a machine without one the test skips.

#include "Adif.h"
#include "PdfFile.h"
#include "PrintDialogRunner.h"
#include "PrintingThread.h"
#include "PrintingThreadWatcher.h"
#include "QslLabelPlacement.h"
#include "QslLayout.h"
#include "QslPrintOptionsWidget.h"
#include "QslPrinterSetup.h"
#include "RealPrintDialog.h"
#include "SheetLabels.h"
#include "TestDatabase.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <pwd.h>
#include <unistd.h>

#include <algorithm>

namespace {

// The first queue that prints through the PDF printer driver; empty when there is none.
QString pdfQueue()
{
    for (const QPrinterInfo &printer : QPrinterInfo::availablePrinters()) {
        if (printer.makeAndModel().contains(QStringLiteral("CUPS-PDF"), Qt::CaseInsensitive))
            return printer.printerName();
    }
    return QString();
}

// Where the driver writes the jobs of this user: its configured folder, by default the folder PDF
// in the home that the user database names (not $HOME, which the tests move).
QDir pdfOutputFolder()
{
    const passwd *user = getpwuid(getuid());
    const QString home = user ? QString::fromLocal8Bit(user->pw_dir) : QDir::homePath();
    const QString name = user ? QString::fromLocal8Bit(user->pw_name) : QString();
    QString folder = QStringLiteral("${HOME}/PDF");
    QFile config(QStringLiteral("/etc/cups/cups-pdf.conf"));
    if (config.open(QIODevice::ReadOnly | QIODevice::Text)) {
        const QRegularExpression out(QStringLiteral("^\\s*Out\\s+(\\S+)"));
        for (const QString &line : QString::fromLocal8Bit(config.readAll()).split(QLatin1Char('\n'))) {
            const QRegularExpressionMatch match = out.match(line);
            if (match.hasMatch())
                folder = match.captured(1);
        }
    }
    folder.replace(QStringLiteral("${HOME}"), home).replace(QStringLiteral("${USER}"), name);
    return QDir(folder);
}

} // namespace

class TestQslPrintingCups : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        m_queue = pdfQueue();
        if (m_queue.isEmpty())
            QSKIP("No CUPS queue of the PDF printer driver (printer-driver-cups-pdf) on this machine.");
        m_adif.initTables();
    }

    // The queue receives one sheet per label, with the label on it 1:1: a portrait label upright
    // on a sheet of its own size, a landscape label turned on a sheet of its height by its width,
    // as a printer fed with cards short edge first takes them.
    void labelReachesTheQueueOnItsSheet_data()
    {
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QSize>("label"); // mm
        QTest::addColumn<bool>("turned");
        QTest::newRow("landscape") << int(QslLayout::Landscape) << QSize(140, 90) << true;
        QTest::newRow("portrait") << int(QslLayout::Portrait) << QSize(90, 140) << false;
    }
    void labelReachesTheQueueOnItsSheet()
    {
        QFETCH(int, orientation);
        QFETCH(QSize, label);
        QFETCH(bool, turned);
        TestDatabase db;
        QVERIFY(db.isOpen());
        QSqlQuery insert(db.database());
        QVERIFY2(
            insert.exec(QStringLiteral("INSERT INTO qsos (\"CALL\", \"QSL_SENT\") VALUES ('K1ABC', 'N')")),
            qPrintable(insert.lastError().text()));
        const qint64 rowId = insert.lastInsertId().toLongLong();

        // An outline away from the label's middle, which shows where the label went and how.
        const QRect item(20, 10, 50, 20);
        QslLayout layout(QStringLiteral("Club"), orientation, label.width(), label.height());
        const int ellipse = int(layout.availableItems().keys().indexOf(QStringLiteral("_ELLIPSE")));
        layout.availableItem(ellipse)->setPosition(item.x(), item.y());
        layout.availableItem(ellipse)->setWidth(item.width());
        layout.availableItem(ellipse)->setHeight(item.height());
        layout.useAvailableItem(ellipse);

        const QDir folder = pdfOutputFolder();
        const QDateTime started = QDateTime::currentDateTime().addSecs(-1);
        QString answered;
        QTimer::singleShot(300, [this, &answered] { answered = RealPrintDialog::acceptToQueue(m_queue); });
        PrintDialogRunner dialog;
        std::unique_ptr<QPrinter> printer = QslPrinterSetup::choosePrinter(layout, dialog, nullptr);
        QVERIFY2(answered.isEmpty(), qPrintable(answered));
        QVERIFY(printer);
        QCOMPARE(printer->printerName(), m_queue);
        QVERIFY(printer->outputFileName().isEmpty());

        const QslPrintResult result = print(db.path(), { rowId }, layout, std::move(printer));
        QVERIFY2(result.succeeded(), qPrintable(result.errorMessage));
        QCOMPARE(result.markedCount, 1);

        QString written;
        QTRY_VERIFY2_WITH_TIMEOUT(
            !(written = writtenJob(folder, started)).isEmpty(), qPrintable(folder.path()), 60000);
        const auto removeJob = qScopeGuard([&written] { QFile::remove(written); });
        const PdfFile pdf(written);
        QCOMPARE(pdf.pageCount(), 1);
        // Short edge first: 90 x 140 mm, which the driver gives in whole points (255 x 396 pt).
        const QSizeF sheet = pdf.pageSize(1);
        QVERIFY2(qAbs(sheet.width() - 90) < 0.5 && qAbs(sheet.height() - 140) < 0.5,
            qPrintable(QStringLiteral("%1 x %2 mm").arg(sheet.width()).arg(sheet.height())));

        // The outline is found by its ink, to a tenth of a millimetre.
        constexpr int dotsPerInch = 300;
        const QImage page
            = pdf.render(1, QDir(m_output.path()).filePath(QStringLiteral("queue")), dotsPerInch);
        QVERIFY(!page.isNull());
        QRect ink;
        for (int y = 0; y < page.height(); ++y) {
            for (int x = 0; x < page.width(); ++x) {
                if (qGray(page.pixel(x, y)) < 200)
                    ink |= QRect(x, y, 1, 1);
            }
        }
        QVERIFY(!ink.isEmpty());
        const double dotsPerMm = dotsPerInch / 25.4;
        const QRectF found(ink.left() / dotsPerMm, ink.top() / dotsPerMm, (ink.width() - 1) / dotsPerMm,
            (ink.height() - 1) / dotsPerMm);
        // Turned a quarter either way: the label's top edge along the sheet's left or right edge.
        const QRectF drawn(item);
        QList<QRectF> expected { drawn };
        if (turned) {
            expected = { QRectF(drawn.top(), label.width() - drawn.right(), drawn.height(), drawn.width()),
                QRectF(label.height() - drawn.bottom(), drawn.left(), drawn.height(), drawn.width()) };
        }
        const auto matches = [&found](const QRectF &rect) {
            return qAbs(found.left() - rect.left()) < 0.5 && qAbs(found.top() - rect.top()) < 0.5
                && qAbs(found.right() - rect.right()) < 0.5 && qAbs(found.bottom() - rect.bottom()) < 0.5;
        };
        QVERIFY2(std::any_of(expected.cbegin(), expected.cend(), matches),
            qPrintable(QStringLiteral("outline from %1,%2 to %3,%4 mm")
                           .arg(found.left())
                           .arg(found.top())
                           .arg(found.right())
                           .arg(found.bottom())));
    }

    // The queue prints only the pages the dialog asks it for: the dialog offers no page range, so
    // every selected contact's label reaches the paper, and only those are marked as sent.
    void everyLabelOfTheSelectionReachesTheQueue()
    {
        TestDatabase db;
        QVERIFY(db.isOpen());
        QList<qint64> rowIds;
        for (const char *call : { "K1ABC", "DL1XYZ", "YO3ABC" }) {
            QSqlQuery insert(db.database());
            QVERIFY2(
                insert.exec(QStringLiteral("INSERT INTO qsos (\"CALL\", \"QSL_SENT\") VALUES ('%1', 'N')")
                                .arg(QLatin1String(call))),
                qPrintable(insert.lastError().text()));
            rowIds.append(insert.lastInsertId().toLongLong());
        }
        QslLayout layout(QStringLiteral("Club"), QslLayout::Portrait, 90, 140);
        const int call = int(layout.availableItems().keys().indexOf(QStringLiteral("CALL")));
        layout.availableItem(call)->setPosition(10, 20);
        layout.useAvailableItem(call);

        const QDir folder = pdfOutputFolder();
        const QDateTime started = QDateTime::currentDateTime().addSecs(-1);
        QString range;
        QString answered;
        QTimer::singleShot(300, [this, &range, &answered] {
            range = RealPrintDialog::choosePageRange(1, 1);
            answered = RealPrintDialog::acceptToQueue(m_queue);
        });
        PrintDialogRunner dialog;
        std::unique_ptr<QPrinter> printer = QslPrinterSetup::choosePrinter(layout, dialog, nullptr);
        QCOMPARE(range, QStringLiteral("the dialog offers no page range"));
        QVERIFY2(answered.isEmpty(), qPrintable(answered));
        QVERIFY(printer);

        const QslPrintResult result = print(db.path(), rowIds, layout, std::move(printer));
        QVERIFY2(result.succeeded(), qPrintable(result.errorMessage));
        QCOMPARE(result.markedCount, 3);

        QString written;
        QTRY_VERIFY2_WITH_TIMEOUT(
            !(written = writtenJob(folder, started)).isEmpty(), qPrintable(folder.path()), 60000);
        const auto removeJob = qScopeGuard([&written] { QFile::remove(written); });
        QCOMPARE(PdfFile(written).pageCount(), 3);
    }

    // 30 contacts on Avery L7163 from position 5, chosen in the print dialog's own tab, through
    // the queue: three A4 sheets of 10, 14 and 6 labels, found by their ink (the queue's file
    // holds the text as drawings), every dot of it inside a used cell.
    void aSheetReachesTheQueue()
    {
        TestDatabase db;
        QVERIFY(db.isOpen());
        const QStringList calls = SheetLabels::calls(30);
        const QList<qint64> rowIds = SheetLabels::storeContacts(db.database(), calls);
        QCOMPARE(rowIds.size(), calls.size());
        const QslLayout layout = SheetLabels::averyL7163Layout();
        QVERIFY2(layout.stock().isSheet(), "Avery L7163 is not in the stock database");

        const QDir folder = pdfOutputFolder();
        const QDateTime started = QDateTime::currentDateTime().addSecs(-1);
        QString answered;
        QTimer::singleShot(300, [this, &answered] {
            answered = RealPrintDialog::chooseStartAtLabel(5);
            if (answered.isEmpty())
                answered = RealPrintDialog::acceptToQueue(m_queue);
        });
        QslPrintOptionsWidget options(int(QslLabelPlacement(layout).cells().size()));
        PrintDialogRunner dialog;
        dialog.setOptionsTab(&options);
        std::unique_ptr<QPrinter> printer = QslPrinterSetup::choosePrinter(layout, dialog, nullptr);
        QVERIFY2(answered.isEmpty(), qPrintable(answered));
        QVERIFY(printer);
        QCOMPARE(options.options().startPosition, 5);

        const QslPrintResult result = print(db.path(), rowIds, layout, std::move(printer), options.options());
        QVERIFY2(result.succeeded(), qPrintable(result.errorMessage));
        QCOMPARE(result.markedCount, 30);
        QString written;
        QTRY_VERIFY2_WITH_TIMEOUT(
            !(written = writtenJob(folder, started)).isEmpty(), qPrintable(folder.path()), 60000);
        const auto removeJob = qScopeGuard([&written] { QFile::remove(written); });
        const PdfFile pdf(written);
        QCOMPARE(pdf.pageCount(), 3);
        const QslLabelPlacement placement(layout, 5);
        constexpr int dotsPerInch = 50;
        constexpr double dotsPerMm = dotsPerInch / 25.4;
        const QList<int> labelsPerPage { 10, 14, 6 };
        for (int page = 1; page <= 3; ++page) {
            const QSizeF size = pdf.pageSize(page);
            QVERIFY2(qAbs(size.width() - 210) < 1 && qAbs(size.height() - 297) < 1,
                qPrintable(QStringLiteral("%1 x %2 mm").arg(size.width()).arg(size.height())));
            const QImage image
                = pdf.render(page, QDir(m_output.path()).filePath(QStringLiteral("sheet")), dotsPerInch);
            QVERIFY(!image.isNull());
            QSet<int> inked;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    if (qGray(image.pixel(x, y)) >= 160)
                        continue;
                    const QPointF dot((x + 0.5) / dotsPerMm, (y + 0.5) / dotsPerMm);
                    int cell = -1;
                    for (int i = 0; i < placement.cells().size(); ++i) {
                        if (placement.cells().at(i).adjusted(-0.5, -0.5, 0.5, 0.5).contains(dot))
                            cell = i;
                    }
                    QVERIFY2(cell >= 0,
                        qPrintable(QStringLiteral("ink outside every cell at %1, %2 mm on page %3")
                                       .arg(dot.x())
                                       .arg(dot.y())
                                       .arg(page)));
                    inked.insert(cell);
                }
            }
            // Cells 5 to 14 of the first sheet, all of the second, the first 6 of the third.
            const int first = page == 1 ? 4 : 0;
            QSet<int> expected;
            for (int cell = first; cell < first + labelsPerPage.at(page - 1); ++cell)
                expected.insert(cell);
            QCOMPARE(inked, expected);
        }
    }

private:
    // Prints the contacts through the printing worker and waits for its end.
    // The job gets a title of its own, which the driver puts in the name of the file it writes.
    QslPrintResult print(const QString &database, const QList<qint64> &rowIds, const QslLayout &layout,
        std::unique_ptr<QPrinter> printer, const QslPrintOptions &options = QslPrintOptions())
    {
        m_jobTitle = QStringLiteral("VarnelTest%1x%2").arg(QCoreApplication::applicationPid()).arg(++m_jobs);
        printer->setDocName(m_jobTitle);
        PrintingThread thread(m_adif);
        PrintingThreadWatcher watcher(thread);
        QslPrintRequest request(database, rowIds, layout, QString(), PrefixTable());
        request.options = options;
        if (!thread.startPrint(request, std::move(printer)))
            return QslPrintResult::failure(QStringLiteral("the print did not start"));
        return watcher.waitForResult(60000);
    }

    // The driver writes a job a moment after it was sent: the file of the last job printed, named
    // after its title, once it is written whole, or an empty text.
    QString writtenJob(const QDir &folder, const QDateTime &started) const
    {
        const QFileInfoList files
            = folder.entryInfoList({ QLatin1Char('*') + m_jobTitle + QLatin1String("*.pdf") }, QDir::Files);
        for (const QFileInfo &file : files) {
            if (file.lastModified() >= started && PdfFile(file.filePath()).pageCount() > 0)
                return file.filePath();
        }
        return QString();
    }

    Adif m_adif { QStringLiteral("Varnel"), QStringLiteral("1.1.91") };
    QString m_queue;
    // Each job's title is one no other print on this machine has, whatever runs beside the test.
    int m_jobs = 0;
    QString m_jobTitle;
    QTemporaryDir m_output;
};

QTEST_MAIN(TestQslPrintingCups)
#include "tst_qslprinting_cups.moc"
