// A save that fails in the real window, on a file system that really fails: the log stays as it
// was, and the status bar and the program's log say why.
#include "Logger.h"
#include "MainWindowHarness.h"
#include "MemoryLogDestination.h"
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

        auto memory = std::make_shared<MemoryLogDestination>();
        Logger::instance().addDestination(memory);
        harness.window().saveAdifFile(log);
        QVERIFY(harness.waitUntilIdle());
        Logger::instance().removeDestination(memory);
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
        QVERIFY2(memory->linesWith(reason).size() == 1, qPrintable(memory->lines.join(QLatin1Char('\n'))));
        QVERIFY(memory->linesWith(reason).first().startsWith(QLatin1String("ERROR")));
        // The contacts are still there to be saved elsewhere.
        QCOMPARE(harness.probe().scalar(QStringLiteral("SELECT count(*) FROM \"main\".\"qsos\"")).toInt(), 5);
    }
};

QTEST_MAIN(TestSaveFailures)
#include "tst_savefailures.moc"
