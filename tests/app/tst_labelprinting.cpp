// The print command without a window: what the dialog's answer starts, and in which order the
// command tells of a print. The print is the real one, into a PDF file, on a working database of
// the test's own.
#include "Adif.h"
#include "LabelPrinting.h"
#include "PdfFile.h"
#include "PrefixTable.h"
#include "PrintDialogRunner.h"
#include "QslLayout.h"
#include "RealPrintDialog.h"
#include "SheetLabels.h"
#include "TestDatabase.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTimer>
#include <QToolBar>

#include <QFileInfo>
#include <QPrinter>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTest>

namespace {

// Answers the print dialog in place of the user: prints to a PDF file or cancels.
class AnsweringDialog : public PrintDialogRunner
{
public:
    // The counter is kept by reference and has to outlive this object.
    AnsweringDialog(const QString &pdfPath, bool accept, int &calls)
        : m_pdfPath(pdfPath)
        , m_accept(accept)
        , m_calls(calls)
    {
    }

    // The file is set before the answer is given, so a cancelled dialog also leaves a printer
    // ready to write. That no PDF appears then is due to the answer alone.
    bool exec(QPrinter &printer, QWidget *) override
    {
        ++m_calls;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_pdfPath);
        return m_accept;
    }

private:
    QString m_pdfPath;
    bool m_accept;
    // The dialog is handed over to LabelPrinting, so the count lives in the test, where it can
    // still be read.
    int &m_calls;
};

} // namespace

// Each test stores contacts in a TestDatabase, prints them through a LabelPrinting opened on the
// same path, and reads the PDF and the QSL_SENT column back. The first test puts AnsweringDialog
// in the place of the dialog; the others let the real one open and work it from a timer.
class TestLabelPrinting : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once, before any test hands m_adif to a LabelPrinting.
    void initTestCase() { m_adif.initTables(); }

    void printTellsItsCourse_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::newRow("printed") << true;
        QTest::newRow("cancelled in the dialog") << false;
    }

    // A print tells that it started, how it went and that its worker stopped, in this order; the
    // log counts it as running until the end has been told. A cancelled dialog starts nothing.
    void printTellsItsCourse()
    {
        QFETCH(bool, accept);
        TestDatabase db;
        QVERIFY(db.isOpen());
        QSqlQuery insert(db.database());
        // Stored as not sent, so the Y found at the end can only come from the print.
        QVERIFY(insert.exec(QStringLiteral("INSERT INTO qsos (CALL, QSL_SENT) VALUES ('K1ABC', 'N')")));
        const qint64 rowId = insert.lastInsertId().toLongLong();

        const QString pdf = db.folder() + QStringLiteral("/labels.pdf");
        int dialogCalls = 0;
        LabelPrinting printing(m_adif, db.path());
        printing.setPrintDialogRunner(std::make_unique<AnsweringDialog>(pdf, accept, dialogCalls));
        QStringList events;
        bool activeWhenEnded = false;
        // With the test object as context, the three handlers run in the test's own thread, so the
        // list needs no lock.
        connect(
            &printing, &LabelPrinting::printStarted, this, [&] { events.append(QStringLiteral("started")); });
        connect(&printing, &LabelPrinting::printFinished, this, [&](const QslPrintResult &result) {
            events.append(QStringLiteral("finished %1").arg(result.markedCount));
        });
        // The activity has to be asked inside the handler: once control is back in the test, the
        // moment of the signal is over.
        connect(&printing, &LabelPrinting::printEnded, this, [&] {
            events.append(QStringLiteral("ended"));
            activeWhenEnded = printing.activity().isActive();
        });

        QslLayout layout(QStringLiteral("Plain"), QslLayout::Landscape, 140, 90);
        // Items are taken into use by position, so the place of CALL among the available ones is
        // looked up first.
        layout.useAvailableItem(int(layout.availableItems().keys().indexOf(QStringLiteral("CALL"))));
        // The result is the dialog's answer, not the outcome of the print, which is told later by
        // the signals.
        QCOMPARE(printing.print(layout, { rowId }, QStringLiteral("YO3ABC"), PrefixTable(), nullptr), accept);
        QCOMPARE(dialogCalls, 1);
        if (!accept) {
            QVERIFY(events.isEmpty());
            QVERIFY(!printing.activity().isActive());
            // Lets the event loop run for a moment, so that a signal still in the queue would
            // arrive and be noticed.
            QTest::qWait(50);
            QVERIFY(events.isEmpty());
            QVERIFY(!QFileInfo::exists(pdf));
            return;
        }
        QVERIFY(printing.activity().isActive());
        // Waits for the number of events only; the next line then compares their order and the
        // count of marked contacts.
        QTRY_COMPARE(events.size(), 3);
        QCOMPARE(events, QStringList({ "started", "finished 1", "ended" }));
        QVERIFY(activeWhenEnded);
        // Active while printEnded was being told, inactive after it: the two checks together fix
        // the moment at which the print stops counting as running.
        QVERIFY(!printing.activity().isActive());
        // The size of a missing file is 0, so this checks that the file exists as well.
        QVERIFY(QFileInfo(pdf).size() > 0);
        QCOMPARE(
            db.scalar(QStringLiteral("SELECT QSL_SENT FROM qsos WHERE rowid = %1").arg(rowId)).toString(),
            QStringLiteral("Y"));
    }

    // 30 contacts on Avery L7163 from position 5, chosen in the print dialog's own tab: three
    // A4 sheets of 10, 14 and 6 labels, each label's text inside its cell. The preview shows the
    // same pages and marks nothing.
    void sheetThroughTheRealDialog()
    {
        TestDatabase db;
        QVERIFY(db.isOpen());
        const QStringList calls = SheetLabels::calls(30);
        const QList<qint64> rowIds = SheetLabels::storeContacts(db.database(), calls);
        // A contact that could not be stored would otherwise show up only later, as a wrong number
        // of labels.
        QCOMPARE(rowIds.size(), calls.size());
        const QslLayout layout = SheetLabels::averyL7163Layout();
        QVERIFY2(layout.stock().isSheet(), "Avery L7163 is not in the stock database");
        LabelPrinting printing(m_adif, db.path());

        const QString pdf = db.folder() + QStringLiteral("/sheet.pdf");
        QString answered;
        // The timer has to be set before print(), which does not return while the dialog is open.
        // It fires in the dialog's own event loop; an empty answer means that the step worked, and
        // a text says what went wrong.
        QTimer::singleShot(300, this, [&answered, &pdf] {
            answered = RealPrintDialog::chooseStartAtLabel(5);
            if (answered.isEmpty())
                answered = RealPrintDialog::acceptToFile(pdf);
        });
        // The spy has to listen before the print starts, or it could miss the signal.
        QSignalSpy finished(&printing, &LabelPrinting::printFinished);
        QVERIFY(printing.print(layout, rowIds, QStringLiteral("YO3ABC"), PrefixTable(), nullptr));
        QVERIFY2(answered.isEmpty(), qPrintable(answered));
        QVERIFY(finished.wait(60000));
        const QslPrintResult result = finished.first().first().value<QslPrintResult>();
        QVERIFY2(result.succeeded(), qPrintable(result.errorMessage));
        QCOMPARE(result.labelCount, 30);
        QCOMPARE(result.pageCount, 3);
        QCOMPARE(result.markedCount, 30);
        // printFinished comes before the worker has stopped, so its end is awaited before the file
        // is read and the preview opened.
        printing.waitForPrint();
        // Positions 5 to 14 take 10 labels, the next sheet 14, and the last 30 - 24 = 6.
        const QString wrong = SheetLabels::check(pdf, layout, 5, calls, { 10, 14, 6 });
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));

        // The preview of the same print: the start chosen before, the same three pages.
        QSqlQuery(db.database()).exec(QStringLiteral("UPDATE qsos SET QSL_SENT = 'N'"));
        // Both start with values that fail the checks below, so a preview that never opened cannot
        // pass.
        int previewPages = -1;
        bool printHidden = false;
        QTimer::singleShot(300, this, [&previewPages, &printHidden] {
            auto *dialog = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            if (auto *view = dialog->findChild<QPrintPreviewWidget *>())
                previewPages = view->pageCount();
            // From here on one visible action named Print, on any toolbar of the dialog, turns
            // this false for good.
            printHidden = true;
            for (const QToolBar *bar : dialog->findChildren<QToolBar *>()) {
                for (const QAction *action : bar->actions())
                    printHidden
                        = printHidden && !(action->isVisible() && action->text() == QStringLiteral("Print"));
            }
            // Closing the dialog lets preview() return; it still has to report success, as the
            // preview was shown.
            dialog->reject();
        });
        QVERIFY2(printing.preview(layout, rowIds, QStringLiteral("YO3ABC"), PrefixTable(), nullptr),
            qPrintable(printing.previewError()));
        // Compared with the PDF printed above, so the preview and the print have to agree on the
        // number of pages.
        QCOMPARE(previewPages, PdfFile(pdf).pageCount());
        QVERIFY(printHidden);
        // All contacts were set back to N before the preview, so a single Y would be its doing.
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM qsos WHERE QSL_SENT = 'Y'")).toInt(), 0);
    }

    void severalContactsShareALabel_data()
    {
        // The index of the entry to choose in the dialog's list of orders.
        QTest::addColumn<int>("order");
        QTest::addColumn<QStringList>("calls"); // of each page
        QTest::newRow("as in the table") << 0 << QStringList { "K1ABC", "K1ABC", "DL1XYZ", "VP8XYZ" };
        QTest::newRow("bureau order") << 1 << QStringList { "DL1XYZ", "VP8XYZ", "K1ABC", "K1ABC" };
    }
    // One station with 7 contacts on 4 bands, one with 2 and one with 1 through a manager in
    // another country, 4 contacts to a label: 4 labels, 4 + 3, 2 and 1, each row in date order at
    // its pitch; the bureau order by the entities of the destinations (Germany, England through
    // the manager, United States). All 10 contacts are marked.
    void severalContactsShareALabel()
    {
        QFETCH(int, order);
        QFETCH(QStringList, calls);
        TestDatabase db;
        QVERIFY(db.isOpen());
        // Call, date, time, band and, for one contact, the manager. The rows are out of date
        // order, and k1abc in small letters has to join the six K1ABC to make seven.
        const QList<QStringList> log {
            { "K1ABC", "20240105", "1200", "20M" },
            { "DL1XYZ", "20240301", "0800", "40M" },
            { "k1abc", "20240102", "0930", "40M" },
            { "K1ABC", "20240105", "115959", "15M" },
            { "VP8XYZ", "20240210", "2100", "20M", "G4ABC" },
            { "K1ABC", "20231224", "1800", "10M" },
            { "DL1XYZ", "20240201", "0800", "20M" },
            { "K1ABC", "20240110", "0000", "20M" },
            { "K1ABC", "20240111", "0000", "20M" },
            { "K1ABC", "20240102", "0900", "15M" },
        };
        QList<qint64> rowIds;
        for (const QStringList &contact : log) {
            QSqlQuery insert(db.database());
            insert.prepare(
                QStringLiteral("INSERT INTO qsos (CALL, QSO_DATE, TIME_ON, BAND, QSL_VIA, QSL_SENT) "
                               "VALUES (?, ?, ?, ?, ?, 'N')"));
            // Past the end of a row value() gives an empty string, so a contact of four entries is
            // stored without a manager.
            for (int i = 0; i < 5; ++i)
                insert.addBindValue(contact.value(i));
            QVERIFY(insert.exec());
            rowIds.append(insert.lastInsertId().toLongLong());
        }
        const QString cty = db.folder() + QStringLiteral("/cty.dat");
        QFile ctyFile(cty);
        QVERIFY(ctyFile.open(QIODevice::WriteOnly));
        // The entities stand as K, DL, G and VP8. The bureau order expected is Germany, England,
        // United States, so it cannot come from merely following the file. VP8XYZ goes by way of
        // G4ABC and is therefore sorted under England, not the Falkland Islands.
        ctyFile.write("United States:  05:  08:  NA:   37.60:    91.87:     5.0:  K:\n    K,W,N;\n"
                      "Fed. Rep. of Germany:  14:  28:  EU:   51.00:   -10.00:    -1.0:  DL:\n    DA,DL;\n"
                      "England:  14:  27:  EU:   52.77:     1.47:     0.0:  G:\n    G,M;\n"
                      "Falkland Islands:  13:  16:  SA:  -51.63:    58.72:     4.0:  VP8:\n    VP8;\n");
        // Closing writes out what is still buffered, before LabelPrinting is given the path.
        ctyFile.close();
        PrefixTable prefixes;
        for (const auto &[prefix, country] : QList<QPair<QString, QString>> { { "K", "United States" },
                 { "DL", "Fed. Rep. of Germany" }, { "G", "England" }, { "VP8", "Falkland Islands" } })
            prefixes.insert(prefix, country);

        QslLayout layout(QStringLiteral("Rows"), QslLayout::Landscape, 140, 90);
        // Seven contacts of K1ABC at four to a label make two labels, of 4 and 3; with one each
        // for DL1XYZ and VP8XYZ that gives four.
        layout.setContactsPerLabel(4);
        layout.setRowPitch(6);
        for (const auto &[id, x] :
            QList<QPair<QString, int>> { { "CALL", 10 }, { "QSO_DATE", 10 }, { "BAND", 70 } }) {
            // Looked up anew for each item, so the position stays right even if taking an item
            // into use changes the list.
            const int position = int(layout.availableItems().keys().indexOf(id));
            QslLayoutItem *item = layout.availableItem(position);
            item->setPosition(x, id == QLatin1String("CALL") ? 8 : 30);
            item->setWidth(50);
            item->setHeight(4);
            // The two formats make the words on the page easy to tell apart later: 2024-01-05 is a
            // date, 20m a band.
            item->setDateFormat(QStringLiteral("YYYY-MM-DD"));
            item->setBandFormat(QslLayoutItem::WaveLength);
            // The call stands once on a label, while date and band are repeated on a row for each
            // contact.
            item->setRepeatsForEachContact(id != QLatin1String("CALL"));
            layout.useAvailableItem(position);
        }

        LabelPrinting printing(m_adif, db.path(), cty);
        const QString pdf = db.folder() + QStringLiteral("/rows.pdf");
        QString answered;
        QTimer::singleShot(300, this, [&answered, &pdf, order] {
            auto *orders = QApplication::activeModalWidget()
                ? QApplication::activeModalWidget()->findChild<QComboBox *>(
                    QStringLiteral("comboBoxLabelOrder"))
                : nullptr;
            if (!orders) {
                answered = QStringLiteral("the dialog offers no order");
                QApplication::activeModalWidget()->close();
                return;
            }
            orders->setCurrentIndex(order);
            answered = RealPrintDialog::acceptToFile(pdf);
        });
        // Set up before the print, as the signal may come at any time once the dialog is accepted.
        QSignalSpy finished(&printing, &LabelPrinting::printFinished);
        QVERIFY(printing.print(layout, rowIds, QStringLiteral("YO3ABC"), prefixes, nullptr));
        QVERIFY2(answered.isEmpty(), qPrintable(answered));
        QVERIFY(finished.wait(60000));
        const QslPrintResult result = finished.first().first().value<QslPrintResult>();
        QVERIFY2(result.succeeded(), qPrintable(result.errorMessage));
        QCOMPARE(result.labelCount, 4);
        // Labels and contacts are counted apart: the four labels mark all ten contacts.
        QCOMPARE(result.markedCount, 10);
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM qsos WHERE QSL_SENT = 'Y'")).toInt(), 10);
        printing.waitForPrint();

        const PdfFile file(pdf);
        QCOMPARE(file.pageCount(), 4);
        // The dates of each station in the order expected on paper. A day with two contacts stands
        // twice, since each contact has its own row.
        const QMap<QString, QStringList> dates {
            { "K1ABC",
                { "2023-12-24", "2024-01-02", "2024-01-02", "2024-01-05", "2024-01-05", "2024-01-10",
                    "2024-01-11" } },
            { "DL1XYZ", { "2024-02-01", "2024-03-01" } },
            { "VP8XYZ", { "2024-02-10" } },
        };
        // K1ABC fills two pages in either order, so the test has to remember how many of them it
        // has seen.
        int k1abcLabel = 0;
        for (int page = 1; page <= 4; ++page) {
            QStringList words;
            QList<double> dateTops;
            QList<double> bandTops;
            for (const PdfFile::Word &word : file.words(page)) {
                // The hyphen is needed as well as the 20, because the band 20m begins in the same
                // way.
                if (word.text.startsWith(QLatin1String("20")) && word.text.contains(QLatin1Char('-'))) {
                    words.append(word.text);
                    dateTops.append(word.y);
                } else if (word.text.endsWith(QLatin1Char('m'))) {
                    bandTops.append(word.y);
                } else {
                    // Whatever is neither date nor band must be the call of this page, so any
                    // stray text fails here. For the contact with a manager it is still VP8XYZ.
                    QCOMPARE(word.text, calls.at(page - 1));
                }
            }
            const QString call = calls.at(page - 1);
            QStringList expected = dates.value(call);
            if (call == QLatin1String("K1ABC"))
                expected = expected.mid(4 * k1abcLabel++, 4);
            QCOMPARE(words, expected);
            // Equal numbers also keep the index into bandTops within range in the loop below.
            QCOMPARE(bandTops.size(), expected.size());
            // Each row its pitch below the one before, the band beside its date.
            for (int row = 1; row < dateTops.size(); ++row) {
                // The pitch of 6 mm set on the layout, with 0.2 mm allowed for rounding.
                QVERIFY2(qAbs(dateTops.at(row) - dateTops.at(row - 1) - 6) < 0.2,
                    qPrintable(QStringLiteral("row %1 at %2 mm").arg(row).arg(dateTops.at(row))));
                QVERIFY(qAbs(bandTops.at(row) - dateTops.at(row)) < 0.2);
            }
        }
    }

private:
    // Shared by all tests, as its tables are set up once and serve each database.
    Adif m_adif { QStringLiteral("Varnel"), QStringLiteral("test") };
};

// The dialogs are widgets, so this test needs the full application object and a platform to show
// them on.
QTEST_MAIN(TestLabelPrinting)
#include "tst_labelprinting.moc"
