// The command line: what it asks for, and the real program started with a log on it, as a file
// manager's "Open with" starts it, seen as a window manager sees it.
#include "CommandLine.h"
#include "DatabaseProbe.h"
#include "ProgramFolder.h"
#include "TestPaths.h"
#include "X11Display.h"
#include "XvfbServer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

// CommandLine is first questioned directly, one list of arguments after another. The program is
// then started as a process of its own from a ProgramFolder, and judged by what it leaves outside:
// exit code, output, lock file, window titles and database.
class TestCommandLine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsTheLogToOpen_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<bool>("asksForText");
        QTest::addColumn<QString>("logFile");
        const QString here = QDir::currentPath();
        QTest::newRow("nothing") << QStringList() << true << false << QString();
        // A relative name has to come back as an absolute path in the current folder, so the
        // expected value is built from that folder and not written out.
        QTest::newRow("a log, relative")
            << QStringList { "log.adi" } << true << false << QDir(here).filePath(QStringLiteral("log.adi"));
        QTest::newRow("a log, absolute")
            << QStringList { "/data/my log.adi" } << true << false << QStringLiteral("/data/my log.adi");
        QTest::newRow("two logs") << QStringList { "a.adi", "b.adi" } << false << false << QString();
        QTest::newRow("an unknown option") << QStringList { "--frobnicate" } << false << false << QString();
        // Help and version are valid and yet name no log: asksForText() is what tells them from a
        // start with nothing to open.
        QTest::newRow("help") << QStringList { "--help" } << true << true << QString();
        QTest::newRow("version") << QStringList { "--version" } << true << true << QString();
    }
    void readsTheLogToOpen()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, valid);
        QFETCH(bool, asksForText);
        QFETCH(QString, logFile);
        // The program's own name goes first, as in the argument list a process receives, so
        // "log.adi" is the second entry here.
        const CommandLine commandLine(QStringList { QStringLiteral("varnel") } + arguments);
        QCOMPARE(commandLine.isValid(), valid);
        QCOMPARE(commandLine.asksForText(), asksForText);
        QCOMPARE(commandLine.logFile(), logFile);
        if (!valid)
            QVERIFY(
                !commandLine.errorText().isEmpty() && commandLine.text().contains(commandLine.errorText()));
    }

    // The help and the version need no display, nor anything else the program opens.
    void theVersionNeedsNoDisplay()
    {
        ProgramFolder folder;
        QVERIFY2(folder.isReady(), qPrintable(folder.unavailableReason()));
        QProcess program;
        folder.start(program, { QStringLiteral("--version") }, QByteArrayLiteral(":9999"));
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitCode(), 0);
        QCOMPARE(program.readAllStandardOutput(), QByteArray("Varnel 1.1.91\n"));
        // A lock file would mean that the program had gone on to claim its folder before it
        // answered.
        QVERIFY(!QFile::exists(folder.lockFile()));
    }

    void aLogOnTheCommandLineIsOpened()
    {
        // Declared first, the server is destroyed last, after the process and the connection that
        // use its display.
        const XvfbServer server;
        if (!server.isRunning())
            QSKIP(qPrintable(server.failure()));
        ProgramFolder folder;
        QVERIFY2(folder.isReady(), qPrintable(folder.unavailableReason()));
        const QString log = QDir(folder.dataFolder()).filePath(QStringLiteral("my log.adi"));
        QVERIFY(QDir().mkpath(folder.dataFolder()));
        // QFile::copy() makes no folders, so the data folder has to exist before this.
        QVERIFY(QFile::copy(TestPaths::fixture(QStringLiteral("app-log.adi")), log));

        QProcess program;
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        folder.start(program, { log }, server.display());
        QVERIFY(program.waitForStarted());
        const X11Display display(server.display());
        QVERIFY(display.isConnected());
        const QString title = QStringLiteral(u"my log.adi \u2014 Varnel");
        // A started process has no window yet, so the titles are asked for again until the log's
        // name is among them, for up to a minute.
        QVERIFY2(QTest::qWaitFor([&] { return display.windowTitles().contains(title); }, 60000),
            qPrintable(display.windowTitles().join(QLatin1String(", "))));
        const DatabaseProbe probe(folder.database());
        // The title shows only the file's name; the five rows show that its contacts were read.
        QCOMPARE(probe.count("qsos"), 5);

        program.terminate();
        QVERIFY(program.waitForFinished(30000));
    }
};

QTEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
