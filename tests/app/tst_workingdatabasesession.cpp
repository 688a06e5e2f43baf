// The working database's run without a window: what the start writes, what the end clears, when
// the country prefix file is read again, and what happens to a database that another program holds
// locked, that cannot be written or that is not there.
#include "LockingProgram.h"
#include "LogCapture.h"
#include "SmallFilesystem.h"
#include "TestDatabase.h"
#include "TestFiles.h"
#include "TestPaths.h"
#include "Worked.h"
#include "WorkingDatabaseSession.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {

int rows(const TestDatabase &db, const char *table)
{
    return db.scalar(QStringLiteral("SELECT count(*) FROM \"main\".\"%1\"").arg(QLatin1String(table)))
        .toInt();
}

ApplicationFiles filesFor(const QString &database, const QString &ctyDat = TestPaths::ctyDat())
{
    ApplicationFiles files;
    files.workingDatabase = database;
    files.ctyDat = ctyDat;
    return files;
}

// A row no reading of the country prefix file writes: it stays while the prefixes are not read again.
const char markerPrefix[]
    = "INSERT INTO \"main\".\"prefixes\" (\"PREFIX\", \"COUNTRY\") VALUES ('#MARKER', 'Marker')";

bool hasMarker(const TestDatabase &db)
{
    return db.scalar(QStringLiteral("SELECT count(*) FROM \"main\".\"prefixes\" WHERE \"PREFIX\" = '#MARKER'"))
               .toInt()
        == 1;
}

} // namespace

class TestWorkingDatabaseSession : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The start empties the chart of the last run, reads the prefixes and keeps the contacts until
    // the end, which clears them.
    void aRunStartsAndEndsEmpty()
    {
        TestDatabase probe(QStringLiteral("probe"));
        QSqlQuery query(probe.database());
        QVERIFY(query.exec(
            QStringLiteral("INSERT INTO worked_country (COUNTRY, BAND, CW) VALUES ('X', '20m', 1)")));
        Worked worked;
        {
            WorkingDatabaseSession database(filesFor(probe.path()));
            QCOMPARE(database.start(worked), WorkingDatabaseSession::State::Ready);
            QCOMPARE(database.notice(), QString());
            QCOMPARE(database.prefixNotice(), QString());
            QCOMPARE(rows(probe, "worked_country"), 0);
            QVERIFY(rows(probe, "prefixes") > 10000);
            QVERIFY(query.exec(QStringLiteral("INSERT INTO qsos (CALL) VALUES ('K1ABC')")));
            QCOMPARE(rows(probe, "qsos"), 1);
        }
        QCOMPARE(rows(probe, "qsos"), 0);
        QVERIFY(!QSqlDatabase::contains(QLatin1String(QSqlDatabase::defaultConnection)));
    }

    // The prefixes are read again only when the file, or the rules it is read by, changed since
    // they were stored, or when they are gone.
    void thePrefixesAreReadAgainOnlyWhenOutOfDate_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("readAgain");
        QTest::newRow("nothing") << "nothing" << false;
        QTest::newRow("the file's time") << "time" << true;
        QTest::newRow("the file's size") << "size" << true;
        QTest::newRow("the reader's rules") << "rules" << true;
        QTest::newRow("the prefixes emptied") << "emptied" << true;
        QTest::newRow("a database from before the stamp") << "no stamp table" << true;
    }
    void thePrefixesAreReadAgainOnlyWhenOutOfDate()
    {
        QFETCH(QString, change);
        QFETCH(bool, readAgain);
        TestDatabase probe(QStringLiteral("probe"));
        QTemporaryDir dir;
        const QString ctyDat = dir.filePath(QStringLiteral("cty.dat"));
        QVERIFY(QFile::copy(TestPaths::ctyDat(), ctyDat));
        QVERIFY(QFile::setPermissions(ctyDat, QFile::ReadOwner | QFile::WriteOwner));
        Worked worked;
        {
            WorkingDatabaseSession database(filesFor(probe.path(), ctyDat));
            QCOMPARE(database.start(worked), WorkingDatabaseSession::State::Ready);
        }
        const int stored = rows(probe, "prefixes");
        QVERIFY(stored > 10000);

        QSqlQuery query(probe.database());
        QVERIFY(query.exec(QLatin1String(markerPrefix)));
        QFile file(ctyDat);
        if (change == QLatin1String("time")) {
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(
                QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
        } else if (change == QLatin1String("size")) {
            const QDateTime modified = QFileInfo(ctyDat).lastModified();
            QVERIFY(file.open(QIODevice::Append));
            QVERIFY(file.write("\n") == 1);
            QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
        } else if (change == QLatin1String("rules")) {
            QVERIFY(
                query.exec(QStringLiteral("UPDATE \"main\".\"prefixes_source\" SET \"RULES_VERSION\" = -1")));
        } else if (change == QLatin1String("emptied")) {
            QVERIFY(query.exec(QStringLiteral("DELETE FROM \"main\".\"prefixes\"")));
        } else if (change == QLatin1String("no stamp table")) {
            QVERIFY(query.exec(QStringLiteral("DROP TABLE \"main\".\"prefixes_source\"")));
        }
        file.close();

        {
            WorkingDatabaseSession database(filesFor(probe.path(), ctyDat));
            QCOMPARE(database.start(worked), WorkingDatabaseSession::State::Ready);
            QCOMPARE(database.prefixNotice(), QString());
        }
        QCOMPARE(hasMarker(probe), !readAgain);
        QCOMPARE(rows(probe, "prefixes"), readAgain ? stored : stored + 1);
        // The entities are found whichever way the prefixes came.
        QCOMPARE(
            worked.countryFromCall(QStringLiteral("DL1ABC"), probe.database()), QStringLiteral("Fed. Rep. of Germany"));
    }

    // A reading that fails leaves no stamp behind: the next start reads the file again, and no
    // prefixes of an older file pass for the new one's.
    void aFailedReadingIsTriedAgainAtTheNextStart()
    {
        TestDatabase probe(QStringLiteral("probe"));
        QTemporaryDir dir;
        const QString ctyDat = dir.filePath(QStringLiteral("cty.dat"));
        QVERIFY(QFile::copy(TestPaths::ctyDat(), ctyDat));
        Worked worked;
        {
            WorkingDatabaseSession database(filesFor(probe.path(), ctyDat));
            database.start(worked);
        }
        QVERIFY(QFile::remove(ctyDat));
        QVERIFY(TestFiles::write(ctyDat, "no entity here\n"));
        {
            WorkingDatabaseSession database(filesFor(probe.path(), ctyDat));
            QCOMPARE(database.start(worked), WorkingDatabaseSession::State::Ready);
            QCOMPARE(database.prefixNotice(),
                QStringLiteral(
                    "The country prefix file %1 could not be read (no entity could be read from it): "
                    "entities are not shown.")
                    .arg(QDir::toNativeSeparators(ctyDat)));
        }
        QCOMPARE(rows(probe, "prefixes"), 0);
        QCOMPARE(rows(probe, "prefixes_source"), 0);
        QVERIFY(QFile::remove(ctyDat));
        QVERIFY(QFile::copy(TestPaths::ctyDat(), ctyDat));
        {
            WorkingDatabaseSession database(filesFor(probe.path(), ctyDat));
            database.start(worked);
            QCOMPARE(database.prefixNotice(), QString());
        }
        QVERIFY(rows(probe, "prefixes") > 10000);
    }

    // Another program that holds the database locked keeps the start from writing, but not from
    // going on at once; once the lock is gone, the next try prepares the run.
    void aLockedDatabaseIsToldAtOnceAndTriedAgain_data()
    {
        QTest::addColumn<QByteArray>("begin");
        // No other connection may read; and one that may read, but not write.
        QTest::newRow("exclusive lock") << QByteArray("BEGIN EXCLUSIVE");
        QTest::newRow("write lock") << QByteArray("BEGIN IMMEDIATE");
    }
    void aLockedDatabaseIsToldAtOnceAndTriedAgain()
    {
        QFETCH(QByteArray, begin);
        TestDatabase probe(QStringLiteral("probe"));
        QSqlQuery query(probe.database());
        QVERIFY(query.exec(
            QStringLiteral("INSERT INTO worked_country (COUNTRY, BAND, CW) VALUES ('X', '20m', 1)")));
        Worked worked;
        LockingProgram other(probe.path(), begin);
        QVERIFY(other.waitUntilLocked());
        const LogCapture log(LogLevel::Warn);
        {
            WorkingDatabaseSession database(filesFor(probe.path()));
            QElapsedTimer elapsed;
            elapsed.start();
            QCOMPARE(database.start(worked), WorkingDatabaseSession::State::Busy);
            QVERIFY2(elapsed.elapsed() < 1000, QByteArray::number(elapsed.elapsed()));
            QVERIFY(database.isUsable());
            QCOMPARE(database.notice(),
                QStringLiteral("The working database %1 is in use by another program: logs cannot be loaded "
                               "while it is. Close that program; the next load tries again.")
                    .arg(QDir::toNativeSeparators(probe.path())));
            QVERIFY(!database.retry(worked));

            other.release();
            QVERIFY(database.retry(worked));
            QCOMPARE(database.state(), WorkingDatabaseSession::State::Ready);
            QCOMPARE(database.notice(), QString());
            QCOMPARE(rows(probe, "worked_country"), 0);
            QVERIFY(rows(probe, "prefixes") > 10000);
        }
        QVERIFY2(
            log.linesWith(QStringLiteral("locked by another program")).size() >= 1, qPrintable(log.all()));
    }

    // A database that cannot be written is told of once, at the start; neither the prefixes nor
    // the end try to write to it again.
    void aReadOnlyDatabaseIsToldOnceAndNotWrittenTo()
    {
        SmallFilesystem disk(4 * 1024 * 1024);
        if (!disk.isMounted())
            QSKIP(qPrintable(disk.unavailableReason()));
        const QString working = disk.filePath(QStringLiteral("varnel.sqlite"));
        QVERIFY(QFile::copy(TestPaths::shippedDatabase(), working));
        QVERIFY(disk.makeReadOnly());
        Worked worked;
        const LogCapture log(LogLevel::Debug);
        {
            WorkingDatabaseSession database(filesFor(working));
            QCOMPARE(database.start(worked), WorkingDatabaseSession::State::NotWritable);
            QCOMPARE(database.notice(),
                QStringLiteral(
                    "The working database %1 cannot be written (attempt to write a readonly "
                    "database): logs cannot be loaded. Make it writable; the next load tries again.")
                    .arg(QDir::toNativeSeparators(working)));
            QCOMPARE(database.prefixNotice(), QString());
            QVERIFY(!database.retry(worked));
        }
        QVERIFY2(log.linesWith(QStringLiteral("readonly")).size() == 1, qPrintable(log.all()));
        QCOMPARE(log.linesWith(QStringLiteral("cannot be written")).size(), 1);
        QVERIFY(log.linesWith(QStringLiteral("could not be cleared")).isEmpty());
    }

    // A working database that is not there is not made: an empty one would pass for the program's
    // own until the first statement failed.
    void aMissingDatabaseIsNotCreated()
    {
        QTemporaryDir dir;
        const QString missing = dir.filePath(QStringLiteral("varnel.sqlite"));
        Worked worked;
        const LogCapture log(LogLevel::Error);
        {
            WorkingDatabaseSession database(filesFor(missing));
            QCOMPARE(database.start(worked), WorkingDatabaseSession::State::Unusable);
            QVERIFY(!database.isUsable());
            QCOMPARE(database.notice(),
                QStringLiteral(
                    "The working database %1 is missing: logs cannot be loaded. Install the program "
                    "again.")
                    .arg(QDir::toNativeSeparators(missing)));
        }
        QVERIFY(!QFileInfo::exists(missing));
        QCOMPARE(log.linesWith(QStringLiteral("does not exist")).size(), 1);
    }
};

QTEST_MAIN(TestWorkingDatabaseSession)
#include "tst_workingdatabasesession.moc"
