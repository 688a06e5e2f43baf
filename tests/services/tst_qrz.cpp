/*
 * Drives a callbook client against an HTTP server run by the test itself and checks the requests
 * it sends, the signals it emits and the time it takes to end. The free functions build the
 * service's XML answers and the request targets expected for them; a test queues answers or
 * installs a handler, starts a lookup, waits until the signal spies hold an outcome, then compares
 * the recorded requests. init() builds client, server and spies anew and cleanup() takes them
 * down. Spy counts and recorded requests add up within a test, so a step that counts from zero
 * clears them first.
 */
#include "FakeHttpServer.h"
#include "HttpGet.h"
#include "LogDestination.h"
#include "Logger.h"
#include "Qrz.h"
#include "VarnelConfig.h"

#include <QElapsedTimer>
#include <QFile>
#include <QMutex>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QProcess>
#include <QSignalSpy>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <utility>

namespace {

using Response = FakeHttpServer::Response;

// init() points the client at this path and the expected targets are built from it, so both sides
// of a comparison move together when it changes.
const QByteArray servicePath = "/xml/1.27/";
// loginTarget() repeats the user name and the password as its default arguments, so a change here
// has to be made there too. Neither holds a character that needs escaping, which lets them stand
// unchanged in an expected target.
const QString username = QStringLiteral("op-user-9");
const QString password = QStringLiteral("pw-secret-4");

// Wraps the content in the XML declaration and the service's root element. The content goes in
// unescaped, so a caller can pass broken or undeclared markup on purpose.
QByteArray answer(const QByteArray &content)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n"
           "<QRZDatabase version=\"1.34\" xmlns=\"http://xmldata.qrz.com\">\n"
        + content + "</QRZDatabase>\n";
}

// An empty key or error leaves its element out altogether instead of writing an empty one.
// session("") is therefore an answer that opens no session, and session(key, error) one that
// reports an error while the session lives on.
QByteArray session(const QByteArray &key, const QByteArray &error = QByteArray())
{
    QByteArray xml = "  <Session>\n";
    if (!error.isEmpty())
        xml += "    <Error>" + error + "</Error>\n";
    if (!key.isEmpty())
        xml += "    <Key>" + key + "</Key>\n";
    xml += "    <Count>123</Count>\n    <SubExp>Wed Jan 1 12:34:03 2031</SubExp>\n"
           "    <GMTime>Sun Aug 16 03:51:47 2026</GMTime>\n  </Session>\n";
    return xml;
}

// A login is answered by a session element with a key and no record, the same document that a
// lookup would take as "no record of this call sign".
Response loginOk(const QByteArray &key)
{
    return Response::xml(answer(session(key)));
}

// With a key, as in the "Not found" answer, the session goes on; without one, as for a refused
// login or an ended session, the answer carries nothing to continue with.
Response serviceError(const QByteArray &error, const QByteArray &key = QByteArray())
{
    return Response::xml(answer(session(key, error)));
}

// The station of the service's published example, under the call sign asked for.
Response found(const QByteArray &call, const QByteArray &key, const QByteArray &fname = "FRED L")
{
    return Response::xml(answer("  <Callsign>\n    <call>" + call
        + "</call>\n    <aliases>N6UFT,KJ6RK,DL/AA7BQ</aliases>\n    <dxcc>291</dxcc>\n"
          "    <fname>"
        + fname
        + "</fname>\n    <name>LLOYD</name>\n"
          "    <addr1>8711 E PINNACLE PEAK RD 193</addr1>\n    <addr2>SCOTTSDALE</addr2>\n"
          "    <state>AZ</state>\n    <zip>85255</zip>\n    <country>United States</country>\n"
          "    <class>E</class>\n    <email>flloyd@example.net</email>\n  </Callsign>\n"
        + session(key)));
}

// The eight arguments of callsignDataRetrieved in signal order, matching the record that found()
// writes. State, class, aliases and dxcc are in that record but not in the signal, so they are
// missing here; a test reads the class and the aliases from callsignData() instead.
QList<QVariant> stationOf(const QString &call, const QString &fname = QStringLiteral("FRED L"))
{
    return { call, fname, QStringLiteral("LLOYD"), QStringLiteral("8711 E PINNACLE PEAK RD 193"),
        QStringLiteral("SCOTTSDALE"), QStringLiteral("85255"), QStringLiteral("United States"),
        QStringLiteral("flloyd@example.net") };
}

// What a web server in front of the service sends when it wants credentials of its own.
Response unauthorized()
{
    // The challenge header sets this apart from a plain error page: a client that took it up and
    // repeated the request would upset the count of three logins in failedLoginsAreBounded().
    Response response { 401, "text/html", "<html><body>401 Authorization Required</body></html>" };
    response.headers.append(qMakePair(QByteArray("WWW-Authenticate"), QByteArray("Basic realm=\"xmldata\"")));
    return response;
}

// An answer that never comes: the connection stays open and silent.
Response heldForever()
{
    // The tests that use this answer do not call releaseHeld() for it, so the client's own
    // timeout, a newer lookup or a cancel has to end the request.
    Response response = Response::xml(answer(session("never")));
    response.held = true;
    return response;
}

// An answer without end: a document that opens and then never closes its one value.
Response endless(const QByteArray &start)
{
    return Response { 200, "text/xml", start, FakeHttpServer::Delivery::Endless };
}

// A complete answer, one byte at a time: bytes keep coming, the answer never completes in time.
Response trickled(const Response &answer)
{
    // At 20 ms a byte, the roughly 650 bytes of a found() document need about 13 s. That is far
    // beyond the request timeouts used here and beyond the 5 s that waitForOutcome() allows.
    Response response = answer;
    response.delivery = FakeHttpServer::Delivery::Trickle;
    response.trickleIntervalMs = 20;
    return response;
}

// A server that takes its time: the request timeout is what ends the request.
bool isSlow(const Response &response)
{
    // Endless answers do not count as slow: they are ended by their size, so they keep the longer
    // timeout and the size limit is reached before the time is up.
    return response.held || response.delivery == FakeHttpServer::Delivery::Trickle;
}

// The most memory the process has held so far, in kilobytes; 0 where the system does not say.
qint64 peakMemoryKb()
{
    // Linux writes a line such as "VmHWM:   12345 kB". Cutting the six characters of the label,
    // trimming and taking the first word leaves 12345. The figure goes into a log line and no
    // check depends on it.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

// Short enough to keep the suite fast, long enough for the answers that tests hold back on purpose.
constexpr int testRequestTimeout = 1000;
// For the tests that wait for the timeout and hold nothing back for a while.
constexpr int shortRequestTimeout = 250;

// Both arguments go into the target as they are, so a caller passes them already percent-encoded.
// Parameters are separated by semicolons, and the agent ends in 1.1 although init() also hands the
// client the longer version string 1.1.91.
QByteArray loginTarget(const QByteArray &user = "op-user-9", const QByteArray &pass = "pw-secret-4")
{
    return servicePath + "?username=" + user + ";password=" + pass + ";agent=Varnel1.1";
}

// Key and call have to be percent-encoded by the caller, as in "a%2Bb%2Fc%3Dd" for the key
// "a+b/c=d".
QByteArray lookupTarget(const QByteArray &key, const QByteArray &call)
{
    return servicePath + "?s=" + key + ";callsign=" + call;
}

// Everything that the program writes: log lines and Qt's own messages.
class OutputCapture : public LogDestination
{
public:
    // Log lines and Qt messages, the latter through captureMessage(), end up in the same text. The
    // lock keeps lines whole if they come from different threads, which Qt allows for its message
    // handler.
    void write(const QString &line) override
    {
        QMutexLocker locker(&mutex);
        text += line + QLatin1Char('\n');
    }
    QMutex mutex;
    QString text;
};

// A Qt message handler is a plain function pointer and cannot carry an object with it, so the
// destination is reached through this pointer. It does not own the object and is set back to null
// once the capture ends.
OutputCapture *capture = nullptr;

// Takes the place of Qt's own handler while installed, so messages go into the capture and are not
// printed. With no capture set, a message is dropped.
void captureMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    if (capture)
        capture->write(message);
}

} // namespace

// Qt Test runs the private slots as tests in the order they are declared; a slot ending in _data
// supplies the rows for the test of the same name. The helpers above the slots are ordinary
// private methods, which keeps them from being run as tests.
class TestQrz : public QObject
{
    Q_OBJECT

private:
    // Targets in the order of arrival. Comparing the whole list, and not just one entry, also
    // catches a request too many or one sent in the wrong order.
    QList<QByteArray> targets() const
    {
        QList<QByteArray> result;
        for (const auto &request : m_server->requests())
            result.append(request.target);
        return result;
    }

    // Waits until the newest lookup has come to an end, one way or the other.
    bool waitForOutcome(int outcomes = 1)
    {
        // Counts what the three spies hold at this moment, not what came after the latest lookup.
        // Either empty the spies between lookups or pass the total: with one old outcome still
        // held, waiting for 1 returns at once, and the second lookup needs waitForOutcome(2).
        // Gives up after 5 s.
        return QTest::qWaitFor(
            [&] { return m_retrieved->count() + m_notFound->count() + m_failed->count() >= outcomes; }, 5000);
    }

    // Each request the client sends reaches the server once, however the connection ends.
    bool requestCountFits(int sentByClient, const Response &) const
    {
        return int(m_server->requests().size()) == sentByClient;
    }

    // Opens a session with key "k1" through a first lookup of K1ABC.
    void openSession()
    {
        // The first lookup needs two answers, one for the login and one for the record.
        m_server->enqueue(loginOk("k1"));
        m_server->enqueue(found("K1ABC", "k1"));
        m_qrz->lookupCallsign(QStringLiteral("K1ABC"));
        QVERIFY(waitForOutcome());
        QCOMPARE(m_retrieved->count(), 1);
        // The spy and the recorded requests are emptied so that the calling test counts from zero:
        // its first lookup is request 1, and its outcome is the first one.
        m_retrieved->clear();
        m_server->clearRequests();
    }

    // After a lookup that found no session: the next one logs in again and goes through.
    void nextLookupStartsOver()
    {
        m_server->clearRequests();
        // An empty handler takes away the standing answer of the test before, so that the two
        // queued answers are served.
        m_server->setHandler({});
        m_server->enqueue(loginOk("k1"));
        m_server->enqueue(found("W1AW", "k1"));
        m_qrz->lookupCallsign(QStringLiteral("W1AW"));
        QVERIFY(waitForOutcome());
        // The login in front shows that the failed lookup left no session key behind. The spies
        // have to be empty on entry, or waitForOutcome() would return on the old failure.
        QCOMPARE(targets(), QList<QByteArray>({ loginTarget(), lookupTarget("k1", "W1AW") }));
        QCOMPARE(m_retrieved->count(), 1);
    }

    // Members are destroyed in reverse order, so the spies go before the client they watch, and
    // the client before the server it talks to. cleanup() keeps to the same order.
    std::unique_ptr<FakeHttpServer> m_server;
    std::unique_ptr<Qrz> m_qrz;
    std::unique_ptr<QSignalSpy> m_retrieved;
    std::unique_ptr<QSignalSpy> m_notFound;
    std::unique_ptr<QSignalSpy> m_failed;

private Q_SLOTS:
    void initTestCase()
    {
        // The fake server is on the loopback; no proxy of the environment may stand between.
        QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    }

    // Runs before each test and again for each data row, so no session, refused login or shortened
    // timeout carries over from one row to the next.
    void init()
    {
        m_server = std::make_unique<FakeHttpServer>();
        QVERIFY(m_server->listen());
        m_qrz = std::make_unique<Qrz>(QStringLiteral("Varnel"), QStringLiteral("Varnel"),
            QStringLiteral("1.1.91"), 1, 1, QStringLiteral("Ostrek"));
        m_qrz->setServiceUrl(m_server->url(QString::fromLatin1(servicePath)));
        m_qrz->setRequestTimeout(testRequestTimeout);
        m_qrz->setCredentials(username, password);
        // A spy records from the moment it is made, so all three are attached before a test can
        // start a lookup.
        m_retrieved = std::make_unique<QSignalSpy>(m_qrz.get(), &Qrz::callsignDataRetrieved);
        m_notFound = std::make_unique<QSignalSpy>(m_qrz.get(), &Qrz::callsignNotFound);
        m_failed = std::make_unique<QSignalSpy>(m_qrz.get(), &Qrz::lookupFailed);
    }

    void cleanup()
    {
        m_retrieved.reset();
        m_notFound.reset();
        m_failed.reset();
        m_qrz.reset();
        m_server.reset();
    }

    // Builds a client of its own, since the one from init() already has another address and a
    // shorter timeout. The 20 s for a whole lookup is less than three request timeouts of 15 s (45
    // s), so it is a real limit on a lookup that logs in repeatedly.
    void defaultServiceIsTheDeploymentValue()
    {
        const Qrz qrz(QStringLiteral("Varnel"), QStringLiteral("Varnel"), QStringLiteral("1.1.91"), 1, 1,
            QStringLiteral("Ostrek"));
        QCOMPARE(qrz.serviceUrl(), QUrl(QString::fromUtf8(VarnelConfig::callbookUrl)));
        QCOMPARE(qrz.serviceUrl().scheme(), QStringLiteral("https"));
        QCOMPARE(qrz.requestTimeout(), 15000);
        QCOMPARE(qrz.lookupTimeout(), 20000);
    }

    // "aa7bq/p" goes out as "aa7bq": the part from the slash on is cut and the case is kept. The
    // login's key is then used in the lookup that follows it, without a second call from outside.
    void firstLookupLogsInThenLooksUp()
    {
        m_server->enqueue(loginOk("2331uf894c4bd29f3923f3bacf02c532d7bd9"));
        m_server->enqueue(found("AA7BQ", "2331uf894c4bd29f3923f3bacf02c532d7bd9"));
        m_qrz->lookupCallsign(QStringLiteral("aa7bq/p"));
        QVERIFY(waitForOutcome());

        QCOMPARE(targets(),
            QList<QByteArray>(
                { loginTarget(), lookupTarget("2331uf894c4bd29f3923f3bacf02c532d7bd9", "aa7bq") }));
        QCOMPARE(m_server->requests().at(0).method, QByteArray("GET"));
        QCOMPARE(m_failed->count(), 0);
        QCOMPARE(m_retrieved->count(), 1);
        // The call sign as the service gives it, not as it was asked for.
        QCOMPARE(m_retrieved->takeFirst(), stationOf(QStringLiteral("AA7BQ")));
        // The licence class is not an argument of the signal, so it is read from the client, which
        // keeps the full record.
        QCOMPARE(m_qrz->callsignData().value(QrzCallsignData::Class), QStringLiteral("E"));
        QCOMPARE(
            m_qrz->session().value(QrzSession::Key), QStringLiteral("2331uf894c4bd29f3923f3bacf02c532d7bd9"));
    }

    void constructionAndCredentialsSendNothing()
    {
        openSession();
        m_qrz->setCredentials(QStringLiteral("other"), QStringLiteral("other"));
        // Nothing signals that a request was not sent, so the event loop gets 50 ms in which a
        // stray one could show itself.
        QTest::qWait(50);
        QCOMPARE(m_server->requests().size(), 0);

        // The session goes on under the new credentials until the service ends it.
        m_server->enqueue(found("W1AW", "k1"));
        m_qrz->lookupCallsign(QStringLiteral("W1AW"));
        QVERIFY(waitForOutcome());
        // A single target, with the old key and no login in front of it, shows that new
        // credentials alone do not end an open session.
        QCOMPARE(targets(), QList<QByteArray>({ lookupTarget("k1", "W1AW") }));
        QCOMPARE(m_retrieved->count(), 1);
    }

    // The expected column is written out by hand, so that the test does not repeat the client's
    // own encoding. A semicolon would otherwise end the parameter, a plus sign could be read as a
    // blank, and text beyond ASCII goes out as UTF-8 bytes: "€" becomes %E2%82%AC.
    void credentialsAreEscaped_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("pass");
        QTest::addColumn<QByteArray>("target");
        QTest::newRow("plain") << "K1ABC"
                               << "abc123" << loginTarget("K1ABC", "abc123");
        QTest::newRow("delimiters") << "K1ABC"
                                    << "a;b&c#d=e%f+g h"
                                    << loginTarget("K1ABC", "a%3Bb%26c%23d%3De%25f%2Bg%20h");
        QTest::newRow("blanks and slash") << "my user"
                                          << " /?x " << loginTarget("my%20user", "%20%2F%3Fx%20");
        QTest::newRow("not ascii") << "K1ÄBC"
                                   << "pässwört€" << loginTarget("K1%C3%84BC", "p%C3%A4ssw%C3%B6rt%E2%82%AC");
        // Empty credentials are sent as empty parameters; the client leaves the refusal to the
        // service.
        QTest::newRow("empty") << ""
                               << "" << loginTarget("", "");
    }
    void credentialsAreEscaped()
    {
        QFETCH(QString, user);
        QFETCH(QString, pass);
        QFETCH(QByteArray, target);
        m_qrz->setCredentials(user, pass);
        // The login is refused on purpose. A refusal ends the lookup without another login, so
        // exactly one target is left to compare.
        m_server->enqueue(serviceError("Username/password incorrect"));
        m_qrz->lookupCallsign(QStringLiteral("K1ABC"));
        QVERIFY(waitForOutcome());
        QCOMPARE(targets(), QList<QByteArray>({ target }));
    }

    // The session key comes from the service and may hold any character, so it is escaped like the
    // call sign. Unescaped, ";x=1" in the call would arrive as a parameter of its own.
    void lookupKeyAndCallAreEscaped()
    {
        m_server->enqueue(loginOk("a+b/c=d"));
        m_server->enqueue(found("K1 ABC", "a+b/c=d"));
        m_qrz->lookupCallsign(QStringLiteral("K1 ABC;x=1"));
        QVERIFY(waitForOutcome());
        QCOMPARE(targets().value(1), lookupTarget("a%2Bb%2Fc%3Dd", "K1%20ABC%3Bx%3D1"));
    }

    void callSignIsCutAtItsFirstSlash_data()
    {
        QTest::addColumn<QString>("callsign");
        QTest::addColumn<QByteArray>("sent");
        QTest::newRow("suffix") << "K1ABC/P" << QByteArray("K1ABC");
        // The cut is made at the first slash without telling a prefix from a suffix, so
        // "EA8/K1ABC" asks for "EA8".
        QTest::newRow("prefix") << "EA8/K1ABC" << QByteArray("EA8");
        QTest::newRow("two slashes") << "EA8/K1ABC/M" << QByteArray("EA8");
        // With nothing in front of the slash the lookup is still sent, with an empty call sign.
        QTest::newRow("slash only") << "/P" << QByteArray("");
        QTest::newRow("no slash, case kept") << "dl1xyz" << QByteArray("dl1xyz");
    }
    void callSignIsCutAtItsFirstSlash()
    {
        QFETCH(QString, callsign);
        QFETCH(QByteArray, sent);
        openSession();
        // The record returned has another call sign on purpose; what matters here is the target
        // that was sent.
        m_server->enqueue(found("X", "k1"));
        m_qrz->lookupCallsign(callsign);
        QVERIFY(waitForOutcome());
        QCOMPARE(targets(), QList<QByteArray>({ lookupTarget("k1", sent) }));
    }

    void lookupWithSessionSendsOneRequest()
    {
        openSession();
        m_server->enqueue(found("W1AW", "k1", "HIRAM"));
        m_qrz->lookupCallsign(QStringLiteral("W1AW"));
        QVERIFY(waitForOutcome());
        QCOMPARE(m_server->requests().size(), 1);
        QCOMPARE(m_retrieved->takeFirst(), stationOf(QStringLiteral("W1AW"), QStringLiteral("HIRAM")));
    }

    // The text holds letters that take two bytes in UTF-8, so decoding it as a one-byte encoding
    // would change both their number and their value.
    void utf8NamesArriveWhole()
    {
        m_server->enqueue(loginOk("k1"));
        m_server->enqueue(Response::xml(answer("<Callsign><call>SP9ŁÓ</call><fname>Łukasz</fname>"
                                               "<name>Grzegorzółka</name><addr2>Kraków</addr2>"
                                               "<country>Poland</country></Callsign>"
            + session("k1"))));
        m_qrz->lookupCallsign(QStringLiteral("SP9LO"));
        QVERIFY(waitForOutcome());
        QCOMPARE(m_retrieved->count(), 1);
        const QList<QVariant> fields = m_retrieved->takeFirst();
        QCOMPARE(fields.at(0).toString(), QStringLiteral("SP9ŁÓ"));
        QCOMPARE(fields.at(1).toString(), QStringLiteral("Łukasz"));
        QCOMPARE(fields.at(2).toString(), QStringLiteral("Grzegorzółka"));
        // The answer has no addr1. The missing element arrives as an empty string at its own
        // place, and the fields after it do not move up.
        QCOMPARE(fields.at(3).toString(), QString());
        QCOMPARE(fields.at(4).toString(), QStringLiteral("Kraków"));
    }

    // The service says it holds no record of a call sign in one of two ways: an error that says
    // so, or an answer with the session and no record.
    void notFoundIsToldAndKeepsTheSession_data()
    {
        // The error text names the call sign after "Not found", and both rows carry the key, so
        // the session stays usable in either case.
        QTest::addColumn<Response>("response");
        QTest::newRow("not found error") << serviceError("Not found: XX1XX", "k1");
        QTest::newRow("no record") << Response::xml(answer(session("k1")));
    }
    void notFoundIsToldAndKeepsTheSession()
    {
        QFETCH(Response, response);
        openSession();
        m_server->enqueue(response);
        m_qrz->lookupCallsign(QStringLiteral("XX1XX/P"));
        QVERIFY(waitForOutcome());
        QCOMPARE(m_retrieved->count(), 0);
        QCOMPARE(m_failed->count(), 0);
        QCOMPARE(m_notFound->count(), 1);
        // The signal carries the call sign as it was sent, "XX1XX", without the "/P" that the
        // caller gave. Taking the entry out also empties the spy for the wait on the second
        // lookup.
        QCOMPARE(m_notFound->takeFirst(), QList<QVariant>({ QStringLiteral("XX1XX") }));
        QCOMPARE(m_server->requests().size(), 1);

        m_server->enqueue(found("W1AW", "k1"));
        m_qrz->lookupCallsign(QStringLiteral("W1AW"));
        QVERIFY(waitForOutcome());
        // The second request goes straight to the lookup with the old key; a login in between
        // would stand at this position instead.
        QCOMPARE(targets().value(1), lookupTarget("k1", "W1AW"));
        QCOMPARE(m_retrieved->count(), 1);
    }

    // Both texts mean that the key is no longer good, and neither answer carries a new one.
    void endedSessionLogsInAgainAndRetriesOnce_data()
    {
        QTest::addColumn<QByteArray>("error");
        QTest::newRow("invalid session key") << QByteArray("Invalid session key");
        QTest::newRow("session timeout") << QByteArray("Session Timeout");
    }
    void endedSessionLogsInAgainAndRetriesOnce()
    {
        QFETCH(QByteArray, error);
        openSession();
        m_server->enqueue(serviceError(error));
        m_server->enqueue(loginOk("k2"));
        m_server->enqueue(found("W1AW", "k2"));
        m_qrz->lookupCallsign(QStringLiteral("W1AW/M"));
        QVERIFY(waitForOutcome());
        // One call leads to three requests: the lookup with the old key, a login, and the same
        // lookup with the new key. The call sign stays cut to "W1AW" in the repeat.
        QCOMPARE(targets(),
            QList<QByteArray>({ lookupTarget("k1", "W1AW"), loginTarget(), lookupTarget("k2", "W1AW") }));
        QCOMPARE(m_failed->count(), 0);
        QCOMPARE(m_retrieved->count(), 1);
        QCOMPARE(m_retrieved->takeFirst().value(0).toString(), QStringLiteral("W1AW"));
    }

    // Runs over the same error texts as the test before, so that a text added there is tried here
    // as well.
    void sessionThatEndsAgainFailsAfterOneRetry_data() { endedSessionLogsInAgainAndRetriesOnce_data(); }
    void sessionThatEndsAgainFailsAfterOneRetry()
    {
        QFETCH(QByteArray, error);
        // Logins succeed every time while lookups report an ended session every time, so nothing
        // but the client's own limit can stop the alternation.
        m_server->setHandler([error](const FakeHttpServer::Request &request) {
            return request.query().startsWith("username=") ? loginOk("k9x7") : serviceError(error);
        });
        m_qrz->lookupCallsign(QStringLiteral("W1AW"));
        QVERIFY(waitForOutcome());
        // Waits on after the outcome, so that a third round or a second report would be seen by
        // the checks below.
        QTest::qWait(50);
        QCOMPARE(m_retrieved->count(), 0);
        QCOMPARE(m_failed->count(), 1);
        QCOMPARE(
            m_failed->takeFirst(), QList<QVariant>({ QStringLiteral("W1AW"), QString::fromLatin1(error) }));
        // Two rounds of login and lookup make four requests. The second ended session is reported
        // with the service's own error text and does not lead to a third login.
        QCOMPARE(targets(),
            QList<QByteArray>({ loginTarget(), lookupTarget("k9x7", "W1AW"), loginTarget(),
                lookupTarget("k9x7", "W1AW") }));
    }

    // Repeating a refused login would be pointless and could count against the account, so the
    // client remembers the refusal until the credentials differ from the refused ones.
    void refusedCredentialsAreNotSentAgainUntilTheyChange()
    {
        m_server->enqueue(serviceError("Username/password incorrect"));
        m_qrz->lookupCallsign(QStringLiteral("W1AW"));
        QVERIFY(waitForOutcome());
        QTest::qWait(50);
        QCOMPARE(m_server->requests().size(), 1);
        QCOMPARE(m_retrieved->count(), 0);
        QCOMPARE(m_failed->count(), 1);
        QVERIFY(m_failed->takeFirst().value(1).toString().contains(
            QStringLiteral("Username/password incorrect")));

        // The same account again, also when the settings are saved unchanged: nothing is sent, and
        // the lookup says why, after the call has returned.
        m_qrz->setCredentials(username, password);
        m_qrz->lookupCallsign(QStringLiteral("K1ABC"));
        // No report yet, straight after the call: it comes through the event loop. A caller can
        // thus finish its own work after lookupCallsign(), or cancel, before the failure reaches
        // it.
        QCOMPARE(m_failed->count(), 0);
        QVERIFY(waitForOutcome());
        QTest::qWait(50);
        // Still the one request from the first lookup, since the requests are not cleared in this
        // test.
        QCOMPARE(m_server->requests().size(), 1);
        QCOMPARE(m_failed->count(), 1);
        const QList<QVariant> blocked = m_failed->takeFirst();
        QCOMPARE(blocked.value(0).toString(), QStringLiteral("K1ABC"));
        QVERIFY2(
            blocked.value(1).toString().contains(QStringLiteral("refused the user name or the password")),
            qPrintable(blocked.value(1).toString()));

        // A lookup abandoned before its report came reports nothing.
        m_qrz->lookupCallsign(QStringLiteral("K1ABC"));
        // The report is already on its way when the cancel comes, so the cancel has to withdraw it
        // as well.
        m_qrz->cancelLookup();
        QTest::qWait(50);
        QCOMPARE(m_failed->count(), 0);

        // A corrected password is tried.
        m_server->enqueue(loginOk("k1"));
        m_server->enqueue(found("W1AW", "k1"));
        m_qrz->setCredentials(username, QStringLiteral("corrected"));
        m_qrz->lookupCallsign(QStringLiteral("W1AW"));
        QVERIFY(waitForOutcome());
        // Covers the whole test: the refused login, then the corrected one and its lookup. The two
        // blocked lookups in between left no trace at the server.
        QCOMPARE(targets(),
            QList<QByteArray>(
                { loginTarget(), loginTarget("op-user-9", "corrected"), lookupTarget("k1", "W1AW") }));
        QCOMPARE(m_retrieved->count(), 1);
    }

    // Each row is a login answer that yields no session, with the reason that the final message
    // must give. None of them says that the credentials are wrong, so the client may try again up
    // to its limit.
    void failedLoginsAreBounded_data()
    {
        QTest::addColumn<Response>("response");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no key in the answer") << Response::xml(
            answer(session(""))) << "The callbook service answered the login without a session key.";
        QTest::newRow("empty body") << Response::xml("")
                                    << "The callbook service sent an answer that could not be read.";
        QTest::newRow("http error page") << Response { 503, "text/html", "<html><body>Busy</body></html>" }
                                         << "The callbook service answered with HTTP status 503.";
        QTest::newRow("401 with a challenge")
            << unauthorized() << "The callbook service answered with HTTP status 401.";
        // Network error 2 is QNetworkReply::RemoteHostClosedError.
        QTest::newRow("dropped connection")
            << Response { 200, "text/xml", "", FakeHttpServer::Delivery::CloseWithoutAnswer }
            << "The request to the callbook service failed (network error 2).";
        // The first 120 bytes end inside the opening Key tag, so the document breaks off before
        // the key itself.
        QTest::newRow("truncated document") << Response::xml(answer(session("k1")).left(120))
                                            << "The callbook service sent an answer that could not be read.";
        QTest::newRow("answer held forever")
            << heldForever() << "The callbook service did not answer in time.";
        QTest::newRow("trickled answer")
            << trickled(loginOk("k1")) << "The callbook service did not answer in time.";
        QTest::newRow("endless answer")
            << endless(answer("<Session><Key>k1")) << "The callbook service's answer was too large.";
    }
    void failedLoginsAreBounded()
    {
        QFETCH(Response, response);
        QFETCH(QString, reason);
        // A slow row waits for the timeout once per login: three times 250 ms stays well within
        // the 5 s of waitForOutcome(), and keeps the suite fast.
        if (isSlow(response))
            m_qrz->setRequestTimeout(shortRequestTimeout);
        m_server->setHandler([&](const FakeHttpServer::Request &) { return response; });
        m_qrz->lookupCallsign(QStringLiteral("W1AW"));
        QVERIFY(waitForOutcome());
        QTest::qWait(50);
        QCOMPARE(m_retrieved->count(), 0);
        QCOMPARE(m_failed->count(), 1);
        // Why the logins failed, not merely that they did.
        QCOMPARE(m_failed->takeFirst(),
            QList<QVariant>({ QStringLiteral("W1AW"),
                QStringLiteral("The callbook service opened no session in 3 logins. ") + reason }));
        // The limit is taken from the client's constant, while the message above spells out 3.
        // Changing the constant means changing that text as well.
        QVERIFY2(requestCountFits(Qrz::maxLoginsPerLookup, response),
            QByteArray::number(m_server->requests().size()));
        for (const QByteArray &target : targets())
            QCOMPARE(target, loginTarget());

        nextLookupStartsOver();
    }

    // Each row is a lookup answer from which no record may be reported, with the exact reason
    // expected. Unlike a failed login, a failed lookup is not repeated by the client.
    void failedLookupEmitsNothing_data()
    {
        QTest::addColumn<Response>("response");
        QTest::addColumn<QString>("reason");
        const QString unreadable
            = QStringLiteral("The callbook service sent an answer that could not be read.");
        QTest::newRow("http error page")
            << Response { 500, "text/html", "<html><body>Server error</body></html>" }
            << "The callbook service answered with HTTP status 500.";
        QTest::newRow("not found page")
            << Response { 404, "text/html", "<html><body>Not found</body></html>" }
            << "The callbook service answered with HTTP status 404.";
        // The body is a complete, valid record. The HTTP status decides, so the record must not be
        // reported.
        QTest::newRow("error page with xml") << Response { 502, "text/xml", found("W1AW", "k1").body }
                                             << "The callbook service answered with HTTP status 502.";
        QTest::newRow("dropped connection")
            << Response { 200, "text/xml", "", FakeHttpServer::Delivery::CloseWithoutAnswer }
            << "The request to the callbook service failed (network error 2).";
        // The headers and status 200 have arrived by the time the connection ends, so a good
        // status alone does not make the lookup succeed.
        QTest::newRow("connection dropped in body")
            << Response { 200, "text/xml", found("W1AW", "k1").body, FakeHttpServer::Delivery::CloseInBody }
            << "The request to the callbook service failed (network error 2).";
        // The first 200 bytes already hold the whole call element, and the cut falls between two
        // elements. A reader that passed on what it had so far would report W1AW as found.
        QTest::newRow("truncated document")
            << Response::xml(found("W1AW", "k1").body.left(200)) << unreadable;
        QTest::newRow("not xml") << Response { 200, "text/html",
            "<html><body><p>Maintenance<br></body></html>" }
                                 << unreadable;
        QTest::newRow("empty body") << Response::xml("") << unreadable;
        QTest::newRow("answer held forever")
            << heldForever() << "The callbook service did not answer in time.";
        QTest::newRow("trickled answer")
            << trickled(found("W1AW", "k1")) << "The callbook service did not answer in time.";
        QTest::newRow("endless answer") << endless(answer("<Callsign><call>W1AW</call><fname>"))
                                        << "The callbook service's answer was too large.";
    }
    void failedLookupEmitsNothing()
    {
        QFETCH(Response, response);
        QFETCH(QString, reason);
        // The session is opened before the timeout is shortened and the handler installed, so the
        // bad answer meets the lookup and not the login.
        openSession();
        if (isSlow(response))
            m_qrz->setRequestTimeout(shortRequestTimeout);
        // Every request gets it, also the one that Qt's network layer may send again by itself.
        m_server->setHandler([&](const FakeHttpServer::Request &) { return response; });
        m_qrz->lookupCallsign(QStringLiteral("W1AW"));
        QVERIFY(waitForOutcome());
        QTest::qWait(50);
        QCOMPARE(m_retrieved->count(), 0);
        // An answer that cannot be read says nothing about the call sign, so it counts as a
        // failure and not as "not found".
        QCOMPARE(m_notFound->count(), 0);
        QCOMPARE(m_failed->count(), 1);
        QCOMPARE(m_failed->takeFirst(), QList<QVariant>({ QStringLiteral("W1AW"), reason }));
        QVERIFY2(requestCountFits(1, response), QByteArray::number(m_server->requests().size()));
        for (const QByteArray &target : targets())
            QCOMPARE(target, lookupTarget("k1", "W1AW"));

        // The session outlives a failed lookup.
        m_server->clearRequests();
        m_server->setHandler({});
        m_server->enqueue(found("W1AW", "k1"));
        m_qrz->lookupCallsign(QStringLiteral("W1AW"));
        QVERIFY(waitForOutcome());
        // No login in front: the key from openSession() is still in use after a timeout, a broken
        // document or an error status.
        QCOMPARE(targets(), QList<QByteArray>({ lookupTarget("k1", "W1AW") }));
        QCOMPARE(m_retrieved->count(), 1);
    }

    // However the server sends, or does not, a request ends once its time is up, counted from
    // when it was sent: a trickle of bytes does not keep it alive.
    void aRequestEndsInTimeWhateverTheServerDoes_data()
    {
        QTest::addColumn<Response>("response");
        QTest::newRow("silent") << heldForever();
        // In 600 ms about 30 bytes arrive. A timeout that started afresh with each byte would not
        // fire until the document was complete, about 13 s later.
        QTest::newRow("trickling one byte every 20 ms") << trickled(found("W1AW", "k1"));
    }
    void aRequestEndsInTimeWhateverTheServerDoes()
    {
        QFETCH(Response, response);
        openSession();
        constexpr int requestTimeout = 600;
        m_qrz->setRequestTimeout(requestTimeout);
        m_server->setHandler([&](const FakeHttpServer::Request &) { return response; });
        QElapsedTimer elapsed;
        elapsed.start();
        m_qrz->lookupCallsign(QStringLiteral("W1AW"));
        QVERIFY(waitForOutcome());
        const qint64 ms = elapsed.elapsed();
        qInfo("%s server: the request ended after %lld ms (bound %d ms)", QTest::currentDataTag(), ms,
            requestTimeout);
        QCOMPARE(m_failed->takeFirst().value(1).toString(),
            QStringLiteral("The callbook service did not answer in time."));
        // The request must end between 550 and 999 ms. The lower bound shows that the timeout
        // ended it and not an earlier error, with 50 ms of slack for timers; the upper one leaves
        // room for a busy machine.
        QVERIFY2(ms >= requestTimeout - 50 && ms < requestTimeout + 400, QByteArray::number(ms));
    }

    // A lookup that has to log in against a silent server ends within the lookup's own time, not
    // after as many request timeouts as it has logins, and says why.
    void aLookupEndsInTimeWithItsLogins()
    {
        // The logins start at about 0, 400 and 800 ms. The third would run until 1200 ms, but the
        // lookup's own limit cuts it off at 1000 ms.
        constexpr int requestTimeout = 400;
        constexpr int lookupTimeout = 1000;
        m_qrz->setRequestTimeout(requestTimeout);
        m_qrz->setLookupTimeout(lookupTimeout);
        m_server->setHandler([](const FakeHttpServer::Request &) { return heldForever(); });
        QElapsedTimer elapsed;
        elapsed.start();
        m_qrz->lookupCallsign(QStringLiteral("W1AW"));
        QVERIFY(waitForOutcome());
        const qint64 ms = elapsed.elapsed();
        qInfo("silent login server: the lookup ended after %lld ms, %d logins sent (bound %d ms)", ms,
            int(m_server->requests().size()), lookupTimeout);
        QVERIFY2(ms >= lookupTimeout - 50 && ms < lookupTimeout + 400, QByteArray::number(ms));
        // The message names the lookup's limit in seconds, 1000 ms as "1 s", followed by the
        // reason of the last login that had failed by then. Running out of logins would give the
        // "in 3 logins" text instead.
        QCOMPARE(m_failed->takeFirst(),
            QList<QVariant>({ QStringLiteral("W1AW"),
                QStringLiteral("The callbook lookup did not come to an end within 1 s. The callbook service "
                               "did not answer in time.") }));
        QCOMPARE(m_server->requests().size(), 3);
        // Waits for the time of one more request, so that a timeout left running from the third
        // login would show up as a second report.
        QTest::qWait(requestTimeout);
        QCOMPARE(m_failed->count(), 0);
        QCOMPARE(m_retrieved->count(), 0);

        nextLookupStartsOver();
    }

    // However a request is given up (its answer too large, in the header or after it, its time up,
    // or a newer lookup), its connection is closed at once: the server can send next to nothing more,
    // not the megabytes a connection drained in the background would take, and the next lookup
    // goes through at once.
    void aRequestGivenUpLetsGoOfItsConnection_data()
    {
        QTest::addColumn<Response>("response"); // to the lookup
        QTest::addColumn<QString>("givenUpBy");
        QTest::addColumn<QString>("reason");
        const QString tooLarge = QStringLiteral("The callbook service's answer was too large.");
        const QString timedOut = QStringLiteral("The callbook service did not answer in time.");
        // One response is reused with its delivery changed from row to row. newRow() stores a
        // copy, so later changes do not reach the rows already added.
        Response header { 200, "text/xml", QByteArray(), FakeHttpServer::Delivery::EndlessHeaderLine };
        QTest::newRow("endless body")
            << endless(answer("<Callsign><call>W1AW</call><fname>")) << "size" << tooLarge;
        QTest::newRow("endless header line") << header << "size" << tooLarge;
        header.delivery = FakeHttpServer::Delivery::EndlessHeaderLines;
        QTest::newRow("endless header lines") << header << "size" << tooLarge;
        // The first server sends the client on to a second one, on another port, which never ends.
        QTest::newRow("redirect to another port with an endless answer")
            << Response { 302, "text/html", QByteArray() } << "size" << tooLarge;
        header.delivery = FakeHttpServer::Delivery::TrickleHeader;
        header.trickleIntervalMs = 10;
        QTest::newRow("header trickled past the request's time") << header << "time" << timedOut;
        // The reason stays empty because a lookup replaced by a newer one reports nothing.
        QTest::newRow("header trickled, then a newer lookup") << header << "newer lookup" << QString();
    }
    void aRequestGivenUpLetsGoOfItsConnection()
    {
        QFETCH(Response, response);
        QFETCH(QString, givenUpBy);
        QFETCH(QString, reason);
        openSession();
        FakeHttpServer endlessServer;
        QVERIFY(endlessServer.listen());
        endlessServer.setHandler(
            [](const FakeHttpServer::Request &) { return endless(answer("<Callsign><fname>")); });
        // Status 302 marks the one row with a second server.
        const bool redirected = response.status == 302;
        if (redirected)
            response.headers.append(
                { "Location", endlessServer.url(QString::fromLatin1(servicePath)).toEncoded() });
        // Bytes and connections are measured at the server that sends the unending answer, which
        // after a redirect is not the one first asked.
        FakeHttpServer &sender = redirected ? endlessServer : *m_server;
        m_server->setHandler([&](const FakeHttpServer::Request &) { return response; });
        // The "time" row gets a short timeout so that it ends quickly. The "size" rows keep the
        // longer one, so that the size limit comes first, as their expected reason demands.
        m_qrz->setRequestTimeout(givenUpBy == QLatin1String("time") ? 300 : testRequestTimeout);

        const qint64 peakBefore = peakMemoryKb();
        QElapsedTimer elapsed;
        elapsed.start();
        m_qrz->lookupCallsign(QStringLiteral("W1AW"));
        if (givenUpBy == QLatin1String("newer lookup")) {
            QVERIFY(QTest::qWaitFor([&] { return sender.bytesSent() > 100; }));
            // The newer lookup is met with silence. Its connection stays open for up to 1000 ms,
            // longer than the 300 and 200 ms waits below, so it can be told from the older one,
            // which must close.
            m_server->setHandler([](const FakeHttpServer::Request &) { return heldForever(); });
            m_qrz->lookupCallsign(QStringLiteral("K1ABC"));
        } else {
            QVERIFY(waitForOutcome());
            QCOMPARE(m_failed->takeFirst().value(1).toString(), reason);
        }
        const qint64 givenUpAfter = elapsed.elapsed();
        const qint64 sentBefore = sender.bytesSent();
        // The older lookup's connection, and only that one, is closed.
        const int stillOpen = givenUpBy == QLatin1String("newer lookup") ? 1 : 0;
        elapsed.restart();
        // Waits for an exact number. For the newer lookup that number is 1, so closing both
        // connections would not pass either.
        QVERIFY(QTest::qWaitFor([&] { return sender.openConnections() == stillOpen; }, 2000));
        const qint64 closedAfter = elapsed.elapsed();
        QTest::qWait(300);
        const qint64 sentAfter = sender.bytesSent() - sentBefore;
        qInfo("%s: given up after %lld ms and %lld bytes; the server saw its connection closed %lld ms later "
              "and could send %lld bytes more; peak memory %lld kB before, %lld kB after",
            QTest::currentDataTag(), givenUpAfter, sentBefore, closedAfter, sentAfter, peakBefore,
            peakMemoryKb());
        // What the sockets of both sides hold, and no more.
        QVERIFY2(sentAfter < 1024 * 1024, QByteArray::number(sentAfter));
        // Bounds what was sent before the client gave up, which shows that the size limit acts
        // while the answer arrives and not after it has been collected.
        QVERIFY2(sentBefore < 4 * 1024 * 1024, QByteArray::number(sentBefore));
        QTest::qWait(200);
        // After 200 ms more the count must not have moved at all: the bytes sent after giving up
        // were a remainder, not a slow drain that goes on.
        QCOMPARE(sender.bytesSent() - sentBefore, sentAfter);

        // Ends the newer lookup, which is still waiting in that row. In the others there is
        // nothing left to cancel.
        m_qrz->cancelLookup();
        m_failed->clear();
        m_server->clearRequests();
        m_server->setHandler([](const FakeHttpServer::Request &) { return found("W1AW", "k1"); });
        elapsed.restart();
        m_qrz->lookupCallsign(QStringLiteral("W1AW"));
        QVERIFY(waitForOutcome());
        QCOMPARE(m_retrieved->count(), 1);
        // The session from openSession() is still valid, so this takes one request. Waiting for
        // the old connection to run out would show here as lost time.
        QVERIFY2(elapsed.elapsed() < 1000, QByteArray::number(elapsed.elapsed()));
    }

    // A service that has moved is followed to its new address, on another port too; one that sends
    // the client round in circles is given up.
    void redirectsAreFollowedWithinBounds_data()
    {
        // In the circular row the server redirects to its own address, so each request brings the
        // same redirect again.
        QTest::addColumn<bool>("circular");
        QTest::newRow("moved") << false;
        QTest::newRow("round in circles") << true;
    }
    void redirectsAreFollowedWithinBounds()
    {
        QFETCH(bool, circular);
        openSession();
        FakeHttpServer moved;
        QVERIFY(moved.listen());
        moved.setHandler([](const FakeHttpServer::Request &) { return found("W1AW", "k1"); });
        const QUrl target = circular ? m_server->url(QString::fromLatin1(servicePath))
                                     : moved.url(QString::fromLatin1(servicePath));
        m_server->setHandler([target](const FakeHttpServer::Request &request) {
            Response redirect { 301, "text/html", QByteArray() };
            QUrl next = target;
            // Copies the query to the new address. The service takes key and call sign from it,
            // and the test compares it at the second server.
            next.setQuery(QString::fromLatin1(request.query()));
            redirect.headers.append({ "Location", next.toEncoded() });
            return redirect;
        });
        m_qrz->lookupCallsign(QStringLiteral("W1AW"));
        QVERIFY(waitForOutcome());
        if (!circular) {
            QCOMPARE(m_retrieved->count(), 1);
            QCOMPARE(moved.requests().value(0).target, lookupTarget("k1", "W1AW"));
            return;
        }
        QCOMPARE(m_failed->first().value(1).toString(),
            QStringLiteral("The request to the callbook service failed (network error %1).")
                .arg(int(QNetworkReply::TooManyRedirectsError)));
        // The first request plus one for each redirect followed; the redirect beyond the limit is
        // not requested.
        QCOMPARE(m_server->requests().size(), 1 + HttpGet::maxRedirects);
    }

    // The service's address is https: the lookup goes through TLS to a server whose certificate the
    // system trusts, and fails, with nothing sent, when it does not trust it.
    void theServiceIsReachedOverTls_data()
    {
        QTest::addColumn<bool>("trusted");
        QTest::newRow("trusted certificate") << true;
        QTest::newRow("certificate nobody vouches for") << false;
    }
    void theServiceIsReachedOverTls()
    {
        QFETCH(bool, trusted);
        // Without TLS in Qt or the openssl program the test is skipped, not failed, since neither
        // says anything about the client.
        if (!QSslSocket::supportsSsl())
            QSKIP("Qt offers no TLS on this system");
        QTemporaryDir dir;
        const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
        if (openssl.isEmpty())
            QSKIP("no openssl program to make a certificate with");
        const QString certificateFile = dir.filePath(QStringLiteral("cert.pem"));
        const QString keyFile = dir.filePath(QStringLiteral("key.pem"));
        QProcess maker;
        // Makes a self-signed certificate that is valid for two days. The address stands in
        // subjectAltName because the client connects to an IP address and checks the certificate
        // against it; -nodes leaves the key without a passphrase, so that QSslKey can read it.
        maker.start(openssl,
            { "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=127.0.0.1",
                "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", keyFile, "-out", certificateFile });
        QVERIFY(maker.waitForFinished(60000) && maker.exitCode() == 0);
        QFile certificateText(certificateFile);
        QFile keyText(keyFile);
        QVERIFY(certificateText.open(QIODevice::ReadOnly) && keyText.open(QIODevice::ReadOnly));
        const QSslCertificate certificate(&certificateText, QSsl::Pem);
        const QSslKey key(&keyText, QSsl::Rsa, QSsl::Pem);
        QVERIFY(!certificate.isNull() && !key.isNull());

        QSslConfiguration serverConfiguration = QSslConfiguration::defaultConfiguration();
        serverConfiguration.setLocalCertificate(certificate);
        serverConfiguration.setPrivateKey(key);
        FakeHttpServer server;
        QVERIFY(server.listenSecure(serverConfiguration));
        server.enqueue(loginOk("k1"));
        server.enqueue(found("W1AW", "k1"));
        m_qrz->setServiceUrl(server.url(QString::fromLatin1(servicePath)));

        // The default TLS configuration belongs to the whole process, so it is kept here and put
        // back below.
        const QSslConfiguration systemDefault = QSslConfiguration::defaultConfiguration();
        if (trusted) {
            QSslConfiguration withTestAuthority = systemDefault;
            // A self-signed certificate is its own issuer. Adding it to the certificate
            // authorities makes the server trusted, and leaving it out makes the same server
            // unknown.
            withTestAuthority.addCaCertificate(certificate);
            QSslConfiguration::setDefaultConfiguration(withTestAuthority);
        }
        m_qrz->lookupCallsign(QStringLiteral("W1AW"));
        // The result is kept and checked after the default is restored. A failing QVERIFY returns
        // at once and would leave the test certificate trusted for the tests that follow.
        const bool ended = waitForOutcome();
        QSslConfiguration::setDefaultConfiguration(systemDefault);
        QVERIFY(ended);
        if (trusted) {
            // On failure the client's own reason is printed, which says more than a wrong count.
            QVERIFY2(m_retrieved->count() == 1, qPrintable(m_failed->value(0).value(1).toString()));
            QCOMPARE(m_retrieved->first(), stationOf(QStringLiteral("W1AW")));
            QCOMPARE(server.requests().size(), 2);
        } else {
            QCOMPARE(m_failed->count(), 1);
            QCOMPARE(m_failed->first().value(1).toString(),
                QStringLiteral(
                    "The callbook service opened no session in 3 logins. The request to the callbook "
                    "service failed (network error %1).")
                    .arg(int(QNetworkReply::SslHandshakeFailedError)));
            // The credentials never left the client.
            QCOMPARE(server.requests().size(), 0);
        }
    }

    void lateAnswerOfAnOlderLookupIsDropped()
    {
        openSession();
        Response late = found("AA1AA", "k1", "OLDER");
        late.held = true;
        m_server->enqueue(late);
        m_server->enqueue(found("BB2BB", "k1", "NEWER"));
        m_qrz->lookupCallsign(QStringLiteral("AA1AA"));
        // Makes sure that the first lookup has reached the server before the second replaces it.
        // Otherwise the held answer could go to the wrong request.
        QVERIFY(m_server->waitForRequests(1));
        m_qrz->lookupCallsign(QStringLiteral("BB2BB"));
        QVERIFY(waitForOutcome());
        // The older answer is let go after the newer one has been reported, so it would overwrite
        // the newer record if the client still listened to it.
        m_server->releaseHeld();
        QTest::qWait(100);

        QCOMPARE(targets(), QList<QByteArray>({ lookupTarget("k1", "AA1AA"), lookupTarget("k1", "BB2BB") }));
        QCOMPARE(m_failed->count(), 0);
        QCOMPARE(m_retrieved->count(), 1);
        QCOMPARE(m_retrieved->takeFirst(), stationOf(QStringLiteral("BB2BB"), QStringLiteral("NEWER")));
    }

    void answersDoNotMixTheirFields()
    {
        openSession();
        m_server->enqueue(found("AA1AA", "k1"));
        // A record with nothing but a call sign. The seven other fields have to arrive empty and
        // not keep what the lookup before left in them.
        m_server->enqueue(Response::xml(answer("<Callsign><call>BB2BB</call></Callsign>" + session("k1"))));
        m_qrz->lookupCallsign(QStringLiteral("AA1AA"));
        QVERIFY(waitForOutcome());
        m_qrz->lookupCallsign(QStringLiteral("BB2BB"));
        // Waits for a total of two, since the first outcome stays in the spy for this test.
        QVERIFY(waitForOutcome(2));
        QCOMPARE(m_retrieved->count(), 2);
        QCOMPARE(m_retrieved->at(1),
            QList<QVariant>({ QStringLiteral("BB2BB"), QString(), QString(), QString(), QString(), QString(),
                QString(), QString() }));
        // The stored record is checked as well, because the aliases are not part of the signal.
        QCOMPARE(m_qrz->callsignData().value(QrzCallsignData::Aliases), QString());
    }

    void oneLoginServesTheNewestLookup()
    {
        Response login = loginOk("k1");
        login.held = true;
        m_server->enqueue(login);
        m_server->enqueue(found("BB2BB", "k1"));
        m_qrz->lookupCallsign(QStringLiteral("AA1AA"));
        QVERIFY(m_server->waitForRequests(1));
        m_qrz->lookupCallsign(QStringLiteral("BB2BB"));
        QTest::qWait(50);
        // The second lookup waits for the login that is already under way and does not start
        // another.
        QCOMPARE(m_server->requests().size(), 1);

        m_server->releaseHeld();
        QVERIFY(waitForOutcome());
        QTest::qWait(50);
        // After the login the newest call sign alone is looked up. The replaced one is neither
        // requested nor reported, as found or as failed.
        QCOMPARE(targets(), QList<QByteArray>({ loginTarget(), lookupTarget("k1", "BB2BB") }));
        QCOMPARE(m_failed->count(), 0);
        QCOMPARE(m_retrieved->count(), 1);
        QCOMPARE(m_retrieved->takeFirst().value(0).toString(), QStringLiteral("BB2BB"));
    }

    void cancelledLookupReportsNothing()
    {
        openSession();
        Response held = found("AA1AA", "k1");
        held.held = true;
        m_server->enqueue(held);
        m_qrz->lookupCallsign(QStringLiteral("AA1AA"));
        QVERIFY(m_server->waitForRequests(1));
        // Cancelled first, released after: the answer now comes to a client that no longer waits
        // for it.
        m_qrz->cancelLookup();
        m_server->releaseHeld();
        QTest::qWait(100);
        QCOMPARE(m_retrieved->count(), 0);
        QCOMPARE(m_failed->count(), 0);

        // A lookup waiting for the login after its session ended is cancelled too; the login still
        // opens the session.
        m_server->enqueue(serviceError("Invalid session key"));
        Response login = loginOk("k2");
        login.held = true;
        m_server->enqueue(login);
        m_qrz->lookupCallsign(QStringLiteral("BB2BB"));
        // Three requests since openSession() cleared the list: the cancelled lookup, the lookup
        // whose session has ended, and the login that follows it.
        QVERIFY(m_server->waitForRequests(3));
        m_qrz->cancelLookup();
        m_server->releaseHeld();
        QTest::qWait(100);
        QCOMPARE(m_retrieved->count(), 0);
        QCOMPARE(m_failed->count(), 0);
        // mid(1) skips the lookup cancelled in the first half. No repeat of the second lookup
        // follows the login, since it was cancelled in the meantime.
        QCOMPARE(targets().mid(1), QList<QByteArray>({ lookupTarget("k1", "BB2BB"), loginTarget() }));
        // The login belongs to the session and not to one lookup, so its key is kept for the next.
        QCOMPARE(m_qrz->session().value(QrzSession::Key), QStringLiteral("k2"));
    }

    void destroyedClientReportsNothing()
    {
        Response login = loginOk("k1");
        login.held = true;
        m_server->enqueue(login);
        int reports = 0;
        // Declared after the counter that the lambdas write to, so it is destroyed first and its
        // connections end while the counter still exists.
        QObject receiver;
        connect(m_qrz.get(), &Qrz::callsignDataRetrieved, &receiver, [&] { ++reports; });
        connect(m_qrz.get(), &Qrz::lookupFailed, &receiver, [&] { ++reports; });
        m_qrz->lookupCallsign(QStringLiteral("AA1AA"));
        QVERIFY(m_server->waitForRequests(1));
        // The spies would go with the client in any case; counting is left to the lambdas, which
        // outlast the client.
        m_retrieved.reset();
        m_notFound.reset();
        m_failed.reset();
        m_qrz.reset();
        // The answer is released when its receiver is gone: neither a report nor the lookup that
        // would follow the login may come of it.
        m_server->releaseHeld();
        QTest::qWait(100);
        QCOMPARE(reports, 0);
        QCOMPARE(m_server->requests().size(), 1);
    }

    void noSecretReachesTheOutput()
    {
        auto output = std::make_shared<OutputCapture>();
        Logger::instance().addDestination(output);
        const int level = Logger::instance().level();
        Logger::instance().setLevel(0);
        capture = output.get();
        const QtMessageHandler previous = qInstallMessageHandler(captureMessage);

        // Both passwords hold characters that percent-encoding changes, so the plain and the
        // encoded form differ and can be searched for one by one.
        const QString trickyPassword = QStringLiteral("p;a&s#s=w%o+r d");
        const QString secondPassword = QStringLiteral("2nd;p&w d");
        m_qrz->setCredentials(username, trickyPassword);
        m_qrz->setRequestTimeout(shortRequestTimeout);
        // Answers that quote what they were sent: a reader error repeats an undeclared entity's name.
        const auto quoting = [](const QByteArray &entity) {
            // The document declares no such entity, so the XML reader stops with an error that
            // names it. An error text passed on unchanged would carry the key or the user name
            // into the log.
            return Response::xml(
                answer("<Session><Key>key-7f3a9</Key><Message>&" + entity + ";</Message></Session>"));
        };
        // The answers are used up in order: lookup 1 takes two, lookup 2 one, lookup 3 four
        // (itself and three logins), lookup 4 one, lookup 5 none, lookup 6 two, and lookup 7 what
        // remains. An answer added or removed shifts those after it.
        const QList<Response> answers {
            // A login and a lookup.
            loginOk("key-7f3a9"),
            found("W1AW", "key-7f3a9"),
            // A lookup answered with a document that quotes the key.
            quoting("key-7f3a9"),
            // The session ends; the logins fail: a document quoting the user name, a web server
            // that wants credentials of its own, no answer at all.
            serviceError("Invalid session key"),
            quoting("op-user-9"),
            unauthorized(),
            heldForever(),
            // The account is refused, with the user name in the refusal; the next lookup sends nothing.
            serviceError("Username/password incorrect for " + username.toUtf8()),
            // Other credentials, and an error page that repeats the login.
            loginOk("key-8b4c0"),
            Response { 500, "text/html", "<html>" + loginTarget() + "</html>" },
            // Twice, since Qt's network layer may send that request once more on its own.
            Response { 200, "text/xml", "", FakeHttpServer::Delivery::CloseWithoutAnswer },
            Response { 200, "text/xml", "", FakeHttpServer::Delivery::CloseWithoutAnswer },
        };
        for (const Response &response : answers)
            m_server->enqueue(response);
        bool allEnded = true;
        for (int lookup = 1; lookup <= 7; ++lookup) {
            // New credentials lift the block left by the refusal in lookup 4, so lookup 6 logs in
            // again.
            if (lookup == 6)
                m_qrz->setCredentials(username, secondPassword);
            m_qrz->lookupCallsign(QStringLiteral("W1AW"));
            // The wait stands in front of && so that it runs for each lookup, also after one has
            // failed. Spies are not emptied here, so the lookup's number is the total to wait for.
            allEnded = waitForOutcome(lookup) && allEnded;
        }

        // Handler, pointer, level and destination are put back before the first check, since a
        // failing check leaves the function at once. With both sources detached, the text can be
        // read without its lock.
        qInstallMessageHandler(previous);
        capture = nullptr;
        Logger::instance().setLevel(level);
        Logger::instance().removeDestination(output);

        QVERIFY(allEnded);
        QCOMPARE(m_retrieved->count(), 1);
        // Lookup 1 finds its station and the other six fail, lookup 5 among them without a
        // request.
        QCOMPARE(m_failed->count(), 6);
        // These two texts show that the capture worked and that the failures were logged. Without
        // them an empty output would pass the search for secrets.
        QVERIFY(output->text.contains(QStringLiteral("not declared")));
        QVERIFY(output->text.contains(QStringLiteral("HTTP status 401")));
        // Passwords are listed plain and percent-encoded. The two parameter names catch a request
        // address written to the log even if its values were masked.
        const QStringList secrets { username, trickyPassword,
            QString::fromLatin1(QUrl::toPercentEncoding(trickyPassword)), secondPassword,
            QString::fromLatin1(QUrl::toPercentEncoding(secondPassword)), QStringLiteral("key-7f3a9"),
            QStringLiteral("key-8b4c0"), QStringLiteral("username="), QStringLiteral("s=") };
        QString reported;
        // The reasons go to the user through the signal and not through the log, so they are
        // searched separately.
        for (const QList<QVariant> &failure : std::as_const(*m_failed))
            reported += failure.value(1).toString() + QLatin1Char('\n');
        for (const QString &secret : secrets) {
            QVERIFY2(
                !output->text.contains(secret), qPrintable(secret + QStringLiteral(" in:\n") + output->text));
            QVERIFY2(!reported.contains(secret), qPrintable(secret + QStringLiteral(" in:\n") + reported));
        }
    }
};

// Runs the tests with a QCoreApplication: the event loop is needed for the network and the waits,
// a display is not. The class is defined in a source file, so the moc output is included below it.
QTEST_GUILESS_MAIN(TestQrz)
#include "tst_qrz.moc"
