// The working database's run without a window: what the start writes, what the end clears, and
// what neither does to a database that cannot be written or is not there.
#include "Logger.h"
#include "MemoryLogDestination.h"
#include "SmallFilesystem.h"
#include "TestDatabase.h"
#include "TestFiles.h"
#include "TestPaths.h"
#include "Worked.h"
#include "WorkingDatabaseSession.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Lines the program logs while the object lives.
class LogLines
{
public:
    LogLines() { Logger::instance().addDestination(m_log); }
    ~LogLines() { Logger::instance().removeDestination(m_log); }
    QStringList with(const QString &fragment) const { return m_log->linesWith(fragment); }
    QStringList all() const { return m_log->lines; }

private:
    std::shared_ptr<MemoryLogDestination> m_log = std::make_shared<MemoryLogDestination>();
};

int rows(const TestDatabase &db, const char *table)
{
    return db.scalar(QStringLiteral("SELECT count(*) FROM \"main\".\"%1\"").arg(QLatin1String(table)))
        .toInt();
}

} // namespace

class TestWorkingDatabaseSession : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The start empties what each run fills again and keeps the contacts until the end, which
    // clears them.
    void aRunStartsAndEndsEmpty()
    {
        TestDatabase probe(QStringLiteral("probe"));
        QSqlQuery query(probe.database());
        QVERIFY(
            query.exec(QStringLiteral("INSERT INTO prefixes (PREFIX, COUNTRY) VALUES ('ZZ', 'Nowhere')")));
        QVERIFY(query.exec(
            QStringLiteral("INSERT INTO worked_country (COUNTRY, BAND, CW) VALUES ('X', '20m', 1)")));
        Worked worked;
        {
            WorkingDatabaseSession database(probe.path());
            QVERIFY(database.open());
            QVERIFY(database.isWritable());
            QCOMPARE(rows(probe, "prefixes"), 0);
            QCOMPARE(rows(probe, "worked_country"), 0);
            QVERIFY(query.exec(QStringLiteral("INSERT INTO qsos (CALL) VALUES ('K1ABC')")));
            QString failure;
            QVERIFY2(database.loadPrefixes(worked, TestPaths::ctyDat(), &failure), qPrintable(failure));
            QVERIFY(rows(probe, "prefixes") > 0);
            QCOMPARE(rows(probe, "qsos"), 1);
        }
        QCOMPARE(rows(probe, "qsos"), 0);
        QVERIFY(!QSqlDatabase::contains(QLatin1String(QSqlDatabase::defaultConnection)));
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
        LogLines log;
        {
            WorkingDatabaseSession database(working);
            QVERIFY(database.open());
            QVERIFY(!database.isWritable());
            QCOMPARE(database.writeFailure(), QStringLiteral("attempt to write a readonly database"));
            QString failure;
            QVERIFY(database.loadPrefixes(worked, TestPaths::ctyDat(), &failure));
            QVERIFY(failure.isEmpty());
        }
        QVERIFY2(log.with(QStringLiteral("readonly")).size() == 1, qPrintable(log.all().join('\n')));
        QCOMPARE(log.with(QStringLiteral("cannot be written")).size(), 1);
        QVERIFY(log.with(QStringLiteral("could not be cleared")).isEmpty());
    }

    // A working database that is not there is not made: an empty one would pass for the program's
    // own until the first statement failed.
    void aMissingDatabaseIsNotCreated()
    {
        QTemporaryDir dir;
        const QString missing = dir.filePath(QStringLiteral("varnel.sqlite"));
        LogLines log;
        {
            WorkingDatabaseSession database(missing);
            QVERIFY(!database.open());
            QCOMPARE(database.openFailure(), QStringLiteral("The file does not exist."));
            QVERIFY(!database.isWritable());
        }
        QVERIFY(!QFileInfo::exists(missing));
        QCOMPARE(log.with(QStringLiteral("could not be opened")).size(), 1);
    }
};

QTEST_MAIN(TestWorkingDatabaseSession)
#include "tst_workingdatabasesession.moc"
