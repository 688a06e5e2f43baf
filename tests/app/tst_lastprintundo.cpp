// Taking back the marks of the last print, in the window: from finding the contacts that wait for
// a card, through a print with Qt's own print dialog to a PDF file, to the undo, with the working
// database, the saved file, the table and the chart checked at each step.
#include "LastPrintUndoCommand.h"
#include "LockingProgram.h"
#include "MainWindowHarness.h"
#include "PdfDialogRunner.h"
#include "PdfFile.h"
#include "RealPrintDialog.h"
#include "SettingsStore.h"

#include <QAction>
#include <QApplication>
#include <QBrush>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QTimer>

namespace {

QByteArray fileContents(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The records of an ADIF file as its bytes hold them, each up to and with its end marker.
QList<QByteArray> records(const QByteArray &text)
{
    QList<QByteArray> found;
    qsizetype start = text.indexOf("<EOH>");
    if (start < 0)
        return found;
    start += 5;
    for (qsizetype end = text.indexOf("<EOR>", start); end >= 0; end = text.indexOf("<EOR>", start)) {
        found.append(text.mid(start, end + 5 - start).trimmed());
        start = end + 5;
    }
    return found;
}

QString callOf(const QByteArray &record)
{
    const qsizetype tag = record.indexOf("<CALL:");
    const qsizetype end = record.indexOf('>', tag);
    const int length = record.mid(tag + 6, end - tag - 6).toInt();
    return QString::fromUtf8(record.mid(end + 1, length));
}

QString fieldsOf(const TestDatabase &db, const QString &call)
{
    QSqlQuery query(db.database());
    query.prepare(QStringLiteral(
        "SELECT \"QSL_SENT\", \"QSLSDATE\", \"QSL_SENT_VIA\" FROM \"main\".\"qsos\" WHERE \"CALL\" = ?"));
    query.addBindValue(call);
    if (!query.exec() || !query.next())
        return QStringLiteral("no contact");
    QStringList values;
    for (int i = 0; i < 3; ++i)
        values.append(query.isNull(i) ? QStringLiteral("-") : query.value(i).toString());
    return values.join(QLatin1Char('|'));
}

// Every cell of table worked_country, entity by entity: what every chart of the log shows.
QStringList workedStatuses(const TestDatabase &db)
{
    QStringList cells;
    QSqlQuery query(db.database());
    query.exec(QStringLiteral("SELECT * FROM \"main\".\"worked_country\" ORDER BY \"COUNTRY\", \"BAND\""));
    while (query.next()) {
        for (int i = 2; i < query.record().count(); ++i) {
            if (!query.isNull(i))
                cells.append(QStringLiteral("%1/%2/%3=%4")
                                 .arg(query.value(0).toString(), query.value(1).toString(),
                                     query.record().fieldName(i), query.value(i).toString()));
        }
    }
    return cells;
}

// The colours of the chart on screen, row by row.
QStringList chartColours(const QTableView *chart)
{
    QStringList colours;
    const QAbstractItemModel *model = chart->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        for (int column = 0; column < model->columnCount(); ++column)
            colours.append(model->headerData(row, Qt::Vertical).toString() + QLatin1Char('/')
                + model->headerData(column, Qt::Horizontal).toString() + QLatin1Char('=')
                + model->index(row, column).data(Qt::BackgroundRole).value<QBrush>().color().name());
    }
    return colours;
}

// Answers the question about unsaved marks with Discard.
class DiscardingPrompt : public SaveChangesPrompt
{
public:
    explicit DiscardingPrompt(int *asked)
        : m_asked(asked)
    {
    }
    QMessageBox::StandardButton ask(QWidget *, const QString &) override
    {
        ++*m_asked;
        return QMessageBox::Discard;
    }

private:
    int *m_asked;
};

QAction *undoAction(MainWindow &window)
{
    return window.findChild<QAction *>(QStringLiteral("actionUndo_Last_Print"));
}

QLabel *printMarksNotice(MainWindow &window)
{
    return window.findChild<QLabel *>(QStringLiteral("labelPrintMarks"));
}

// Prints the contacts of the given calls to a PDF file through a dialog that answers at once.
bool printCalls(MainWindowHarness &harness, const QStringList &calls)
{
    harness.window().setPrintDialogRunner(
        std::make_unique<PdfDialogRunner>(QDir(harness.folder()).filePath(QStringLiteral("labels.pdf"))));
    harness.logView()->clearSelection();
    for (const QString &call : calls)
        harness.logView()->selectionModel()->select(
            harness.rowOf(call), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    harness.window().onButtonClickedPrint();
    return harness.waitUntilIdle();
}

bool undoAndWait(MainWindowHarness &harness)
{
    undoAction(harness.window())->trigger();
    return harness.waitUntilIdle();
}

bool saveAs(MainWindowHarness &harness, const QString &fileName)
{
    harness.window().saveAdifFile(fileName);
    return harness.waitUntilIdle() && QFile::exists(fileName);
}

} // namespace

class TestLastPrintUndo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        SettingsStore().clear();
        MainWindowHarness::storeLayoutWithCall();
    }

    // The whole road: the contacts that wait for a card are found with the filter and the search,
    // printed through the real print dialog, and their marks taken back with Ctrl+Z in the table.
    void findPrintAndUndoTheMarks()
    {
        MainWindowHarness harness;
        MainWindow &window = harness.window();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QDir folder(harness.folder());
        QVERIFY(harness.loadAndWait(harness.copyFixture(QStringLiteral("undo-log.adi")), 8));
        // The log as this program writes it, before the print: the file the undo must lead back to.
        const QString before = folder.filePath(QStringLiteral("before.adi"));
        QVERIFY(saveAs(harness, before));
        const QByteArray beforeBytes = fileContents(before);
        const QList<QStringList> contactsBefore = harness.contacts();
        const QStringList statusesBefore = workedStatuses(harness.probe());
        window.onQsoClicked(harness.rowOf(QStringLiteral("OE3DLX")));
        const QStringList chartBefore = chartColours(harness.chartView());
        QVERIFY(!chartBefore.isEmpty());

        auto *cards = window.findChild<QComboBox *>(QStringLiteral("comboBoxShowContacts"));
        auto *search = window.findChild<QLineEdit *>(QStringLiteral("lineEditSearchCall"));
        cards->setCurrentIndex(1); // Not sent
        QTest::keyClicks(search, QStringLiteral("dl"));
        QVERIFY(harness.waitUntilIdle());
        QCOMPARE(harness.shownRowIds(), QList<qint64>({ 1, 3, 7, 8 }));
        harness.logView()->setFocus();
        harness.logView()->selectAll();

        const QString pdf = folder.filePath(QStringLiteral("labels.pdf"));
        const QString dayBefore = QDateTime::currentDateTimeUtc().date().toString(QStringLiteral("yyyyMMdd"));
        QString answered = QStringLiteral("the print dialog never opened");
        QTimer::singleShot(300, [&answered, &pdf] { answered = RealPrintDialog::acceptToFile(pdf); });
        window.onButtonClickedPrint();
        QVERIFY(harness.waitUntilIdle());
        QVERIFY2(answered.isEmpty(), qPrintable(answered));
        const QString dayAfter = QDateTime::currentDateTimeUtc().date().toString(QStringLiteral("yyyyMMdd"));

        const QStringList printedCalls { "DL1ABC", "DL2QRP", "DL5ZZ", "OE3DLX" };
        const PdfFile printed(pdf);
        QCOMPARE(printed.pageCount(), 4);
        QStringList labels;
        for (int page = 1; page <= 4; ++page)
            labels += printed.lines(page);
        labels.sort();
        QCOMPARE(labels, printedCalls);

        // The day of the print, and the route chosen unless the contact names one; nothing else.
        const QString day
            = fieldsOf(harness.probe(), QStringLiteral("DL1ABC")).section(QLatin1Char('|'), 1, 1);
        QVERIFY2(day == dayBefore || day == dayAfter, qPrintable(day));
        QCOMPARE(fieldsOf(harness.probe(), QStringLiteral("DL1ABC")), QStringLiteral("Y|%1|B").arg(day));
        QCOMPARE(fieldsOf(harness.probe(), QStringLiteral("DL2QRP")), QStringLiteral("Y|%1|D").arg(day));
        QCOMPARE(fieldsOf(harness.probe(), QStringLiteral("DL5ZZ")), QStringLiteral("Y|%1|B").arg(day));
        QCOMPARE(fieldsOf(harness.probe(), QStringLiteral("OE3DLX")), QStringLiteral("Y|%1|B").arg(day));
        const QList<QStringList> contactsPrinted = harness.contacts();
        for (const qint64 rowId : { 2, 4, 5, 6 })
            QCOMPARE(contactsPrinted.at(rowId - 1), contactsBefore.at(rowId - 1));
        QVERIFY(workedStatuses(harness.probe()) != statusesBefore);
        // The chart on screen is of the table's current contact: the card to Austria shows as sent.
        harness.logView()->selectionModel()->setCurrentIndex(
            harness.rowOf(QStringLiteral("OE3DLX")), QItemSelectionModel::NoUpdate);
        QCOMPARE(harness.field("lineEditQsoDetailsCall"), QStringLiteral("OE3DLX"));
        QVERIFY(chartColours(harness.chartView()) != chartBefore);

        QCOMPARE(undoAction(window)->text(), QStringLiteral("&Undo Marks of the Last Print (4 contacts)"));
        QVERIFY(undoAction(window)->isEnabled());
        QVERIFY(printMarksNotice(window)->isVisible());
        QCOMPARE(printMarksNotice(window)->text(),
            QStringLiteral("4 contacts marked sent \u2014 <a href=\"undo\">Undo</a>"));

        // In the file, the printed contacts carry the three fields; every other record is as it was.
        const QString marked = folder.filePath(QStringLiteral("marked.adi"));
        QVERIFY(saveAs(harness, marked));
        const QList<QByteArray> recordsBefore = records(beforeBytes);
        const QList<QByteArray> recordsMarked = records(fileContents(marked));
        QCOMPARE(recordsMarked.size(), 8);
        for (int i = 0; i < recordsMarked.size(); ++i) {
            const QByteArray &record = recordsMarked.at(i);
            const QString call = callOf(record);
            if (!printedCalls.contains(call)) {
                QCOMPARE(record, recordsBefore.at(i));
                continue;
            }
            QVERIFY2(record.contains("<QSL_SENT:1>Y"), record.constData());
            QVERIFY2(record.contains("<QSLSDATE:8>" + day.toLatin1()), record.constData());
            QVERIFY2(
                record.contains(call == QLatin1String("DL2QRP") ? "<QSL_SENT_VIA:1>D" : "<QSL_SENT_VIA:1>B"),
                record.constData());
        }

        // Ctrl+Z in the table, as a user takes back what was just done; the progress window of the
        // save was the last one active.
        QVERIFY(QTest::qWaitFor([&window] {
            window.activateWindow();
            return window.isActiveWindow();
        }));
        harness.logView()->setFocus();
        QTest::keyClick(harness.logView(), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(harness.waitUntilIdle());

        QCOMPARE(harness.contacts(), contactsBefore);
        QCOMPARE(workedStatuses(harness.probe()), statusesBefore);
        // The chart on screen shows it at once, without another look at the contact.
        QCOMPARE(chartColours(harness.chartView()), chartBefore);
        // The table shows the restored values where the rows are.
        QCOMPARE(harness.shownRowIds(), QList<qint64>({ 1, 3, 7, 8 }));
        QCOMPARE(
            harness.logModel()->index(harness.rowOf(QStringLiteral("DL2QRP")).row(), 8).data().toString(),
            QStringLiteral("R"));
        QCOMPARE(
            harness.logModel()->index(harness.rowOf(QStringLiteral("OE3DLX")).row(), 8).data().toString(),
            QStringLiteral("Q"));
        QCOMPARE(harness.statusMessage(),
            QStringLiteral("The marks of the last print were taken back from 4 contacts."));
        QVERIFY(!undoAction(window)->isEnabled());
        QVERIFY(!printMarksNotice(window)->isVisible());
        // The file holds the marks: the log without them is a change to save.
        QVERIFY(window.isWindowModified());

        const QString undone = folder.filePath(QStringLiteral("undone.adi"));
        QVERIFY(saveAs(harness, undone));
        QCOMPARE(fileContents(undone), beforeBytes);
    }

    // Whether the log differs from its file once the marks are taken back.
    void theLogIsUnsavedAfterAnUndoAsItWasBeforeThePrint_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("modified");
        QTest::newRow("the print was the only change") << QStringList { "print", "undo" } << false;
        QTest::newRow("saved between print and undo") << QStringList { "print", "save", "undo" } << true;
        QTest::newRow("an earlier print is kept") << QStringList { "print", "print", "undo" } << true;
        QTest::newRow("saved, printed again") << QStringList { "print", "save", "print", "undo" } << false;
    }

    void theLogIsUnsavedAfterAnUndoAsItWasBeforeThePrint()
    {
        QFETCH(QStringList, steps);
        QFETCH(bool, modified);
        MainWindowHarness harness;
        const QString log = harness.copyFixture(QStringLiteral("undo-log.adi"));
        QVERIFY(harness.loadAndWait(log, 8));
        // K1ABC's card was not sent; YO3ABC's QSL_SENT was empty.
        QStringList calls { "K1ABC", "YO3ABC" };
        QString lastPrinted;
        for (const QString &step : std::as_const(steps)) {
            if (step == QLatin1String("print"))
                QVERIFY(printCalls(harness, { lastPrinted = calls.takeFirst() }));
            else if (step == QLatin1String("save"))
                QVERIFY(saveAs(harness, log));
            else
                QVERIFY(undoAndWait(harness));
        }
        QCOMPARE(harness.window().isWindowModified(), modified);
        QCOMPARE(fieldsOf(harness.probe(), lastPrinted),
            lastPrinted == QLatin1String("K1ABC") ? QStringLiteral("N|-|-") : QStringLiteral("-|-|-"));
    }

    // Offered from a print that marked contacts until the next print or load; the menu and the
    // status bar name the count.
    void theUndoIsOfferedUntilTheNextPrintOrLoad()
    {
        MainWindowHarness harness;
        MainWindow &window = harness.window();
        const QString log = harness.copyFixture(QStringLiteral("undo-log.adi"));
        QVERIFY(harness.loadAndWait(log, 8));
        QAction *undo = undoAction(window);
        QVERIFY(!undo->isEnabled());
        QCOMPARE(undo->text(), QStringLiteral("&Undo Marks of the Last Print"));
        QCOMPARE(undo->shortcut(), QKeySequence(QKeySequence::Undo));

        QVERIFY(printCalls(harness, { QStringLiteral("K1ABC"), QStringLiteral("YO3ABC") }));
        QVERIFY(undo->isEnabled());
        QCOMPARE(undo->text(), QStringLiteral("&Undo Marks of the Last Print (2 contacts)"));

        // A load that fails leaves the log, and so what its last print marked.
        int asked = 0;
        window.setSaveChangesPrompt(std::make_unique<DiscardingPrompt>(&asked));
        harness.window().loadAdifFile(QDir(harness.folder()).filePath(QStringLiteral("missing.adi")));
        QVERIFY(harness.waitUntilIdle());
        QVERIFY(undo->isEnabled());

        // The next print replaces what there is to undo.
        QVERIFY(printCalls(harness, { QStringLiteral("DK0AA/P") }));
        QCOMPARE(undo->text(), QStringLiteral("&Undo Marks of the Last Print (1 contact)"));
        QCOMPARE(printMarksNotice(window)->text(),
            QStringLiteral("1 contact marked sent \u2014 <a href=\"undo\">Undo</a>"));
        // The link in the status bar takes it back, as the menu does.
        emit printMarksNotice(window)->linkActivated(QStringLiteral("undo"));
        QVERIFY(harness.waitUntilIdle());
        QCOMPARE(fieldsOf(harness.probe(), QStringLiteral("DK0AA/P")), QStringLiteral("N|-|-"));
        QCOMPARE(fieldsOf(harness.probe(), QStringLiteral("K1ABC")).left(2), QStringLiteral("Y|"));
        QVERIFY(!undo->isEnabled());

        QVERIFY(printCalls(harness, { QStringLiteral("DL1ABC") }));
        QVERIFY(undo->isEnabled());
        QVERIFY(harness.loadAndWait(log, 8));
        QCOMPARE(asked, 2);
        QVERIFY(!undo->isEnabled());
        QVERIFY(!printMarksNotice(window)->isVisible());
        QCOMPARE(undo->text(), QStringLiteral("&Undo Marks of the Last Print"));
    }

    // Another program holds the working database: the undo says why it could not be done, every
    // mark stays, and it is offered again, to succeed once the database is free.
    void anUndoThatCannotWriteChangesNothing()
    {
        MainWindowHarness harness;
        QVERIFY(harness.loadAndWait(harness.copyFixture(QStringLiteral("undo-log.adi")), 8));
        QVERIFY(printCalls(harness, { QStringLiteral("K1ABC"), QStringLiteral("YO3ABC") }));
        const QList<QStringList> marked = harness.contacts();
        const QStringList statuses = workedStatuses(harness.probe());
        {
            LockingProgram other(harness.probe().path(), "BEGIN EXCLUSIVE");
            QVERIFY(other.waitUntilLocked());
            QVERIFY(undoAndWait(harness));
            const QString message = harness.statusMessage();
            QVERIFY2(
                message.startsWith(QStringLiteral("The marks of the last print could not be taken back ("))
                    && message.contains(QStringLiteral("locked")),
                qPrintable(message));
            other.release();
        }
        QCOMPARE(harness.contacts(), marked);
        QCOMPARE(workedStatuses(harness.probe()), statuses);
        QCOMPARE(undoAction(harness.window())->text(),
            QStringLiteral("&Undo Marks of the Last Print (2 contacts)"));
        QVERIFY(harness.window().isWindowModified());

        QVERIFY(undoAndWait(harness));
        QCOMPARE(fieldsOf(harness.probe(), QStringLiteral("K1ABC")), QStringLiteral("N|-|-"));
        QCOMPARE(fieldsOf(harness.probe(), QStringLiteral("YO3ABC")), QStringLiteral("-|-|-"));
        QVERIFY(!harness.window().isWindowModified());
    }

    // Exit while the marks are being taken back waits for them. The print was the only change
    // since the load, so the program then ends without asking about unsaved marks.
    void exitWaitsForTheUndo()
    {
        MainWindowHarness harness;
        MainWindow &window = harness.window();
        QVERIFY(harness.loadAndWait(harness.copyFixture(QStringLiteral("undo-log.adi")), 8));
        QVERIFY(printCalls(harness, { QStringLiteral("K1ABC") }));
        int asked = 0;
        window.setSaveChangesPrompt(std::make_unique<DiscardingPrompt>(&asked));

        // Another program writes in the working database for a moment: the undo waits for it.
        LockingProgram other(harness.probe().path(), "BEGIN IMMEDIATE");
        QVERIFY(other.waitUntilLocked());
        undoAction(window)->trigger();
        QVERIFY(window.isBusy());
        QVERIFY(!window.onExitTriggered());

        QTimer::singleShot(300, [&other] { other.release(); });
        QTimer giveUp;
        giveUp.setSingleShot(true);
        QObject::connect(&giveUp, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
        giveUp.start(20000);
        QCOMPARE(QCoreApplication::exec(), 0);
        QCOMPARE(asked, 0);
        QCOMPARE(fieldsOf(harness.probe(), QStringLiteral("K1ABC")), QStringLiteral("N|-|-"));
    }

    // The menu, its mnemonic and the notice speak Romanian once it is chosen.
    void theTextsFollowTheLanguage()
    {
        MainWindowHarness harness;
        QVERIFY(harness.loadAndWait(harness.copyFixture(QStringLiteral("undo-log.adi")), 8));
        QVERIFY(printCalls(harness, { QStringLiteral("K1ABC"), QStringLiteral("YO3ABC") }));
        harness.trigger("actionRomana");
        QVERIFY(QTest::qWaitFor([&harness] {
            return undoAction(harness.window())->text().startsWith(QStringLiteral("&Anulează"));
        }));
        QCOMPARE(harness.window().findChild<QMenu *>(QStringLiteral("menuEdit"))->title(),
            QStringLiteral("&Editare"));
        QCOMPARE(undoAction(harness.window())->text(),
            QStringLiteral("&Anulează marcajele ultimei tipăriri (2 contacte)"));
        QCOMPARE(printMarksNotice(harness.window())->text(),
            QStringLiteral("2 contacte marcate ca trimise \u2014 <a href=\"undo\">Anulează</a>"));
        harness.trigger("actionEnglish");
        QTest::qWait(0);
        QCOMPARE(undoAction(harness.window())->text(),
            QStringLiteral("&Undo Marks of the Last Print (2 contacts)"));
    }
};

QTEST_MAIN(TestLastPrintUndo)
#include "tst_lastprintundo.moc"
