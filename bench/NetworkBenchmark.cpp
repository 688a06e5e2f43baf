// Measures how the callbook client and the update check hold out against servers that misbehave,
// with the timeouts the program ships with: the peak memory of the real main window while its
// update check gets an answer without end, and of the callbook client likewise, and the time until
// a request to a server that trickles one byte a second ends, and until a lookup whose logins meet
// a silent server ends. For answers whose header never ends, and a redirect to an answer that never
// ends, it measures what the server could still send once the request was given up, and how long a
// lookup right after takes.
#include "BenchmarkFiles.h"
#include "FakeHttpServer.h"
#include "HttpGet.h"
#include "MainWindow.h"
#include "Qrz.h"
#include "Updater.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkProxy>
#include <QSignalSpy>
#include <QTest>

#include <cstdio>
#include <memory>

namespace {

using Response = FakeHttpServer::Response;

// A value of /proc/self/status in kilobytes: VmHWM the peak, VmRSS the present.
qint64 memoryKb(const char *name)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray key = QByteArray(name) + ':';
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

double mb(qint64 kb)
{
    return double(kb) / 1024.0;
}

Response endless(const QByteArray &start)
{
    return Response { 200, "text/xml", start, FakeHttpServer::Delivery::Endless };
}

Response trickled(const QByteArray &document)
{
    Response response = Response::xml(document);
    response.delivery = FakeHttpServer::Delivery::Trickle;
    response.trickleIntervalMs = 1000;
    return response;
}

QByteArray callbookSession(const QByteArray &key)
{
    return "<?xml version=\"1.0\" ?><QRZDatabase><Session><Key>" + key + "</Key></Session></QRZDatabase>";
}

std::unique_ptr<Qrz> callbookClient(const FakeHttpServer &server)
{
    auto qrz = std::make_unique<Qrz>(QStringLiteral("Varnel"), QStringLiteral("Varnel"),
        QStringLiteral("1.1.91"), 1, 1, QStringLiteral("Ostrek"));
    qrz->setServiceUrl(server.url(QStringLiteral("/xml/1.27/")));
    qrz->setCredentials(QStringLiteral("user"), QStringLiteral("password"));
    return qrz;
}

bool isLogin(const FakeHttpServer::Request &request)
{
    return request.query().startsWith("username=");
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const BenchmarkFiles files;
    QApplication application(argc, argv);
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);

    // The real main window, as the program starts it, on a copy of the shipped database.
    auto window = std::make_unique<MainWindow>(files.files());
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        return 1;
    QCoreApplication::processEvents();
    const qint64 windowPeakKb = memoryKb("VmHWM");

    // The update check that the window starts at start-up, against an answer without end.
    FakeHttpServer endlessServer;
    if (!endlessServer.listen())
        return 1;
    endlessServer.setHandler([](const FakeHttpServer::Request &request) {
        if (isLogin(request))
            return Response::xml(callbookSession("k1"));
        if (request.path().startsWith("/nested/"))
            return Response::xml("<QRZDatabase>" + QByteArray("<a>").repeated(340000));
        if (request.path().startsWith("/xml/"))
            return endless("<QRZDatabase><Callsign><call>W1AW</call><fname>");
        return endless("<Update><LastVersion><WhatsNew>");
    });
    auto *updater = window->findChild<Updater *>();
    if (!updater)
        return 1;
    updater->setUpdateUrl(endlessServer.url(QStringLiteral("/Varnel/varnel.xml")));
    QElapsedTimer timer;
    timer.start();
    updater->checkForUpdates();
    QSignalSpy updateAnswered(updater->findChild<HttpGet *>(), &HttpGet::finished);
    if (!updateAnswered.wait(60000))
        return 1;
    const qint64 updateMs = timer.elapsed();
    const qint64 updateSent = endlessServer.bodyBytesSent();
    const qint64 updatePeakKb = memoryKb("VmHWM");

    // The callbook client likewise: a login, then a lookup whose answer does not end.
    const std::unique_ptr<Qrz> endlessCallbook = callbookClient(endlessServer);
    QSignalSpy endlessFailed(endlessCallbook.get(), &Qrz::lookupFailed);
    endlessCallbook->lookupCallsign(QStringLiteral("W1AW"));
    if (!endlessFailed.wait(60000))
        return 1;
    const qint64 callbookPeakKb = memoryKb("VmHWM");

    // An answer just under the size bound that is nothing but elements opened inside each other.
    const std::unique_ptr<Qrz> nestedCallbook = callbookClient(endlessServer);
    nestedCallbook->setServiceUrl(endlessServer.url(QStringLiteral("/nested/xml/1.27/")));
    QSignalSpy nestedFailed(nestedCallbook.get(), &Qrz::lookupFailed);
    nestedCallbook->lookupCallsign(QStringLiteral("W1AW"));
    if (!nestedFailed.wait(60000))
        return 1;
    const qint64 nestedPeakKb = memoryKb("VmHWM");

    // Servers that take their time, all at once: one trickles the update document, one the
    // answer to a lookup after a quick login, one never answers a login.
    FakeHttpServer slowServer;
    if (!slowServer.listen())
        return 1;
    const QByteArray document
        = "<Update><LastVersion><ReleaseNumber>3</ReleaseNumber><WhatsNew>Nothing new at all</WhatsNew>"
          "</LastVersion></Update>";
    slowServer.setHandler([&document](const FakeHttpServer::Request &request) {
        if (request.path().startsWith("/silent/")) {
            Response silent = Response::xml(callbookSession("never"));
            silent.held = true;
            return silent;
        }
        if (isLogin(request))
            return Response::xml(callbookSession("k1"));
        return trickled(
            request.path().startsWith("/xml/") ? callbookSession("k1") + "<Callsign/>" : document);
    });
    updater->setUpdateUrl(slowServer.url(QStringLiteral("/Varnel/varnel.xml")));
    const std::unique_ptr<Qrz> tricklingCallbook = callbookClient(slowServer);
    const std::unique_ptr<Qrz> silentCallbook = callbookClient(slowServer);
    silentCallbook->setServiceUrl(slowServer.url(QStringLiteral("/silent/xml/1.27/")));
    QSignalSpy trickleFailed(tricklingCallbook.get(), &Qrz::lookupFailed);
    QSignalSpy silentFailed(silentCallbook.get(), &Qrz::lookupFailed);
    qint64 updateTrickleMs = -1;
    qint64 lookupTrickleMs = -1;
    qint64 silentLoginMs = -1;
    QObject::connect(tricklingCallbook.get(), &Qrz::lookupFailed, [&] { lookupTrickleMs = timer.elapsed(); });
    QObject::connect(silentCallbook.get(), &Qrz::lookupFailed, [&] { silentLoginMs = timer.elapsed(); });
    timer.restart();
    updater->checkForUpdates();
    QObject::connect(
        updater->findChild<HttpGet *>(), &HttpGet::finished, [&] { updateTrickleMs = timer.elapsed(); });
    tricklingCallbook->lookupCallsign(QStringLiteral("W1AW"));
    silentCallbook->lookupCallsign(QStringLiteral("W1AW"));
    const bool allEnded = QTest::qWaitFor(
        [&] { return updateTrickleMs >= 0 && lookupTrickleMs >= 0 && silentLoginMs >= 0; }, 60000);

    // Given up in the header, or after a redirect: what the server could send afterwards, and a
    // lookup right after, against a server that answers at once.
    struct GivenUp
    {
        const char *name;
        FakeHttpServer::Delivery delivery;
        bool redirected;
    };
    const GivenUp givenUpCases[] = {
        { "endless header line", FakeHttpServer::Delivery::EndlessHeaderLine, false },
        { "endless header lines", FakeHttpServer::Delivery::EndlessHeaderLines, false },
        { "redirect to another port with an endless answer", FakeHttpServer::Delivery::Endless, true },
    };
    QStringList givenUpLines;
    for (const GivenUp &givenUp : givenUpCases) {
        FakeHttpServer misbehaving;
        FakeHttpServer endlessTarget;
        FakeHttpServer quick;
        if (!misbehaving.listen() || !endlessTarget.listen() || !quick.listen())
            return 1;
        endlessTarget.setHandler(
            [](const FakeHttpServer::Request &) { return endless("<Update><LastVersion><WhatsNew>"); });
        const QByteArray target = endlessTarget.url(QStringLiteral("/Varnel/varnel.xml")).toEncoded();
        misbehaving.setHandler([&givenUp, target](const FakeHttpServer::Request &) {
            if (givenUp.redirected) {
                Response redirect { 302, "text/html", QByteArray() };
                redirect.headers.append({ "Location", target });
                return redirect;
            }
            return Response { 200, "text/xml", QByteArray(), givenUp.delivery };
        });
        quick.setHandler([](const FakeHttpServer::Request &request) {
            if (isLogin(request))
                return Response::xml(callbookSession("k1"));
            return Response::xml("<?xml version=\"1.0\" ?><QRZDatabase><Callsign><call>W1AW</call></Callsign>"
                                 "<Session><Key>k1</Key></Session></QRZDatabase>");
        });
        FakeHttpServer &sender = givenUp.redirected ? endlessTarget : misbehaving;
        updater->setUpdateUrl(misbehaving.url(QStringLiteral("/Varnel/varnel.xml")));
        timer.restart();
        updater->checkForUpdates();
        QSignalSpy ended(updater->findChild<HttpGet *>(), &HttpGet::finished);
        if (!ended.wait(60000))
            return 1;
        const qint64 givenUpMs = timer.elapsed();
        const qint64 sentBefore = sender.bytesSent();
        timer.restart();
        const bool closed = QTest::qWaitFor([&] { return sender.openConnections() == 0; }, 30000);
        const QString openFor
            = closed ? QStringLiteral("%1 ms later").arg(timer.elapsed()) : QStringLiteral("not within 30 s");
        QTest::qWait(2000);
        const qint64 sentAfter = sender.bytesSent() - sentBefore;

        const std::unique_ptr<Qrz> next = callbookClient(quick);
        QSignalSpy retrieved(next.get(), &Qrz::callsignDataRetrieved);
        timer.restart();
        next->lookupCallsign(QStringLiteral("W1AW"));
        const bool answered = retrieved.wait(30000);
        givenUpLines.append(QStringLiteral("%1: update check given up after %2 ms and %3 bytes; the server's "
                                           "connection closed %4; bytes it could send in the 2 s after: "
                                           "%5; a lookup right after: %6")
                                .arg(QLatin1String(givenUp.name))
                                .arg(givenUpMs)
                                .arg(sentBefore)
                                .arg(openFor)
                                .arg(sentAfter)
                                .arg(answered ? QStringLiteral("answered in %1 ms").arg(timer.elapsed())
                                              : QStringLiteral("no answer")));
    }
    const qint64 givenUpPeakKb = memoryKb("VmHWM");

    std::printf("main window shown: peak memory %.1f MB\n", mb(windowPeakKb));
    std::printf("endless update answer: given up after %lld ms and %.1f MB sent; peak memory %.1f MB "
                "(limit 60 MB)\n",
        updateMs, double(updateSent) / 1048576.0, mb(updatePeakKb));
    std::printf("endless callbook answer: %s; peak memory %.1f MB (limit 60 MB)\n",
        qPrintable(endlessFailed.value(0).value(1).toString()), mb(callbookPeakKb));
    std::printf("callbook answer of 1 MB nested elements: %s; peak memory %.1f MB (limit 60 MB)\n",
        qPrintable(nestedFailed.value(0).value(1).toString()), mb(nestedPeakKb));
    std::printf("update server trickling 1 byte/s: the request ended after %.1f s (limit 15 s)\n",
        double(updateTrickleMs) / 1000.0);
    std::printf(
        "callbook trickling 1 byte/s after a quick login: the lookup ended after %.1f s (limit 15 s a "
        "request, 20 s a lookup): %s\n",
        double(lookupTrickleMs) / 1000.0, qPrintable(trickleFailed.value(0).value(1).toString()));
    std::printf("callbook silent at login: the lookup ended after %.1f s (limit 20 s a lookup): %s\n",
        double(silentLoginMs) / 1000.0, qPrintable(silentFailed.value(0).value(1).toString()));
    for (const QString &line : givenUpLines)
        std::printf("%s\n", qPrintable(line));
    std::printf("peak memory after the answers given up in the header: %.1f MB\n", mb(givenUpPeakKb));
    std::fflush(stdout);
    window.reset();
    return allEnded ? 0 : 1;
}
