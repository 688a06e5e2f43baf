/*
 * Drives the update dialog and its document reader against a local HTTP server that each test
 * scripts by itself. init() builds a fresh log, main window, dialog and server for each test
 * function and data row. A test then sets the server's answer, starts a check with startCheck(),
 * waits with waitForAnswer() and, where the dialog grows, waitForNewerState(), and finally
 * compares widget texts, sizes, log lines and the server's view of its connections. The answer has
 * to be set before the check starts, and the waiting has to begin while the request is still
 * running. The document reader is also tested alone, from texts in a data table.
 */
#include "FakeHttpServer.h"
#include "HttpGet.h"
#include "LogDestination.h"
#include "Logger.h"
#include "UpdateDocument.h"
#include "Updater.h"
#include "VarnelConfig.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <QTranslator>
#include <QWindow>
#include <algorithm>

namespace {

// Documents are numbered relative to this, so currentRelease + 1 stays newer and currentRelease -
// 1 stays older when the program's own release number moves on.
constexpr int currentRelease = VarnelConfig::releaseNumber;
// Long enough for the resizing and the fade to end.
constexpr int settleMs = 700;
// Long enough for a resizing that should not have started to show.
constexpr int animationMs = 300;

// Keeps what is logged in memory, so that a test can look for it afterwards. contains() looks
// inside one line at a time, with case, so a fragment that spans two log lines is not found.
class MemoryDestination : public LogDestination
{
public:
    void write(const QString &line) override { lines.append(line); }
    bool contains(const QString &fragment) const
    {
        for (const QString &line : lines) {
            if (line.contains(fragment))
                return true;
        }
        return false;
    }
    QStringList lines;
};

// Counts how often a widget was shown, so that "never shown" can be told from "shown and hidden".
class ShowCounter : public QObject
{
public:
    // Has to be constructed before the check starts, or a show that happens earlier goes
    // uncounted. Only the widget itself is watched, so its children becoming visible do not add to
    // the count.
    explicit ShowCounter(QWidget *widget) { widget->installEventFilter(this); }
    int shows = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            ++shows;
        // Returning false lets the event go on to the widget; true would swallow it and change the
        // behaviour being watched.
        return false;
    }
};

// Marks every text it is asked for, so that a test sees which texts were translated again.
class MarkingTranslator : public QTranslator
{
public:
    // A QTranslator with no file loaded reports itself as empty, and installTranslator() turns an
    // empty one down, so this must say false.
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        // A null string makes Qt go on to the next translator and at last to the source text, so
        // texts of other classes, such as Qt's own, stay unmarked.
        if (qstrcmp(context, "Updater") != 0)
            return QString();
        // "Checking..." becomes "RO Checking...". Placeholders such as %1 pass through untouched
        // and are filled in by the caller afterwards.
        return QStringLiteral("RO ") + QString::fromUtf8(sourceText);
    }
};

// The offscreen platform cannot shape windows and says so at every mask; the tests check the
// mask on the widget itself.
QtMessageHandler passOnMessage = nullptr;
// Drops a message only if its whole text matches; everything else goes to the handler that was in
// place before, which initTestCase() keeps in passOnMessage.
void dropWindowMaskWarning(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message == QLatin1String("This plugin does not support setting window masks"))
        return;
    passOnMessage(type, context, message);
}

// The values are pasted in as they are, so a caller who wants markup characters in a value has to
// pass them already escaped, as "&lt;b&gt;". The "^" in the default notes is what the reader turns
// into a line break.
QByteArray document(const QByteArray &releaseNumber, const QByteArray &version = "1.2.0",
    const QByteArray &url = "https://ostrek.example/download/varnel-1.2.0.exe",
    const QByteArray &whatsNew = "Faster printing^Two new label items")
{
    return "<?xml version=\"1.0\"?>\n<Update>\n <LastVersion>\n  <ReleaseNumber>" + releaseNumber
        + "</ReleaseNumber>\n  <ReleaseVersion>" + version + "</ReleaseVersion>\n  <Url>" + url
        + "</Url>\n  <WhatsNew>" + whatsNew + "</WhatsNew>\n </LastVersion>\n</Update>\n";
}

// What a captive portal or a parked domain serves under any address: a page, well-formed XML.
QByteArray xhtmlPage(const QByteArray &extra = QByteArray())
{
    // The extra text lands in the middle of the paragraph, so a row can add an entity such as
    // "&nbsp;" without disturbing the structure around it.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\"\n"
           "  \"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">\n"
           "<html xmlns=\"http://www.w3.org/1999/xhtml\" xml:lang=\"en\" lang=\"en\">\n"
           "<head><title>Hotel Wi-Fi</title>\n"
           "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\" /></head>\n"
           "<body><h1>Welcome</h1><p>Please accept the terms of use"
        + extra
        + " to continue.</p>\n"
          "<form action=\"/login\" method=\"post\"><p><input type=\"submit\" value=\"Accept\" /></p></form>\n"
          "</body>\n</html>\n";
}

QByteArray document(int releaseNumber)
{
    // Only the number varies here; version, address and notes keep the defaults that
    // newerRelease() compares with.
    return document(QByteArray::number(releaseNumber));
}

QUrl updateUrl(const FakeHttpServer &server)
{
    // This path is what manualCheckShowsCheckingAtOnce() expects in the request line, so change
    // both together.
    return server.url(QStringLiteral("/Varnel/varnel.xml"));
}

// Not to be confused with FakeHttpServer::Delivery: this one only decides the held flag of a
// response, while the server's own enum picks trickled and endless sending.
enum class Delivery { AtOnce, Held };

// Every request from here on gets this answer; a held one waits for releaseHeld().
void answerEvery(
    FakeHttpServer &server, int status, const QByteArray &body, Delivery delivery = Delivery::AtOnce)
{
    FakeHttpServer::Response response { status, "text/xml", body };
    response.held = delivery == Delivery::Held;
    // The response is captured by value because the handler is called long after this function has
    // returned.
    server.setHandler([response](const FakeHttpServer::Request &) { return response; });
}

// By default the held body names the current release. Tests that release it to see whether a late
// answer still has an effect pass currentRelease + 1, whose effect could not be overlooked.
void holdEvery(FakeHttpServer &server, const QByteArray &body = document(currentRelease))
{
    answerEvery(server, 200, body, Delivery::Held);
}

} // namespace

// Holds the tests as private slots, which Qt Test runs one after another, with init() and
// cleanup() around each data row as well. The _data slots only fill the tables for the slots they
// are named after.
class TestUpdater : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The handler returned here is the one that dropWindowMaskWarning() passes messages on to, and
    // that cleanupTestCase() puts back.
    void initTestCase() { passOnMessage = qInstallMessageHandler(dropWindowMaskWarning); }
    void cleanupTestCase() { qInstallMessageHandler(passOnMessage); }

    void init()
    {
        m_log = std::make_shared<MemoryDestination>();
        // The logger is one object shared by the whole process, so earlier destinations are taken
        // out first; otherwise lines would also go to them.
        Logger::instance().removeAllDestinations();
        Logger::instance().addDestination(m_log);
        // Set again for each test, so a test that raises the level, as
        // silentCheckOfSameReleaseShowsNothing() does, does not affect the next one.
        Logger::instance().setLevel(static_cast<int>(LogLevel::Error));

        m_window = std::make_unique<QWidget>();
        // The 800 by 600 size is built into the expected dialog positions further down.
        m_window->setGeometry(100, 120, 800, 600);
        m_window->show();
        // Nothing here deletes the dialog; its lifetime hangs on the window it is given, which
        // cleanup() resets. Use m_updater only between init() and cleanup().
        m_updater = new Updater(m_window.get());
        m_server = std::make_unique<FakeHttpServer>();
        // The server has to listen before its address is asked for below. If this fails, Qt Test
        // skips the test function.
        QVERIFY(m_server->listen());
        m_updater->setUpdateUrl(updateUrl(*m_server));
        // Long enough for the answers that tests hold back on purpose.
        m_updater->setRequestTimeout(2000);
        // The default answer names the running release, so a test that sets no answer of its own
        // ends at "This is the latest version."
        answerEvery(*m_server, 200, document(currentRelease));
    }

    void cleanup()
    {
        // The window goes first, so the server is still there while the dialog is taken down, and
        // the log destination goes last, so it can still take lines logged during that.
        m_window.reset();
        m_server.reset();
        Logger::instance().removeAllDestinations();
    }

    // --- the update document -------------------------------------------------------------------

    void readsDocument_data()
    {
        // The values of each row below must follow this column order. The status travels as an
        // int, and readsDocument() casts what it read likewise, so the enum needs no support for
        // being stored or printed by Qt Test.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("invalidElement");
        QTest::addColumn<int>("releaseNumber");
        QTest::addColumn<QString>("releaseVersion");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("releaseNotes");

        const int read = int(UpdateDocument::Status::Read);
        const int invalid = int(UpdateDocument::Status::InvalidElement);
        const int broken = int(UpdateDocument::Status::ReaderError);
        const int noLastVersion = int(UpdateDocument::Status::NoLastVersion);
        const int noReleaseNumber = int(UpdateDocument::Status::NoReleaseNumber);

        QTest::newRow("complete") << QString::fromLatin1(document(4)) << read << QString() << 4 << "1.2.0"
                                  << "https://ostrek.example/download/varnel-1.2.0.exe"
                                  << "Faster printing\nTwo new label items";
        // Inside LastVersion the nesting does not matter: the number sits in Info and the notes in
        // Notes. Each "^" is a break of its own, so "a^^b" gives an empty line between a and b.
        QTest::newRow("values at any depth, no Update element")
            << "<LastVersion><Info><ReleaseNumber>7</ReleaseNumber><Notes><WhatsNew>a^^b</WhatsNew></Notes>"
               "</Info></LastVersion>"
            << read << QString() << 7 << ""
            << ""
            << "a\n\nb";
        QTest::newRow("release number with blanks around it")
            << "<LastVersion><ReleaseNumber> 4\n</ReleaseNumber></LastVersion>" << read << QString() << 4
            << ""
            << ""
            << "";
        // The 300000 open elements must end in an error and not exhaust the stack. The text is
        // also left unclosed, so ReaderError is the result in any case, and the 9 read before the
        // trouble is kept.
        QTest::newRow("nested deeper than any update document")
            << QStringLiteral("<Update><LastVersion><ReleaseNumber>9</ReleaseNumber>")
                + QStringLiteral("<a>").repeated(300000)
            << broken << QString() << 9 << ""
            << ""
            << "";
        // LastVersion is present but empty, so the status is NoReleaseNumber and not
        // NoLastVersion, and the 9 outside it leaves no trace.
        QTest::newRow("values outside LastVersion are ignored")
            << "<Update><ReleaseNumber>9</ReleaseNumber><LastVersion/></Update>" << noReleaseNumber
            << QString() << 0 << ""
            << ""
            << "";
        // The version is still handed out although the document as a whole is not usable, so
        // callers must go by the status and not by whether a value is filled.
        QTest::newRow("no release number") << "<Update><LastVersion><ReleaseVersion>2.0</ReleaseVersion>"
                                              "</LastVersion></Update>"
                                           << noReleaseNumber << QString() << 0 << "2.0"
                                           << ""
                                           << "";
        // An unreadable number gives 0, the same value as a document that really says 0. Only the
        // status tells them apart: notNewer() has a row where release 0 is a valid answer.
        QTest::newRow("release number is no decimal number")
            << "<LastVersion><ReleaseNumber>four</ReleaseNumber></LastVersion>" << noReleaseNumber
            << QString() << 0 << ""
            << ""
            << "";
        QTest::newRow("names compared with case")
            << "<LastVersion><releasenumber>5</releasenumber></LastVersion>" << noReleaseNumber << QString()
            << 0 << ""
            << ""
            << "";
        QTest::newRow("entities in the address")
            << "<LastVersion><ReleaseNumber>2</ReleaseNumber><Url>https://h/d?a=1&amp;b=2</Url></LastVersion>"
            << read << QString() << 2 << ""
            << "https://h/d?a=1&b=2"
            << "";
        // A value element that is there but holds no text is an error, unlike one that is absent,
        // which just leaves its value empty. The 5 read before it is kept.
        QTest::newRow("empty release notes") << "<LastVersion><ReleaseNumber>5</ReleaseNumber><WhatsNew/>"
                                                "</LastVersion>"
                                             << invalid << "WhatsNew" << 5 << ""
                                             << ""
                                             << "";
        // Wrapping elements are allowed around a value but not inside it, so the number stays 0
        // and the element is named as invalid.
        QTest::newRow("release number holds an element")
            << "<LastVersion><ReleaseNumber><n>5</n></ReleaseNumber></LastVersion>" << invalid
            << "ReleaseNumber" << 0 << ""
            << ""
            << "";
        QTest::newRow("ends inside LastVersion")
            << "<Update><LastVersion><ReleaseNumber>5</ReleaseNumber>" << broken << QString() << 5 << ""
            << ""
            << "";
        QTest::newRow("empty answer") << "" << broken << QString() << 0 << ""
                                      << ""
                                      << "";
        // The unclosed br makes this page not well-formed, so it ends as a reader error. The XHTML
        // pages below parse to their end and fail only for lack of LastVersion.
        QTest::newRow("HTML error page")
            << "<html><body><p>Bad gateway<br></body></html>" << broken << QString() << 0 << ""
            << ""
            << "";
        QTest::newRow("XHTML page") << QString::fromLatin1(xhtmlPage()) << noLastVersion << QString() << 0
                                    << ""
                                    << ""
                                    << "";
        // The entity may be declared in the external subset, which is not read.
        QTest::newRow("XHTML page with a named entity")
            << QString::fromLatin1(xhtmlPage("&nbsp;")) << noLastVersion << QString() << 0 << ""
            << ""
            << "";
    }
    void readsDocument()
    {
        QFETCH(QString, text);
        const UpdateDocument read = UpdateDocument::read(text);
        // QTEST compares with the column of the given name in the current row.
        QTEST(int(read.status()), "status");
        QTEST(read.invalidElement(), "invalidElement");
        QTEST(read.releaseNumber(), "releaseNumber");
        QTEST(read.releaseVersion(), "releaseVersion");
        QTEST(read.url(), "url");
        QTEST(read.releaseNotes(), "releaseNotes");
        // The reader's message must be there exactly when the status is ReaderError: an empty
        // message with that status fails, and so does a message with any other.
        QCOMPARE(read.readerError().isEmpty(), read.status() != UpdateDocument::Status::ReaderError);
    }

    void textOfTakesBytesAsLatin1UpToTheFirstZero()
    {
        // The literal is split after \xdf because a hex escape takes in all hex digits that
        // follow, and the "e" of the word would become part of it.
        const char raw[] = "<WhatsNew>Gr\xfc\xdf"
                           "e</WhatsNew>\0<junk";
        // The explicit length keeps the zero in the middle and "<junk" behind it, leaving out only
        // the literal's own terminator. Built from the pointer alone, the array would end at that
        // zero and the cut made by textOf() would go untested.
        const QByteArray body(raw, sizeof raw - 1);
        QCOMPARE(UpdateDocument::textOf(body), QStringLiteral("<WhatsNew>Grüße</WhatsNew>"));
        QCOMPARE(UpdateDocument::textOf("no zero"), QStringLiteral("no zero"));
    }

    // --- the dialog ------------------------------------------------------------------------------

    void manualCheckShowsCheckingAtOnce()
    {
        // With the answer held, the dialog stays in its checking state for all the comparisons
        // below.
        holdEvery(*m_server);
        m_updater->checkForUpdates();
        m_updater->showChecking();

        // There is no waiting between showChecking() and these checks: the dialog has to be
        // complete before any answer can arrive.
        QVERIFY(m_updater->isVisible());
        QVERIFY(m_updater->isModal());
        QCOMPARE(m_updater->windowModality(), Qt::ApplicationModal);
        QCOMPARE(m_updater->size(), QSize(480, 100));
        QCOMPARE(description()->text(), QStringLiteral("Checking..."));
        QVERIFY(progressBar()->isVisible());
        // A maximum of 0 is how a QProgressBar is put into its busy state, which suits a wait of
        // unknown length.
        QCOMPARE(progressBar()->maximum(), 0);
        QVERIFY(cancelButton()->isVisible());
        QCOMPARE(cancelButton()->text(), QStringLiteral("Cancel"));
        QVERIFY(!releaseNotes()->isVisible());
        QVERIFY(!m_updater->windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
        QVERIFY(m_updater->windowFlags().testFlag(Qt::WindowCloseButtonHint));
        checkRoundedCorners(QSize(480, 100));

        // Centred over the main window: its frame's corner plus its centre minus the dialog's centre.
        const QPoint expected = m_window->frameGeometry().topLeft() + QPoint((800 - 1) / 2, (600 - 1) / 2)
            - QPoint((480 - 1) / 2, (100 - 1) / 2);
        // Integer division matters here: 799 / 2 = 399 and 479 / 2 = 239 across, 599 / 2 = 299 and
        // 99 / 2 = 49 down. The dialog's corner therefore lies 160 right of and 250 below the
        // corner of the window's frame.
        QCOMPARE(m_updater->pos(), expected);

        QVERIFY(m_server->waitForRequests(1));
        const FakeHttpServer::Request &request = m_server->requests().constFirst();
        QCOMPARE(request.method + ' ' + request.target + ' ' + request.version,
            QByteArray("GET /Varnel/varnel.xml HTTP/1.1"));
    }

    void newerRelease_data()
    {
        QTest::addColumn<bool>("manual");
        QTest::addColumn<QString>("closedBy");
        // Three ways of closing times silent and manual make six rows. Qt Test stores a C string
        // given to a row as a QString, which is why the column has that type.
        for (const char *way : { "Close", "close box", "Escape" }) {
            QTest::addRow("silent, %s", way) << false << way;
            QTest::addRow("manual, %s", way) << true << way;
        }
    }
    void newerRelease()
    {
        QFETCH(bool, manual);
        QFETCH(QString, closedBy);
        answerEvery(*m_server, 200, document(currentRelease + 1));
        startCheck(manual);
        QVERIFY(waitForAnswer());

        // Checked before the growing has ended: a newer release brings the dialog up even for a
        // silent check, where nothing was shown until now.
        QVERIFY(m_updater->isVisible());
        // The size and the notes are final only after the resizing, so everything below has to
        // come after this wait.
        QVERIFY(waitForNewerState());
        QCOMPARE(m_updater->size(), QSize(480, 300));
        QVERIFY(!progressBar()->isVisible());
        QCOMPARE(description()->textFormat(), Qt::RichText);
        QCOMPARE(description()->text(),
            QStringLiteral("New version available: 1.2.0   "
                           "<a href=\"https://ostrek.example/download/varnel-1.2.0.exe\">Download</a>"));
        // Without this property a click on the link would only emit a signal and open nothing.
        QVERIFY(description()->openExternalLinks());
        QVERIFY(releaseNotes()->isVisible());
        QCOMPARE(releaseNotes()->text(), QStringLiteral("Faster printing\nTwo new label items"));
        QCOMPARE(releaseNotes()->height(), 230);
        checkRoundedCorners(QSize(480, 300));

        // Growing keeps the dialog where showChecking() centred it.
        const QPoint centred = m_window->frameGeometry().topLeft() + QPoint((800 - 1) / 2, (600 - 1) / 2)
            - QPoint((480 - 1) / 2, (100 - 1) / 2);
        // The expected point still uses the height of 100, although the dialog is now 300 high: it
        // grows downwards. Centring it anew would put it 150 below the frame's corner instead of
        // 250. Silent rows must end at the same place, although the test does not call
        // showChecking() for them.
        QCOMPARE(m_updater->pos(), centred);

        // The dialog keeps the rest of the program waiting, so it shows its way out: a Close
        // button, the close box of its title bar, and Escape.
        QCOMPARE(m_updater->windowModality(), Qt::ApplicationModal);
        QVERIFY(cancelButton()->isVisible());
        QCOMPARE(cancelButton()->text(), QStringLiteral("Close"));
        QVERIFY(m_updater->windowFlags().testFlag(Qt::WindowCloseButtonHint));
        if (closedBy == QLatin1String("Close"))
            QTest::mouseClick(cancelButton(), Qt::LeftButton);
        else if (closedBy == QLatin1String("close box"))
            QVERIFY(requestCloseFromTitleBar());
        else
            QTest::keyClick(m_updater, Qt::Key_Escape);
        QVERIFY(!m_updater->isVisible());
    }

    // Whatever the dialog shows, the close box of its title bar ends it, as its button does; a
    // check still running is abandoned.
    void theCloseBoxEndsTheDialogInEveryState_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("button");
        QTest::newRow("checking") << "checking"
                                  << "Cancel";
        QTest::newRow("latest version") << "latest"
                                        << "Close";
        QTest::newRow("newer version") << "newer"
                                       << "Close";
        QTest::newRow("check failed") << "failed"
                                      << "Close";
    }
    void theCloseBoxEndsTheDialogInEveryState()
    {
        QFETCH(QString, state);
        QFETCH(QString, button);
        // The "latest" state has no branch because the answer set by init() already leads to it.
        if (state == QLatin1String("checking"))
            holdEvery(*m_server);
        else if (state == QLatin1String("newer"))
            answerEvery(*m_server, 200, document(currentRelease + 1));
        else if (state == QLatin1String("failed"))
            answerEvery(*m_server, 503, "busy");
        startCheck(true);
        // Each branch waits until its state is really on screen; closing earlier would test the
        // checking state four times over.
        if (state == QLatin1String("checking")) {
            QVERIFY(m_server->waitForRequests(1));
            QCOMPARE(description()->text(), QStringLiteral("Checking..."));
        } else if (state == QLatin1String("latest")) {
            QTRY_COMPARE(description()->text(), QStringLiteral("This is the latest version."));
        } else if (state == QLatin1String("newer")) {
            QVERIFY(waitForNewerState());
        } else {
            QTRY_COMPARE(description()->text(), QStringLiteral("The update check failed."));
        }
        QVERIFY(cancelButton()->isVisible());
        QCOMPARE(cancelButton()->text(), button);

        QVERIFY(requestCloseFromTitleBar());
        QVERIFY(!m_updater->isVisible());
        if (state == QLatin1String("checking")) {
            // The server no longer has the held connection open, so the request was dropped and
            // not merely hidden. Releasing the answer afterwards and waiting shows that it does
            // not bring the dialog back.
            QTRY_COMPARE(m_server->openHeldCount(), 0);
            m_server->releaseHeld();
            QTest::qWait(settleMs);
            QVERIFY(!m_updater->isVisible());
        }
    }

    // Quitting the application closes every window the way this does; a refusal would keep the
    // program running.
    void quittingClosesTheDialog()
    {
        holdEvery(*m_server);
        startCheck(true);
        // This goes through the native window and not through QWidget::close(), and the return
        // value tells whether the window let itself be closed.
        QVERIFY(m_updater->windowHandle()->close());
        QVERIFY(!m_updater->isVisible());
    }

    void notNewer_data()
    {
        // Release 0 belongs here and not among the failures: it is a readable number that happens
        // to be lower.
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("same release") << document(currentRelease);
        QTest::newRow("older release") << document(currentRelease - 1);
        QTest::newRow("release 0") << document(0);
    }
    void notNewer()
    {
        QFETCH(QByteArray, body);
        answerEvery(*m_server, 200, body);
        startCheck(true);
        QVERIFY(waitForAnswer());

        QTRY_COMPARE(description()->text(), QStringLiteral("This is the latest version."));
        QVERIFY(m_updater->isVisible());
        // From the 100 of the checking state the dialog shrinks to 50, as the progress bar is gone
        // and there are no notes.
        QCOMPARE(m_updater->size(), QSize(480, 50));
        QVERIFY(!progressBar()->isVisible());
        QVERIFY(cancelButton()->isVisible());
        QCOMPARE(cancelButton()->text(), QStringLiteral("Close"));
        QVERIFY(!releaseNotes()->isVisible());
        checkRoundedCorners(QSize(480, 50));

        QTest::mouseClick(cancelButton(), Qt::LeftButton);
        QVERIFY(!m_updater->isVisible());
    }

    void silentCheckOfSameReleaseShowsNothing()
    {
        // Must come before the check starts, because the answer is logged only at this level and
        // init() sets Error.
        Logger::instance().setLevel(static_cast<int>(LogLevel::Trace));
        ShowCounter shown(m_updater);
        startCheck(false);
        QVERIFY(waitForAnswer());
        // The text is set even while the dialog stays hidden, which proves that the answer was
        // handled and that the missing show is not just a late one.
        QTRY_COMPARE(description()->text(), QStringLiteral("This is the latest version."));
        QCOMPARE(shown.shows, 0);
        QVERIFY(!m_updater->isVisible());
        // At trace level the whole answer is logged, in double quotes.
        QVERIFY(m_log->contains(QStringLiteral("\"<?xml version=\\\"1.0\\\"?>\\n<Update>")));
    }

    void laterDocumentStartsFromEmptyValues()
    {
        answerEvery(*m_server, 200, document(currentRelease + 1));
        startCheck(true);
        QVERIFY(waitForAnswer());
        QTRY_VERIFY(description()->text().startsWith(QStringLiteral("New version available: ")));

        // This document leaves out version and address and does carry notes. Neither the values of
        // the first answer nor these notes may show up for a release that is not newer.
        answerEvery(*m_server, 200,
            "<Update><LastVersion><ReleaseNumber>" + QByteArray::number(currentRelease)
                + "</ReleaseNumber><WhatsNew>nothing new</WhatsNew></LastVersion></Update>");
        // The dialog is still open with the newer release when the second check starts. It has to
        // be back in the checking state at once, with the old notes hidden, before any answer
        // arrives.
        startCheck(true);
        QCOMPARE(description()->text(), QStringLiteral("Checking..."));
        QVERIFY(!releaseNotes()->isVisible());
        QVERIFY(waitForAnswer());
        QTRY_COMPARE(description()->text(), QStringLiteral("This is the latest version."));
        QCOMPARE(m_updater->height(), 50);
        QVERIFY(!releaseNotes()->isVisible());
    }

    void failedCheck_data()
    {
        QTest::addColumn<bool>("manual");
        QTest::addColumn<FakeHttpServer::Response>("response"); // status 0: nobody listens on the port
        QTest::addColumn<QString>("logLine");
        QTest::addColumn<QString>("reason");

        using Response = FakeHttpServer::Response;
        const QString notADocument = QStringLiteral("The server's answer is not an update document.");
        const QString noNumber = QStringLiteral("The update document names no release number.");
        // The body names a newer release, so if it were taken after all, failedCheck() would find
        // "New version" in the dialog.
        Response held = Response::xml(document(currentRelease + 1));
        held.held = true;
        Response trickled = Response::xml(document(currentRelease + 1));
        trickled.delivery = FakeHttpServer::Delivery::Trickle;
        // At one byte every 20 ms about 12 bytes fit into the 250 ms limit, while the document is
        // over 200 bytes long. The row passes only if the limit covers the whole answer and is not
        // started again by each byte.
        trickled.trickleIntervalMs = 20;
        // It opens like a real document and then does not end, so only the size limit of 1048576
        // bytes, which is 1024 * 1024, can stop it before the time limit does.
        const Response endless { 200, "text/xml", "<Update><LastVersion><WhatsNew>new ",
            FakeHttpServer::Delivery::Endless };
        for (const bool manual : { false, true }) {
            const char *kind = manual ? "manual" : "silent";
            // The numbers after "Network error" are QNetworkReply codes and not HTTP ones: status
            // 404 is 203, 500 is 401 and 503 is 403. The user sees the HTTP status, the log the Qt
            // code.
            QTest::addRow("%s, error page that is well-formed XML", kind)
                << manual << Response { 404, "text/html", "<html><body>Not found</body></html>" }
                << "Network error: 203"
                << "The update server answered with HTTP status 404.";
            // A readable document with a newer release must not count when the status says error.
            QTest::addRow("%s, error status with a newer release", kind)
                << manual << Response { 500, "text/xml", document(currentRelease + 1) }
                << "Network error: 401"
                << "The update server answered with HTTP status 500.";
            QTest::addRow("%s, error status with the same release", kind)
                << manual << Response { 503, "text/xml", document(currentRelease) } << "Network error: 403"
                << "The update server answered with HTTP status 503.";
            // Here the log line names the HTTP status and not a network error, so the refusal has
            // to rest on the status itself.
            QTest::addRow("%s, choice of addresses instead of the document", kind)
                << manual << Response { 300, "text/xml", document(currentRelease) }
                << "Update server answered with HTTP status 300"
                << "The update server answered with HTTP status 300.";
            QTest::addRow("%s, connection refused", kind)
                << manual << Response { 0, "", "" } << "Network error: 1"
                << "The update server could not be reached (network error 1).";
            QTest::addRow("%s, answer held forever", kind)
                << manual << held << "Update server sent no complete answer within 250 ms"
                << "The update server did not answer in time.";
            QTest::addRow("%s, answer trickled a byte at a time", kind)
                << manual << trickled << "Update server sent no complete answer within 250 ms"
                << "The update server did not answer in time.";
            QTest::addRow("%s, endless answer", kind)
                << manual << endless << "Update server's answer grew past 1048576 bytes and was given up"
                << "The update server's answer was too large.";
            QTest::addRow("%s, XHTML page", kind)
                << manual << Response { 200, "application/xhtml+xml", xhtmlPage() }
                << "The answer holds no <LastVersion>" << notADocument;
            // Only the start of the log line is compared, which leaves the XML reader's own
            // wording open.
            QTest::addRow("%s, empty answer", kind)
                << manual << Response::xml("") << "Error parsing XML response: " << notADocument;
            // The server sends what it has and closes: the reader must not wait for the rest.
            QTest::addRow("%s, document ends inside LastVersion", kind)
                << manual
                << Response::xml(
                       "<Update><LastVersion><ReleaseNumber>99</ReleaseNumber><Url>https://h/x</Url>")
                << "Error parsing XML response: \"Premature end of document.\"" << notADocument;
            QTest::addRow("%s, no LastVersion", kind)
                << manual << Response::xml("<Update><Note>nothing</Note></Update>")
                << "The answer holds no <LastVersion>" << notADocument;
            QTest::addRow("%s, no release number", kind)
                << manual
                << Response::xml("<Update><LastVersion><ReleaseVersion>9.9</ReleaseVersion>"
                                 "<Url>https://h/x</Url></LastVersion></Update>")
                << "The update document holds no readable <ReleaseNumber>" << noNumber;
            QTest::addRow("%s, release number is no number", kind)
                << manual << Response::xml(document("lots"))
                << "The update document holds no readable <ReleaseNumber>" << noNumber;
            // The number 99 can be read, yet one empty element makes the whole document count as
            // damaged, and the message names that element.
            QTest::addRow("%s, release notes without text", kind)
                << manual
                << Response::xml("<Update><LastVersion><ReleaseNumber>99</ReleaseNumber><WhatsNew></WhatsNew>"
                                 "</LastVersion></Update>")
                << "<WhatsNew> tag invalid"
                << "The update document is damaged: its element WhatsNew holds no text.";
        }
    }
    void failedCheck()
    {
        QFETCH(bool, manual);
        QFETCH(FakeHttpServer::Response, response);
        QFETCH(QString, logLine);
        QFETCH(QString, reason);

        // Status 0 is no answer but the table's mark for a server that accepts no connections.
        if (response.status == 0)
            m_server->refuseConnections();
        else
            m_server->setHandler([response](const FakeHttpServer::Request &) { return response; });
        // The "250 ms" in the expected log lines comes from here. The endless row keeps the 2000
        // ms of init(), so that the size limit is reached before the time limit.
        if (response.held || response.delivery == FakeHttpServer::Delivery::Trickle)
            m_updater->setRequestTimeout(250);
        ShowCounter shown(m_updater);
        startCheck(manual);
        QVERIFY(waitForAnswer());
        // Gives a show or a resizing that should not happen the time to become visible before the
        // counts and sizes are compared.
        QTest::qWait(animationMs);
        // On failure the whole log is printed, so that the line that did come can be seen.
        QVERIFY2(m_log->contains(logLine), qPrintable(m_log->lines.join(QLatin1Char('\n'))));
        QVERIFY(!description()->text().contains(QStringLiteral("New version")));
        QVERIFY(description()->text() != QStringLiteral("This is the latest version."));

        if (!manual) {
            // Nobody asked: the log has it, the user is not disturbed.
            QCOMPARE(shown.shows, 0);
            QVERIFY(!m_updater->isVisible());
            return;
        }
        // Exactly one show: the dialog opened by showChecking() stays open and changes its
        // content, without being hidden and shown again.
        QCOMPARE(shown.shows, 1);
        QVERIFY(m_updater->isVisible());
        QCOMPARE(description()->text(), QStringLiteral("The update check failed."));
        QCOMPARE(description()->textFormat(), Qt::PlainText);
        QVERIFY(releaseNotes()->isVisible());
        // The label that otherwise holds the release notes carries the reason here, and as plain
        // text, so that nothing in it is read as markup.
        QCOMPARE(releaseNotes()->text(), reason);
        QCOMPARE(releaseNotes()->textFormat(), Qt::PlainText);
        QVERIFY(!progressBar()->isVisible());
        QCOMPARE(m_updater->size(), QSize(480, 100));
        QVERIFY(cancelButton()->isVisible());
        QCOMPARE(cancelButton()->text(), QStringLiteral("Close"));
        checkRoundedCorners(QSize(480, 100));

        QTest::mouseClick(cancelButton(), Qt::LeftButton);
        QVERIFY(!m_updater->isVisible());
    }

    void failureAfterANewerReleaseShowsOnlyTheReason()
    {
        answerEvery(*m_server, 200, document(currentRelease + 1));
        startCheck(true);
        QVERIFY(waitForAnswer());
        QVERIFY(waitForNewerState());

        answerEvery(*m_server, 404, "<html><body>Not found</body></html>");
        startCheck(true);
        QVERIFY(waitForAnswer());
        // Compared directly after the answer, without waiting for an animation: the failure must
        // take effect at once, although the dialog had grown to 300 before.
        QCOMPARE(description()->text(), QStringLiteral("The update check failed."));
        QCOMPARE(releaseNotes()->text(), QStringLiteral("The update server answered with HTTP status 404."));
        // The label was 230 high for the notes and has to come down to 40 for the one-line reason.
        QCOMPARE(releaseNotes()->height(), 40);
        // An effect left over from the fade of the earlier notes could leave the reason partly
        // transparent.
        QVERIFY(!releaseNotes()->graphicsEffect());
        QCOMPARE(m_updater->size(), QSize(480, 100));
    }

    // Cancel, Escape and the close box let go of the request at once, its connection included,
    // whether the server holds its answer back or is still sending the header.
    void answerCancelled_data()
    {
        QTest::addColumn<bool>("byEscape");
        QTest::addColumn<bool>("headerTrickled");
        QTest::newRow("held, Cancel") << false << false;
        QTest::newRow("held, Escape") << true << false;
        QTest::newRow("header trickled, Cancel") << false << true;
    }
    void answerCancelled()
    {
        QFETCH(bool, byEscape);
        QFETCH(bool, headerTrickled);
        if (headerTrickled) {
            m_server->setHandler([](const FakeHttpServer::Request &) {
                FakeHttpServer::Response response { 200, "text/xml", QByteArray(),
                    FakeHttpServer::Delivery::TrickleHeader };
                // Slow enough that the header is still on its way when the user cancels, fast
                // enough that further sending would show up soon.
                response.trickleIntervalMs = 5;
                return response;
            });
        } else {
            holdEvery(*m_server, document(currentRelease + 1));
        }
        startCheck(true);
        QVERIFY(m_server->waitForRequests(1));
        // For trickled rows this waits until the header is under way but, at 5 ms a step, far from
        // finished by design of the answer; held rows pass at once.
        QVERIFY(QTest::qWaitFor([&] { return !headerTrickled || m_server->bytesSent() > 50; }));
        QCOMPARE(m_server->openConnections(), 1);

        if (byEscape)
            QTest::keyClick(m_updater, Qt::Key_Escape);
        else
            QTest::mouseClick(cancelButton(), Qt::LeftButton);
        // The count to compare with after settleMs. At 5 ms a step, a server still sending would
        // have had time for about 140 more steps in 700 ms.
        const qint64 sentBefore = m_server->bytesSent();

        QVERIFY(!m_updater->isVisible());
        // Code 5 is QNetworkReply::OperationCanceledError, so the request ended because it was
        // aborted and not through a timeout or a server error.
        QTRY_VERIFY(m_log->contains(QStringLiteral("Network error: 5")));
        QElapsedTimer elapsed;
        elapsed.start();
        // The wait allows 2000 ms although only 500 are accepted below, so that a slow close is
        // measured and printed instead of just timing out.
        QVERIFY(QTest::qWaitFor([&] { return m_server->openConnections() == 0; }, 2000));
        qInfo("%s: the server saw the connection closed %lld ms after the user cancelled",
            QTest::currentDataTag(), elapsed.elapsed());
        QVERIFY2(elapsed.elapsed() < 500, QByteArray::number(elapsed.elapsed()));
        QTest::qWait(settleMs);
        QCOMPARE(m_server->bytesSent(), sentBefore);

        // The answer that comes too late changes nothing.
        m_server->releaseHeld();
        QTest::qWait(settleMs);
        QVERIFY(!m_updater->isVisible());
        QVERIFY(!description()->text().contains(QStringLiteral("New version")));
    }

    void textFromTheServerIsNoMarkup_data()
    {
        // Unlike a QString column, a QByteArray column needs its values wrapped in
        // QByteArray(...), since a bare C string would be stored as a QString.
        QTest::addColumn<QByteArray>("version");
        QTest::addColumn<QByteArray>("url");
        QTest::addColumn<QString>("expected");

        const QString prefix = QStringLiteral("New version available: ");
        // Two layers of escaping are at work. The XML reader turns "&lt;b&gt;" into "<b>", and the
        // dialog escapes it again for its rich text, so the user reads the tag as text.
        QTest::newRow("markup in the version")
            << QByteArray("&lt;b&gt;2.0&lt;/b&gt; &amp; more") << QByteArray("http://h/v")
            << prefix + "&lt;b&gt;2.0&lt;/b&gt; &amp; more   <a href=\"http://h/v\">Download</a>";
        // Read from the XML the address ends in x="><script>. In the link the quote becomes %22
        // and the brackets %3E and %3C, so the value cannot end the href attribute; the ampersand
        // is written as &amp;.
        QTest::newRow("quote and ampersand in the address")
            << QByteArray("2.0") << QByteArray("https://h/get?f=a&amp;x=\"&gt;&lt;script&gt;")
            << prefix + "2.0   <a href=\"https://h/get?f=a&amp;x=%22%3E%3Cscript%3E\">Download</a>";
        // An address that cannot be linked does not make the check fail: the version is still
        // announced, only without a link and without the spaces before it. The next three rows
        // expect the same.
        QTest::newRow("script address")
            << QByteArray("2.0") << QByteArray("javascript:alert(1)") << prefix + "2.0";
        QTest::newRow("local file") << QByteArray("2.0") << QByteArray("file:///etc/passwd")
                                    << prefix + "2.0";
        QTest::newRow("web address without host")
            << QByteArray("2.0") << QByteArray("http:///setup.exe") << prefix + "2.0";
        QTest::newRow("relative address") << QByteArray("2.0") << QByteArray("setup.exe") << prefix + "2.0";
    }
    void textFromTheServerIsNoMarkup()
    {
        QFETCH(QByteArray, version);
        QFETCH(QByteArray, url);
        // The notes go the other way from the description: they stay plain text, so the tags must
        // appear literally, with only the "^" turned into a line break.
        answerEvery(*m_server, 200,
            document(QByteArray::number(currentRelease + 1), version, url,
                "&lt;img src=x&gt;^&lt;a href=\"http://evil\"&gt;click&lt;/a&gt;"));
        startCheck(true);
        QVERIFY(waitForAnswer());
        QVERIFY(waitForNewerState());
        QTEST(description()->text(), "expected");
        QCOMPARE(releaseNotes()->textFormat(), Qt::PlainText);
        QCOMPARE(releaseNotes()->text(), QStringLiteral("<img src=x>\n<a href=\"http://evil\">click</a>"));
    }

    void olderOverlappingCheckIsLetGo()
    {
        // The silent check at start-up is still out when the user asks: it is let go, connection
        // and all, and its late answer cannot replace what the user's check found.
        FakeHttpServer slowServer;
        QVERIFY(slowServer.listen());
        // The older check gets the newer release and the later one the current release, so a late
        // answer that slipped through would change both the text and the height.
        holdEvery(slowServer, document(currentRelease + 1));
        m_updater->setUpdateUrl(updateUrl(slowServer));
        m_updater->checkForUpdates();
        // Makes sure the first request has reached its server before the address changes, so that
        // there really are two overlapping checks.
        QVERIFY(slowServer.waitForRequests(1));

        m_updater->setUpdateUrl(updateUrl(*m_server));
        startCheck(true);
        QVERIFY(waitForAnswer());
        QTRY_COMPARE(description()->text(), QStringLiteral("This is the latest version."));

        // The connection must be gone before the answer is released; the wait after that then
        // shows that the user's result stays.
        QTRY_COMPARE(slowServer.openHeldCount(), 0);
        slowServer.releaseHeld();
        QTest::qWait(settleMs);
        QCOMPARE(description()->text(), QStringLiteral("This is the latest version."));
        QCOMPARE(m_updater->height(), 50);
    }

    void languageChangeTranslatesTheShownTexts()
    {
        holdEvery(*m_server);
        startCheck(true);
        MarkingTranslator translator;
        // Qt tells the widgets of a new translator through posted events, so they have to be
        // processed before the texts are compared. The same goes for removing it.
        QVERIFY(QCoreApplication::installTranslator(&translator));
        QCoreApplication::processEvents();
        QCOMPARE(description()->text(), QStringLiteral("RO Checking..."));
        QCOMPARE(cancelButton()->text(), QStringLiteral("RO Cancel"));
        QCOMPARE(m_updater->windowTitle(), QStringLiteral("RO Updater"));
        QVERIFY(QCoreApplication::removeTranslator(&translator));
        QCoreApplication::processEvents();
        QCOMPARE(description()->text(), QStringLiteral("Checking..."));

        // A failure is worded again as well, reason included.
        // The held check above may still end on its own meanwhile; its late end is dropped.
        answerEvery(*m_server, 503, "busy");
        startCheck(true);
        // Waits for the text and not with waitForAnswer(), as the held request from above may
        // still be among the dialog's requests.
        QTRY_COMPARE(description()->text(), QStringLiteral("The update check failed."));
        QVERIFY(QCoreApplication::installTranslator(&translator));
        QCoreApplication::processEvents();
        QCOMPARE(description()->text(), QStringLiteral("RO The update check failed."));
        QCOMPARE(cancelButton()->text(), QStringLiteral("RO Close"));
        // The sentence is translated with its %1 and only then filled in, so the dialog must still
        // know the status 503 when the language changes after the failure.
        QCOMPARE(releaseNotes()->text(),
            QStringLiteral("RO The update server answered with HTTP status %1.").arg(503));
        QVERIFY(QCoreApplication::removeTranslator(&translator));
    }

private:
    // A silent check is the start alone; a manual one also opens the dialog. The request comes
    // first in both cases, and no events are processed in between, so the answer cannot overtake
    // the dialog.
    void startCheck(bool manual)
    {
        m_updater->checkForUpdates();
        if (manual)
            m_updater->showChecking();
    }

    // The dialog handles an answer before anyone else hears of it, being connected first.
    bool waitForAnswer()
    {
        // Call this straight after startCheck(): a request that has already finished is passed
        // over, and the result is then false. Earlier requests can still be children of the
        // dialog, so the search runs backwards to the newest unfinished one.
        const QList<HttpGet *> requests = m_updater->findChildren<HttpGet *>();
        const auto running = std::find_if(requests.rbegin(), requests.rend(),
            [](const HttpGet *request) { return !request->isFinished(); });
        // The 10 seconds lie well above the 2000 ms request limit, so a request that runs into its
        // limit still finishes within the wait.
        return running != requests.rend() && QSignalSpy(*running, &HttpGet::finished).wait(10000);
    }

    // The newer release is shown once the dialog has grown and the notes have come in.
    bool waitForNewerState()
    {
        // All three conditions are needed, since text, notes and height do not change at the same
        // moment. qWaitFor() gives up after 5 seconds by default and returns false.
        return QTest::qWaitFor([this] {
            return description()->text().startsWith(QStringLiteral("New version available: "))
                && releaseNotes()->isVisible() && m_updater->height() == 300;
        });
    }

    // A close request that reaches the window from outside, as the title bar's button sends it.
    bool requestCloseFromTitleBar()
    {
        // A close event starts out accepted and a window refuses by ignoring it, so the final
        // state is the dialog's answer. The native window used here exists only once the dialog
        // has been shown.
        QCloseEvent request;
        QCoreApplication::sendEvent(m_updater->windowHandle(), &request);
        return request.isAccepted();
    }

    // A comparison that fails in here records the failure but returns only from this helper; the
    // calling test goes on.
    void checkRoundedCorners(const QSize &size)
    {
        const QRegion mask = m_updater->mask();
        QCOMPARE(mask.boundingRect(), QRect(QPoint(0, 0), size));
        const int right = size.width() - 1;
        const int bottom = size.height() - 1;
        for (const QPoint corner :
            { QPoint(0, 0), QPoint(right, 0), QPoint(0, bottom), QPoint(right, bottom) })
            QVERIFY(!mask.contains(corner));
        // The corner pixels must be cut away, but five pixels along the edge the mask must be
        // solid again. For 480 by 100 that means (5, 0) and (474, 99), which keeps the rounding
        // small.
        QVERIFY(mask.contains(QPoint(5, 0)));
        QVERIFY(mask.contains(QPoint(right - 5, bottom)));
    }

    // The labels are found by object name, so renaming them in the dialog makes these return null
    // and the tests crash instead of fail.
    QLabel *description() const { return m_updater->findChild<QLabel *>(QStringLiteral("labelDescription")); }
    QLabel *releaseNotes() const { return m_updater->findChild<QLabel *>(QStringLiteral("label")); }
    // Found by type alone, which works as long as the dialog holds a single progress bar.
    QProgressBar *progressBar() const { return m_updater->findChild<QProgressBar *>(); }
    QPushButton *cancelButton() const
    {
        return m_updater->findChild<QPushButton *>(QStringLiteral("pushButtonCancel"));
    }

    std::unique_ptr<FakeHttpServer> m_server;
    // Shared with the logger, so the test can read the lines that the logger writes.
    std::shared_ptr<MemoryDestination> m_log;
    std::unique_ptr<QWidget> m_window;
    Updater *m_updater = nullptr;
};

// Supplies main() with a QApplication, which widgets need. The moc file has to be included because
// the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(TestUpdater)
#include "tst_updater.moc"
