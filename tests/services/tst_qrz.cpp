#include "FakeHttpServer.h"
#include "LogDestination.h"
#include "Logger.h"
#include "Qrz.h"
#include "VarnelConfig.h"

#include <QMutex>
#include <QNetworkProxy>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <utility>

namespace {

using Response = FakeHttpServer::Response;

const QByteArray servicePath = "/xml/1.27/";
const QString username = QStringLiteral("op-user-9");
const QString password = QStringLiteral("pw-secret-4");

QByteArray answer(const QByteArray &content)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n"
           "<QRZDatabase version=\"1.34\" xmlns=\"http://xmldata.qrz.com\">\n"
        + content + "</QRZDatabase>\n";
}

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

Response loginOk(const QByteArray &key)
{
    return Response::xml(answer(session(key)));
}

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

QList<QVariant> stationOf(const QString &call, const QString &fname = QStringLiteral("FRED L"))
{
    return { call, fname, QStringLiteral("LLOYD"), QStringLiteral("8711 E PINNACLE PEAK RD 193"),
        QStringLiteral("SCOTTSDALE"), QStringLiteral("85255"), QStringLiteral("United States"),
        QStringLiteral("flloyd@example.net") };
}

QByteArray loginTarget(const QByteArray &user = "op-user-9", const QByteArray &pass = "pw-secret-4")
{
    return servicePath + "?username=" + user + ";password=" + pass + ";agent=Varnel1.1";
}

QByteArray lookupTarget(const QByteArray &key, const QByteArray &call)
{
    return servicePath + "?s=" + key + ";callsign=" + call;
}

// Everything that the program writes: log lines and Qt's own messages.
class OutputCapture : public LogDestination
{
public:
    void write(const QString &line) override
    {
        QMutexLocker locker(&mutex);
        text += line + QLatin1Char('\n');
    }
    QMutex mutex;
    QString text;
};

OutputCapture *capture = nullptr;

void captureMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    if (capture)
        capture->write(message);
}

} // namespace

class TestQrz : public QObject
{
    Q_OBJECT

private:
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
        return QTest::qWaitFor([&] { return m_retrieved->count() + m_failed->count() >= outcomes; }, 5000);
    }

    // A request whose connection closes before a byte of the answer came is sent once more by
    // Qt's network layer itself, on a new connection; the client sees one failure.
    bool requestCountFits(int sentByClient, const Response &response) const
    {
        const int received = int(m_server->requests().size());
        if (response.delivery == FakeHttpServer::Delivery::CloseWithoutAnswer)
            return received >= sentByClient && received <= 2 * sentByClient;
        return received == sentByClient;
    }

    // Opens a session with key "k1" through a first lookup of K1ABC.
    void openSession()
    {
        m_server->enqueue(loginOk("k1"));
        m_server->enqueue(found("K1ABC", "k1"));
        m_qrz->lookupCallsign(QStringLiteral("K1ABC"));
        QVERIFY(waitForOutcome());
        QCOMPARE(m_retrieved->count(), 1);
        m_retrieved->clear();
        m_server->clearRequests();
    }

    std::unique_ptr<FakeHttpServer> m_server;
    std::unique_ptr<Qrz> m_qrz;
    std::unique_ptr<QSignalSpy> m_retrieved;
    std::unique_ptr<QSignalSpy> m_failed;

private Q_SLOTS:
    void initTestCase()
    {
        // The fake server is on the loopback; no proxy of the environment may stand between.
        QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    }

    void init()
    {
        m_server = std::make_unique<FakeHttpServer>();
        QVERIFY(m_server->listen());
        m_qrz = std::make_unique<Qrz>(QStringLiteral("Varnel"), QStringLiteral("Varnel"),
            QStringLiteral("1.1.91"), 1, 1, QStringLiteral("Ostrek"));
        m_qrz->setServiceUrl(m_server->url(QString::fromLatin1(servicePath)));
        m_qrz->setCredentials(username, password);
        m_retrieved = std::make_unique<QSignalSpy>(m_qrz.get(), &Qrz::callsignDataRetrieved);
        m_failed = std::make_unique<QSignalSpy>(m_qrz.get(), &Qrz::lookupFailed);
    }

    void cleanup()
    {
        m_retrieved.reset();
        m_failed.reset();
        m_qrz.reset();
        m_server.reset();
    }

    void defaultServiceIsTheDeploymentValue()
    {
        const Qrz qrz(QStringLiteral("Varnel"), QStringLiteral("Varnel"), QStringLiteral("1.1.91"), 1, 1,
            QStringLiteral("Ostrek"));
        QCOMPARE(qrz.serviceUrl(), QUrl(QString::fromUtf8(VarnelConfig::callbookUrl)));
        QCOMPARE(qrz.serviceUrl().scheme(), QStringLiteral("https"));
    }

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
        QCOMPARE(m_qrz->callsignData().value(QrzCallsignData::Class), QStringLiteral("E"));
        QCOMPARE(
            m_qrz->session().value(QrzSession::Key), QStringLiteral("2331uf894c4bd29f3923f3bacf02c532d7bd9"));
    }

    void constructionAndCredentialsSendNothing()
    {
        openSession();
        m_qrz->setCredentials(QStringLiteral("other"), QStringLiteral("other"));
        QTest::qWait(50);
        QCOMPARE(m_server->requests().size(), 0);

        // The session goes on under the new credentials until the service ends it.
        m_server->enqueue(found("W1AW", "k1"));
        m_qrz->lookupCallsign(QStringLiteral("W1AW"));
        QVERIFY(waitForOutcome());
        QCOMPARE(targets(), QList<QByteArray>({ lookupTarget("k1", "W1AW") }));
        QCOMPARE(m_retrieved->count(), 1);
    }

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
        QTest::newRow("empty") << ""
                               << "" << loginTarget("", "");
    }
    void credentialsAreEscaped()
    {
        QFETCH(QString, user);
        QFETCH(QString, pass);
        QFETCH(QByteArray, target);
        m_qrz->setCredentials(user, pass);
        m_server->enqueue(serviceError("Username/password incorrect"));
        m_qrz->lookupCallsign(QStringLiteral("K1ABC"));
        QVERIFY(waitForOutcome());
        QCOMPARE(targets(), QList<QByteArray>({ target }));
    }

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
        QTest::newRow("prefix") << "EA8/K1ABC" << QByteArray("EA8");
        QTest::newRow("two slashes") << "EA8/K1ABC/M" << QByteArray("EA8");
        QTest::newRow("slash only") << "/P" << QByteArray("");
        QTest::newRow("no slash, case kept") << "dl1xyz" << QByteArray("dl1xyz");
    }
    void callSignIsCutAtItsFirstSlash()
    {
        QFETCH(QString, callsign);
        QFETCH(QByteArray, sent);
        openSession();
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
        QCOMPARE(fields.at(3).toString(), QString());
        QCOMPARE(fields.at(4).toString(), QStringLiteral("Kraków"));
    }

    void notFoundEmitsNothingAndKeepsTheSession()
    {
        openSession();
        m_server->enqueue(serviceError("Not found: XX1XX", "k1"));
        m_qrz->lookupCallsign(QStringLiteral("XX1XX"));
        QVERIFY(waitForOutcome());
        QCOMPARE(m_retrieved->count(), 0);
        QCOMPARE(m_failed->count(), 1);
        QCOMPARE(m_failed->takeFirst(),
            QList<QVariant>({ QStringLiteral("XX1XX"), QStringLiteral("Not found: XX1XX") }));
        QCOMPARE(m_server->requests().size(), 1);

        m_server->enqueue(found("W1AW", "k1"));
        m_qrz->lookupCallsign(QStringLiteral("W1AW"));
        QVERIFY(waitForOutcome());
        QCOMPARE(targets().value(1), lookupTarget("k1", "W1AW"));
        QCOMPARE(m_retrieved->count(), 1);
    }

    void errorWithoutKeyEndsTheSession()
    {
        openSession();
        m_server->enqueue(serviceError("Invalid session key"));
        m_qrz->lookupCallsign(QStringLiteral("W1AW"));
        QVERIFY(waitForOutcome());
        QCOMPARE(m_retrieved->count(), 0);
        QCOMPARE(m_server->requests().size(), 1);

        m_server->enqueue(loginOk("k2"));
        m_server->enqueue(found("W1AW", "k2"));
        m_qrz->lookupCallsign(QStringLiteral("W1AW"));
        QVERIFY(waitForOutcome(2));
        QCOMPARE(targets().mid(1), QList<QByteArray>({ loginTarget(), lookupTarget("k2", "W1AW") }));
        QCOMPARE(m_retrieved->count(), 1);
    }

    void sessionTimeoutLogsInAgainAndRepeatsTheLookup()
    {
        openSession();
        m_server->enqueue(serviceError("Session Timeout"));
        m_server->enqueue(loginOk("k2"));
        m_server->enqueue(found("W1AW", "k2"));
        m_qrz->lookupCallsign(QStringLiteral("W1AW/M"));
        QVERIFY(waitForOutcome());
        QCOMPARE(targets(),
            QList<QByteArray>({ lookupTarget("k1", "W1AW"), loginTarget(), lookupTarget("k2", "W1AW") }));
        QCOMPARE(m_failed->count(), 0);
        QCOMPARE(m_retrieved->count(), 1);
        QCOMPARE(m_retrieved->takeFirst().value(0).toString(), QStringLiteral("W1AW"));
    }

    void endlessSessionTimeoutsAreBounded()
    {
        m_server->setHandler([](const FakeHttpServer::Request &request) {
            return request.query().startsWith("username=") ? loginOk("k") : serviceError("Session Timeout");
        });
        m_qrz->lookupCallsign(QStringLiteral("W1AW"));
        QVERIFY(waitForOutcome());
        QTest::qWait(50);
        QCOMPARE(m_retrieved->count(), 0);
        QCOMPARE(m_failed->count(), 1);
        // Each login is followed by the lookup it was for, until the bound is reached.
        QCOMPARE(m_server->requests().size(), 2 * Qrz::maxLoginsPerLookup);
        const QList<QByteArray> sent = targets();
        for (qsizetype i = 0; i < sent.size(); ++i)
            QCOMPARE(sent.at(i), i % 2 == 0 ? loginTarget() : lookupTarget("k", "W1AW"));
    }

    void refusedLoginEmitsNothing()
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

        // No session came of it: the next lookup tries to log in again.
        m_server->enqueue(loginOk("k1"));
        m_server->enqueue(found("W1AW", "k1"));
        m_qrz->lookupCallsign(QStringLiteral("W1AW"));
        QVERIFY(waitForOutcome());
        QCOMPARE(targets(), QList<QByteArray>({ loginTarget(), loginTarget(), lookupTarget("k1", "W1AW") }));
        QCOMPARE(m_retrieved->count(), 1);
    }

    void failedLoginsAreBounded_data()
    {
        QTest::addColumn<Response>("response");
        QTest::newRow("no key in the answer") << Response::xml(answer(session("")));
        QTest::newRow("empty body") << Response::xml("");
        QTest::newRow("http error page") << Response { 503, "text/html", "<html><body>Busy</body></html>" };
        QTest::newRow("dropped connection")
            << Response { 200, "text/xml", "", FakeHttpServer::Delivery::CloseWithoutAnswer };
        QTest::newRow("truncated document") << Response::xml(answer(session("k1")).left(120));
    }
    void failedLoginsAreBounded()
    {
        QFETCH(Response, response);
        m_server->setHandler([&](const FakeHttpServer::Request &) { return response; });
        m_qrz->lookupCallsign(QStringLiteral("W1AW"));
        QVERIFY(waitForOutcome());
        QTest::qWait(50);
        QCOMPARE(m_retrieved->count(), 0);
        QCOMPARE(m_failed->count(), 1);
        QCOMPARE(m_failed->takeFirst().value(0).toString(), QStringLiteral("W1AW"));
        QVERIFY2(requestCountFits(Qrz::maxLoginsPerLookup, response),
            QByteArray::number(m_server->requests().size()));
        for (const QByteArray &target : targets())
            QCOMPARE(target, loginTarget());

        // The next lookup starts over.
        m_server->clearRequests();
        m_server->setHandler({});
        m_server->enqueue(loginOk("k1"));
        m_server->enqueue(found("W1AW", "k1"));
        m_qrz->lookupCallsign(QStringLiteral("W1AW"));
        QVERIFY(waitForOutcome());
        QCOMPARE(targets(), QList<QByteArray>({ loginTarget(), lookupTarget("k1", "W1AW") }));
        QCOMPARE(m_retrieved->count(), 1);
    }

    void failedLookupEmitsNothing_data()
    {
        QTest::addColumn<Response>("response");
        QTest::newRow("http error page")
            << Response { 500, "text/html", "<html><body>Server error</body></html>" };
        QTest::newRow("not found page")
            << Response { 404, "text/html", "<html><body>Not found</body></html>" };
        QTest::newRow("error page with xml") << Response { 502, "text/xml", found("W1AW", "k1").body };
        QTest::newRow("dropped connection")
            << Response { 200, "text/xml", "", FakeHttpServer::Delivery::CloseWithoutAnswer };
        QTest::newRow("connection dropped in body")
            << Response { 200, "text/xml", found("W1AW", "k1").body, FakeHttpServer::Delivery::CloseInBody };
        QTest::newRow("truncated document") << Response::xml(found("W1AW", "k1").body.left(200));
        QTest::newRow("not xml") << Response { 200, "text/html",
            "<html><body><p>Maintenance<br></body></html>" };
        QTest::newRow("empty body") << Response::xml("");
        QTest::newRow("no Callsign") << Response::xml(answer(session("k1")));
    }
    void failedLookupEmitsNothing()
    {
        QFETCH(Response, response);
        openSession();
        m_server->enqueue(response);
        m_qrz->lookupCallsign(QStringLiteral("W1AW"));
        QVERIFY(waitForOutcome());
        QTest::qWait(50);
        QCOMPARE(m_retrieved->count(), 0);
        QCOMPARE(m_failed->count(), 1);
        QCOMPARE(m_failed->takeFirst().value(0).toString(), QStringLiteral("W1AW"));
        QVERIFY2(requestCountFits(1, response), QByteArray::number(m_server->requests().size()));
        for (const QByteArray &target : targets())
            QCOMPARE(target, lookupTarget("k1", "W1AW"));

        // The session outlives a failed lookup.
        m_server->clearRequests();
        m_server->enqueue(found("W1AW", "k1"));
        m_qrz->lookupCallsign(QStringLiteral("W1AW"));
        QVERIFY(waitForOutcome());
        QCOMPARE(targets(), QList<QByteArray>({ lookupTarget("k1", "W1AW") }));
        QCOMPARE(m_retrieved->count(), 1);
    }

    void lateAnswerOfAnOlderLookupIsDropped()
    {
        openSession();
        Response late = found("AA1AA", "k1", "OLDER");
        late.held = true;
        m_server->enqueue(late);
        m_server->enqueue(found("BB2BB", "k1", "NEWER"));
        m_qrz->lookupCallsign(QStringLiteral("AA1AA"));
        QVERIFY(m_server->waitForRequests(1));
        m_qrz->lookupCallsign(QStringLiteral("BB2BB"));
        QVERIFY(waitForOutcome());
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
        m_server->enqueue(Response::xml(answer("<Callsign><call>BB2BB</call></Callsign>" + session("k1"))));
        m_qrz->lookupCallsign(QStringLiteral("AA1AA"));
        QVERIFY(waitForOutcome());
        m_qrz->lookupCallsign(QStringLiteral("BB2BB"));
        QVERIFY(waitForOutcome(2));
        QCOMPARE(m_retrieved->count(), 2);
        QCOMPARE(m_retrieved->at(1),
            QList<QVariant>({ QStringLiteral("BB2BB"), QString(), QString(), QString(), QString(), QString(),
                QString(), QString() }));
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
        QCOMPARE(m_server->requests().size(), 1);

        m_server->releaseHeld();
        QVERIFY(waitForOutcome());
        QTest::qWait(50);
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
        m_qrz->cancelLookup();
        m_server->releaseHeld();
        QTest::qWait(100);
        QCOMPARE(m_retrieved->count(), 0);
        QCOMPARE(m_failed->count(), 0);

        // A lookup waiting for its login is cancelled too; the login still opens the session.
        Response expired = serviceError("Invalid session key");
        m_server->enqueue(expired);
        m_qrz->lookupCallsign(QStringLiteral("AA1AA"));
        QVERIFY(waitForOutcome());
        m_failed->clear();
        Response login = loginOk("k2");
        login.held = true;
        m_server->enqueue(login);
        m_qrz->lookupCallsign(QStringLiteral("BB2BB"));
        QVERIFY(m_server->waitForRequests(3));
        m_qrz->cancelLookup();
        m_server->releaseHeld();
        QTest::qWait(100);
        QCOMPARE(m_retrieved->count(), 0);
        QCOMPARE(m_failed->count(), 0);
        QCOMPARE(m_server->requests().size(), 3);
        QCOMPARE(m_qrz->session().value(QrzSession::Key), QStringLiteral("k2"));
    }

    void destroyedClientReportsNothing()
    {
        Response login = loginOk("k1");
        login.held = true;
        m_server->enqueue(login);
        int reports = 0;
        QObject receiver;
        connect(m_qrz.get(), &Qrz::callsignDataRetrieved, &receiver, [&] { ++reports; });
        connect(m_qrz.get(), &Qrz::lookupFailed, &receiver, [&] { ++reports; });
        m_qrz->lookupCallsign(QStringLiteral("AA1AA"));
        QVERIFY(m_server->waitForRequests(1));
        m_retrieved.reset();
        m_failed.reset();
        m_qrz.reset();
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

        const QString trickyPassword = QStringLiteral("p;a&s#s=w%o+r d");
        m_qrz->setCredentials(username, trickyPassword);
        // A login, a lookup, an expired session, a refused login and failed requests.
        m_server->enqueue(loginOk("key-7f3a9"));
        m_server->enqueue(found("W1AW", "key-7f3a9"));
        m_server->enqueue(serviceError("Session Timeout"));
        m_server->enqueue(serviceError("Username/password incorrect for " + username.toUtf8()));
        m_server->enqueue(loginOk("key-8b4c0"));
        m_server->enqueue(Response { 500, "text/html", "<html>" + loginTarget() + "</html>" });
        // Twice, since Qt's network layer may send that request once more on its own.
        m_server->enqueue(Response { 200, "text/xml", "", FakeHttpServer::Delivery::CloseWithoutAnswer });
        m_server->enqueue(Response { 200, "text/xml", "", FakeHttpServer::Delivery::CloseWithoutAnswer });
        m_qrz->lookupCallsign(QStringLiteral("W1AW"));
        const bool first = waitForOutcome(1);
        m_qrz->lookupCallsign(QStringLiteral("W1AW"));
        const bool second = waitForOutcome(2);
        m_qrz->lookupCallsign(QStringLiteral("W1AW"));
        const bool third = waitForOutcome(3);
        m_qrz->lookupCallsign(QStringLiteral("W1AW"));
        const bool fourth = waitForOutcome(4);

        qInstallMessageHandler(previous);
        capture = nullptr;
        Logger::instance().setLevel(level);
        Logger::instance().removeDestination(output);

        QVERIFY(first && second && third && fourth);
        QCOMPARE(m_retrieved->count(), 1);
        QVERIFY(!output->text.isEmpty());
        const QStringList secrets { username, trickyPassword,
            QString::fromLatin1(QUrl::toPercentEncoding(trickyPassword)), QStringLiteral("key-7f3a9"),
            QStringLiteral("key-8b4c0"), QStringLiteral("username="), QStringLiteral("s=") };
        for (const QString &secret : secrets)
            QVERIFY2(
                !output->text.contains(secret), qPrintable(secret + QStringLiteral(" in:\n") + output->text));
        for (const QList<QVariant> &failure : std::as_const(*m_failed))
            QVERIFY(!failure.value(1).toString().contains(username));
    }
};

QTEST_GUILESS_MAIN(TestQrz)
#include "tst_qrz.moc"
