// The print command without a window: what the dialog's answer starts, and in which order the
// command tells of a print. The print is the real one, into a PDF file, on a working database of
// the test's own.
#include "Adif.h"
#include "LabelPrinting.h"
#include "PrefixTable.h"
#include "PrintDialogRunner.h"
#include "QslLayout.h"
#include "TestDatabase.h"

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

private:
    Adif m_adif { QStringLiteral("Varnel"), QStringLiteral("test") };
};

QTEST_MAIN(TestLabelPrinting)
#include "tst_labelprinting.moc"
