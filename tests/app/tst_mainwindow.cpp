#include "About.h"
#include "BackupCopy.h"
#include "ContactCountLabel.h"
#include "FakeHttpServer.h"
#include "FileDialogAnswer.h"
#include "GeneralSettings.h"
#include "LayoutSettings.h"
#include "LogCapture.h"
#include "LogDestination.h"
#include "Logger.h"
#include "MainWindowHarness.h"
#include "NoticeBar.h"
#include "PdfDialogRunner.h"
#include "PdfFile.h"
#include "PrintDialogRunner.h"
#include "Progress.h"
#include "QslLayoutStore.h"
#include "RealPrintDialog.h"
#include "SettingsStore.h"
#include "TestDatabase.h"
#include "TestPaths.h"
#include "Updater.h"
#include "VarnelConfig.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSpinBox>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace {

// Collects log lines in memory so that a test can search them afterwards. The logger and the test
// hold it through a shared pointer, so the lines stay readable after the destination is removed
// from the logger.
class MemoryDestination : public LogDestination
{
public:
    void write(const QString &line) override { lines.append(line); }
    QStringList lines;
};

// Walks the tool bar's actions in order and gives the tool tip of each push button, with "|" for a
// separator, so that one list comparison checks the buttons, their order and their grouping. A
// widget of another kind fails the cast and is left out.
QStringList toolBarButtonTips(MainWindow &window)
{
    QStringList tips;
    const auto *toolBar = window.findChild<QToolBar *>(QStringLiteral("toolBar"));
    for (QAction *action : toolBar->actions()) {
        if (action->isSeparator()) {
            tips.append(QStringLiteral("|"));
            continue;
        }
        if (auto *button = qobject_cast<QPushButton *>(toolBar->widgetForAction(action)))
            tips.append(button->toolTip());
    }
    return tips;
}

// The last of the tool bar's buttons; the log's filter follows it.
QPushButton *printButton(MainWindow &window)
{
    const auto *toolBar = window.findChild<QToolBar *>(QStringLiteral("toolBar"));
    QPushButton *last = nullptr;
    for (QAction *action : toolBar->actions()) {
        // A later button replaces an earlier one, so the loop has to run to the end. Separators
        // and the widgets of the filter are no push buttons and leave last as it is; a bar without
        // a push button gives null.
        if (auto *button = qobject_cast<QPushButton *>(toolBar->widgetForAction(action)))
            last = button;
    }
    return last;
}

// Answers the question about unsaved changes with a fixed button and counts how often it is asked.
// The prompt is handed over to the window, so the count is kept in an int of the test, where it
// can be read without reaching into the window.
class AnsweringPrompt : public SaveChangesPrompt
{
public:
    explicit AnsweringPrompt(QMessageBox::StandardButton answer, int *asked)
        : m_answer(answer)
        , m_asked(asked)
    {
    }
    QMessageBox::StandardButton ask(QWidget *, const QString &fileName) override
    {
        ++*m_asked;
        askedAbout = fileName;
        return m_answer;
    }
    QString askedAbout; // the file the question named

private:
    QMessageBox::StandardButton m_answer;
    // Not owned: the int belongs to the test and has to be alive whenever the window may ask.
    int *m_asked;
};

// Prints the contacts of the given calls to a PDF file in the harness folder.
bool printCalls(MainWindowHarness &harness, const QStringList &calls)
{
    // The runner takes the place of the print dialog, so nothing waits for a user and the pages go
    // to labels.pdf. It replaces a runner set earlier by the test.
    harness.window().setPrintDialogRunner(
        std::make_unique<PdfDialogRunner>(QDir(harness.folder()).filePath(QStringLiteral("labels.pdf"))));
    // Select without Clear adds rows to the selection. Rows that the test selected before the call
    // stay selected and are printed as well.
    for (const QString &call : calls)
        harness.logView()->selectionModel()->select(
            harness.rowOf(call), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // Shows the first contact in the panels, as a click on its row would. The list must hold at
    // least one call, because first() may not be used on an empty list.
    harness.window().onQsoClicked(harness.rowOf(calls.first()));
    harness.window().onButtonClickedPrint();
    // True says that the window came to rest, not that something was printed:
    // printWithoutALayoutSaysSo gets true from a print that was refused. Callers check the status
    // text, the file or the marks themselves.
    return harness.waitUntilIdle();
}

// Loads the fixture log and prints one of its contacts: the log then holds a mark not yet saved.
bool loadWithAnUnsavedMark(MainWindowHarness &harness, const QString &log)
{
    // A failed load stops here and no print is tried. The caller stores a layout beforehand, since
    // a print without one marks nothing and the log would stay unmodified. The 5 is the number of
    // contacts in the app-log.adi fixture.
    return harness.loadAndWait(log, 5) && printCalls(harness, { QStringLiteral("YO3ABC") });
}

// Runs the exit command inside the application's event loop and returns the loop's exit code: 0
// when the program asked to end, -1 when it did not within the time given. The application's own
// loop is used because an exit request also stops every nested loop started after it.
int exitCode(MainWindow &window, int waitMs)
{
    QTimer giveUp;
    giveUp.setSingleShot(true);
    // The -1 tells a timeout from the 0 of a normal quit. The timer is a local, so once the loop
    // ends in time it is gone and cannot stop a loop started later.
    QObject::connect(&giveUp, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
    giveUp.start(waitMs);
    // Queued with a delay of 0, so that the command runs once exec has started its loop. Called
    // directly before exec, a request to quit would find no loop to end and would be lost.
    QTimer::singleShot(0, &window, [&window] { window.onExitTriggered(); });
    return QCoreApplication::exec();
}

// Generates a log of numbered calls: the prefix "W1" with three contacts gives W10, W11 and W12.
// It returns nothing because QVERIFY leaves its function with a bare return, which a function with
// a result could not compile.
void writeLog(const QString &fileName, int contacts, const char *prefix)
{
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // An ADIF file that does not begin with "<" begins with a header, which runs up to the <EOH>
    // tag. The word in front makes this a log with header text.
    QByteArray text = "generated\n<EOH>\n";
    for (int i = 0; i < contacts; ++i) {
        const QByteArray call = prefix + QByteArray::number(i);
        // The number in an ADIF tag is the length of the value that follows, so it is taken from
        // the call itself: "K1" with contact 10 gives K110 and <CALL:4>. A fixed length would cut
        // or overrun the calls as the numbers grow.
        text += "<CALL:" + QByteArray::number(call.size()) + ">" + call
            + " <QSO_DATE:8>20240101 <TIME_ON:6>120000 <BAND:3>20m <MODE:2>CW <EOR>\n";
    }
    // The bytes reach the disk when file is destroyed at the end of the function, before the
    // caller can load the log by its name.
    file.write(text);
}

// Writes a log into the harness folder and loads it, until the table shows its contacts.
bool loadLogText(MainWindowHarness &harness, const QString &name, const QByteArray &text, int contacts)
{
    // Gives false if the file cannot be opened or takes fewer bytes than asked, so that a log cut
    // short by the disk is not mistaken for a fault of the loader.
    const QString fileName = QDir(harness.folder()).filePath(name);
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        return false;
    // Closed before the load, so that the buffered bytes are in the file when the window opens it
    // by name.
    file.close();
    return harness.loadAndWait(fileName, contacts);
}

// A file that cannot be opened gives an empty array, just as an empty file does. Checks with
// contains or startsWith therefore fail for a missing file without a separate test for its
// existence.
QByteArray fileContents(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The class has no fields: a test builds its own window and folder. What can pass from one test to
// the next lies outside it, so init clears the settings, tests that switch to Romanian switch
// back, and the backup test removes its folder.
class TestMainWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls init before each test function and again before each row of a data-driven one.
    // A setting stored by one test, such as General/BackupAdif, therefore does not reach the next.
    void init() { SettingsStore().clear(); }

    // Checks the window before a log is loaded: the title carries the program's name and version
    // instead of a file name, the table has its ten columns but no rows, and Print is disabled
    // because nothing is selected.
    void startUp()
    {
        MainWindowHarness harness;
        MainWindow &window = harness.window();
        QCOMPARE(window.windowTitle(), QStringLiteral("Varnel 1.1.91"));
        QCOMPARE(toolBarButtonTips(window),
            QStringList({ "Load ADIF", "Save ADIF", "Save ADIF As", "|", "General Settings",
                "Layout Settings", "|", "Print" }));
        QVERIFY(!printButton(window)->isEnabled());

        QCOMPARE(harness.logModel()->columnCount(), 10);
        QCOMPARE(harness.logModel()->rowCount(), 0);
        QCOMPARE(
            harness.logModel()->headerData(7, Qt::Horizontal).toString(), QStringLiteral("RST Received"));
        QCOMPARE(harness.logView()->horizontalHeader()->sectionSize(3), 150);

        // The prefixes were read from the real country file, the worked entities emptied.
        QVERIFY(harness.probe().scalar(QStringLiteral("SELECT count(*) FROM \"main\".\"prefixes\"")).toInt()
            > 10000);
        QCOMPARE(harness.probe()
                     .scalar(QStringLiteral("SELECT count(*) FROM \"main\".\"worked_country\""))
                     .toInt(),
            0);
    }

    // The dialogs are the window's own and open over it; the layout designer edits the window's
    // layouts and hands them back on OK. The designer, About and the general settings are made when
    // first opened, and kept from then on.
    void theDialogsBelongToTheWindow()
    {
        // The layout goes into the store before the window exists, so that the window finds it
        // there. The designer opened further down works on this one, named Standard and 140 wide.
        MainWindowHarness::storeLayoutWithCall();
        MainWindowHarness harness;
        MainWindow &window = harness.window();
        QVERIFY(!window.findChild<LayoutSettings *>());
        QVERIFY(!window.findChild<About *>());
        QVERIFY(!window.findChild<GeneralSettings *>());
        // The dialog can be looked for right after trigger because it opens without a nested loop.
        // If it were run with exec, trigger would not return until somebody closed it, and the
        // test would hang here.
        window.findChild<QAction *>(QStringLiteral("actionAbout"))->trigger();
        auto *about = window.findChild<About *>();
        QVERIFY(about && about->isVisible());
        about->reject();
        window.findChild<QAction *>(QStringLiteral("actionGeneral_Settings"))->trigger();
        auto *settings = window.findChild<GeneralSettings *>();
        QVERIFY(settings && settings->isVisible());
        settings->reject();
        // Progress is in the list although nothing has opened it: unlike the other two, it has to
        // be there from the window's start.
        const QList<QDialog *> dialogs { about, settings, window.findChild<Progress *>() };
        for (QDialog *dialog : dialogs) {
            QVERIFY(dialog);
            QCOMPARE(dialog->parentWidget(), &window);
            // A dialog with a parent could also be embedded in it; isWindow makes sure that it is
            // a top-level window of its own. The class name in the message tells which of the
            // three failed.
            QVERIFY2(dialog->isWindow() && !dialog->isVisible(), dialog->metaObject()->className());
        }
        window.findChild<QAction *>(QStringLiteral("actionAbout"))->trigger();
        // The list must hold exactly the pointer kept from the first opening. A dialog made anew
        // at each opening would stay a child of the window until the window goes, and the list
        // would grow.
        QCOMPARE(window.findChildren<About *>(), QList<About *> { about });
        QVERIFY(about->isVisible());
        about->reject();
        window.findChild<QAction *>(QStringLiteral("actionGeneral_Settings"))->trigger();
        QCOMPARE(window.findChildren<GeneralSettings *>(), QList<GeneralSettings *> { settings });
        QVERIFY(settings->isVisible());
        settings->reject();

        window.findChild<QAction *>(QStringLiteral("actionLayout_Settings"))->trigger();
        auto *designer = window.findChild<LayoutSettings *>();
        QVERIFY(designer && designer->isVisible());
        QCOMPARE(designer->parentWidget(), &window);
        QVERIFY(designer->isWindow());
        QCOMPARE(designer->windowModality(), Qt::ApplicationModal);
        QCOMPARE(designer->workingLayout().name(), QStringLiteral("Standard"));
        QCOMPARE(designer->workingLayout().width(), 140);
        // The width goes from 140 to 100 and OK is pressed. The designer opened again must then
        // work on a layout 100 wide; 140 would mean that it was given the layouts from before the
        // edit.
        designer->findChild<QSpinBox *>(QStringLiteral("spinBoxQslWidth"))->setValue(100);
        designer->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        QVERIFY(!designer->isVisible());

        window.findChild<QAction *>(QStringLiteral("actionLayout_Settings"))->trigger();
        QCOMPARE(window.findChildren<LayoutSettings *>(), QList<LayoutSettings *> { designer });
        QCOMPARE(designer->workingLayout().width(), 100);
        designer->reject();
    }

    // The automatic update check waits until the user sees the window: nothing is asked of the
    // server before the first paint, and the update dialog is made only then, to tell of the newer
    // release the server names. The window's icon follows the first paint likewise.
    void automaticUpdateCheckStartsOnceTheWindowIsPainted()
    {
        FakeHttpServer server;
        QVERIFY(server.listen());
        // One above the running program's own release number, so that the reply names a newer
        // release whatever number the build has. The version 9.0.0 is the text looked for in the
        // dialog.
        const QByteArray newerRelease = "<?xml version=\"1.0\"?>\n<Update><LastVersion><ReleaseNumber>"
            + QByteArray::number(VarnelConfig::releaseNumber + 1)
            + "</ReleaseNumber><ReleaseVersion>9.0.0</ReleaseVersion>"
              "<Url>https://ostrek.example/download/varnel-9.0.0.exe</Url>"
              "<WhatsNew>Faster start</WhatsNew></LastVersion></Update>\n";
        server.setHandler([newerRelease](const FakeHttpServer::Request &) {
            return FakeHttpServer::Response::xml(newerRelease);
        });
        SettingsStore().setValue(QStringLiteral("General/AutomaticallyCheckForUpdates"), 1);
        // The guard turns the check off on every way out of the test. A failed QVERIFY counts
        // among them, since it returns from the function at that point.
        const auto checkOff = qScopeGuard(
            [] { SettingsStore().setValue(QStringLiteral("General/AutomaticallyCheckForUpdates"), 0); });
        TestDatabase database(QStringLiteral("startup"));
        ApplicationFiles files;
        files.workingDatabase = database.path();
        files.ctyDat = TestPaths::ctyDat();
        files.windowIcon = QStringLiteral(":/ico/Romania.png");
        // The window is built here without the harness, so that the test itself decides when it is
        // shown and can look at it before the first paint.
        MainWindow window(files);
        // Has to be set before show: the check starts with the first paint and would otherwise ask
        // another address than the fake server's.
        window.setUpdateUrl(server.url(QStringLiteral("/Varnel/varnel.xml")));
        // Handles what the constructor may have queued. A check that started too early would then
        // already have made its Updater, and the next lines would find it.
        QCoreApplication::processEvents();
        QVERIFY(!window.findChild<Updater *>());
        QVERIFY(window.windowIcon().isNull());
        // A start with nothing to tell makes no buttons for the notice bar either.
        QVERIFY(!window.findChild<NoticeBar *>()->findChild<QToolButton *>());

        window.show();
        // QTRY_VERIFY runs the event loop between its tries, which the paint, the request and the
        // reply need. The dialog is looked up anew at each try, because at the first one it does
        // not exist yet.
        QTRY_VERIFY(window.findChild<Updater *>() && window.findChild<Updater *>()->isVisible());
        QCOMPARE(server.requests().size(), 1);
        QCOMPARE(server.requests().first().path(), QByteArray("/Varnel/varnel.xml"));
        QTRY_VERIFY(window.findChild<Updater *>()
                        ->findChild<QLabel *>(QStringLiteral("labelDescription"))
                        ->text()
                        .contains(QStringLiteral("9.0.0")));
        QVERIFY(!window.windowIcon().isNull());
        QCOMPARE(window.findChildren<Updater *>().size(), 1);
        window.close();
    }

    // The database path lies in a folder that does not exist, so the file can be neither opened
    // nor created. The window must come up all the same: bare title, empty tool bar, a notice that
    // can be closed, and one fatal error in the log.
    void unopenableDatabaseLeavesAReducedWindow()
    {
        auto memory = std::make_shared<MemoryDestination>();
        // Added before the window is built, so that nothing logged during its start is missed, and
        // removed at the end, because the logger is shared by the whole program and would go on
        // filling this list.
        Logger::instance().addDestination(memory);
        {
            // The window lives in a block of its own, so that it is destroyed before the lines are
            // counted. A second fatal error logged on its way out would be counted too.
            ApplicationFiles files;
            files.workingDatabase = QStringLiteral("/nonexistent-folder/varnel.sqlite");
            files.ctyDat = TestPaths::ctyDat();
            MainWindow window(files);
            window.show();
            QCOMPARE(window.windowTitle(), QStringLiteral("Varnel"));
            QVERIFY(window.findChild<QToolBar *>(QStringLiteral("toolBar"))->actions().isEmpty());
            auto *bar = window.findChild<NoticeBar *>();
            QVERIFY(!bar->text().isEmpty());
            // The user can close the notice.
            auto *closeButton = bar->findChild<QToolButton *>();
            QVERIFY(closeButton && !closeButton->icon().isNull());
            closeButton->click();
            QVERIFY(bar->text().isEmpty());
            QVERIFY(!QFile::exists(files.workingDatabase));
            window.close();
        }
        Logger::instance().removeDestination(memory);
        QCOMPARE(memory->lines.filter(QStringLiteral("Fatal error: ")).size(), 1);
        // first() looks at the whole list and not at the filtered one, so the fatal error also has
        // to be the first thing the window logged.
        QVERIFY(memory->lines.first().startsWith(QStringLiteral("FATAL ")));
    }

    // Takes the fixture log along one long path: load, sort, choose a contact, read panels and
    // chart, save under a new name, load the copy. The contacts read after the first load are kept
    // and compared with those of the copy, so that a change made by writing or reading shows up.
    void loadClickDetailsChartAndSave()
    {
        MainWindowHarness harness;
        const QString log = harness.copyFixture(QStringLiteral("app-log.adi"));
        QVERIFY(harness.loadAndWait(log, 5));
        const QList<QStringList> loaded = harness.contacts();

        // Sorting by date does not change which contact a row stands for: the first row is the
        // earliest contact.
        QVERIFY(harness.clickHeader(0));
        QCOMPARE(harness.logModel()->index(0, 2).data().toString(), QStringLiteral("DK0AA/P"));
        // Row 0 is DK0AA/P by date but DL1ABC in file order. A lookup that took the row number for
        // the contact's place in the file would fill the panel with DL1ABC.
        harness.window().onQsoClicked(harness.logModel()->index(0, 0));
        QCOMPARE(harness.field("lineEditQsoDetailsCall"), QStringLiteral("DK0AA/P"));

        const QModelIndex dl1abc = harness.rowOf(QStringLiteral("DL1ABC"));
        QVERIFY(dl1abc.isValid());
        // Column 9 is QSL Received, and green marks a card that has arrived. The chart uses the
        // same green for a confirmed pair of band and mode.
        QCOMPARE(harness.logModel()->index(dl1abc.row(), 9).data(Qt::BackgroundRole).value<QColor>(),
            QColor(120, 255, 120));
        // Choosing the row shows its contact and lets it be printed.
        harness.logView()->selectRow(dl1abc.row());

        QCOMPARE(harness.field("lineEditQsoDetailsCall"), QStringLiteral("DL1ABC"));
        QCOMPARE(harness.field("lineEditQsoDetailsDate"), QStringLiteral("2024/03/15"));
        QCOMPARE(harness.field("lineEditQsoDetailsStart"), QStringLiteral("14:30:00"));
        QCOMPARE(harness.field("lineEditQsoDetailsEnd"), QStringLiteral("14:35:12"));
        QCOMPARE(harness.field("lineEditQsoDetailsFrequency"), QStringLiteral("14.025"));
        QCOMPARE(harness.field("lineEditQsoDetailsQth"), QStringLiteral("Berlin"));
        QCOMPARE(harness.window().findChild<QLabel *>(QStringLiteral("labelEntity_Text"))->text(),
            QStringLiteral("Fed. Rep. of Germany"));
        QVERIFY(printButton(harness.window())->isEnabled());

        // Germany: 20m CW confirmed, 20m SSB worked, 40m CW card sent (a /P call is still Germany);
        // the bands by frequency, 40m first.
        const QAbstractItemModel *chart = harness.chartView()->model();
        QVERIFY(chart);
        QCOMPARE(chart->rowCount(), 2);
        QCOMPARE(chart->headerData(0, Qt::Vertical).toString(), QStringLiteral("40m"));
        QCOMPARE(chart->headerData(1, Qt::Vertical).toString(), QStringLiteral("20m"));
        QCOMPARE(chart->columnCount(), 2);
        QCOMPARE(chart->headerData(0, Qt::Horizontal).toString(), QStringLiteral("CW"));
        QCOMPARE(chart->headerData(1, Qt::Horizontal).toString(), QStringLiteral("SSB"));
        // Row 0 is 40m and row 1 is 20m; column 0 is CW and column 1 is SSB. Green is confirmed,
        // red is worked with no card sent, yellow is a card sent. 40m SSB was not worked, so its
        // cell has no background at all instead of a fourth colour.
        QCOMPARE(chart->index(1, 0).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(120, 255, 120));
        QCOMPARE(chart->index(1, 1).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(255, 120, 120));
        QCOMPARE(chart->index(0, 0).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(255, 235, 10));
        QVERIFY(!chart->index(0, 1).data(Qt::BackgroundRole).isValid());

        // Save As, then load what was saved: the same contacts come back.
        const QString saved = QDir(harness.folder()).filePath(QStringLiteral("saved.adi"));
        harness.window().saveAdifFile(saved);
        QVERIFY(harness.waitUntilIdle());
        QVERIFY(QFile::exists(saved));
        QCOMPARE(harness.statusMessage(), QStringLiteral("saved.adi saved"));
        QVERIFY(harness.loadAndWait(saved, 5));
        QCOMPARE(harness.contacts(), loaded);
    }

    // Fills the panel directly, without a lookup, with a call that holds a quote, angle brackets,
    // a slash and an ampersand. Put into the label's rich text as they are, the quote would end
    // the href and <b> would be read as markup.
    void callbookAnswerFillsThePanelAndItsLinkSafely()
    {
        MainWindowHarness harness;
        auto *link = harness.window().findChild<QLabel *>(QStringLiteral("labelQrzOpenInBrowser"));
        QVERIFY(!link->isEnabled());
        harness.callbookPanel()->showCallsignData(QStringLiteral("K1ABC\"><b>x</b>&"), QStringLiteral("John"),
            QStringLiteral("Doe"), QString(), QStringLiteral("Boston"), QStringLiteral("02101"),
            QStringLiteral("USA"), QStringLiteral("j@example.org"));
        QCOMPARE(harness.field("lineEditAddress"), QStringLiteral("Boston"));
        QCOMPARE(harness.field("lineEditLastName"), QStringLiteral("Doe"));
        QVERIFY(link->isEnabled());
        // The special characters are percent-encoded: the quote becomes %22, the brackets %3C and
        // %3E, the ampersand %26. The slash has to become %2F as well, since a plain one would
        // start another segment of the path.
        QCOMPARE(link->text(),
            QStringLiteral("<a href=\"https://www.qrz.com/db/K1ABC%22%3E%3Cb%3Ex%3C%2Fb%3E%26\">"
                           "Open in browser</a>"));

        harness.callbookPanel()->showCallsignData(QStringLiteral("K1ABC"), QString(), QString(),
            QStringLiteral("Main St 1"), QString(), QString(), QString(), QString());
        QCOMPARE(harness.field("lineEditAddress"), QStringLiteral("Main St 1, "));
    }

    // Rows chosen with the keyboard or on the row numbers drive the window as a click does: the
    // panels show the current contact, and Print is there while any contact is selected.
    void theKeyboardAndTheRowNumbersChooseContacts()
    {
        MainWindowHarness harness;
        // Shown and exposed first, because keys need a window that can hold the focus and the
        // clicks further down use positions that exist only after the header has been laid out.
        harness.window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&harness.window()));
        QVERIFY(harness.loadAndWait(harness.copyFixture(QStringLiteral("app-log.adi")), 5));
        QTableView *view = harness.logView();
        QPushButton *print = printButton(harness.window());
        auto *entity = harness.window().findChild<QLabel *>(QStringLiteral("labelEntity_Text"));
        QVERIFY(!print->isEnabled());
        view->setFocus();

        QTest::keyClick(view, Qt::Key_Down); // the first row
        QTest::keyClick(view, Qt::Key_Down);
        // The first Down makes row 0 current and the second moves to row 1. Row ids count from 1
        // in file order, so that row is contact 2, DL2XYZ.
        QCOMPARE(harness.selectedRowIds(), QList<qint64>({ 2 }));
        QCOMPARE(harness.field("lineEditQsoDetailsCall"), QStringLiteral("DL2XYZ"));
        QCOMPARE(entity->text(), QStringLiteral("Fed. Rep. of Germany"));
        QVERIFY(harness.chartView()->model()->rowCount() > 0);
        QVERIFY(print->isEnabled());

        // Shift stretches the selection from contact 2 to contact 3. The panels follow the current
        // row, which is the moving end of the range and not its start.
        QTest::keyClick(view, Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(harness.selectedRowIds(), QList<qint64>({ 2, 3 }));
        QCOMPARE(harness.field("lineEditQsoDetailsCall"), QStringLiteral("DK0AA/P"));
        QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(harness.selectedRowIds(), QList<qint64>({ 1, 2, 3, 4, 5 }));
        QVERIFY(print->isEnabled());

        // The row numbers: a click chooses the row, a Ctrl click on it lets it go.
        QHeaderView *numbers = view->verticalHeader();
        // The middle of the fifth section: sectionViewportPosition(4) is its top edge in the
        // header's viewport, to which half its height is added. Sections count from 0, so index 4
        // belongs to contact 5.
        const QPoint fifth(
            numbers->width() / 2, numbers->sectionViewportPosition(4) + numbers->sectionSize(4) / 2);
        QTest::mouseClick(numbers->viewport(), Qt::LeftButton, Qt::NoModifier, fifth);
        QCOMPARE(harness.selectedRowIds(), QList<qint64>({ 5 }));
        QCOMPARE(harness.field("lineEditQsoDetailsCall"), QStringLiteral("YO3ABC"));
        QCOMPARE(entity->text(), QStringLiteral("Romania"));
        QVERIFY(print->isEnabled());
        QTest::mouseClick(numbers->viewport(), Qt::LeftButton, Qt::ControlModifier, fifth);
        QVERIFY(harness.selectedRowIds().isEmpty());
        QVERIFY(!print->isEnabled());

        // A filter that hides the current contact takes it out of the panels.
        QTest::keyClick(view, Qt::Key_Up);
        // The Ctrl click emptied the selection but left the fifth row current, so Up moves to the
        // fourth, K1ABC.
        QCOMPARE(harness.field("lineEditQsoDetailsCall"), QStringLiteral("K1ABC"));
        auto *search = harness.window().findChild<QLineEdit *>(QStringLiteral("lineEditSearchCall"));
        // Typed in small letters: the search ignores case and finds DL1ABC and DL2XYZ. The current
        // contact K1ABC is not among them, so the details must become empty instead of showing a
        // contact that the table no longer has.
        QTest::keyClicks(search, QStringLiteral("dl"));
        QVERIFY(harness.waitUntilIdle());
        QCOMPARE(harness.shownRowIds(), QList<qint64>({ 1, 2 }));
        QCOMPARE(harness.field("lineEditQsoDetailsCall"), QString());
        QVERIFY(!print->isEnabled());
    }

    // A print marks exactly the selected contacts that the filter and the search show; a new load
    // keeps the choice of cards and clears the search.
    void aPrintMarksOnlyTheContactsShown()
    {
        MainWindowHarness::storeLayoutWithCall();
        MainWindowHarness harness;
        const QString log = harness.copyFixture(QStringLiteral("app-log.adi"));
        QVERIFY(harness.loadAndWait(log, 5));
        auto *cards = harness.window().findChild<QComboBox *>(QStringLiteral("comboBoxShowContacts"));
        auto *search = harness.window().findChild<QLineEdit *>(QStringLiteral("lineEditSearchCall"));
        harness.logView()->selectAll();
        QCOMPARE(harness.selectedRowIds().size(), 5);

        // The two filters work together. Not sent drops DK0AA/P, whose card is already out, and
        // "abc" then drops DL2XYZ, which leaves contacts 1, 4 and 5. Hidden rows also leave the
        // selection, which shrinks from five to three.
        cards->setCurrentIndex(1); // Not sent
        search->setText(QStringLiteral("abc"));
        QVERIFY(harness.waitUntilIdle());
        QCOMPARE(harness.shownRowIds(), QList<qint64>({ 1, 4, 5 }));
        QCOMPARE(harness.selectedRowIds(), QList<qint64>({ 1, 4, 5 }));
        QCOMPARE(
            harness.window().findChild<ContactCountLabel *>()->text(), QStringLiteral("3 of 5 contacts"));

        harness.window().setPrintDialogRunner(
            std::make_unique<PdfDialogRunner>(QDir(harness.folder()).filePath(QStringLiteral("labels.pdf"))));
        harness.window().onButtonClickedPrint();
        QVERIFY(harness.waitUntilIdle());
        // DK0AA/P carries its mark from the file, the other three were marked by this print.
        // DL2XYZ was selected at first but hidden when Print was pressed, so it must be absent.
        QCOMPARE(harness.probe()
                     .scalar(QStringLiteral("SELECT group_concat(\"CALL\") FROM \"main\".\"qsos\" "
                                            "WHERE \"QSL_SENT\" = 'Y' ORDER BY rowid"))
                     .toString(),
            QStringLiteral("DL1ABC,DK0AA/P,K1ABC,YO3ABC"));

        int asked = 0;
        harness.window().setSaveChangesPrompt(
            std::make_unique<AnsweringPrompt>(QMessageBox::Discard, &asked));
        // The 4 is the number of rows shown, not the five that were read, because Not sent stays
        // chosen. Discard drops the three new marks, and the file read again lists those contacts
        // as not sent, so that DK0AA/P alone is hidden.
        QVERIFY(harness.loadAndWait(log, 4));
        QCOMPARE(asked, 1);
        QCOMPARE(cards->currentIndex(), 1);
        QVERIFY(search->text().isEmpty());
        QCOMPARE(harness.shownRowIds(), QList<qint64>({ 1, 2, 4, 5 }));
        QCOMPARE(
            harness.window().findChild<ContactCountLabel *>()->text(), QStringLiteral("4 of 5 contacts"));
    }

    // A load replaces the contact the panels showed: details, entity, chart and callbook data
    // go with the log they came from. A load that fails leaves the log, and so the panels.
    void aLoadClearsThePanelsOfTheLogBefore()
    {
        MainWindowHarness harness;
        QVERIFY(harness.loadAndWait(harness.copyFixture(QStringLiteral("app-log.adi")), 5));
        harness.logView()->selectRow(harness.rowOf(QStringLiteral("DL1ABC")).row());
        harness.callbookPanel()->showCallsignData(QStringLiteral("DL1ABC"), QStringLiteral("Hans"),
            QStringLiteral("Meier"), QStringLiteral("Hauptstr. 1"), QString(), QStringLiteral("10115"),
            QStringLiteral("Germany"), QStringLiteral("dl1abc@example.org"));
        auto *entity = harness.window().findChild<QLabel *>(QStringLiteral("labelEntity_Text"));
        auto *link = harness.window().findChild<QLabel *>(QStringLiteral("labelQrzOpenInBrowser"));
        const auto shown = [&harness, entity] {
            QStringList texts { entity->text() };
            for (const char *name : { "groupBoxQsoDetails", "groupBoxQrz" })
                for (const QLineEdit *field :
                    harness.window().findChild<QWidget *>(QLatin1String(name))->findChildren<QLineEdit *>())
                    texts.append(field->text());
            // Empty fields are dropped, so an empty list means that the entity and both panels are
            // blank. The fields are found through their group boxes, so one added to a panel later
            // is covered without a change here.
            texts.removeAll(QString());
            return texts;
        };
        // A chart view without a model counts as an empty chart, so the check after the load holds
        // whether the window empties the model or takes it away.
        const auto chartRows = [&harness] {
            return harness.chartView()->model() ? harness.chartView()->model()->rowCount() : 0;
        };
        QVERIFY(shown().contains(QStringLiteral("2024/03/15")));
        QVERIFY(shown().contains(QStringLiteral("Meier")));
        QVERIFY(shown().contains(QStringLiteral("Fed. Rep. of Germany")));
        QCOMPARE(chartRows(), 2);
        QVERIFY(link->isEnabled());
        QVERIFY(printButton(harness.window())->isEnabled());

        harness.window().loadAdifFile(QDir(harness.folder()).filePath(QStringLiteral("missing.adi")));
        QVERIFY(harness.waitUntilIdle());
        QVERIFY(shown().contains(QStringLiteral("DL1ABC")));
        QCOMPARE(chartRows(), 2);

        const QString next = QDir(harness.folder()).filePath(QStringLiteral("next.adi"));
        // Makes W10, W11 and W12, calls that the first log does not have. Anything still shown
        // after this load can therefore only stem from the log before.
        writeLog(next, 3, "W1");
        QVERIFY(harness.loadAndWait(next, 3));
        QCOMPARE(shown(), QStringList());
        QCOMPARE(chartRows(), 0);
        QVERIFY(!link->isEnabled());
        QVERIFY(!printButton(harness.window())->isEnabled());

        // A contact of the new log fills them again.
        harness.window().onQsoClicked(harness.rowOf(QStringLiteral("W11")));
        QCOMPARE(harness.field("lineEditQsoDetailsCall"), QStringLiteral("W11"));
        QCOMPARE(entity->text(), QStringLiteral("United States of America"));
        QVERIFY(chartRows() > 0);
    }

    // The callbook panel's notice is told in the status bar, and the next answer clears it.
    void aCallbookNoticeIsToldUntilTheNextAnswer()
    {
        MainWindowHarness harness;
        QVERIFY(harness.loadAndWait(harness.copyFixture(QStringLiteral("app-log.adi")), 5));
        harness.window().onQsoClicked(harness.rowOf(QStringLiteral("K1ABC")));
        harness.callbookPanel()->showNotice(QStringLiteral("K1ABC was not found in the callbook."));
        QCOMPARE(harness.statusMessage(), QStringLiteral("K1ABC was not found in the callbook."));
        QCOMPARE(harness.field("lineEditCallsign"), QString());
        QCOMPARE(harness.field("lineEditLastName"), QString());

        harness.callbookPanel()->showCallsignData(QStringLiteral("DL1ABC"), QString(),
            QStringLiteral("Meier"), QString(), QString(), QString(), QString(), QString());
        // On a failure QVERIFY2 prints the text that was left in the status bar, which a plain
        // QVERIFY would not tell.
        QVERIFY2(harness.statusMessage().isEmpty(), qPrintable(harness.statusMessage()));
    }

    void failedLoadKeepsTheLogAndItsFile()
    {
        MainWindowHarness harness;
        const QString log = harness.copyFixture(QStringLiteral("app-log.adi"));
        QVERIFY(harness.loadAndWait(log, 5));
        const QList<QStringList> before = harness.contacts();

        harness.window().loadAdifFile(QDir(harness.folder()).filePath(QStringLiteral("missing.adi")));
        QVERIFY(harness.waitUntilIdle());
        QVERIFY(harness.statusMessage().contains(QStringLiteral("missing.adi")));
        QCOMPARE(harness.contacts(), before);
        QCOMPARE(harness.logModel()->rowCount(), 5);

        // Save still writes to the file the log came from.
        QFile::remove(log);
        // The file was just removed, so finding it again proves that this save wrote it. Had the
        // failed load changed the log's file name, missing.adi would have been written instead.
        harness.window().onSaveAdifTriggered();
        QVERIFY(harness.waitUntilIdle());
        QVERIFY(QFile::exists(log));
    }

    // The folder of the target does not exist, so the file cannot be created. The message has to
    // name the file, so that the user knows which save failed.
    void failedSaveIsReported()
    {
        MainWindowHarness harness;
        QVERIFY(harness.loadAndWait(harness.copyFixture(QStringLiteral("app-log.adi")), 5));
        harness.window().saveAdifFile(QStringLiteral("/nonexistent-folder/out.adi"));
        QVERIFY(harness.waitUntilIdle());
        QVERIFY(harness.statusMessage().contains(QStringLiteral("out.adi")));
    }

    // The second load has to replace 600 contacts while the table still shows them. In SQLite a
    // query left open on the database can block a writer, so the table must have finished its
    // reading before the new contacts are written.
    void reloadingALargeLogIsNotLockedOut()
    {
        MainWindowHarness harness;
        const QString first = QDir(harness.folder()).filePath(QStringLiteral("first.adi"));
        const QString second = QDir(harness.folder()).filePath(QStringLiteral("second.adi"));
        writeLog(first, 600, "DL1");
        writeLog(second, 700, "K1");
        QVERIFY(harness.loadAndWait(first, 600));
        QVERIFY(harness.loadAndWait(second, 700));
        QCOMPARE(harness.statusMessage(), QStringLiteral("700 contacts loaded from second.adi"));
        // K10 is the first contact of second.adi: the prefix "K1" followed by the number 0.
        QCOMPARE(harness.logModel()->index(0, 2).data().toString(), QStringLiteral("K10"));
    }

    void printMarksTheSelectedContacts()
    {
        MainWindowHarness::storeLayoutWithCall();
        MainWindowHarness harness;
        const QString pdf = QDir(harness.folder()).filePath(QStringLiteral("labels.pdf"));
        QVERIFY(harness.loadAndWait(harness.copyFixture(QStringLiteral("app-log.adi")), 5));
        QVERIFY(harness.clickHeader(2));
        // The order after the sort is kept here and compared after the print, to show that writing
        // the marks does not send the rows back to file order.
        const QList<qint64> order = harness.shownRowIds();
        // A model reset makes a view forget its selection and its current row. The spy counts
        // resets, so the marks have to arrive as changes to rows that stay where they are.
        QSignalSpy reset(harness.logModel(), &QAbstractItemModel::modelReset);
        QVERIFY(printCalls(harness, { QStringLiteral("K1ABC"), QStringLiteral("YO3ABC") }));
        QVERIFY2(harness.statusMessage().isEmpty(), qPrintable(harness.statusMessage()));

        QCOMPARE(harness.probe()
                     .scalar(QStringLiteral("SELECT group_concat(\"CALL\") FROM \"main\".\"qsos\" "
                                            "WHERE \"QSL_SENT\" = 'Y' ORDER BY rowid"))
                     .toString(),
            QStringLiteral("DK0AA/P,K1ABC,YO3ABC"));
        // The marks show where the rows were, and the contacts stay selected for a reprint.
        QCOMPARE(reset.size(), 0);
        QCOMPARE(harness.shownRowIds(), order);
        QCOMPARE(harness.logModel()->index(harness.rowOf(QStringLiteral("K1ABC")).row(), 8).data().toString(),
            QStringLiteral("Y"));
        QCOMPARE(
            harness.logModel()->index(harness.rowOf(QStringLiteral("YO3ABC")).row(), 8).data().toString(),
            QStringLiteral("Y"));
        QCOMPARE(harness.selectedRowIds(), QList<qint64>({ 4, 5 }));
        QVERIFY(printButton(harness.window())->isEnabled());

        QProcess pdfinfo;
        // pdfinfo is an external program that reports the number of pages; a label takes a page,
        // so two contacts give two. Without the program waitForFinished returns false, and the
        // test fails here.
        pdfinfo.start(QStringLiteral("pdfinfo"), { pdf });
        QVERIFY(pdfinfo.waitForFinished());
        QVERIFY(QString::fromLatin1(pdfinfo.readAllStandardOutput())
                    .contains(QRegularExpression(QStringLiteral("Pages:\\s+2"))));
    }

    // No layout is stored before the window is built, so the print has nothing to draw. The single
    // contact marked as sent is DK0AA/P, which has its mark from the fixture; the refused print
    // adds none.
    void printWithoutALayoutSaysSo()
    {
        MainWindowHarness harness;
        QVERIFY(harness.loadAndWait(harness.copyFixture(QStringLiteral("app-log.adi")), 5));
        QVERIFY(printCalls(harness, { QStringLiteral("K1ABC") }));
        QVERIFY(!harness.statusMessage().isEmpty());
        QCOMPARE(
            harness.probe()
                .scalar(QStringLiteral("SELECT count(*) FROM \"main\".\"qsos\" WHERE \"QSL_SENT\" = 'Y'"))
                .toInt(),
            1);
    }

    // A layout with nothing placed on it would print blank labels and mark their contacts sent.
    void printWithAnEmptyLayoutPrintsAndMarksNothing()
    {
        QslLayouts layouts { QslLayout(QStringLiteral("Blank"), QslLayout::Landscape, 140, 90) };
        QslLayoutStore::save(layouts, 0);
        MainWindowHarness harness;
        const QString pdf = QDir(harness.folder()).filePath(QStringLiteral("labels.pdf"));
        QVERIFY(harness.loadAndWait(harness.copyFixture(QStringLiteral("app-log.adi")), 5));
        // Counted before the print and compared after it, so that the check does not depend on how
        // many cards the fixture lists as sent.
        const int sentBefore
            = harness.probe()
                  .scalar(QStringLiteral("SELECT count(*) FROM \"main\".\"qsos\" WHERE \"QSL_SENT\" = 'Y'"))
                  .toInt();
        QVERIFY(printCalls(harness, { QStringLiteral("K1ABC"), QStringLiteral("YO3ABC") }));
        QVERIFY2(harness.statusMessage().contains(QStringLiteral("\"Blank\" has no items")),
            qPrintable(harness.statusMessage()));
        QVERIFY(!QFile::exists(pdf));
        QCOMPARE(
            harness.probe()
                .scalar(QStringLiteral("SELECT count(*) FROM \"main\".\"qsos\" WHERE \"QSL_SENT\" = 'Y'"))
                .toInt(),
            sentBefore);
    }

    // A layout and a runner are in place, which leaves the missing selection as the reason to
    // refuse. The slot is called directly, because the Print button is disabled without a
    // selection and would not take a click.
    void printWithoutASelectionSaysSo()
    {
        MainWindowHarness::storeLayoutWithCall();
        MainWindowHarness harness;
        const QString pdf = QDir(harness.folder()).filePath(QStringLiteral("labels.pdf"));
        harness.window().setPrintDialogRunner(std::make_unique<PdfDialogRunner>(pdf));
        QVERIFY(harness.loadAndWait(harness.copyFixture(QStringLiteral("app-log.adi")), 5));
        harness.window().onButtonClickedPrint();
        // Looked at without waiting first: the refusal has to come before work is started, so the
        // window must be idle as soon as the slot returns.
        QVERIFY(!harness.window().isBusy());
        QVERIFY(!harness.statusMessage().isEmpty());
        QVERIFY(!QFile::exists(pdf));
    }

    // Cancel is the answer that would keep the window open. A question asked without need would
    // therefore show twice, as a count of 1 and as an exit code of -1.
    void exitWithAnUnmodifiedLogAsksNothing()
    {
        MainWindowHarness harness;
        int asked = 0;
        harness.window().setSaveChangesPrompt(std::make_unique<AnsweringPrompt>(QMessageBox::Cancel, &asked));
        QVERIFY(harness.loadAndWait(harness.copyFixture(QStringLiteral("app-log.adi")), 5));
        QCOMPARE(exitCode(harness.window(), 2000), 0);
        QCOMPARE(asked, 0);
    }

    // A row gives the user's answer, the code expected from exitCode and whether the log's file
    // must exist afterwards. The -1 for Cancel is exitCode's own timeout: the program was still
    // running when the time was up.
    void exitAfterAPrint_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("expectedCode");
        QTest::addColumn<bool>("written");
        QTest::newRow("cancel keeps the window") << int(QMessageBox::Cancel) << -1 << false;
        QTest::newRow("discard ends without writing") << int(QMessageBox::Discard) << 0 << false;
        QTest::newRow("save writes, then ends") << int(QMessageBox::Save) << 0 << true;
    }
    void exitAfterAPrint()
    {
        QFETCH(int, answer);
        QFETCH(int, expectedCode);
        QFETCH(bool, written);
        MainWindowHarness::storeLayoutWithCall();
        MainWindowHarness harness;
        const QString log = harness.copyFixture(QStringLiteral("app-log.adi"));
        QVERIFY(loadWithAnUnsavedMark(harness, log));
        int asked = 0;
        auto prompt
            = std::make_unique<AnsweringPrompt>(static_cast<QMessageBox::StandardButton>(answer), &asked);
        // Taken before the move, because the unique pointer is null afterwards. The window owns
        // the prompt from then on, so the pointer may be used as long as the window keeps that
        // prompt.
        const AnsweringPrompt *question = prompt.get();
        harness.window().setSaveChangesPrompt(std::move(prompt));
        // With the file gone, its existence after the exit tells whether the exit wrote it. An old
        // copy left in place would make the discard row look as if it had saved.
        QFile::remove(log);

        // Waiting for an end that must not come is kept short; an end that must come is given time.
        QCOMPARE(exitCode(harness.window(), expectedCode == 0 ? 20000 : 1000), expectedCode);
        // Holds for all three answers: one exit asks one question, and a save chosen there does
        // not lead to a second.
        QCOMPARE(asked, 1);
        QCOMPARE(question->askedAbout, log);
        QCOMPARE(QFile::exists(log), written);
        if (written) {
            QFile saved(log);
            QVERIFY(saved.open(QIODevice::ReadOnly));
            const QByteArray text = saved.readAll();
            QVERIFY(text.contains("<CALL:6>YO3ABC "));
            QCOMPARE(text.count("<QSL_SENT:1>Y "), 2); // the printed contact and the one sent before
        }
    }

    // The title names the log's file and marks the printed contacts that wait for a save, as
    // every desktop program marks a modified document.
    void theTitleNamesTheLogAndItsUnsavedMarks()
    {
        MainWindowHarness::storeLayoutWithCall();
        MainWindowHarness harness;
        MainWindow &window = harness.window();
        const QString log = harness.copyFixture(QStringLiteral("app-log.adi"));
        QCOMPARE(window.windowTitle(), QStringLiteral("Varnel 1.1.91"));
        QVERIFY(harness.loadAndWait(log, 5));
        // Qt replaces [*] by an asterisk on screen while the window is marked as modified, and by
        // nothing otherwise. windowTitle returns the text with the placeholder, so the same string
        // is expected in both states and isWindowModified tells them apart.
        QCOMPARE(window.windowTitle(), QStringLiteral(u"app-log.adi[*] \u2014 Varnel"));
        QVERIFY(!window.isWindowModified());

        QVERIFY(printCalls(harness, { QStringLiteral("YO3ABC") }));
        QVERIFY(window.isWindowModified());
        // A load that fails keeps the log, its file and its marks.
        int asked = 0;
        // Discard lets the load go ahead in spite of the unsaved mark, and then the load fails.
        // The mark must survive that: it goes with a load that succeeds, not with the answer.
        window.setSaveChangesPrompt(std::make_unique<AnsweringPrompt>(QMessageBox::Discard, &asked));
        window.loadAdifFile(QDir(harness.folder()).filePath(QStringLiteral("missing.adi")));
        QVERIFY(harness.waitUntilIdle());
        QCOMPARE(window.windowTitle(), QStringLiteral(u"app-log.adi[*] \u2014 Varnel"));
        QVERIFY(window.isWindowModified());
        // A change of language sets the window's texts anew. It must not bring back the title from
        // the start, which names no file.
        harness.trigger("actionRomana");
        QCOMPARE(window.windowTitle(), QStringLiteral(u"app-log.adi[*] \u2014 Varnel"));
        harness.trigger("actionEnglish");

        const QString copy = QDir(harness.folder()).filePath(QStringLiteral("copy.adi"));
        window.saveAdifFile(copy);
        QVERIFY(harness.waitUntilIdle());
        // After a save under a new name, that file is the log's file. The title follows it, and
        // the mark is gone because the printed contacts have been written.
        QCOMPARE(window.windowTitle(), QStringLiteral(u"copy.adi[*] \u2014 Varnel"));
        QVERIFY(!window.isWindowModified());
    }

    void exitDoesNotEndWhenTheSaveFails()
    {
        MainWindowHarness::storeLayoutWithCall();
        MainWindowHarness harness;
        const QString log = harness.copyFixture(QStringLiteral("app-log.adi"));
        QVERIFY(loadWithAnUnsavedMark(harness, log));
        int asked = 0;
        harness.window().setSaveChangesPrompt(std::make_unique<AnsweringPrompt>(QMessageBox::Save, &asked));
        // A folder where the log file was: nothing can be written there.
        QFile::remove(log);
        QVERIFY(QDir().mkdir(log));

        // The -1 means that the failed save held the exit back. An exit that went on regardless
        // would lose the marks that the user had just asked to save.
        QCOMPARE(exitCode(harness.window(), 3000), -1);
        QVERIFY(!harness.statusMessage().isEmpty());
        // The marks are still there to be saved elsewhere, and the next exit asks again.
        QCOMPARE(exitCode(harness.window(), 500), -1);
        QCOMPARE(asked, 2);
    }

    void saveWithoutAFileAsksForOne()
    {
        MainWindowHarness harness;
        // An answer without a file name cancels the dialog. The object has to exist before the
        // slot opens the dialog, and it notes the dialog's title. Cancelling is no failure, so the
        // status bar must stay empty.
        FileDialogAnswer cancel;
        harness.window().onSaveAdifTriggered();
        QCOMPARE(cancel.title, QStringLiteral("Save ADIF file"));
        QVERIFY(harness.waitUntilIdle());
        QVERIFY2(harness.statusMessage().isEmpty(), qPrintable(harness.statusMessage()));

        const QString named = QDir(harness.folder()).filePath(QStringLiteral("named.adi"));
        FileDialogAnswer accept(named);
        harness.window().onSaveAdifTriggered();
        QVERIFY(harness.waitUntilIdle());
        // No log was loaded, so there is no contact to look for. The tag that ends the header
        // shows that a file was written.
        QVERIFY(fileContents(named).contains("<EOH>"));
    }

    // As a last guard, a working database emptied behind the window's back (as a second copy of
    // the program once did at its exit) is not written over the user's file.
    void saveNeverWritesFewerContactsThanTheLogHas()
    {
        MainWindowHarness harness;
        const QString log = harness.copyFixture(QStringLiteral("app-log.adi"));
        QVERIFY(harness.loadAndWait(log, 5));
        const QByteArray before = fileContents(log);
        // exec returns the query, and isActive says whether the statement ran. The window still
        // counts the five contacts it loaded, so the save finds 0 against 5 and has to refuse.
        QVERIFY(harness.probe().database().exec(QStringLiteral("DELETE FROM \"main\".\"qsos\"")).isActive());
        harness.window().onSaveAdifTriggered();
        QVERIFY(harness.waitUntilIdle());
        QCOMPARE(fileContents(log), before);
        QVERIFY2(harness.statusMessage().contains(QStringLiteral("holds 0 contacts, fewer than the 5")),
            qPrintable(harness.statusMessage()));
    }

    // Tries a load and then a save, first with a path that fails and then with a good one. The
    // whole status text is compared, so a rest of the failure message before or after the new one
    // would be noticed.
    void aFailureMessageGoesWithTheNextSuccess()
    {
        MainWindowHarness harness;
        const QString log = harness.copyFixture(QStringLiteral("app-log.adi"));
        harness.window().loadAdifFile(QDir(harness.folder()).filePath(QStringLiteral("missing.adi")));
        QVERIFY(harness.waitUntilIdle());
        QVERIFY(!harness.statusMessage().isEmpty());
        QVERIFY(harness.loadAndWait(log, 5));
        QCOMPARE(harness.statusMessage(), QStringLiteral("5 contacts loaded from app-log.adi"));

        harness.window().saveAdifFile(QStringLiteral("/nonexistent-folder/out.adi"));
        QVERIFY(harness.waitUntilIdle());
        QVERIFY(!harness.statusMessage().isEmpty());
        harness.window().saveAdifFile(QDir(harness.folder()).filePath(QStringLiteral("out.adi")));
        QVERIFY(harness.waitUntilIdle());
        QCOMPARE(harness.statusMessage(), QStringLiteral("out.adi saved"));
    }

    void aBackupCopyThatFailsIsReported()
    {
        SettingsStore().setValue(QStringLiteral("General/BackupAdif"), true);
        // A file where the backup folder should be: no folder can be made there.
        const QString folder = BackupCopy::defaultFolder();
        QDir(folder).removeRecursively();
        // Only the parent folder is made, so that a plain file can take the name of the backup
        // folder. What an earlier run left there was removed just before, or the file could not be
        // opened.
        QVERIFY(QDir().mkpath(QFileInfo(folder).path()));
        QFile blocker(folder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();

        MainWindowHarness harness;
        const QString log = harness.copyFixture(QStringLiteral("app-log.adi"));
        QVERIFY(harness.loadAndWait(log, 5));
        harness.window().onSaveAdifTriggered();
        QVERIFY(harness.waitUntilIdle());
        // Removed before the message is checked, so that a mismatch there does not leave the file
        // behind for later tests. It also clears the way for the two saves below, which need a
        // real folder.
        QFile::remove(folder);
        QVERIFY2(harness.statusMessage().contains(QStringLiteral("backup copy could not be made")),
            qPrintable(harness.statusMessage()));
        // The log itself has been written: a backup copy that fails is reported but does not stop
        // the save.
        QVERIFY(fileContents(log).startsWith("ADIF log written by Varnel"));

        // Two saves in the same second keep two copies.
        QVERIFY(harness.loadAndWait(log, 5));
        harness.window().onSaveAdifTriggered();
        QVERIFY(harness.waitUntilIdle());
        harness.window().onSaveAdifTriggered();
        QVERIFY(harness.waitUntilIdle());
        QCOMPARE(harness.statusMessage(), QStringLiteral("app-log.adi saved"));
        QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 2);
        QDir(folder).removeRecursively();
    }

    // Emptying worked_country after the load takes away what the chart is drawn from, while the
    // contact stays in the log. The details must be filled as usual, and the chart gets a model
    // with 0 rows and 0 columns instead of none.
    void anEntityWithoutChartDataShowsAnEmptyChart()
    {
        MainWindowHarness harness;
        QVERIFY(harness.loadAndWait(harness.copyFixture(QStringLiteral("app-log.adi")), 5));
        QVERIFY(harness.probe()
                    .database()
                    .exec(QStringLiteral("DELETE FROM \"main\".\"worked_country\""))
                    .isActive());
        harness.window().onQsoClicked(harness.rowOf(QStringLiteral("DL1ABC")));
        QCOMPARE(harness.field("lineEditQsoDetailsCall"), QStringLiteral("DL1ABC"));
        const QAbstractItemModel *chart = harness.chartView()->model();
        QVERIFY(chart);
        QCOMPARE(chart->rowCount(), 0);
        QCOMPARE(chart->columnCount(), 0);
    }

    // A print to a file that cannot be written whole is a failed print: no contact is marked, the
    // status bar says why, and the exit has nothing to ask.
    void printToAnUnwritableFileMarksNothing()
    {
        // /dev/full is a Linux device that can be opened for writing but answers writes with "No
        // space left on device". It stands for a full disk without filling one; other systems skip
        // the test.
        const QString full = QStringLiteral("/dev/full");
        if (!QFile::exists(full))
            QSKIP("this system has no /dev/full");
        MainWindowHarness::storeLayoutWithCall();
        MainWindowHarness harness;
        QVERIFY(harness.loadAndWait(harness.copyFixture(QStringLiteral("app-log.adi")), 5));
        harness.window().setPrintDialogRunner(std::make_unique<PdfDialogRunner>(full));
        // Selected here and not through printCalls, which would put in its own runner for
        // labels.pdf and so replace the one that prints to the full device.
        for (const char *call : { "K1ABC", "YO3ABC" })
            harness.logView()->selectionModel()->select(harness.rowOf(QString::fromLatin1(call)),
                QItemSelectionModel::Select | QItemSelectionModel::Rows);
        harness.window().onQsoClicked(harness.rowOf(QStringLiteral("K1ABC")));
        harness.window().onButtonClickedPrint();
        QVERIFY(harness.waitUntilIdle());

        const QString message = harness.statusMessage();
        QVERIFY2(message.startsWith(QStringLiteral("The labels were not printed")), qPrintable(message));
        QVERIFY2(message.contains(full) && message.contains(QStringLiteral("No space left on device")),
            qPrintable(message));
        QCOMPARE(harness.probe()
                     .scalar(QStringLiteral("SELECT group_concat(\"CALL\") FROM \"main\".\"qsos\" "
                                            "WHERE \"QSL_SENT\" = 'Y'"))
                     .toString(),
            QStringLiteral("DK0AA/P"));
        int asked = 0;
        harness.window().setSaveChangesPrompt(std::make_unique<AnsweringPrompt>(QMessageBox::Cancel, &asked));
        // A contact marked in spite of the failed print would make the exit ask; Cancel would then
        // hold it back, and the code would be -1 instead of 0.
        QCOMPARE(exitCode(harness.window(), 2000), 0);
        QCOMPARE(asked, 0);
    }

    // The user who cancels the print dialog can print the same selection straight away.
    void cancelledPrintDialogLeavesPrintEnabled()
    {
        // Plays the user who cancels: exec returns false without a dialog. It counts its calls, so
        // that the test cannot pass because the print stopped before it came to the dialog.
        class CancellingDialog : public PrintDialogRunner
        {
        public:
            bool exec(QPrinter &, QWidget *) override
            {
                ++calls;
                return false;
            }
            int calls = 0;
        };
        MainWindowHarness::storeLayoutWithCall();
        MainWindowHarness harness;
        QVERIFY(harness.loadAndWait(harness.copyFixture(QStringLiteral("app-log.adi")), 5));
        auto cancelling = std::make_unique<CancellingDialog>();
        const CancellingDialog *dialog = cancelling.get();
        harness.window().setPrintDialogRunner(std::move(cancelling));
        harness.logView()->selectRow(harness.rowOf(QStringLiteral("YO3ABC")).row());
        harness.window().onQsoClicked(harness.rowOf(QStringLiteral("YO3ABC")));
        // Pressed through the button and not through the slot, because the state of the button is
        // what is checked afterwards. The runner answers at once, so the window must be idle again
        // when click returns.
        printButton(harness.window())->click();
        QCOMPARE(dialog->calls, 1);
        QVERIFY(!harness.window().isBusy());
        QVERIFY(printButton(harness.window())->isEnabled());

        // printCalls puts a PDF runner in place of the cancelling one, which the window owned. The
        // pointer dialog must not be used from here on.
        QVERIFY(printCalls(harness, { QStringLiteral("YO3ABC") }));
        QCOMPARE(harness.probe()
                     .scalar(QStringLiteral(
                         "SELECT \"QSL_SENT\" FROM \"main\".\"qsos\" WHERE \"CALL\" = 'YO3ABC'"))
                     .toString(),
            QStringLiteral("Y"));
    }

    // The band-by-mode chart on screen shows a printed contact's card as sent once the print is
    // done, and so does every later look at the entity.
    void printedContactsShowAsSentInTheChart()
    {
        MainWindowHarness::storeLayoutWithCall();
        MainWindowHarness harness;
        QVERIFY(harness.loadAndWait(harness.copyFixture(QStringLiteral("app-log.adi")), 5));
        // Fetches the model at each call instead of keeping it, because the window may give the
        // chart another model when a contact is shown or a print ends.
        const auto cell = [&harness](int row, int column) {
            return harness.chartView()
                ->model()
                ->index(row, column)
                .data(Qt::BackgroundRole)
                .value<QBrush>()
                .color();
        };
        const QColor confirmed(120, 255, 120);
        const QColor sent(255, 235, 10);
        const QColor notSent(255, 120, 120);
        // Germany, 20m (below 40m): CW confirmed, SSB worked (DL2XYZ, no card sent yet).
        harness.window().onQsoClicked(harness.rowOf(QStringLiteral("DL2XYZ")));
        // The headers are checked first, so that cell(1, 1) is known to be SSB on 20m. In a chart
        // laid out otherwise, the colours below would belong to another pair.
        QCOMPARE(
            harness.chartView()->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("SSB"));
        QCOMPARE(harness.chartView()->model()->headerData(1, Qt::Vertical).toString(), QStringLiteral("20m"));
        QCOMPARE(cell(1, 1), notSent);

        QVERIFY(printCalls(harness, { QStringLiteral("DL2XYZ") }));
        QCOMPARE(cell(1, 1), sent);
        QCOMPARE(cell(1, 0), confirmed);
        // DL1ABC belongs to the same entity, so choosing it asks for the chart of Germany again.
        // The card must still show as sent there, not just in the chart that was on screen during
        // the print.
        harness.window().onQsoClicked(harness.rowOf(QStringLiteral("DL1ABC")));
        QCOMPARE(cell(1, 1), sent);
        QCOMPARE(cell(1, 0), confirmed);
    }

    // A rejected file says why and where; the next good load clears that.
    void failedLoadSaysWhyAndWhere()
    {
        MainWindowHarness harness;
        QVERIFY(harness.loadAndWait(harness.copyFixture(QStringLiteral("app-log.adi")), 5));
        const QString broken = harness.copyFixture(QStringLiteral("adif-overlong-length.adi"));
        // Declared outside the block because captured ends with it. The lines are taken once the
        // window is idle and while the capture still lives, since the load reports its failure
        // late.
        QStringList told;
        {
            const LogCapture captured;
            harness.window().loadAdifFile(broken);
            QVERIFY(harness.waitUntilIdle());
            told = captured.linesWith(QStringLiteral("line 6: the length 9999 of field COMMENT"));
        }
        // The log has it too, in one line and nowhere else.
        QCOMPARE(told.size(), 1);
        QVERIFY2(told.first().startsWith(QLatin1String("ERROR ")) && told.first().contains(broken),
            qPrintable(told.first()));
        // The path is written with the separators of the platform, as the message shows it, so
        // that the comparison also holds where these are backslashes.
        QCOMPARE(harness.statusMessage(),
            QStringLiteral(
                "The ADIF file %1 could not be loaded (line 6: the length 9999 of field COMMENT runs "
                "past the end of record 4); the log is unchanged.")
                .arg(QDir::toNativeSeparators(broken)));
        // The fault is in record 4, but the records before it are not taken either. A rejected
        // file changes nothing, and the table keeps the five contacts of the log before.
        QCOMPARE(harness.logModel()->rowCount(), 5);

        QVERIFY(harness.loadAndWait(harness.copyFixture(QStringLiteral("adif-utf8-bytes.adi")), 3));
        QCOMPARE(harness.statusMessage(), QStringLiteral("3 contacts loaded from adif-utf8-bytes.adi"));
    }

    void failedLoadSaysWhyInRomanian()
    {
        MainWindowHarness harness;
        harness.trigger("actionRomana");
        const QString broken = harness.copyFixture(QStringLiteral("adif-overlong-length.adi"));
        harness.window().loadAdifFile(broken);
        QVERIFY(harness.waitUntilIdle());
        QCOMPARE(harness.statusMessage(),
            QStringLiteral(
                "Fișierul ADIF %1 nu a putut fi încărcat (linia 6: lungimea 9999 a câmpului COMMENT "
                "trece dincolo de sfârșitul înregistrării 4); log-ul a rămas neschimbat.")
                .arg(QDir::toNativeSeparators(broken)));
        // Back to English, because the tests that follow compare English texts.
        harness.trigger("actionEnglish");
    }

    // A malformed tag is told in the tag reader's words, which are translated as well.
    void aMalformedTagIsToldInRomanian()
    {
        MainWindowHarness harness;
        harness.trigger("actionRomana");
        const QString broken = QDir(harness.folder()).filePath(QStringLiteral("separators.adi"));
        QFile file(broken);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // An ADIF tag has at most a name, a length and a type, which takes two colons; this one
        // has three. It stands on the second line of the file, and the message must name that
        // line.
        file.write("<EOH>\n<CALL:5:S:X>K1ABC <EOR>\n");
        file.close();
        harness.window().loadAdifFile(broken);
        QVERIFY(harness.waitUntilIdle());
        QCOMPARE(harness.statusMessage(),
            QStringLiteral("Fișierul ADIF %1 nu a putut fi încărcat (linia 2: o etichetă cu mai mult de "
                           "două ':'); log-ul a rămas neschimbat.")
                .arg(QDir::toNativeSeparators(broken)));
        harness.trigger("actionEnglish");
    }

    // A file that ends inside its last record is still loaded, unlike one whose field runs past
    // its record, which is rejected whole. The two complete contacts stay, and the warning follows
    // the usual message in the same status text.
    void aCutShortLastRecordIsReported()
    {
        MainWindowHarness harness;
        const QString log = harness.copyFixture(QStringLiteral("adif-truncated.adi"));
        QVERIFY(harness.loadAndWait(log, 2));
        QCOMPARE(harness.statusMessage(),
            QStringLiteral(
                "2 contacts loaded from adif-truncated.adi. The last record of the ADIF file %1 was "
                "cut short by the end of the file and was not loaded.")
                .arg(QDir::toNativeSeparators(log)));
    }

    // Progress arrives once per per cent, and still counts every contact.
    void progressCountsTheContacts()
    {
        MainWindowHarness harness;
        const QString log = QDir(harness.folder()).filePath(QStringLiteral("many.adi"));
        QFile file(log);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // With 3000 contacts, one per cent is 30 of them, so a text that counted progress steps
        // would stop near 100. The padded number gives K10000 to K12999, six characters each as
        // <CALL:6> says.
        for (int i = 0; i < 3000; ++i)
            file.write(QStringLiteral("<CALL:6>K1%1 <BAND:3>20m <MODE:2>CW <EOR>\n")
                           .arg(i, 4, 10, QLatin1Char('0'))
                           .toUtf8());
        file.close();
        QVERIFY(harness.loadAndWait(log, 3000));
        QLabel *description = nullptr;
        // The progress dialog has the window as its parent but is a top-level window itself, so it
        // is found in this list. Its label keeps the last text after the work is done, which is
        // how the final count can be read.
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (!description && qobject_cast<Progress *>(window))
                description = window->findChild<QLabel *>(QStringLiteral("labelProgressDescription"));
        }
        QVERIFY(description);
        QCOMPARE(description->text(), QStringLiteral("ADIF log loading in progress. Found 3000 records."));

        harness.window().saveAdifFile(QDir(harness.folder()).filePath(QStringLiteral("saved.adi")));
        QVERIFY(harness.waitUntilIdle());
        QCOMPARE(description->text(), QStringLiteral("ADIF log saving in progress. Saved 3000 records."));
    }

    // The table goes on showing the log, in the order it was sorted by, after each way of saving.
    void theTableShowsTheLogAfterASave_data()
    {
        // The test compares these strings to choose the way of saving. A row with a name that it
        // does not know would run as "save as", in the last branch.
        QTest::addColumn<QString>("how");
        QTest::newRow("save") << "save";
        QTest::newRow("save as, through its dialog") << "save as dialog";
        QTest::newRow("save as") << "save as";
    }
    void theTableShowsTheLogAfterASave()
    {
        QFETCH(QString, how);
        MainWindowHarness harness;
        const QString log = harness.copyFixture(QStringLiteral("app-log.adi"));
        QVERIFY(harness.loadAndWait(log, 5));
        QVERIFY(harness.clickHeader(2));
        const QList<qint64> shown = harness.shownRowIds();
        // DK0AA/P is the third contact of the file and comes first by call. The order has to
        // differ from 1 to 5, or a table that fell back to file order after the save would pass.
        QCOMPARE(shown, QList<qint64>({ 3, 1, 2, 4, 5 }));
        const QString other = QDir(harness.folder()).filePath(QStringLiteral("other.adi"));

        if (how == QLatin1String("save")) {
            harness.window().onSaveAdifTriggered();
        } else if (how == QLatin1String("save as dialog")) {
            // The answer lives for this branch alone, so the dialog has to be opened and answered
            // before onSaveAdifAsTriggered returns. The save itself may go on afterwards.
            FileDialogAnswer accept(other);
            harness.window().onSaveAdifAsTriggered();
        } else {
            harness.window().saveAdifFile(other);
        }
        QVERIFY(harness.waitUntilIdle());
        QVERIFY(fileContents(how == QLatin1String("save") ? log : other).contains("<CALL:6>YO3ABC "));
        QVERIFY2(
            harness.statusMessage().endsWith(QLatin1String(" saved")), qPrintable(harness.statusMessage()));
        QCOMPARE(harness.shownRowIds(), shown);
        QCOMPARE(harness.logModel()->index(0, 2).data().toString(), QStringLiteral("DK0AA/P"));
        QVERIFY(harness.logView()->isEnabled());

        // More contacts can be selected and clicked straight away.
        harness.logView()->selectRow(harness.rowOf(QStringLiteral("YO3ABC")).row());
        QCOMPARE(harness.field("lineEditQsoDetailsCall"), QStringLiteral("YO3ABC"));
        QVERIFY(printButton(harness.window())->isEnabled());
    }

    // Each of the thirteen details shows its own field of the contact.
    void theDetailsShowEachFieldOfTheContact()
    {
        MainWindowHarness harness;
        // The thirteen values checked all differ, down to the two reports 599 and 579, so a field
        // shown in the wrong place cannot match by chance. The comment is not among them and must
        // not turn up in one.
        QVERIFY(loadLogText(harness, QStringLiteral("details.adi"),
            "<EOH>\n"
            "<CALL:6>OH2ABC <QSO_DATE:8>20240315 <TIME_ON:6>143000 <TIME_OFF:6>143512 "
            "<RST_SENT:3>599 <RST_RCVD:3>579 <GRIDSQUARE:6>KP20le <NAME:5>Matti <COUNTRY:7>Finland "
            "<FREQ:6>14.025 <BAND:3>20m <MODE:2>CW <QTH:8>Helsinki <COMMENT:5>other <EOR>\n",
            1));
        harness.window().onQsoClicked(harness.rowOf(QStringLiteral("OH2ABC")));
        // The first text of a pair completes the name of a line edit: "Grid" stands for
        // lineEditQsoDetailsGrid. The second is the text expected there, with dates and times
        // already in the form shown, 20240315 as 2024/03/15.
        const std::pair<const char *, const char *> shown[] = { { "Call", "OH2ABC" },
            { "Date", "2024/03/15" }, { "Start", "14:30:00" }, { "End", "14:35:12" }, { "RstSent", "599" },
            { "RstRcvd", "579" }, { "Grid", "KP20le" }, { "Name", "Matti" }, { "Country", "Finland" },
            { "Frequency", "14.025" }, { "Band", "20m" }, { "Mode", "CW" }, { "Qth", "Helsinki" } };
        for (const auto &[field, text] : shown)
            QCOMPARE(harness.field(qPrintable(QStringLiteral("lineEditQsoDetails") + QLatin1String(field))),
                QLatin1String(text));
    }

    // Dates and times as operators read them, in the table and in the details.
    void fourDigitTimesAndEmptyValues()
    {
        MainWindowHarness harness;
        // Three shapes of time: hours and minutes alone, a time with seconds, and a contact with
        // neither date nor time.
        QVERIFY(loadLogText(harness, QStringLiteral("times.adi"),
            "<EOH>\n"
            "<CALL:5>K1ABC <QSO_DATE:8>20240102 <TIME_ON:4>1423 <TIME_OFF:4>1430 <EOR>\n"
            "<CALL:5>K2ABC <QSO_DATE:8>20240102 <TIME_ON:6>142300 <EOR>\n"
            "<CALL:5>K3ABC <EOR>\n",
            3));

        const auto shown = [&harness](const char *call, int column) {
            return harness.logModel()
                ->index(harness.rowOf(QLatin1String(call)).row(), column)
                .data()
                .toString();
        };
        QCOMPARE(shown("K1ABC", 0), QStringLiteral("2024/01/02"));
        // 1423 becomes 14:23, with no seconds made up, while 142300 becomes 14:23:00. The two stay
        // different on screen, as they are in the file.
        QCOMPARE(shown("K1ABC", 1), QStringLiteral("14:23"));
        QCOMPARE(shown("K2ABC", 1), QStringLiteral("14:23:00"));
        QCOMPARE(shown("K3ABC", 0), QString());
        QCOMPARE(shown("K3ABC", 1), QString());

        harness.window().onQsoClicked(harness.rowOf(QStringLiteral("K1ABC")));
        QCOMPARE(harness.field("lineEditQsoDetailsDate"), QStringLiteral("2024/01/02"));
        QCOMPARE(harness.field("lineEditQsoDetailsStart"), QStringLiteral("14:23"));
        QCOMPARE(harness.field("lineEditQsoDetailsEnd"), QStringLiteral("14:30"));
        // K3ABC is shown right after K1ABC, so its empty values have to overwrite the fields. A
        // panel that skipped empty values would go on showing 14:23 and 14:30 under the wrong
        // call.
        harness.window().onQsoClicked(harness.rowOf(QStringLiteral("K3ABC")));
        QCOMPARE(harness.field("lineEditQsoDetailsCall"), QStringLiteral("K3ABC"));
        QCOMPARE(harness.field("lineEditQsoDetailsDate"), QString());
        QCOMPARE(harness.field("lineEditQsoDetailsStart"), QString());
        QCOMPARE(harness.field("lineEditQsoDetailsEnd"), QString());
    }

    // Contacts selected with the mouse, the table sorted by a click on a column header, then
    // printed: the labels and the marks are those of the contacts selected, wherever the sort
    // put their rows.
    void aSortThenAPrintPrintsTheSelectedContacts()
    {
        MainWindowHarness::storeLayoutWithCall();
        MainWindowHarness harness;
        const QString pdf = QDir(harness.folder()).filePath(QStringLiteral("labels.pdf"));
        // The runner is set here and the button is pressed further down. printCalls would select
        // rows itself, and the selection made with the mouse is what this test is about.
        harness.window().setPrintDialogRunner(std::make_unique<PdfDialogRunner>(pdf));
        harness.window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&harness.window()));
        QVERIFY(harness.loadAndWait(harness.copyFixture(QStringLiteral("app-log.adi")), 5));

        // In file order: DL1ABC, DL2XYZ, DK0AA/P, K1ABC, YO3ABC.
        QTableView *view = harness.logView();
        // Clicks the middle of the row's cell in the Call column. visualRect gives its place in
        // the viewport, which is why the window had to be shown first.
        const auto clickRow = [view](int row, Qt::KeyboardModifiers modifiers) {
            const QRect cell = view->visualRect(view->model()->index(row, 2));
            QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, cell.center());
        };
        clickRow(1, Qt::NoModifier);
        clickRow(3, Qt::ControlModifier);
        QCOMPARE(harness.selectedRowIds(), QList<qint64>({ 2, 4 }));
        QVERIFY(printButton(harness.window())->isEnabled());

        // By call: DK0AA/P, DL1ABC, DL2XYZ, K1ABC, YO3ABC. The rows of the selected contacts
        // are now 2 and 3, which in file order would be DK0AA/P and K1ABC.
        QVERIFY(harness.clickHeader(2));
        QCOMPARE(harness.shownRowIds(), QList<qint64>({ 3, 1, 2, 4, 5 }));
        QCOMPARE(harness.selectedRowIds(), QList<qint64>({ 2, 4 }));

        printButton(harness.window())->click();
        QVERIFY(harness.waitUntilIdle());
        QVERIFY2(harness.statusMessage().isEmpty(), qPrintable(harness.statusMessage()));

        const PdfFile printed(pdf);
        QCOMPARE(printed.pageCount(), 2);
        // The lines of both pages are joined and sorted, so the check says which labels were
        // printed and leaves open which came first.
        QStringList labels = printed.lines(1) + printed.lines(2);
        labels.sort();
        QCOMPARE(labels, QStringList({ "DL2XYZ", "K1ABC" }));
        QCOMPARE(harness.probe()
                     .scalar(QStringLiteral("SELECT group_concat(\"CALL\") FROM (SELECT \"CALL\" FROM "
                                            "\"main\".\"qsos\" WHERE \"QSL_SENT\" = 'Y' ORDER BY rowid)"))
                     .toString(),
            QStringLiteral("DL2XYZ,DK0AA/P,K1ABC"));
        // The table shows the marks, still sorted by call.
        QCOMPARE(harness.shownRowIds(), QList<qint64>({ 3, 1, 2, 4, 5 }));
        // By call, row 2 is DL2XYZ, and column 8 is QSL Sent. In file order row 2 would be
        // DK0AA/P, which had its Y before the print, so the order is checked first.
        QCOMPARE(harness.logModel()->index(2, 8).data().toString(), QStringLiteral("Y"));
    }

    // The chart's bands run by frequency, as the band table orders them, and no mode's name is
    // cut in its header.
    void theChartsBandsRunByFrequency()
    {
        MainWindowHarness harness;
        const QString log = QDir(harness.folder()).filePath(QStringLiteral("bands.adi"));
        QFile file(log);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<EOH>\n");
        // Out of order on purpose, so that neither file order nor the alphabet gives the expected
        // list. 2M is in capitals, which is why the header texts are put in small letters before
        // they are compared.
        const char *const bands[] = { "13cm", "10m", "1.25m", "160m", "2M", "12m", "1.25cm", "70cm" };
        const char *const modes[] = { "CONTESTI", "DOMINO", "CW" };
        int n = 0;
        for (const char *band : bands) {
            const QByteArray value(band);
            // Deals out the modes in turn: the first, fourth and seventh band get CONTESTI, the
            // second, fifth and eighth DOMINO, the other two CW. Each mode occurs, which gives the
            // chart its three columns.
            const QByteArray mode(modes[n++ % 3]);
            file.write("<CALL:6>DL1ABC <BAND:" + QByteArray::number(value.size()) + ">" + value
                + " <MODE:" + QByteArray::number(mode.size()) + ">" + mode + " <EOR>\n");
        }
        file.close();
        QVERIFY(harness.loadAndWait(log, 8));
        harness.window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&harness.window()));
        // The eight contacts share one call, so whichever row is found leads to the same entity,
        // whose chart holds all eight bands.
        harness.window().onQsoClicked(harness.rowOf(QStringLiteral("DL1ABC")));

        const QAbstractItemModel *chart = harness.chartView()->model();
        QVERIFY(chart);
        QStringList shown;
        for (int row = 0; row < chart->rowCount(); ++row)
            shown.append(chart->headerData(row, Qt::Vertical).toString().toLower());
        QCOMPARE(shown, QStringList({ "160m", "12m", "10m", "2m", "1.25m", "70cm", "13cm", "1.25cm" }));
        QHeaderView *header = harness.chartView()->horizontalHeader();
        QCOMPARE(header->count(), 3);
        // sectionSizeHint is the width that the header needs for its text, so a narrower section
        // would cut the name of the mode. CONTESTI is the long case, CW the short one.
        for (int column = 0; column < header->count(); ++column)
            QVERIFY2(header->sectionSize(column) >= header->sectionSizeHint(column),
                qPrintable(chart->headerData(column, Qt::Horizontal).toString()));
    }

    // Save As keeps the name typed, and gives one typed without an extension the ADIF extension.
    void saveAsGivesTheExtension_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::newRow("no extension") << "saved1"
                                      << "saved1.adi";
        QTest::newRow("ADIF extension") << "saved2.adi"
                                        << "saved2.adi";
        QTest::newRow("another extension") << "saved3.txt"
                                           << "saved3.txt";
    }
    void saveAsGivesTheExtension()
    {
        QFETCH(QString, typed);
        QFETCH(QString, written);
        MainWindowHarness harness;
        QVERIFY(harness.loadAndWait(harness.copyFixture(QStringLiteral("app-log.adi")), 5));
        const QDir folder(harness.folder());
        FileDialogAnswer accept(folder.filePath(typed));
        harness.window().onSaveAdifAsTriggered();
        QVERIFY(harness.waitUntilIdle());
        QCOMPARE(harness.statusMessage(), written + QStringLiteral(" saved"));
        QVERIFY(fileContents(folder.filePath(written)).contains("<CALL:6>YO3ABC "));
        // Where an extension was added, nothing may exist under the bare name that was typed. In
        // the other rows both names are the same file, which must be there.
        QCOMPARE(QFile::exists(folder.filePath(typed)), typed == written);

        // Save writes to the file Save As wrote.
        harness.window().onSaveAdifTriggered();
        QVERIFY(harness.waitUntilIdle());
        // The filter keeps the names that contain "saved". Exactly one is expected, so the second
        // save wrote over the first file and did not put another beside it.
        QCOMPARE(folder.entryList(QDir::Files).filter(QStringLiteral("saved")), QStringList({ written }));
    }

    // The Load dialog lists ADIF files, and every file on request: a log named without the ADIF
    // extension can be found and loaded.
    void theLoadDialogShowsAdifFilesAndEveryFile()
    {
        MainWindowHarness harness;
        const QDir folder(harness.folder());
        // The same fixture goes into the folder under three names: two with an ADIF extension and
        // one, saved1, with none.
        QVERIFY(QFile::copy(TestPaths::fixture(QStringLiteral("app-log.adi")), folder.filePath("log.adi")));
        QVERIFY(QFile::copy(TestPaths::fixture(QStringLiteral("app-log.adi")), folder.filePath("saved1")));
        QVERIFY(
            QFile::copy(TestPaths::fixture(QStringLiteral("app-log.adi")), folder.filePath("other.adif")));
        // Answers the dialog with saved1, opened in the harness folder, and notes which files the
        // dialog lists under its name filters.
        FileDialogAnswer look(folder.filePath(QStringLiteral("saved1")), folder.path());
        harness.window().onLoadAdifTriggered();
        QVERIFY(harness.waitUntilIdle());

        QCOMPARE(look.filters, QStringList({ "ADIF Log Files (*.adi *.adif)", "All Files (*)" }));
        // Entry 0 belongs to the ADIF filter and entry 1 to All Files. value() gives an empty list
        // for an entry that is not there, so a missing filter ends in a failed comparison and not
        // in an access out of range.
        QCOMPARE(look.listed.value(0), QStringList({ "log.adi", "other.adif" }));
        QVERIFY2(look.listed.value(1).contains(QStringLiteral("saved1")),
            qPrintable(look.listed.value(1).join(' ')));
        QVERIFY(look.listed.value(1).contains(QStringLiteral("log.adi")));
        QCOMPARE(harness.logModel()->rowCount(), 5);
        QCOMPARE(harness.statusMessage(), QStringLiteral("5 contacts loaded from saved1"));
    }

    // The selection decides what prints: Qt's own print dialog offers no page range that would
    // leave labels unprinted while their contacts are marked as sent.
    void thePrintDialogOffersNoPageRange()
    {
        MainWindowHarness::storeLayoutWithCall();
        MainWindowHarness harness;
        QVERIFY(harness.loadAndWait(harness.copyFixture(QStringLiteral("app-log.adi")), 5));
        const QString pdf = QDir(harness.folder()).filePath(QStringLiteral("labels.pdf"));
        const QStringList calls { "DL1ABC", "DL2XYZ", "K1ABC", "YO3ABC" };
        for (const QString &call : calls)
            harness.logView()->selectionModel()->select(
                harness.rowOf(call), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        harness.window().onQsoClicked(harness.rowOf(calls.first()));

        QString range;
        QString answered;
        // No runner is set, so the window opens Qt's real print dialog, and the slot below does
        // not return until it is closed. The timer is therefore started first: it fires inside the
        // dialog's own loop, tries to choose pages 1 to 2 and then accepts with the PDF as target.
        QTimer::singleShot(300, [&range, &answered, &pdf] {
            range = RealPrintDialog::choosePageRange(1, 2);
            answered = RealPrintDialog::acceptToFile(pdf);
        });
        harness.window().onButtonClickedPrint();
        QVERIFY(harness.waitUntilIdle());
        QCOMPARE(range, QStringLiteral("the dialog offers no page range"));
        QVERIFY2(answered.isEmpty(), qPrintable(answered));
        QVERIFY2(harness.statusMessage().isEmpty(), qPrintable(harness.statusMessage()));

        const PdfFile printed(pdf);
        // Four contacts give four pages. Had the range 1 to 2 been taken, two labels would be
        // missing here while the count of marks at the end still came to four.
        QCOMPARE(printed.pageCount(), 4);
        QStringList labels;
        for (int page = 1; page <= 4; ++page)
            labels += printed.lines(page);
        labels.sort();
        QCOMPARE(labels, calls);
        QCOMPARE(harness.probe()
                     .scalar(QStringLiteral("SELECT count(*) FROM \"main\".\"qsos\" WHERE \"QSL_SENT\" = 'Y' "
                                            "AND \"CALL\" <> 'DK0AA/P'"))
                     .toInt(),
            4);
    }

    // From the start of a load until its contacts are shown, the rows of the log before it stand
    // for nothing the working database holds: the table takes no clicks.
    void theTableOfThePreviousLogTakesNoClicksWhileALoadRuns()
    {
        MainWindowHarness::storeLayoutWithCall();
        MainWindowHarness harness;
        harness.window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&harness.window()));
        QVERIFY(harness.loadAndWait(harness.copyFixture(QStringLiteral("app-log.adi")), 5));
        const QString next = QDir(harness.folder()).filePath(QStringLiteral("next.adi"));
        writeLog(next, 20000, "K1");
        QTableView *view = harness.logView();
        view->selectRow(harness.rowOf(QStringLiteral("YO3ABC")).row());
        harness.window().onQsoClicked(harness.rowOf(QStringLiteral("YO3ABC")));

        harness.window().loadAdifFile(next);
        // Runs the event loop just until the table is seen disabled. The 20000 contacts keep the
        // load going long enough for the click and the call below to fall into that time.
        QVERIFY(QTest::qWaitFor([view] { return !view->isEnabled(); }, 5000));
        const QRect dl1abc = view->visualRect(harness.rowOf(QStringLiteral("DL1ABC")));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, dl1abc.center());
        // Qt does not pass a mouse click on to a disabled widget, so the slot is called as well.
        // It has to refuse on its own while the load runs: the panel must stay with YO3ABC.
        harness.window().onQsoClicked(harness.rowOf(QStringLiteral("DL1ABC")));
        QCOMPARE(harness.field("lineEditQsoDetailsCall"), QStringLiteral("YO3ABC"));
        QCOMPARE(harness.selectedRowIds(), QList<qint64>({ 5 }));

        QVERIFY(harness.waitUntilIdle());
        QCOMPARE(harness.logModel()->rowCount(), 20000);
        QVERIFY(view->isEnabled());
        // Row id 5 exists in the new log too, where it is K14. A selection carried over from the
        // old log would therefore stand for a contact that the user did not choose.
        QVERIFY(harness.selectedRowIds().isEmpty());
        harness.window().onQsoClicked(harness.logModel()->index(1, 0));
        QCOMPARE(harness.field("lineEditQsoDetailsCall"), QStringLiteral("K11"));
    }
};

// Creates the application object that the widgets need and runs the private slots in the order of
// their declaration. Slots ending in _data are not tests themselves: they supply the rows for the
// slot of the same name.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
