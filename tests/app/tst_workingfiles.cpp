// The files the program works with at start-up, damaged or out of reach: the working database
// (random bytes, cut short, not the program's, read-only, locked by another program, on a full
// disk), the database the program came with, and the country prefix file (random bytes, empty,
// plain text). The program says what it found and what the user can do, in the user's language,
// keeps every damaged file, and starts from a clean copy of its database where it has one.
#include "DatabaseProbe.h"
#include "LockingProgram.h"
#include "LogCapture.h"
#include "Logger.h"
#include "MainWindow.h"
#include "MemoryLogDestination.h"
#include "NoticeBar.h"
#include "ProgramFolder.h"
#include "SettingsStore.h"
#include "SmallFilesystem.h"
#include "TestDatabase.h"
#include "TestFiles.h"
#include "TestPaths.h"
#include "WorkingDatabaseCheck.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <memory>

namespace {

using TestFiles::contents;
using TestFiles::write;

// The generator has a fixed seed, so each run gets the same bytes: a failing case can be repeated,
// and two calls of the same size give equal contents.
QByteArray randomBytes(int size)
{
    QByteArray bytes(size, '\0');
    QRandomGenerator generator(22);
    // The upper bound of bounded() is exclusive, so the values run from 0 to 255 and each byte
    // value can occur.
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
        // The inner block ends the query before the database object, in reverse order of
        // declaration. The file is read into bytes inside the block, while the object that
        // provides its path still exists.
        TestDatabase db(QStringLiteral("used"));
        QSqlQuery query(db.database());
        // The recursion starts at 1 and adds a row while "i" is below 20000, so the rows run from
        // P1 / Entity 1 to P20000 / Entity 20000. A single statement inserts them all, which in
        // SQLite is far faster than 20000 separate commits.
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
        // The connection has a name of its own, so it leaves Qt's default connection alone. The
        // block makes db go out of scope before removeDatabase(), which warns that the connection
        // is still in use as long as a QSqlDatabase copy of it exists.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("foreign"));
        db.setDatabaseName(path);
        db.open();
        // Creating a table makes SQLite write its header and schema; a database that was merely
        // opened would stay a file of zero bytes. The query is a temporary, so it is gone before
        // close().
        QSqlQuery(db).exec(QStringLiteral("CREATE TABLE \"notes\" (\"text\")"));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("foreign"));
    return contents(path);
}

// Turns the name of a kind of damage into file contents. The names double as data row values, so
// they must match exactly: whatever is not listed, "empty" among them, ends at the last line as a
// file of zero bytes.
QByteArray damaged(const QString &kind)
{
    if (kind == QLatin1String("random bytes"))
        return randomBytes(100000);
    // The cut keeps the start of the file with its SQLite header. SQLite therefore still takes it
    // for a database and reports a malformed image, whereas random bytes already fail at the
    // header as not being a database.
    if (kind == QLatin1String("cut to 16 KB"))
        return usedDatabase().left(16384);
    if (kind == QLatin1String("another program's database"))
        return foreignDatabase();
    return QByteArray(); // an empty file
}

// Collects the paths a start of the program needs. Leaving out the shipped path stands for a start
// with no clean copy at hand. The country file is the intact one unless a test replaces it
// afterwards.
ApplicationFiles filesFor(const QString &working, const QString &shipped = QString())
{
    ApplicationFiles files;
    files.workingDatabase = working;
    files.shippedDatabase = shipped;
    files.ctyDat = TestPaths::ctyDat();
    return files;
}

// The notices show paths with the separators of the platform, so expected notices pass their paths
// through here. The log lines checked further down contain the path as it is.
QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

QString noticeOf(const MainWindow &window)
{
    const auto *bar = window.findChild<NoticeBar *>();
    return bar ? bar->text() : QStringLiteral("<no notice bar>");
}

// Hidden files are listed too, so a leftover whose name starts with a dot does not escape. QDir
// sorts by name unless told otherwise, which the comparisons with lists of two names rely on. A
// folder that does not exist gives an empty list.
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden);
}

// Sets a file's time, as an older copy or a newer installation has it.
bool setModified(const QString &path, const QDateTime &time)
{
    // Qt sets a file time only on an open file. ReadWrite is used because, unlike WriteOnly alone,
    // it does not truncate the file, so the contents stay as they were.
    QFile file(path);
    return file.open(QIODevice::ReadWrite) && file.setFileTime(time, QFileDevice::FileModificationTime);
}

// The real program's standard error, read while it runs.
class RunningProgram
{
public:
    // The process starts with construction and is killed with destruction. Declare the object
    // after the ProgramFolder and any SmallFilesystem it uses: it is then destroyed first, and the
    // process has ended before they are taken down.
    explicit RunningProgram(const ProgramFolder &folder) { folder.start(m_process); }
    ~RunningProgram()
    {
        // kill() only asks for the end of the process; the wait makes sure it is over before the
        // QProcess member is destroyed and the test goes on.
        m_process.kill();
        m_process.waitForFinished();
    }

    // Polls for up to 60 seconds and gives false when the text has not come by then. qWaitFor()
    // processes events between its polls, which lets QProcess take in what the program wrote.
    bool waitForOutput(const QString &text)
    {
        return QTest::qWaitFor([&] { return output().contains(text); }, 60000);
    }
    // Reading empties the buffer of the process, so each piece is added to m_output. Every call
    // returns all that was read since the start, and counting a text in the result covers the
    // whole run so far.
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

// The tests go from the inside out: first WorkingDatabaseCheck::run() alone, then a MainWindow
// built on the same kinds of files, and at the end the real program as a separate process, judged
// by its standard error and the files it leaves.
class TestWorkingFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test function and again before each data row. Settings
    // written by one test, such as the language, are therefore gone before the next begins.
    void init()
    {
        SettingsStore settings;
        settings.clear();
        // The windows talk to no server.
        settings.setValue(QStringLiteral("General/AutomaticallyCheckForUpdates"), 0);
    }

    // --- the working database, looked at before it is opened ---------------------------------

    void aDamagedDatabaseIsKeptAsideForACleanCopy_data()
    {
        // The damage column is the reason as the check words it. The test looks for the same text
        // in damage(), in the notice and in the log line.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("damage");
        QTest::newRow("random bytes") << "random bytes"
                                      << "file is not a database";
        QTest::newRow("cut to 16 KB") << "cut to 16 KB"
                                      << "database disk image is malformed";
        // SQLite accepts a file of zero bytes as a valid, empty database. The damage therefore
        // shows in the absent tables and not in an error from SQLite, just as with the database of
        // another program.
        QTest::newRow("empty") << "empty"
                               << "the tables qsos, qsos_gui, prefixes, worked_country are missing";
        QTest::newRow("another program's database")
            << "another program's database"
            << "the tables qsos, qsos_gui, prefixes, worked_country are missing";
    }
    // Runs the check twice on the same damage with a clean copy at hand. Each run must keep the
    // damaged bytes unchanged under a name of their own and put the shipped database in the
    // working place.
    void aDamagedDatabaseIsKeptAsideForACleanCopy()
    {
        QFETCH(QString, kind);
        QFETCH(QString, damage);
        QTemporaryDir dir;
        const QString working = dir.filePath(QStringLiteral("varnel.sqlite"));
        const QByteArray bytes = damaged(kind);
        QVERIFY(write(working, bytes));

        // The capture must exist before the check runs, because the damage is logged during run().
        // Exactly one line is expected in it later, so a second message about the same failure
        // would fail the test.
        const LogCapture log(LogLevel::Warn);
        const WorkingDatabaseCheck check
            = WorkingDatabaseCheck::run(filesFor(working, TestPaths::shippedDatabase()));

        QCOMPARE(check.outcome(), WorkingDatabaseCheck::Outcome::Restored);
        QCOMPARE(check.damage(), damage);
        // Only the start of the name is fixed here. The rest is left to the check, which has to
        // choose it so that repeated damage gives different names.
        QVERIFY(check.keptAs().startsWith(working + QStringLiteral(".damaged-")));
        QCOMPARE(contents(check.keptAs()), bytes);
        QCOMPARE(contents(working), contents(TestPaths::shippedDatabase()));
        // The three values are passed to one arg() call, which fills all places at once. Chained
        // calls could mistake a percent sign and digit within a path for another place to fill.
        QCOMPARE(check.notice(),
            QStringLiteral(
                "The working database %1 was damaged (%2). The program started from a clean copy and "
                "kept the damaged file as %3; logs can be loaded as usual.")
                .arg(native(working), damage, QFileInfo(check.keptAs()).fileName()));
        QCOMPARE(log.lines().size(), 1);
        QVERIFY2(
            log.lines().first().startsWith(QLatin1String("ERROR")) && log.lines().first().contains(damage),
            qPrintable(log.all()));

        // Damaged again the next time: the first one kept stays, the second goes beside it.
        QVERIFY(write(working, bytes));
        // The second run follows the first within moments, and the file kept by the first is still
        // in the folder. The new name must differ even so, or the first file would be overwritten.
        const WorkingDatabaseCheck again
            = WorkingDatabaseCheck::run(filesFor(working, TestPaths::shippedDatabase()));
        QCOMPARE(again.outcome(), WorkingDatabaseCheck::Outcome::Restored);
        QVERIFY(again.keptAs() != check.keptAs());
        QCOMPARE(contents(check.keptAs()), bytes);
        QCOMPARE(contents(again.keptAs()), bytes);
    }

    // With no shipped database to start from, moving the damaged file away would leave the user
    // with nothing in its place. The check therefore leaves it under its name, keeps no second
    // copy and refuses the opening.
    void withoutACleanCopyTheDamagedDatabaseStaysInPlace()
    {
        QTemporaryDir dir;
        const QString working = dir.filePath(QStringLiteral("varnel.sqlite"));
        const QByteArray bytes = damaged(QStringLiteral("random bytes"));
        QVERIFY(write(working, bytes));
        const WorkingDatabaseCheck check = WorkingDatabaseCheck::run(filesFor(working));
        QCOMPARE(check.outcome(), WorkingDatabaseCheck::Outcome::Damaged);
        QVERIFY(!check.allowsOpening());
        QCOMPARE(check.keptAs(), QString());
        QCOMPARE(contents(working), bytes);
        // The folder must hold this one file: neither a kept copy nor a journal file from looking
        // at the database may remain beside it.
        QCOMPARE(filesIn(dir.path()), QStringList { "varnel.sqlite" });
        QCOMPARE(check.notice(),
            QStringLiteral(
                "The working database %1 is damaged (file is not a database): logs cannot be loaded. "
                "Put the varnel.sqlite of a fresh installation of the program in its place and start "
                "the program again.")
                .arg(native(working)));
    }

    void aSoundDatabaseIsLeftAlone_data()
    {
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("writable") << false;
        QTest::newRow("read-only") << true;
    }
    // The shipped database is offered here as well, so that the check could replace the working
    // copy if it wrongly found a reason to. Outcome, contents and folder must all show that it did
    // not.
    void aSoundDatabaseIsLeftAlone()
    {
        QFETCH(bool, readOnly);
        QTemporaryDir dir;
        const QString working = dir.filePath(QStringLiteral("varnel.sqlite"));
        // The filled prefixes make this database differ from the shipped one, so a replacement by
        // mistake would show in the comparison of contents. It is also written just now and so is
        // not an outdated copy, which the check would replace.
        QVERIFY(write(working, usedDatabase()));
        // The permissions change after the file is written, since writing would fail afterwards.
        // The row shows that looking at a database needs no write access and that a
        // write-protected file does not count as damaged.
        if (readOnly)
            QVERIFY(QFile::setPermissions(working, QFile::ReadOwner));
        const QByteArray before = contents(working);
        const WorkingDatabaseCheck check
            = WorkingDatabaseCheck::run(filesFor(working, TestPaths::shippedDatabase()));
        QCOMPARE(check.outcome(), WorkingDatabaseCheck::Outcome::Sound);
        QCOMPARE(check.notice(), QString());
        QCOMPARE(contents(working), before);
        QCOMPARE(filesIn(dir.path()), QStringList { "varnel.sqlite" });
    }

    // An update of the program brings a newer database, which replaces the working copy of the
    // older one; a working copy that was damaged meanwhile is kept, and the user is told.
    void anUpdateReplacesTheWorkingCopy_data()
    {
        QTest::addColumn<QString>("kind"); // of the working copy the update finds
        QTest::addColumn<bool>("kept");
        QTest::newRow("sound") << "sound" << false;
        QTest::newRow("damaged") << "cut to 16 KB" << true;
    }
    // The check recognises an update by the shipped file being newer than the working copy. The
    // test sets both file times itself and then follows either a sound or a damaged older copy
    // through the replacement.
    void anUpdateReplacesTheWorkingCopy()
    {
        QFETCH(QString, kind);
        QFETCH(bool, kept);
        // Installation and data have separate folders because both files are called varnel.sqlite.
        // The shipped database is copied first, so that changing its time does not touch the one
        // the other tests share.
        QTemporaryDir installation;
        QTemporaryDir data;
        const QString shipped = installation.filePath(QStringLiteral("varnel.sqlite"));
        const QString working = data.filePath(QStringLiteral("varnel.sqlite"));
        QVERIFY(QFile::copy(TestPaths::shippedDatabase(), shipped));
        // "sound" is not a kind that damaged() knows; it would return an empty file for it. The
        // case is therefore chosen here.
        const QByteArray bytes = kind == QLatin1String("sound") ? usedDatabase() : damaged(kind);
        QVERIFY(write(working, bytes));
        // The working copy is dated one day back and the shipped file now. A full day leaves no
        // doubt about the order, even on file systems that store times coarsely.
        QVERIFY(setModified(working, QDateTime::currentDateTime().addDays(-1)));
        QVERIFY(setModified(shipped, QDateTime::currentDateTime()));

        const WorkingDatabaseCheck check = WorkingDatabaseCheck::run(filesFor(working, shipped));
        QCOMPARE(contents(working), contents(shipped));
        // Replacing a sound older copy is the normal course of an update: the outcome is Sound,
        // there is no notice and nothing is kept. Only the damaged row goes on to the checks
        // below.
        if (!kept) {
            QCOMPARE(check.outcome(), WorkingDatabaseCheck::Outcome::Sound);
            QCOMPARE(check.notice(), QString());
            QCOMPARE(filesIn(data.path()), QStringList { "varnel.sqlite" });
            return;
        }
        QCOMPARE(check.outcome(), WorkingDatabaseCheck::Outcome::Restored);
        QCOMPARE(contents(check.keptAs()), bytes);
        // The shorter name comes first because the list is sorted by name and the kept file's name
        // begins with the whole of the working one.
        QCOMPARE(
            filesIn(data.path()), QStringList({ "varnel.sqlite", QFileInfo(check.keptAs()).fileName() }));
        QVERIFY2(check.notice().contains(QStringLiteral("was damaged (database disk image is malformed)")),
            qPrintable(check.notice()));
    }

    // A database that came with the program damaged is told as such and copied nowhere: starting
    // again does not pile up copies of the same damage, and the user learns to install again.
    void aDamagedInstallationIsToldAndNothingPilesUp_data()
    {
        QTest::addColumn<bool>("workingCopy"); // a copy made from it by an earlier version
        QTest::newRow("first start") << false;
        QTest::newRow("with a damaged working copy") << true;
    }
    // The damage of the shipped database takes precedence: both rows expect ShippedDamaged,
    // although in the second the working copy is damaged too. Restoring from such a source would
    // only repeat the damage.
    void aDamagedInstallationIsToldAndNothingPilesUp()
    {
        QFETCH(bool, workingCopy);
        QTemporaryDir installation;
        QTemporaryDir data;
        const QString shipped = installation.filePath(QStringLiteral("varnel.sqlite"));
        const QString working = data.filePath(QStringLiteral("varnel.sqlite"));
        const QByteArray bytes = damaged(QStringLiteral("cut to 16 KB"));
        QVERIFY(write(shipped, bytes));
        if (workingCopy)
            QVERIFY(write(working, bytes));

        // The second pass stands for the next start on the same folders. It must find and say
        // exactly what the first did, which would fail if the first had left a copy or a renamed
        // file behind.
        for (int start = 0; start < 2; ++start) {
            const WorkingDatabaseCheck check = WorkingDatabaseCheck::run(filesFor(working, shipped));
            QCOMPARE(check.outcome(), WorkingDatabaseCheck::Outcome::ShippedDamaged);
            QVERIFY(!check.allowsOpening());
            QCOMPARE(check.notice(),
                QStringLiteral(
                    "The database %1 that came with the program is damaged (database disk image is "
                    "malformed): logs cannot be loaded. Install the program again.")
                    .arg(native(shipped)));
        }
        // Without a working copy at the beginning, the data folder must still be empty after two
        // starts. With one, it must hold that file alone, with no kept file beside it.
        QCOMPARE(filesIn(data.path()), workingCopy ? QStringList { "varnel.sqlite" } : QStringList());
        QCOMPARE(filesIn(installation.path()), QStringList { "varnel.sqlite" });
        QCOMPARE(contents(shipped), bytes);
    }

    // A first start on a disk too full for the working copy says so, leaves no piece of a copy
    // behind, and the window offers Exit.
    void aFullDiskIsToldAsLackOfSpace()
    {
        // The small file system may not be available on every machine. The test is then skipped
        // with the reason, not failed.
        SmallFilesystem disk(1024 * 1024);
        if (!disk.isMounted())
            QSKIP(qPrintable(disk.unavailableReason()));
        const qint64 needed = QFileInfo(TestPaths::shippedDatabase()).size();
        // The argument is the space to leave free, not the amount to write: the notice below must
        // report 16 KB free. The next line makes sure the database needs more than that, since
        // otherwise the copy would fit and the test would show nothing.
        QVERIFY(disk.fill(16 * 1024));
        QVERIFY(needed > 16 * 1024);
        QTemporaryDir installation;
        const QString shipped = installation.filePath(QStringLiteral("varnel.sqlite"));
        QVERIFY(QFile::copy(TestPaths::shippedDatabase(), shipped));
        const QString working = disk.filePath(QStringLiteral("varnel.sqlite"));

        const LogCapture log(LogLevel::Warn);
        MainWindow window(filesFor(working, shipped));
        // The expected sizes are formatted with the default locale, so the test holds whatever the
        // locale of the machine. In English, 16 * 1024 bytes read as 16.00 KiB.
        const QLocale locale;
        QCOMPARE(noticeOf(window),
            QStringLiteral(
                "The working database %1 could not be made: the disk holding it has %2 free, and it "
                "needs %3. Free some space on that disk and start the program again.")
                .arg(native(working), locale.formattedDataSize(16 * 1024), locale.formattedDataSize(needed)));
        // The filler is the file that took up the space. Finding it alone shows that no partly
        // written database was left, which the next start could otherwise take for a damaged
        // working copy.
        QCOMPARE(filesIn(disk.path()), QStringList { "filler" });
        QVERIFY2(log.lines().size() == 1 && log.lines().first().startsWith(QLatin1String("FATAL"))
                && log.lines().first().contains(QStringLiteral("could not be made")),
            qPrintable(log.all()));
        QVERIFY(!window.findChild<QAction *>(QStringLiteral("actionLoad_ADIF"))->isEnabled());
        QVERIFY(exitEndsTheEventLoop(window));
    }

    // --- what the window says -----------------------------------------------------------------

    void theWindowSaysADamagedDatabaseWasReplaced()
    {
        QTemporaryDir dir;
        const QString working = dir.filePath(QStringLiteral("varnel.sqlite"));
        QVERIFY(write(working, damaged(QStringLiteral("random bytes"))));
        // The lines are copied before the block ends, so this test counts what was logged up to
        // then and not what the window may log while it is destroyed.
        QStringList told;
        {
            const LogCapture captured(LogLevel::Warn);
            MainWindow window(filesFor(working, TestPaths::shippedDatabase()));
            QVERIFY2(
                noticeOf(window).startsWith(QStringLiteral("The working database %1 was damaged (file is "
                                                           "not a database). The program started from a "
                                                           "clean copy")
                                                .arg(native(working))),
                qPrintable(noticeOf(window)));
            // A count above 10000 shows that the clean copy was not just put in place but opened
            // and written to, with the country file read into it.
            QVERIFY(DatabaseProbe(working).count("prefixes") > 10000);
            QVERIFY(window.findChild<QAction *>(QStringLiteral("actionLoad_ADIF"))->isEnabled());
            told = captured.lines();
        }
        // One failure, one line: the damage and the clean copy that took its place.
        QVERIFY2(told.size() == 1 && told.first().startsWith(QLatin1String("ERROR "))
                && told.first().contains(QStringLiteral("file is not a database"))
                && told.first().contains(QStringLiteral(".damaged-")),
            qPrintable(told.join(QLatin1Char('\n'))));
    }

    // A damaged database without a clean copy leaves the window idle, with its notice in full at
    // the window's width, the commands it cannot carry out disabled and Exit working.
    void theWindowStaysIdleOnADamagedDatabase()
    {
        QTemporaryDir dir;
        // The long folder name lengthens the notice, so that it has to wrap at the window width
        // set below. The folder does not exist yet and must be made before the file can be
        // written.
        const QString working = dir.filePath(QStringLiteral("a folder with a long name, as users make them")
            + QStringLiteral("/varnel.sqlite"));
        QVERIFY(QDir().mkpath(QFileInfo(working).path()));
        const QByteArray bytes = damaged(QStringLiteral("cut to 16 KB"));
        QVERIFY(write(working, bytes));
        QStringList told;
        {
            const LogCapture captured(LogLevel::Warn);
            MainWindow window(filesFor(working));
            QVERIFY(noticeOf(window).startsWith(
                QStringLiteral("The working database %1 is damaged (database disk image is malformed)")
                    .arg(native(working))));
            // The toolbar has actions once prefixes are at hand, as the read-only test shows. With
            // no database opened there is nothing to fill it with.
            QVERIFY(window.findChild<QToolBar *>()->actions().isEmpty());
            for (const char *name : { "actionLoad_ADIF", "actionSave_ADIF", "actionSave_ADIF_As" })
                QVERIFY2(!window.findChild<QAction *>(QLatin1String(name))->isEnabled(), name);

            // Before the window shows, which the offscreen platform answers with warnings of its own.
            told = captured.lines();
            // The fixed size makes the wrapping test meaningful: a window free to grow with its
            // text could show the notice in one long line.
            window.resize(700, 450);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            const auto *label
                = window.findChild<NoticeBar *>()->findChild<QLabel *>(QStringLiteral("noticeText"));
            QVERIFY(label->wordWrap());
            // The label's position is relative to its parent, so it is translated to window
            // coordinates before asking whether its whole rectangle lies inside the window.
            const QRect shown(label->mapTo(&window, QPoint(0, 0)), label->size());
            QVERIFY2(window.rect().contains(shown),
                qPrintable(QStringLiteral("%1,%2 %3x%4")
                               .arg(shown.x())
                               .arg(shown.y())
                               .arg(shown.width())
                               .arg(shown.height())));
            // A label can lie inside the window and still cut off its last lines. If the text
            // needs 60 pixels at the current width and the layout gives it 40, the check above
            // passes and this one fails.
            QVERIFY2(label->height() >= label->heightForWidth(label->width()),
                qPrintable(QStringLiteral("%1 < %2")
                               .arg(label->height())
                               .arg(label->heightForWidth(label->width()))));
            QVERIFY(exitEndsTheEventLoop(window));
        }
        // Checked after the window is destroyed, so that showing, exiting and closing are all
        // covered: none of them may write to the damaged file.
        QCOMPARE(contents(working), bytes);
        // One failure, one line.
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
    // The working database is sound here, so the country file is the one thing that can bring up
    // the notice. The program goes on without entities and does not treat this as fatal.
    void aCountryFileWithoutEntitiesIsReported()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        TestDatabase db;
        QTemporaryDir dir;
        const QString ctyDat = dir.filePath(QStringLiteral("cty.dat"));
        // The bytes "missing" are a marker and not contents: the file is not created, and the
        // reason expected is the system's own text for an absent file. An empty array is different
        // and does create a file, of zero bytes.
        if (bytes != "missing")
            QVERIFY(write(ctyDat, bytes));
        ApplicationFiles files = filesFor(db.path());
        files.ctyDat = ctyDat;
        // The window is held outside the block so that it outlives the log capture. Its notice can
        // then be read after the capture has ended.
        std::unique_ptr<MainWindow> window;
        QStringList told;
        {
            // Qt's message output too: the failure is told in one line of the log and nowhere else.
            const LogCapture captured;
            window = std::make_unique<MainWindow>(files);
            told = captured.linesWith(reason);
        }
        QCOMPARE(noticeOf(*window),
            QStringLiteral("The country prefix file %1 could not be read (%2): entities are not shown.")
                .arg(native(ctyDat), reason));
        QCOMPARE(told.size(), 1);
        QVERIFY2(told.first().startsWith(QLatin1String("ERROR ")) && told.first().contains(ctyDat),
            qPrintable(told.first()));
        // The table name carries the schema "main" because SQLite looks up an unqualified name
        // among temporary tables first. A failed reading must leave the stored table without any
        // rows.
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM \"main\".\"prefixes\"")).toInt(), 0);
    }

    // The whole file system is made read-only, which also rules out a journal file beside the
    // database. The prefixes already stored can still be read, so the window is of use although
    // nothing can be loaded.
    void aReadOnlyDatabaseIsToldOnceAndNotWrittenTo()
    {
        SmallFilesystem disk(4 * 1024 * 1024);
        if (!disk.isMounted())
            QSKIP(qPrintable(disk.unavailableReason()));
        const QString working = disk.filePath(QStringLiteral("varnel.sqlite"));
        QVERIFY(write(working, usedDatabase()));
        // The order matters: the database must be in place before the file system stops accepting
        // writes.
        QVERIFY(disk.makeReadOnly());
        // The capture is declared outside the window's block, so it also receives what is logged
        // while the window is destroyed. A second attempt to write at the exit would show as a
        // second line.
        const LogCapture log(LogLevel::Warn);
        {
            MainWindow window(filesFor(working));
            QCOMPARE(noticeOf(window),
                QStringLiteral(
                    "The working database %1 cannot be written (attempt to write a readonly "
                    "database): logs cannot be loaded. Make it writable; the next load tries again.")
                    .arg(native(working)));
            // The prefixes of the last run are still at hand.
            QCOMPARE(window.findChild<QToolBar *>()->actions().isEmpty(), false);
        }
        // Once at the start, and not again at the exit, which does not try what the start found
        // impossible.
        QVERIFY2(log.linesWith(QStringLiteral("readonly")).size() == 1, qPrintable(log.all()));
        QCOMPARE(log.linesWith(QStringLiteral("cannot be written")).size(), 1);
    }

    // Another program holding the working database does not hold up the window: it shows at once,
    // says that the database is busy, and tries again when the user loads. The notice goes once it
    // no longer holds.
    void aLockedDatabaseShowsTheWindowAtOnce()
    {
        TestDatabase db;
        QTemporaryDir dir;
        const QString log = dir.filePath(QStringLiteral("log.adi"));
        QVERIFY(QFile::copy(TestPaths::fixture(QStringLiteral("app-log.adi")), log));
        // An exclusive transaction in SQLite's usual journal mode keeps other connections from
        // reading as well as writing. The test waits until the lock is held, because the window
        // might otherwise open the database first.
        LockingProgram other(db.path(), "BEGIN EXCLUSIVE");
        QVERIFY(other.waitUntilLocked());

        QElapsedTimer elapsed;
        elapsed.start();
        MainWindow window(filesFor(db.path()));
        const qint64 constructed = elapsed.elapsed();
        qInfo("the window was ready to show %lld ms after it was asked for, with its database locked",
            constructed);
        // Qt's SQLite driver waits up to 5 seconds for a lock unless told otherwise. The limit of
        // 1500 ms is well below that, so a window that sat out the default wait would fail here.
        QVERIFY2(constructed < 1500, QByteArray::number(constructed));
        const QString busy
            = QStringLiteral("The working database %1 is in use by another program: logs cannot be "
                             "loaded while it is. Close that program; the next load tries again.")
                  .arg(native(db.path()));
        QCOMPARE(noticeOf(window), busy);
        QVERIFY(!window.findChild<QToolBar *>()->actions().isEmpty());

        // Still held: the load is not started, and the notice stays.
        window.loadAdifFile(log);
        QVERIFY(!window.isBusy());
        QCOMPARE(noticeOf(window), busy);

        other.release();
        // Reading the count works again because the lock is gone, and zero shows that the refused
        // load left nothing behind to be counted twice below.
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM \"main\".\"qsos\"")).toInt(), 0);
        window.loadAdifFile(log);
        // The notice is checked before the load has finished: it goes as soon as the database can
        // be used again, not when the records are in.
        QCOMPARE(noticeOf(window), QString());
        QVERIFY(QTest::qWaitFor([&] { return !window.isBusy(); }, 30000));
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM \"main\".\"qsos\"")).toInt(), 5);
        // The prefixes could not be stored at the start because of the lock. Finding them now
        // shows that the load made up for that step too.
        QVERIFY(db.scalar(QStringLiteral("SELECT count(*) FROM \"main\".\"prefixes\"")).toInt() > 10000);
    }

    // The notices of the start are told in the language the user chose, however early they come.
    void theStartNoticesSpeakTheUsersLanguage_data()
    {
        // These kinds are names for the situations set up in the test body and are not the ones
        // damaged() takes. In the notices, %1 is the working database, %2 the name of the kept
        // file and %3 the country file.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("notice");
        QTest::newRow("damaged, no clean copy") << "damaged"
                                                << "Baza de date de lucru %1 este deteriorată (database disk "
                                                   "image is malformed): log-urile nu pot "
                                                   "fi încărcate. Puneți în locul ei fișierul varnel.sqlite "
                                                   "al unei instalări noi a programului și "
                                                   "porniți din nou programul.";
        // Found by the check before the user's language is in place, and worded only when told.
        QTest::newRow("not the program's database")
            << "foreign"
            << "Baza de date de lucru %1 este deteriorată (lipsesc tabelele qsos, qsos_gui, prefixes, "
               "worked_country): log-urile nu pot fi încărcate. Puneți în locul ei fișierul varnel.sqlite "
               "al unei instalări noi a programului și porniți din nou programul.";
        QTest::newRow("damaged, replaced") << "replaced"
                                           << "Baza de date de lucru %1 era deteriorată (database disk image "
                                              "is malformed). Programul a pornit "
                                              "de la o copie curată și a păstrat fișierul deteriorat ca %2; "
                                              "log-urile pot fi încărcate ca de "
                                              "obicei.";
        QTest::newRow("busy")
            << "busy"
            << "Baza de date de lucru %1 este folosită de un alt program: log-urile nu pot fi "
               "încărcate cât timp este folosită. Închideți acel program; următoarea încărcare "
               "va încerca din nou.";
        // The place is numbered %3 although it is the only one in this text. arg() fills the
        // lowest number present, so a single call puts the country file's path there.
        QTest::newRow("country file")
            << "country file"
            << "Fișierul de prefixe %3 nu a putut fi citit (nicio entitate nu a putut "
               "fi citită din el): entitățile nu sunt afișate.";
    }
    void theStartNoticesSpeakTheUsersLanguage()
    {
        QFETCH(QString, kind);
        QFETCH(QString, notice);
        // The language is stored before the window is built, since the start reads it from the
        // settings. init() clears it again before the next row.
        SettingsStore().setValue(QStringLiteral("Language"), 1);
        TestDatabase db;
        QTemporaryDir dir;
        ApplicationFiles files = filesFor(db.path());
        std::unique_ptr<LockingProgram> other;
        // Both kinds begin with the same damaged file. What sets them apart is the shipped
        // database added below for "replaced", which turns a fatal notice into one about a fresh
        // start.
        if (kind == QLatin1String("damaged") || kind == QLatin1String("replaced"))
            QVERIFY(write(db.path(), damaged(QStringLiteral("cut to 16 KB"))));
        if (kind == QLatin1String("foreign"))
            QVERIFY(write(db.path(), damaged(QStringLiteral("another program's database"))));
        if (kind == QLatin1String("replaced"))
            files.shippedDatabase = TestPaths::shippedDatabase();
        if (kind == QLatin1String("busy")) {
            // BEGIN IMMEDIATE reserves writing but still lets others read, unlike the exclusive
            // lock in the test above. The notice must come in this case too, as a load has to
            // write.
            other = std::make_unique<LockingProgram>(db.path(), "BEGIN IMMEDIATE");
            QVERIFY(other->waitUntilLocked());
        }
        if (kind == QLatin1String("country file")) {
            files.ctyDat = dir.filePath(QStringLiteral("cty.dat"));
            QVERIFY(write(files.ctyDat, "no entity here\n"));
        }
        MainWindow window(files);
        // The kept file's name is not known beforehand, so it is looked up after the window has
        // started. value(0) gives an empty string when there is none, and the comparison then
        // fails without reading past the end of the list.
        const QStringList kept = QDir(db.folder()).entryList({ QStringLiteral("*.damaged-*") });
        QString expected = notice.arg(native(db.path()));
        if (kind == QLatin1String("country file"))
            expected = notice.arg(native(files.ctyDat));
        else if (kind == QLatin1String("replaced"))
            expected = notice.arg(native(db.path()), kept.value(0));
        QCOMPARE(noticeOf(window), expected);

        // And in the other language once the user switches.
        window.findChild<QAction *>(QStringLiteral("actionEnglish"))->trigger();
        // All notices set up here begin with "The " in English, so one check serves each row. It
        // is repeated for a while because the new wording may arrive only after events have been
        // processed.
        QTRY_VERIFY2(noticeOf(window).startsWith(QLatin1String("The ")), qPrintable(noticeOf(window)));
    }

    // --- the real program -----------------------------------------------------------------------

    void theProgramStartsAgainFromACleanCopy()
    {
        // The installed layout has a shipped database apart from the user's data folder, which
        // gives the program a clean copy to start from.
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
        // The message about the clean copy comes before the prefixes are filled in, so the file is
        // asked again until they are there or 60 seconds have passed. The count is taken anew at
        // each poll.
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
        // Counting over the whole output catches the same failure being told again by another part
        // of the program, after the check has already reported it.
        QVERIFY2(output.count(QStringLiteral("file is not a database")) == 1, qPrintable(output));
    }

    // In this layout the program has a single database and no second one to copy from, so it must
    // report a fatal error and leave the file alone.
    void theProgramSaysItsOnlyDatabaseIsDamaged()
    {
        ProgramFolder folder;
        QVERIFY(folder.isReady());
        const QByteArray bytes = damaged(QStringLiteral("cut to 16 KB"));
        QVERIFY(write(folder.database(), bytes));

        RunningProgram program(folder);
        QVERIFY(program.waitForOutput(QStringLiteral("no clean copy of it is at hand")));
        const QString output = program.output();
        QVERIFY2(output.contains(QStringLiteral("FATAL")), qPrintable(output));
        QVERIFY2(output.contains(QStringLiteral(
                     "Fatal error: the working database \"%1\" is damaged: \"database disk image is "
                     "malformed\"")
                                     .arg(folder.database())),
            qPrintable(output));
        // One failure, one line.
        QVERIFY2(output.count(QStringLiteral("malformed")) == 1, qPrintable(output));
        QCOMPARE(contents(folder.database()), bytes);
        // The pattern ends in an asterisk so that it also finds files named after the database,
        // such as kept copies or journals. The database itself must be the one match.
        QCOMPARE(QDir(QFileInfo(folder.database()).path()).entryList({ QStringLiteral("varnel.sqlite*") }),
            QStringList { "varnel.sqlite" });
    }

    // The first start of an installed program, on a disk with no room for its working copy.
    void theProgramSaysItsDiskIsFull()
    {
        ProgramFolder folder(ProgramFolder::Layout::Installed);
        if (!folder.isReady())
            QSKIP(qPrintable(folder.unavailableReason()));
        SmallFilesystem dataHome(1024 * 1024);
        // The folder is made before the disk is filled, since a directory takes up space as well.
        // Filling afterwards leaves exactly the 8 * 1024 = 8192 bytes that the message must name.
        QVERIFY(QDir().mkpath(dataHome.filePath(QStringLiteral("Ostrek/Varnel"))));
        QVERIFY(dataHome.fill(8 * 1024));
        // The data home must be set before the program starts and before folder.database() is
        // asked for, so that both mean the small disk.
        folder.setDataHome(dataHome.path());

        RunningProgram program(folder);
        QVERIFY(program.waitForOutput(QStringLiteral("could not be made")));
        const QString output = program.output();
        QVERIFY2(
            output.contains(QStringLiteral("Fatal error: the working database \"%1\" could not be made: it "
                                           "needs %2 bytes, and 8192 are free")
                                .arg(folder.database())
                                .arg(QFileInfo(folder.shippedDatabase()).size())),
            qPrintable(output));
        QCOMPARE(filesIn(folder.dataFolder()), QStringList());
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
        // The data home is set first, so that this path lies on the small file system, and the
        // file is written before that is made read-only. Any other order would put the database
        // elsewhere or fail to write it.
        QVERIFY(write(folder.database(), usedDatabase()));
        QVERIFY(dataHome.makeReadOnly());

        RunningProgram program(folder);
        QVERIFY(program.waitForOutput(QStringLiteral("cannot be written")));
        // The wait ends at the first message, so a repetition could still be on its way. One more
        // second gives it time to appear before the messages are counted.
        QTest::qWait(1000);
        const QString output = program.output();
        QVERIFY2(output.contains(
                     QStringLiteral("The working database \"%1\" cannot be written: \"attempt to write "
                                    "a readonly database\"")
                         .arg(folder.database())),
            qPrintable(output));
        QVERIFY2(output.count(QStringLiteral("readonly")) == 1, qPrintable(output));
    }

private:
    // Exit is chosen from the File menu while the event loop runs; true when that ends the loop.
    static bool exitEndsTheEventLoop(MainWindow &window)
    {
        QAction *exit = window.findChild<QAction *>(QStringLiteral("actionExit"));
        if (!exit || !exit->isEnabled())
            return false;
        bool ended = true;
        // The trigger is queued and runs once exec() has begun. Called directly it would come too
        // early, as a request to quit made before the loop runs has no effect on it.
        QTimer::singleShot(0, exit, &QAction::trigger);
        // Should Exit do nothing, the loop is ended from here, and the test fails.
        QTimer watchdog;
        watchdog.setSingleShot(true);
        // The handler refers to the local variable ended. This is sound because the timer is local
        // too: it is destroyed on return, and its connection goes with it.
        QObject::connect(&watchdog, &QTimer::timeout, [&] {
            ended = false;
            QCoreApplication::exit(1);
        });
        watchdog.start(10000);
        // Exit must end the loop with code 0 within 10 seconds. When the watchdog ends it, the
        // code is 1 and ended is false, so the result is false.
        return QCoreApplication::exec() == 0 && ended;
    }
};

// Provides main() with an application object, which the widgets need, and runs the private slots
// as tests. The class with Q_OBJECT is defined in this source file, so the moc output is included
// after it, where the class is complete.
QTEST_MAIN(TestWorkingFiles)
#include "tst_workingfiles.moc"
