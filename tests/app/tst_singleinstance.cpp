// Two copies of the real program, started as the user would start them.
#include "AlreadyRunningNotice.h"
#include "DatabaseProbe.h"
#include "ProgramFolder.h"
#include "RomanianCatalogue.h"
#include "SingleInstanceLock.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

// Checks that only one copy of the program works on a log at a time, from whole processes down to
// the lock and the notice. The first test runs three processes in turn against one ProgramFolder,
// and reads their shared database and lock file from outside while they run. Its steps build on
// each other: the second start needs the first copy still running, and the third needs it killed.
// The other two tests stay inside the test process and use the lock and the notice's texts
// directly.
class TestSingleInstance : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aSecondCopyEndsAndLeavesTheFirstCopysLogAlone()
    {
        ProgramFolder folder;
        QVERIFY(folder.isReady());
        QProcess first;
        first.setProcessChannelMode(QProcess::ForwardedChannels);
        folder.start(first);
        QVERIFY(first.waitForStarted());
        const DatabaseProbe probe(folder.database());
        // The first copy is ready once it has read the country file into the working database and
        // noted which file it read.
        QVERIFY(QTest::qWaitFor(
            [&] { return probe.count("prefixes") > 10000 && probe.count("prefixes_source") == 1; }, 60000));
        QCOMPARE(folder.lockHolder(), first.processId());

        // The first copy's log, as a load would have stored it.
        QVERIFY(probe.exec(QStringLiteral("INSERT INTO \"main\".\"qsos\" (\"CALL\", \"QSO_DATE\") VALUES "
                                          "('DL1ABC', '20240315'), ('K1ABC', '20240316')")));
        // Taken after the insert, so that the two contacts belong to the state the second copy
        // must leave unchanged.
        const int prefixes = probe.count("prefixes");
        const QByteArray before = folder.databaseDigest();

        // Its channels are not forwarded as the first copy's are, because its standard error is
        // read below.
        QProcess second;
        folder.start(second);
        QVERIFY(second.waitForFinished(30000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 1);
        QVERIFY(second.readAllStandardError().contains("Varnel is already running."));

        QCOMPARE(first.state(), QProcess::Running);
        QCOMPARE(probe.count("qsos"), 2);
        QCOMPARE(probe.count("prefixes"), prefixes);
        QCOMPARE(folder.databaseDigest(), before);
        QCOMPARE(folder.lockHolder(), first.processId());

        // A copy that crashed leaves its lock file behind; the next start takes it over.
        first.kill();
        // kill() does not wait for the process to end, and gives it no chance to remove its lock
        // file.
        QVERIFY(first.waitForFinished());
        QVERIFY(QFile::exists(folder.lockFile()));
        QProcess third;
        third.setProcessChannelMode(QProcess::ForwardedChannels);
        folder.start(third);
        QVERIFY(third.waitForStarted());
        // A started process has not necessarily taken the lock yet, so the holder is polled until
        // it changes from the first copy's process id to the third's.
        QVERIFY(QTest::qWaitFor([&] { return folder.lockHolder() == third.processId(); }, 30000));
        QCOMPARE(third.state(), QProcess::Running);
        third.kill();
        QVERIFY(third.waitForFinished());
    }

    void theLockIsHeldOncePerFile()
    {
        QTemporaryDir dir;
        const QString fileName = dir.filePath(QStringLiteral("Varnel.lock"));
        {
            // The inner scope destroys both locks before the file is checked: releasing the lock
            // must also remove its file.
            const SingleInstanceLock lock(fileName);
            QCOMPARE(lock.state(), SingleInstanceLock::State::Held);
            const SingleInstanceLock another(fileName);
            QCOMPARE(another.state(), SingleInstanceLock::State::HeldByAnotherCopy);
        }
        QVERIFY(!QFile::exists(fileName));
        // A lock file that cannot be created is reported differently from one held by another
        // copy.
        const SingleInstanceLock nowhere(QStringLiteral("/nonexistent-folder/Varnel.lock"));
        QCOMPARE(nowhere.state(), SingleInstanceLock::State::Unavailable);
    }

    void theNoticeSpeaksRomanian()
    {
        QTranslator romanian;
        QVERIFY(RomanianCatalogue::loadInto(romanian));
        QCoreApplication::installTranslator(&romanian);
        QCOMPARE(AlreadyRunningNotice::text(), QStringLiteral("Varnel rulează deja."));
        // Checks only that the English opening is gone, not the Romanian wording.
        QVERIFY(!AlreadyRunningNotice::informativeText().startsWith(QLatin1String("Only one")));
        QCoreApplication::removeTranslator(&romanian);
        QCOMPARE(AlreadyRunningNotice::text(), QStringLiteral("Varnel is already running."));
    }
};

QTEST_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
