#include "FakeHttpServer.h"
#include "HttpGet.h"
#include "HttpTransferFactory.h"
#include "Logger.h"
#include "MemoryLogDestination.h"
#include "NetworkModule.h"
#include "Qrz.h"
#include "Updater.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QNetworkProxy>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The HTTP client lives in a module beside the program, opened with the first request: the
// program starts without Qt Network, every request goes through the real module, and without the
// module a request says what is missing instead of failing as if the network were down.
class TestNetworkModule : public QObject
{
    Q_OBJECT

private:
    // Set in a copy of this test that runs without the module beside it.
    static bool isCopyWithoutModule() { return qEnvironmentVariableIsSet("VARNEL_TEST_WITHOUT_MODULE"); }

private Q_SLOTS:
    void initTestCase()
    {
        QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
        m_log = std::make_shared<MemoryLogDestination>();
        Logger::instance().removeAllDestinations();
        Logger::instance().addDestination(m_log);
        Logger::instance().setLevel(static_cast<int>(LogLevel::Error));
    }

    void theProgramStartsWithoutQtNetwork()
    {
        if (isCopyWithoutModule())
            QSKIP("the copy only checks the requests without the module");
        // What the dynamic loader maps when the program starts, before any of its code runs.
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LD_TRACE_LOADED_OBJECTS"), QStringLiteral("1"));
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(VARNEL_TEST_PROGRAM), {});
        QVERIFY(program.waitForFinished(30000));
        const QByteArray loaded = program.readAllStandardOutput();
        QVERIFY2(loaded.contains("libQt6Widgets"), loaded.constData());
        QVERIFY2(!loaded.contains("libQt6Network"), loaded.constData());
        QVERIFY(QFileInfo::exists(QFileInfo(QStringLiteral(VARNEL_TEST_PROGRAM))
                                      .dir()
                                      .filePath(QFileInfo(NetworkModule::fileName()).fileName())));
    }

    void theModuleBesideTheProgramMakesTheRequests()
    {
        if (isCopyWithoutModule())
            QSKIP("the copy has no module");
        QCOMPARE(QFileInfo(NetworkModule::fileName()).dir(), QDir(QCoreApplication::applicationDirPath()));
        QString failure;
        QVERIFY2(NetworkModule::transferFactory(&failure), qPrintable(failure));

        FakeHttpServer server;
        QVERIFY(server.listen());
        server.setHandler([](const FakeHttpServer::Request &) {
            return FakeHttpServer::Response { 200, "text/plain", "through the module" };
        });
        HttpGet request(server.url(QStringLiteral("/x")), 10000);
        QSignalSpy finished(&request, &HttpGet::finished);
        request.start();
        QVERIFY(finished.wait(10000));
        QCOMPARE(request.outcome().kind(), ReplyOutcome::Kind::Answered);
        QCOMPARE(request.body(), QByteArray("through the module"));
    }

    // Each case runs in a copy of this program in a folder of its own, whose module is missing or
    // is a file that is no module.
    void withoutTheModuleRequestsSayWhy_data()
    {
        QTest::addColumn<QByteArray>("moduleFile");
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("damaged") << QByteArray("not a library");
    }

    void withoutTheModuleRequestsSayWhy()
    {
        if (isCopyWithoutModule())
            QSKIP("the copy does not copy itself again");
        QFETCH(QByteArray, moduleFile);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString copy = folder.filePath(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
        QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), copy));
        if (!moduleFile.isNull()) {
            QFile module(folder.filePath(QFileInfo(NetworkModule::fileName()).fileName()));
            QVERIFY(module.open(QIODevice::WriteOnly));
            module.write(moduleFile);
        }
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("VARNEL_TEST_WITHOUT_MODULE"), QStringLiteral("1"));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(copy, { QStringLiteral("requestsWithoutTheModule") });
        QVERIFY(child.waitForFinished(60000));
        const QByteArray output = child.readAll();
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, output.constData());
        QVERIFY2(
            output.contains("PASS   : TestNetworkModule::requestsWithoutTheModule()"), output.constData());
    }

    void requestsWithoutTheModule()
    {
        if (!isCopyWithoutModule())
            QSKIP("runs in a copy of this test without the module");
        QString failure;
        QVERIFY(!NetworkModule::transferFactory(&failure));
        QVERIFY(!failure.isEmpty());

        FakeHttpServer server;
        QVERIFY(server.listen());

        // The request itself: it ends from the event loop, saying why it was not sent.
        HttpGet request(server.url(QStringLiteral("/x")), 10000);
        QSignalSpy finished(&request, &HttpGet::finished);
        request.start();
        QVERIFY(!finished.count());
        QVERIFY(finished.wait(10000));
        QVERIFY(request.isFinished());
        QCOMPARE(request.outcome().kind(), ReplyOutcome::Kind::NoNetworkModule);
        QCOMPARE(request.outcome().errorString(), failure);

        // The callbook tells the user what is missing, and sends nothing.
        const QString missing = QDir::toNativeSeparators(NetworkModule::fileName());
        Qrz qrz(QStringLiteral("Varnel"), QStringLiteral("Varnel"), QStringLiteral("1.0"), 1, 0,
            QStringLiteral("Ostrek"));
        qrz.setServiceUrl(server.url(QStringLiteral("/xml")));
        qrz.setCredentials(QStringLiteral("user"), QStringLiteral("secret"));
        QSignalSpy lookupFailed(&qrz, &Qrz::lookupFailed);
        qrz.lookupCallsign(QStringLiteral("YO3XYZ"));
        QVERIFY(lookupFailed.wait(10000));
        const QString reason = lookupFailed.constFirst().at(1).toString();
        QVERIFY2(reason.contains(QStringLiteral("network module")) && reason.contains(missing),
            qPrintable(reason));
        QVERIFY(server.requests().isEmpty());

        // So does a check for updates the user asked for.
        Updater updater;
        updater.setUpdateUrl(server.url(QStringLiteral("/varnel.xml")));
        updater.checkForUpdates();
        updater.showChecking();
        auto *description = updater.findChild<QLabel *>(QStringLiteral("labelDescription"));
        auto *notes = updater.findChild<QLabel *>(QStringLiteral("label"));
        QVERIFY(description && notes);
        QTRY_COMPARE(description->text(), QStringLiteral("The update check failed."));
        QVERIFY2(notes->text().contains(QStringLiteral("network module")) && notes->text().contains(missing),
            qPrintable(notes->text()));
        // The reason is read whole, however long the module's file name makes it: its box holds all
        // its lines, and the dialog holds the box.
        QVERIFY2(notes->height() >= notes->heightForWidth(notes->width()),
            qPrintable(QStringLiteral("%1 px for %2 px of text")
                           .arg(notes->height())
                           .arg(notes->heightForWidth(notes->width()))));
        QVERIFY(updater.rect().contains(notes->geometry()));
        QVERIFY(server.requests().isEmpty());
        // The log keeps the loader's own words.
        QVERIFY2(!m_log->linesWith(failure).isEmpty(), qPrintable(m_log->lines.join(QLatin1Char('\n'))));
    }

private:
    std::shared_ptr<MemoryLogDestination> m_log;
};

QTEST_MAIN(TestNetworkModule)
#include "tst_networkmodule.moc"
