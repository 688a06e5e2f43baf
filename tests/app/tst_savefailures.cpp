// A save that fails in the real window, on a file system that really fails: the log stays as it
// was, and the status bar and the program's log say why.
#include "LogCapture.h"
#include "MainWindowHarness.h"
#include "SmallFilesystem.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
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
        QTest::newRow("full disk") << "full"
                                   << "No space left on device";
        // QSaveFile looks at the file before it writes anything.
        QTest::newRow("read-only file system") << "read-only"
                                               << "is not writable";
        QTest::newRow("folder not writable") << "not writable"
                                             << "Permission denied";
        QTest::newRow("folder missing") << "missing"
                                        << "No such file or directory";
    }
    void aFailedSaveKeepsTheLogAndSaysWhy()
    {
        QFETCH(QString, breakage);
        QFETCH(QString, reason);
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

        QStringList told;
        {
            // Qt's message output too: the failure is told in one line of the log and nowhere else.
            const LogCapture captured;
            harness.window().saveAdifFile(log);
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
        QVERIFY2(
            message.startsWith(
                QStringLiteral("The ADIF file %1 could not be saved (").arg(QDir::toNativeSeparators(log)))
                && message.endsWith(QStringLiteral("); it was left as it was.")) && message.contains(reason),
            qPrintable(message));
        QVERIFY2(told.size() == 1, qPrintable(told.join(QLatin1Char('\n'))));
        QVERIFY2(told.first().startsWith(QLatin1String("ERROR ")) && told.first().contains(log),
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
        QCOMPARE(harness.statusMessage(),
            QStringLiteral("The ADIF file %1 could not be saved; it was left as it was.")
                .arg(QDir::toNativeSeparators(log)));
        QVERIFY2(told.size() == 1, qPrintable(told.join(QLatin1Char('\n'))));
        QVERIFY2(told.first().startsWith(QLatin1String("ERROR ")) && told.first().contains(log)
                && told.first().contains(QStringLiteral("the file does not exist")),
            qPrintable(told.first()));
    }
};

QTEST_MAIN(TestSaveFailures)
#include "tst_savefailures.moc"
