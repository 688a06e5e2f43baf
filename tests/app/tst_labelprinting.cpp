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
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QSpinBox>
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
    AnsweringDialog(const QString &pdfPath, bool accept, int &calls)
        : m_pdfPath(pdfPath)
        , m_accept(accept)
        , m_calls(calls)
    {
    }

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
    int &m_calls;
};

} // namespace

class TestLabelPrinting : public QObject
{
    Q_OBJECT

private Q_SLOTS:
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
        QVERIFY(insert.exec(QStringLiteral("INSERT INTO qsos (CALL, QSL_SENT) VALUES ('K1ABC', 'N')")));
        const qint64 rowId = insert.lastInsertId().toLongLong();

        const QString pdf = db.folder() + QStringLiteral("/labels.pdf");
        int dialogCalls = 0;
        LabelPrinting printing(m_adif, db.path());
        printing.setPrintDialogRunner(std::make_unique<AnsweringDialog>(pdf, accept, dialogCalls));
        QStringList events;
        bool activeWhenEnded = false;
        connect(
            &printing, &LabelPrinting::printStarted, this, [&] { events.append(QStringLiteral("started")); });
        connect(&printing, &LabelPrinting::printFinished, this, [&](const QslPrintResult &result) {
            events.append(QStringLiteral("finished %1").arg(result.markedCount));
        });
        connect(&printing, &LabelPrinting::printEnded, this, [&] {
            events.append(QStringLiteral("ended"));
            activeWhenEnded = printing.activity().isActive();
        });

        QslLayout layout(QStringLiteral("Plain"), QslLayout::Landscape, 140, 90);
        layout.useAvailableItem(int(layout.availableItems().keys().indexOf(QStringLiteral("CALL"))));
        QCOMPARE(printing.print(layout, { rowId }, QStringLiteral("YO3ABC"), PrefixTable(), nullptr), accept);
        QCOMPARE(dialogCalls, 1);
        if (!accept) {
            QVERIFY(events.isEmpty());
            QVERIFY(!printing.activity().isActive());
            QTest::qWait(50);
            QVERIFY(events.isEmpty());
            QVERIFY(!QFileInfo::exists(pdf));
            return;
        }
        QVERIFY(printing.activity().isActive());
        QTRY_COMPARE(events.size(), 3);
        QCOMPARE(events, QStringList({ "started", "finished 1", "ended" }));
        QVERIFY(activeWhenEnded);
        QVERIFY(!printing.activity().isActive());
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
        QList<qint64> rowIds;
        for (const QString &call : calls) {
            QSqlQuery insert(db.database());
            insert.prepare(
                QStringLiteral("INSERT INTO qsos (CALL, QSO_DATE, QSL_SENT) VALUES (?, '20240315', 'N')"));
            insert.addBindValue(call);
            QVERIFY(insert.exec());
            rowIds.append(insert.lastInsertId().toLongLong());
        }
        const QslLayout layout = SheetLabels::averyL7163Layout();
        QVERIFY2(layout.stock().isSheet(), "Avery L7163 is not in the stock database");
        LabelPrinting printing(m_adif, db.path());

        const QString pdf = db.folder() + QStringLiteral("/sheet.pdf");
        QString answered;
        QTimer::singleShot(300, this, [&answered, &pdf] {
            auto *start = QApplication::activeModalWidget()
                ? QApplication::activeModalWidget()->findChild<QSpinBox *>(
                    QStringLiteral("spinBoxStartAtLabel"))
                : nullptr;
            if (!start || !start->isEnabled()) {
                answered = QStringLiteral("the dialog shows no start position");
                QApplication::activeModalWidget()->close();
                return;
            }
            start->setValue(5);
            answered = RealPrintDialog::acceptToFile(pdf);
        });
        QSignalSpy finished(&printing, &LabelPrinting::printFinished);
        QVERIFY(printing.print(layout, rowIds, QStringLiteral("YO3ABC"), PrefixTable(), nullptr));
        QVERIFY2(answered.isEmpty(), qPrintable(answered));
        QVERIFY(finished.wait(60000));
        const QslPrintResult result = finished.first().first().value<QslPrintResult>();
        QVERIFY2(result.succeeded(), qPrintable(result.errorMessage));
        QCOMPARE(result.labelCount, 30);
        QCOMPARE(result.pageCount, 3);
        QCOMPARE(result.markedCount, 30);
        printing.waitForPrint();
        const QString wrong = SheetLabels::check(pdf, layout, 5, calls, { 10, 14, 6 });
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));

        // The preview of the same print: the start chosen before, the same three pages.
        QSqlQuery(db.database()).exec(QStringLiteral("UPDATE qsos SET QSL_SENT = 'N'"));
        int previewPages = -1;
        bool printHidden = false;
        QTimer::singleShot(300, this, [&previewPages, &printHidden] {
            auto *dialog = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            if (auto *view = dialog->findChild<QPrintPreviewWidget *>())
                previewPages = view->pageCount();
            printHidden = true;
            for (const QToolBar *bar : dialog->findChildren<QToolBar *>()) {
                for (const QAction *action : bar->actions())
                    printHidden
                        = printHidden && !(action->isVisible() && action->text() == QStringLiteral("Print"));
            }
            dialog->reject();
        });
        QVERIFY2(printing.preview(layout, rowIds, QStringLiteral("YO3ABC"), PrefixTable(), nullptr),
            qPrintable(printing.previewError()));
        QCOMPARE(previewPages, PdfFile(pdf).pageCount());
        QVERIFY(printHidden);
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM qsos WHERE QSL_SENT = 'Y'")).toInt(), 0);
    }

private:
    Adif m_adif { QStringLiteral("Varnel"), QStringLiteral("test") };
};

QTEST_MAIN(TestLabelPrinting)
#include "tst_labelprinting.moc"
