// The files the program works with at start-up, damaged or out of reach: the working database
// (random bytes, cut short, not the program's, read-only) and the country prefix file (random
// bytes, empty, plain text). The program says what it found, keeps every damaged file, and starts
// from a clean copy of its database where it has one.
#include "DatabaseProbe.h"
#include "LogCapture.h"
#include "Logger.h"
#include "MainWindow.h"
#include "MemoryLogDestination.h"
#include "ProgramFolder.h"
#include "SettingsStore.h"
#include "SmallFilesystem.h"
#include "TestDatabase.h"
#include "TestFiles.h"
#include "TestPaths.h"
#include "WorkingDatabaseCheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include <memory>

namespace {

using TestFiles::contents;
using TestFiles::write;

QByteArray randomBytes(int size)
{
    QByteArray bytes(size, '\0');
    QRandomGenerator generator(22);
    for (char &byte : bytes)
        byte = char(generator.bounded(256));
    return bytes;
}

// The shipped database with its prefixes filled, as a run of the program leaves it: large enough
// that 16 KB of it leaves out most of its pages.
QByteArray usedDatabase()
{
    QByteArray bytes;
    {
        TestDatabase db(QStringLiteral("used"));
        QSqlQuery query(db.database());
        query.exec(QStringLiteral("WITH RECURSIVE \"n\"(\"i\") AS (SELECT 1 UNION ALL SELECT \"i\" + 1 FROM "
                                  "\"n\" WHERE \"i\" < 20000) INSERT INTO \"prefixes\" SELECT 'P' || \"i\", "
                                  "'Entity ' || \"i\" FROM \"n\""));
        bytes = contents(db.path());
    }
    return bytes;
}

// A sound SQLite database that is not the program's.
QByteArray foreignDatabase()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("other.sqlite"));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("foreign"));
        db.setDatabaseName(path);
        db.open();
        QSqlQuery(db).exec(QStringLiteral("CREATE TABLE \"notes\" (\"text\")"));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("foreign"));
    return contents(path);
}

QByteArray damaged(const QString &kind)
{
    if (kind == QLatin1String("random bytes"))
        return randomBytes(100000);
    if (kind == QLatin1String("cut to 16 KB"))
        return usedDatabase().left(16384);
    if (kind == QLatin1String("another program's database"))
        return foreignDatabase();
    return QByteArray(); // an empty file
}

// The real program's standard error, read while it runs.
class RunningProgram
{
public:
    explicit RunningProgram(const ProgramFolder &folder) { folder.start(m_process); }
    ~RunningProgram()
    {
        m_process.kill();
        m_process.waitForFinished();
    }

    bool waitForOutput(const QString &text)
    {
        return QTest::qWaitFor([&] { return output().contains(text); }, 60000);
    }
    QString output()
    {
        m_output += QString::fromUtf8(m_process.readAllStandardError());
        return m_output;
    }
    qint64 processId() const { return m_process.processId(); }

private:
    QProcess m_process;
    QString m_output;
};

} // namespace

class TestWorkingFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // The windows talk to no server.
        SettingsStore().setValue(QStringLiteral("General/AutomaticallyCheckForUpdates"), 0);
    }

    // --- the working database, looked at before it is opened ---------------------------------

    void aDamagedDatabaseIsKeptAsideForACleanCopy_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("damage");
        QTest::newRow("random bytes") << "random bytes"
                                      << "file is not a database";
        QTest::newRow("cut to 16 KB") << "cut to 16 KB"
                                      << "database disk image is malformed";
        QTest::newRow("empty") << "empty"
                               << "the tables qsos, qsos_gui, prefixes, worked_country are missing";
        QTest::newRow("another program's database")
            << "another program's database"
            << "the tables qsos, qsos_gui, prefixes, worked_country are missing";
    }
    void aDamagedDatabaseIsKeptAsideForACleanCopy()
    {
        QFETCH(QString, kind);
        QFETCH(QString, damage);
        QTemporaryDir dir;
        const QString working = dir.filePath(QStringLiteral("varnel.sqlite"));
        const QByteArray bytes = damaged(kind);
        QVERIFY(write(working, bytes));

        auto log = std::make_shared<MemoryLogDestination>();
        Logger::instance().addDestination(log);
        const WorkingDatabaseCheck check = WorkingDatabaseCheck::run(working, TestPaths::shippedDatabase());
        Logger::instance().removeDestination(log);

        QCOMPARE(check.outcome(), WorkingDatabaseCheck::Outcome::Restored);
        QCOMPARE(check.damage(), damage);
        QVERIFY(check.keptAs().startsWith(working + QStringLiteral(".damaged-")));
        QCOMPARE(contents(check.keptAs()), bytes);
        QCOMPARE(contents(working), contents(TestPaths::shippedDatabase()));
        QCOMPARE(check.notice(),
            QStringLiteral(
                "The working database %1 was damaged (%2); the program started from a clean copy and "
                "kept the damaged file as %3.")
                .arg(QDir::toNativeSeparators(working), damage, QFileInfo(check.keptAs()).fileName()));
        QCOMPARE(log->linesWith(QStringLiteral("is damaged")).size(), 1);
        QVERIFY(log->linesWith(QStringLiteral("is damaged")).first().startsWith(QLatin1String("ERROR")));

        // Damaged again the next time: the first one kept stays, the second goes beside it.
        QVERIFY(write(working, bytes));
        const WorkingDatabaseCheck again = WorkingDatabaseCheck::run(working, TestPaths::shippedDatabase());
        QCOMPARE(again.outcome(), WorkingDatabaseCheck::Outcome::Restored);
        QVERIFY(again.keptAs() != check.keptAs());
        QCOMPARE(contents(check.keptAs()), bytes);
        QCOMPARE(contents(again.keptAs()), bytes);
    }

    void withoutACleanCopyTheDamagedDatabaseStaysInPlace()
    {
        QTemporaryDir dir;
        const QString working = dir.filePath(QStringLiteral("varnel.sqlite"));
        const QByteArray bytes = damaged(QStringLiteral("random bytes"));
        QVERIFY(write(working, bytes));
        const WorkingDatabaseCheck check = WorkingDatabaseCheck::run(working, QString());
        QCOMPARE(check.outcome(), WorkingDatabaseCheck::Outcome::Damaged);
        QCOMPARE(check.keptAs(), QString());
        QCOMPARE(contents(working), bytes);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList { "varnel.sqlite" });
        QCOMPARE(check.notice(),
            QStringLiteral(
                "The working database %1 is damaged (file is not a database): logs cannot be loaded. "
                "No clean copy of it is at hand.")
                .arg(QDir::toNativeSeparators(working)));
    }

    void aSoundDatabaseIsLeftAlone_data()
    {
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("writable") << false;
        QTest::newRow("read-only") << true;
    }
    void aSoundDatabaseIsLeftAlone()
    {
        QFETCH(bool, readOnly);
        QTemporaryDir dir;
        const QString working = dir.filePath(QStringLiteral("varnel.sqlite"));
        QVERIFY(write(working, usedDatabase()));
        if (readOnly)
            QVERIFY(QFile::setPermissions(working, QFile::ReadOwner));
        const QByteArray before = contents(working);
        const WorkingDatabaseCheck check = WorkingDatabaseCheck::run(working, TestPaths::shippedDatabase());
        QCOMPARE(check.outcome(), WorkingDatabaseCheck::Outcome::Sound);
        QCOMPARE(check.notice(), QString());
        QCOMPARE(contents(working), before);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList { "varnel.sqlite" });
    }

    // --- what the window says -----------------------------------------------------------------

    void theWindowSaysADamagedDatabaseWasReplaced()
    {
        QTemporaryDir dir;
        const QString working = dir.filePath(QStringLiteral("varnel.sqlite"));
        QVERIFY(write(working, damaged(QStringLiteral("random bytes"))));
        ApplicationFiles files;
        files.workingDatabase = working;
        files.ctyDat = TestPaths::ctyDat();
        QStringList told;
        {
            const LogCapture captured(LogLevel::Warn);
            files.databaseCheck = WorkingDatabaseCheck::run(working, TestPaths::shippedDatabase());
            MainWindow window(files);
            QCOMPARE(window.statusBar()->currentMessage(), files.databaseCheck.notice());
            QVERIFY(DatabaseProbe(working).count("prefixes") > 10000);
            told = captured.lines();
        }
        // One failure, one line: the damage and the clean copy that took its place.
        QVERIFY2(told.size() == 1 && told.first().startsWith(QLatin1String("ERROR "))
                && told.first().contains(QStringLiteral("file is not a database"))
                && told.first().contains(files.databaseCheck.keptAs()),
            qPrintable(told.join(QLatin1Char('\n'))));
    }

    void theWindowStaysIdleOnADamagedDatabase()
    {
        QTemporaryDir dir;
        const QString working = dir.filePath(QStringLiteral("varnel.sqlite"));
        const QByteArray bytes = damaged(QStringLiteral("cut to 16 KB"));
        QVERIFY(write(working, bytes));
        ApplicationFiles files;
        files.workingDatabase = working;
        files.ctyDat = TestPaths::ctyDat();
        QStringList told;
        {
            const LogCapture captured(LogLevel::Warn);
            files.databaseCheck = WorkingDatabaseCheck::run(working, QString());
            MainWindow window(files);
            QCOMPARE(window.statusBar()->currentMessage(), files.databaseCheck.notice());
            QVERIFY(window.findChild<QToolBar *>()->actions().isEmpty());
            told = captured.lines();
        }
        QCOMPARE(contents(working), bytes);
        // One failure, one line, from the start to the end of the run.
        QVERIFY2(told.size() == 1 && told.first().startsWith(QLatin1String("FATAL "))
                && told.first().contains(QStringLiteral("database disk image is malformed")),
            qPrintable(told.join(QLatin1Char('\n'))));
    }

    void aCountryFileWithoutEntitiesIsReported_data()
    {
        QTest::addColumn<QByteArray>("bytes"); // "missing" for no file at all
        QTest::addColumn<QString>("reason");
        const QString noEntity = QStringLiteral("no entity could be read from it");
        QTest::newRow("random bytes") << randomBytes(300000) << noEntity;
        QTest::newRow("empty") << QByteArray() << noEntity;
        QTest::newRow("plain text") << QByteArray("Dear operator,\n\nthe country file moved to a new place.\n"
                                                  "See the web site for it; thanks.\n")
                                    << noEntity;
        QTest::newRow("missing") << QByteArray("missing") << "No such file or directory";
    }
    void aCountryFileWithoutEntitiesIsReported()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        TestDatabase db;
        QTemporaryDir dir;
        const QString ctyDat = dir.filePath(QStringLiteral("cty.dat"));
        if (bytes != "missing")
            QVERIFY(write(ctyDat, bytes));
        ApplicationFiles files;
        files.workingDatabase = db.path();
        files.ctyDat = ctyDat;
        std::unique_ptr<MainWindow> window;
        QStringList told;
        {
            // Qt's message output too: the failure is told in one line of the log and nowhere else.
            const LogCapture captured;
            window = std::make_unique<MainWindow>(files);
            told = captured.linesWith(reason);
        }
        QCOMPARE(window->statusBar()->currentMessage(),
            QStringLiteral("The country prefix file %1 could not be read (%2): entities are not shown.")
                .arg(QDir::toNativeSeparators(ctyDat), reason));
        QCOMPARE(told.size(), 1);
        QVERIFY2(told.first().startsWith(QLatin1String("ERROR ")) && told.first().contains(ctyDat),
            qPrintable(told.first()));
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM \"main\".\"prefixes\"")).toInt(), 0);
    }

    void aReadOnlyDatabaseIsToldOnceAndNotWrittenTo()
    {
        SmallFilesystem disk(4 * 1024 * 1024);
        if (!disk.isMounted())
            QSKIP(qPrintable(disk.unavailableReason()));
        const QString working = disk.filePath(QStringLiteral("varnel.sqlite"));
        QVERIFY(write(working, usedDatabase()));
        QVERIFY(disk.makeReadOnly());
        ApplicationFiles files;
        files.workingDatabase = working;
        files.ctyDat = TestPaths::ctyDat();
        auto log = std::make_shared<MemoryLogDestination>();
        Logger::instance().addDestination(log);
        {
            MainWindow window(files);
            QCOMPARE(window.statusBar()->currentMessage(),
                QStringLiteral("The working database %1 cannot be written (attempt to write a readonly "
                               "database): logs cannot be loaded.")
                    .arg(QDir::toNativeSeparators(working)));
            // The prefixes of the last run are still at hand.
            QCOMPARE(window.findChild<QToolBar *>()->actions().isEmpty(), false);
        }
        Logger::instance().removeDestination(log);
        // Once at the start, and not again at the exit, which does not try what the start found
        // impossible.
        QVERIFY2(log->linesWith(QStringLiteral("readonly")).size() == 1, qPrintable(log->lines.join('\n')));
        QCOMPARE(log->linesWith(QStringLiteral("cannot be written")).size(), 1);
    }

    // --- the real program -----------------------------------------------------------------------

    void theProgramStartsAgainFromACleanCopy()
    {
        ProgramFolder folder(ProgramFolder::Layout::Installed);
        if (!folder.isReady())
            QSKIP(qPrintable(folder.unavailableReason()));
        folder.setSetting(QStringLiteral("General/LogLevel"), 3);
        // The copy the program worked in last time, damaged since; newer than the shipped one, so
        // that it is not simply replaced as after an update of the program.
        const QByteArray bytes = damaged(QStringLiteral("random bytes"));
        QVERIFY(QDir().mkpath(folder.dataFolder()));
        QVERIFY(write(folder.database(), bytes));

        RunningProgram program(folder);
        QVERIFY(program.waitForOutput(QStringLiteral("the program starts from a clean copy")));
        const DatabaseProbe probe(folder.database());
        QVERIFY(QTest::qWaitFor([&] { return probe.count("prefixes") > 10000; }, 60000));
        const QString output = program.output();
        QVERIFY2(output.contains(
                     QStringLiteral("The working database \"%1\" is damaged: \"file is not a database\"")
                         .arg(folder.database())),
            qPrintable(output));
        const QStringList kept
            = QDir(folder.dataFolder()).entryList({ QStringLiteral("varnel.sqlite.damaged-*") });
        QCOMPARE(kept.size(), 1);
        QCOMPARE(contents(QDir(folder.dataFolder()).filePath(kept.first())), bytes);
        QVERIFY2(output.contains(kept.first()), qPrintable(output));
        QVERIFY2(output.count(QStringLiteral("file is not a database")) == 1, qPrintable(output));
    }

    void theProgramSaysItsOnlyDatabaseIsDamaged()
    {
        ProgramFolder folder;
        QVERIFY(folder.isReady());
        const QByteArray bytes = damaged(QStringLiteral("cut to 16 KB"));
        QVERIFY(write(folder.database(), bytes));

        RunningProgram program(folder);
        QVERIFY(program.waitForOutput(QStringLiteral("No clean copy of it is at hand.")));
        const QString output = program.output();
        QVERIFY2(output.contains(QStringLiteral("The working database %1 is damaged (database disk image is "
                                                "malformed): logs cannot be loaded.")
                                     .arg(QDir::toNativeSeparators(folder.database()))),
            qPrintable(output));
        QVERIFY2(output.contains(QStringLiteral("FATAL")), qPrintable(output));
        // One failure, one line.
        QVERIFY2(output.count(QStringLiteral("malformed")) == 1, qPrintable(output));
        QCOMPARE(contents(folder.database()), bytes);
        QCOMPARE(QDir(QFileInfo(folder.database()).path()).entryList({ QStringLiteral("varnel.sqlite*") }),
            QStringList { "varnel.sqlite" });
    }

    void theProgramSaysOnceThatItsDatabaseCannotBeWritten()
    {
        ProgramFolder folder(ProgramFolder::Layout::Installed);
        if (!folder.isReady())
            QSKIP(qPrintable(folder.unavailableReason()));
        // The user's data folder on a file system that cannot be written, its database in place.
        SmallFilesystem dataHome(8 * 1024 * 1024);
        QVERIFY(QDir().mkpath(dataHome.filePath(QStringLiteral("Ostrek/Varnel"))));
        folder.setDataHome(dataHome.path());
        QVERIFY(write(folder.database(), usedDatabase()));
        QVERIFY(dataHome.makeReadOnly());

        RunningProgram program(folder);
        QVERIFY(program.waitForOutput(QStringLiteral("cannot be written")));
        QTest::qWait(1000);
        const QString output = program.output();
        QVERIFY2(output.contains(
                     QStringLiteral("The working database \"%1\" cannot be written: \"attempt to write "
                                    "a readonly database\"")
                         .arg(folder.database())),
            qPrintable(output));
        QVERIFY2(output.count(QStringLiteral("readonly")) == 1, qPrintable(output));
    }
};

QTEST_MAIN(TestWorkingFiles)
#include "tst_workingfiles.moc"
