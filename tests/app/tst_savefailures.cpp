// A save or a load that fails in the real window, on a file system that really fails: the log
// stays as it was, and the status bar and the program's log say why, with one reason, about the
// file that failed.
#include "DatabaseProbe.h"
#include "LogCapture.h"
#include "MainWindowHarness.h"
#include "SmallFilesystem.h"
#include "TestFiles.h"
#include "TestPaths.h"

#include <QDir>
#include <QFile>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <unistd.h>

using TestFiles::contents;

class TestSaveFailures : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aFailedSaveKeepsTheLogAndSaysWhy_data()
    {
        QTest::addColumn<QString>("breakage");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("newFile"); // saved under a name that no file has yet
        QTest::newRow("full disk") << "full"
                                   << "No space left on device" << false;
        QTest::newRow("full disk, a new file") << "full"
                                               << "No space left on device" << true;
        // QSaveFile looks at the file before it writes anything.
        QTest::newRow("read-only file system") << "read-only"
                                               << "is not writable" << false;
        QTest::newRow("folder not writable") << "not writable"
                                             << "Permission denied" << false;
        QTest::newRow("folder missing") << "missing"
                                        << "No such file or directory" << true;
    }
    void aFailedSaveKeepsTheLogAndSaysWhy()
    {
        QFETCH(QString, breakage);
        QFETCH(QString, reason);
        QFETCH(bool, newFile);
        SmallFilesystem disk(1024 * 1024);
        QString folder = disk.path();
        if (breakage == QLatin1String("full") || breakage == QLatin1String("read-only")) {
            if (!disk.isMounted())
                QSKIP(qPrintable(disk.unavailableReason()));
        } else if (breakage == QLatin1String("not writable") && ::geteuid() == 0) {
            QSKIP("root may write into any folder");
        } else if (breakage == QLatin1String("missing")) {
            folder = QDir(disk.path()).filePath(QStringLiteral("gone"));
        }

        MainWindowHarness harness;
        const QString log = QDir(folder).filePath(QStringLiteral("log.adi"));
        QDir().mkpath(folder);
        QVERIFY(QFile::copy(harness.copyFixture(QStringLiteral("app-log.adi")), log));
        QVERIFY(harness.loadAndWait(log, 5));
        const QByteArray original = contents(log);
        if (breakage == QLatin1String("full"))
            QVERIFY(disk.fill(0));
        else if (breakage == QLatin1String("read-only"))
            QVERIFY(disk.makeReadOnly());
        else if (breakage == QLatin1String("not writable"))
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        else if (breakage == QLatin1String("missing"))
            QVERIFY(QFile::rename(log, disk.filePath(QStringLiteral("log.adi"))) && QDir().rmdir(folder));
        const QString target = newFile && breakage != QLatin1String("missing")
            ? QDir(folder).filePath(QStringLiteral("new.adi"))
            : log;

        QStringList told;
        {
            // Qt's message output too: the failure is told in one line of the log and nowhere else.
            const LogCapture captured;
            harness.window().saveAdifFile(target);
            QVERIFY(harness.waitUntilIdle());
            told = captured.linesWith(reason);
        }
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        const QString message = harness.statusMessage();
        const bool intact = breakage == QLatin1String("missing")
            ? contents(disk.filePath(QStringLiteral("log.adi"))) == original && !QFile::exists(log)
            : contents(log) == original;
        qInfo("%s, through the window: original intact: %s; status bar: %s", QTest::currentDataTag(),
            intact ? "yes" : "no", qPrintable(message));
        QVERIFY(intact);
        // A file that was not there before is not said to be left as it was.
        QVERIFY(!newFile || !QFile::exists(target));
        const QString outcome
            = newFile ? QStringLiteral("); no file was made.") : QStringLiteral("); it was left as it was.");
        QVERIFY2(
            message.startsWith(
                QStringLiteral("The ADIF file %1 could not be saved (").arg(QDir::toNativeSeparators(target)))
                && message.endsWith(outcome),
            qPrintable(message));
        QVERIFY2(message.contains(reason), qPrintable(message));
        QVERIFY2(told.size() == 1, qPrintable(told.join(QLatin1Char('\n'))));
        QVERIFY2(told.first().startsWith(QLatin1String("ERROR ")) && told.first().contains(target),
            qPrintable(told.first()));
        // The contacts are still there to be saved elsewhere.
        QCOMPARE(harness.probe().scalar(QStringLiteral("SELECT count(*) FROM \"main\".\"qsos\"")).toInt(), 5);
    }

    // The save's own connection finds no working database: the log says so once, and the file
    // stays as it was.
    void aSaveWithoutItsWorkingDatabaseSaysWhyOnce()
    {
        MainWindowHarness harness;
        const QString log = harness.copyFixture(QStringLiteral("app-log.adi"));
        QVERIFY(harness.loadAndWait(log, 5));
        const QByteArray original = contents(log);
        const QString working = harness.probe().path();
        const QString away = working + QStringLiteral(".away");
        QVERIFY(QFile::rename(working, away));
        QStringList told;
        {
            const LogCapture captured;
            harness.window().saveAdifFile(log);
            QVERIFY(harness.waitUntilIdle());
            told = captured.linesWith(working);
        }
        QVERIFY(QFile::rename(away, working));
        QCOMPARE(contents(log), original);
        // The working database is at fault, not the ADIF file.
        QCOMPARE(harness.statusMessage(),
            QStringLiteral("The contacts could not be read from the working database %1 (the file does not "
                           "exist); the ADIF file %2 was left as it was.")
                .arg(QDir::toNativeSeparators(working), QDir::toNativeSeparators(log)));
        QVERIFY2(told.size() == 1, qPrintable(told.join(QLatin1Char('\n'))));
        QVERIFY2(told.first().startsWith(QLatin1String("ERROR ")) && told.first().contains(log)
                && told.first().contains(QStringLiteral("the file does not exist")),
            qPrintable(told.first()));
    }

    // A working database with no room left refuses a load: the status bar names it, not the ADIF
    // file being loaded, with SQLite's reason alone, and the log in it stays as it was.
    void aLoadIntoAFullWorkingDatabaseBlamesTheDatabase()
    {
        SmallFilesystem disk(4 * 1024 * 1024);
        if (!disk.isMounted())
            QSKIP(qPrintable(disk.unavailableReason()));
        const QString working = disk.filePath(QStringLiteral("varnel.sqlite"));
        QVERIFY(QFile::copy(TestPaths::shippedDatabase(), working));
        QVERIFY(QFile::setPermissions(working, QFile::ReadOwner | QFile::WriteOwner));
        ApplicationFiles files;
        files.workingDatabase = working;
        files.ctyDat = TestPaths::ctyDat();
        MainWindow window(files);
        QTemporaryDir dir;
        const QString first = dir.filePath(QStringLiteral("first.adi"));
        const QString second = dir.filePath(QStringLiteral("second.adi"));
        QVERIFY(QFile::copy(TestPaths::fixture(QStringLiteral("app-log.adi")), first));
        QVERIFY(QFile::copy(TestPaths::fixture(QStringLiteral("adif-entities.adi")), second));
        window.loadAdifFile(first);
        QVERIFY(QTest::qWaitFor([&] { return !window.isBusy(); }, 30000));
        const DatabaseProbe probe(working);
        QCOMPARE(probe.count("qsos"), 5);
        QVERIFY(disk.fill(0));

        QStringList told;
        {
            const LogCapture captured;
            window.loadAdifFile(second);
            QVERIFY(QTest::qWaitFor([&] { return !window.isBusy(); }, 30000));
            QCoreApplication::processEvents();
            told = captured.linesAt(LogLevel::Error);
        }
        const QString message = window.statusBar()->currentMessage();
        qInfo("a load into a full working database: %s", qPrintable(message));
        QVERIFY2(
            message.startsWith(QStringLiteral("The working database %1 could not take the contacts of %2 (")
                                   .arg(QDir::toNativeSeparators(working), QDir::toNativeSeparators(second)))
                && message.endsWith(QStringLiteral("); the log is unchanged.")),
            qPrintable(message));
        // One reason: SQLite's, without the driver's words after it.
        QVERIFY2(!message.contains(QStringLiteral("Unable to")), qPrintable(message));
        QVERIFY2(told.size() == 1 && told.first().contains(QStringLiteral("database or disk is full")),
            qPrintable(told.join('\n')));
        QCOMPARE(probe.count("qsos"), 5);
    }
};

QTEST_MAIN(TestSaveFailures)
#include "tst_savefailures.moc"
