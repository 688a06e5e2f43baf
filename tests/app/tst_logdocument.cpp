// The rules of the log's life without a window: what a load, a save and the end of the run ask
// first, and what follows them. The loads and saves are the real ones, on a working database of
// the test's own; a print is played by marking a contact in that database, as the print job does.
#include "Adif.h"
#include "BackupCopy.h"
#include "LoadHold.h"
#include "LogDocument.h"
#include "LogQuestions.h"
#include "TestDatabase.h"
#include "TestFiles.h"
#include "TestPaths.h"
#include "Worked.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using TestFiles::contents;
using UnsavedMarksAnswer = LogQuestions::UnsavedMarksAnswer;

Q_DECLARE_METATYPE(LogQuestions::UnsavedMarksAnswer)

namespace {

// Answers in the user's place and counts the questions.
class ScriptedQuestions : public LogQuestions
{
public:
    UnsavedMarksAnswer askAboutUnsavedMarks() override
    {
        ++askedAboutMarks;
        return answer;
    }
    QString askFileToSaveTo() override
    {
        ++askedForFile;
        return fileToSaveTo;
    }
    bool askToStopLoad(const QString &fileName) override
    {
        askedToStop.append(fileName);
        return stopLoad;
    }

    UnsavedMarksAnswer answer = UnsavedMarksAnswer::Cancel;
    QString fileToSaveTo; // empty: the user names none
    bool stopLoad = false;
    int askedAboutMarks = 0;
    int askedForFile = 0;
    QStringList askedToStop; // the file of the load running at each question
};

// A log on a fresh copy of the working database, with a folder for its files.
class LogRig
{
public:
    LogRig()
        : logFile(copyFixture(QStringLiteral("app-log.adi")))
    {
        adif.initTables();
    }

    QString filePath(const QString &name) const { return QDir(folder.path()).filePath(name); }
    QString copyFixture(const QString &name) const
    {
        const QString copy = filePath(name);
        QFile::copy(TestPaths::fixture(name), copy);
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
        return copy;
    }
    // A log of the given number of contacts, their calls prefix followed by a number.
    QString writeLog(const QString &name, int contacts, const char *prefix) const
    {
        TestFiles::write(filePath(name), "generated\n<EOH>\n" + records(0, contacts, prefix));
        return filePath(name);
    }
    static QByteArray records(int first, int end, const char *prefix)
    {
        QByteArray text;
        for (int i = first; i < end; ++i) {
            const QByteArray call = prefix + QByteArray::number(i);
            text += "<CALL:" + QByteArray::number(call.size()) + ">" + call
                + " <QSO_DATE:8>20240101 <TIME_ON:6>120000 <BAND:3>20m <MODE:2>CW <EOR>\n";
        }
        return text;
    }

    // Waits for the running worker and for the log's handling of its end.
    [[nodiscard]] bool waitUntilIdle()
    {
        return QTest::qWaitFor([this] { return !log.isBusy(); }, 30000);
    }
    [[nodiscard]] bool load(const QString &fileName)
    {
        log.load(fileName);
        return waitUntilIdle() && log.fileName() == fileName;
    }
    // What a print leaves behind: the contact marked as sent in the working database, and the log
    // told of it.
    void print(const QString &call)
    {
        QSqlQuery query(db.database());
        query.prepare(QStringLiteral("UPDATE \"main\".\"qsos\" SET \"QSL_SENT\" = 'Y' WHERE \"CALL\" = ?"));
        query.addBindValue(call);
        QVERIFY(query.exec());
        log.addPrintedMarks(query.numRowsAffected());
    }
    // Loads the fixture log and prints one of its contacts: the log then holds a mark not yet saved.
    [[nodiscard]] bool loadWithAnUnsavedMark()
    {
        if (!load(logFile))
            return false;
        print(QStringLiteral("YO3ABC"));
        return log.hasUnsavedMarks();
    }
    int contactCount() const
    {
        return db.scalar(QStringLiteral("SELECT count(*) FROM \"main\".\"qsos\"")).toInt();
    }

    QTemporaryDir folder;
    const QString logFile; // a copy of the fixture log, five contacts of which one was sent a card
    TestDatabase db { QStringLiteral("probe") };
    Adif adif { QStringLiteral("Varnel"), QStringLiteral("1.1.91") };
    Worked worked;
    ScriptedQuestions questions;
    LogDocument log { adif, worked, db.path(), questions };
};

int sentMarks(const QString &fileName)
{
    return int(contents(fileName).count("<QSL_SENT:1>Y "));
}

// A folder where the log file was: nothing can be written there.
bool makeUnwritable(const QString &fileName)
{
    return QFile::remove(fileName) && QDir().mkdir(fileName);
}

} // namespace

class TestLogDocument : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aLoadGivesTheLogItsFile()
    {
        LogRig rig;
        QCOMPARE(rig.log.fileName(), QString());
        QSignalSpy loaded(&rig.log, &LogDocument::loaded);
        QVERIFY(rig.load(rig.logFile));
        QCOMPARE(loaded.size(), 1);
        QCOMPARE(loaded.first().at(0).toString(), rig.logFile);
        QCOMPARE(rig.contactCount(), 5);
        QVERIFY(!rig.log.hasUnsavedMarks());
        QVERIFY(rig.questions.askedAboutMarks == 0 && rig.questions.askedForFile == 0);
    }

    // A load that fails keeps the log from before, its file and its marks.
    void aFailedLoadKeepsTheLogItsFileAndItsMarks()
    {
        LogRig rig;
        QVERIFY(rig.loadWithAnUnsavedMark());
        rig.questions.answer = UnsavedMarksAnswer::Discard;
        QSignalSpy failed(&rig.log, &LogDocument::loadFailed);
        rig.log.load(rig.copyFixture(QStringLiteral("adif-overlong-length.adi")));
        QVERIFY(rig.waitUntilIdle());
        QCOMPARE(failed.size(), 1);
        QCOMPARE(rig.log.fileName(), rig.logFile);
        QCOMPARE(rig.contactCount(), 5);
        // The marks are still in the working database, and so still to be saved.
        QVERIFY(rig.log.hasUnsavedMarks());

        QFile::remove(rig.logFile);
        rig.log.save();
        QVERIFY(rig.waitUntilIdle());
        QCOMPARE(sentMarks(rig.logFile), 2); // the printed contact and the one sent before
    }

    void loadWithUnsavedMarksAsksFirst_data()
    {
        QTest::addColumn<UnsavedMarksAnswer>("answer");
        QTest::addColumn<bool>("saveFails");
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<bool>("marksWritten");
        QTest::newRow("cancel keeps the log") << UnsavedMarksAnswer::Cancel << false << false << false;
        QTest::newRow("discard loads") << UnsavedMarksAnswer::Discard << false << true << false;
        QTest::newRow("save, then load") << UnsavedMarksAnswer::Save << false << true << true;
        QTest::newRow("a failed save loads nothing") << UnsavedMarksAnswer::Save << true << false << false;
    }
    void loadWithUnsavedMarksAsksFirst()
    {
        QFETCH(UnsavedMarksAnswer, answer);
        QFETCH(bool, saveFails);
        QFETCH(bool, loaded);
        QFETCH(bool, marksWritten);
        LogRig rig;
        const QString next = rig.writeLog(QStringLiteral("next.adi"), 7, "K1");
        QVERIFY(rig.loadWithAnUnsavedMark());
        rig.questions.answer = answer;
        if (saveFails)
            QVERIFY(makeUnwritable(rig.logFile));
        QSignalSpy saveFailed(&rig.log, &LogDocument::saveFailed);

        rig.log.load(next);
        QVERIFY(rig.waitUntilIdle());
        QCOMPARE(rig.questions.askedAboutMarks, 1);
        QCOMPARE(rig.contactCount(), loaded ? 7 : 5);
        QCOMPARE(rig.log.fileName(), loaded ? next : rig.logFile);
        QCOMPARE(sentMarks(rig.logFile), marksWritten ? 2 : saveFails ? 0 : 1);
        QCOMPARE(saveFailed.size(), saveFails ? 1 : 0);
        QCOMPARE(rig.log.hasUnsavedMarks(), !loaded);

        // Once the new log is in, nothing is left to ask about.
        rig.log.load(next);
        QVERIFY(rig.waitUntilIdle());
        QCOMPARE(rig.questions.askedAboutMarks, loaded ? 1 : 2);
    }

    void closeAnswers_data()
    {
        QTest::addColumn<bool>("printed");
        QTest::addColumn<UnsavedMarksAnswer>("answer");
        QTest::addColumn<bool>("closedAtOnce");
        QTest::addColumn<int>("closedAfterSave");
        QTest::addColumn<int>("marksInFile");
        QTest::newRow("nothing to save asks nothing")
            << false << UnsavedMarksAnswer::Cancel << true << 1 << 1;
        QTest::newRow("cancel keeps the log") << true << UnsavedMarksAnswer::Cancel << false << 0 << 1;
        QTest::newRow("discard closes without writing")
            << true << UnsavedMarksAnswer::Discard << true << 1 << 1;
        QTest::newRow("save writes, then closes") << true << UnsavedMarksAnswer::Save << false << 1 << 2;
    }
    void closeAnswers()
    {
        QFETCH(bool, printed);
        QFETCH(UnsavedMarksAnswer, answer);
        QFETCH(bool, closedAtOnce);
        QFETCH(int, closedAfterSave);
        QFETCH(int, marksInFile);
        LogRig rig;
        QVERIFY(rig.load(rig.logFile));
        if (printed)
            rig.print(QStringLiteral("YO3ABC"));
        rig.questions.answer = answer;
        QSignalSpy closed(&rig.log, &LogDocument::closed);

        QCOMPARE(rig.log.close(), closedAtOnce);
        QCOMPARE(closed.size(), closedAtOnce ? 1 : 0);
        QVERIFY(rig.waitUntilIdle());
        QCOMPARE(closed.size(), closedAfterSave);
        QCOMPARE(rig.questions.askedAboutMarks, printed ? 1 : 0);
        QCOMPARE(sentMarks(rig.logFile), marksInFile);
    }

    // A save that fails ends nothing: the marks are still there to be saved elsewhere, and the
    // next close asks again.
    void aFailedSaveDoesNotClose()
    {
        LogRig rig;
        QVERIFY(rig.loadWithAnUnsavedMark());
        rig.questions.answer = UnsavedMarksAnswer::Save;
        QVERIFY(makeUnwritable(rig.logFile));
        QSignalSpy closed(&rig.log, &LogDocument::closed);
        QSignalSpy saveFailed(&rig.log, &LogDocument::saveFailed);

        QVERIFY(!rig.log.close());
        QVERIFY(rig.waitUntilIdle());
        QCOMPARE(saveFailed.size(), 1);
        QVERIFY(!saveFailed.first().at(1).value<AdifReport>().error.isEmpty());
        QCOMPARE(closed.size(), 0);
        QVERIFY(rig.log.hasUnsavedMarks());

        // The next save does not inherit the close that waited for the failed one.
        const QString elsewhere = rig.filePath(QStringLiteral("elsewhere.adi"));
        rig.log.saveAs(elsewhere);
        QVERIFY(rig.waitUntilIdle());
        QCOMPARE(sentMarks(elsewhere), 2);
        QCOMPARE(closed.size(), 0);
        QCOMPARE(rig.questions.askedAboutMarks, 1);
    }

    // A close asked for while a save runs waits for the save: once the save has written the
    // marks, it has nothing left to ask and closes.
    void aCloseWaitsForTheRunningSave()
    {
        LogRig rig;
        QVERIFY(rig.loadWithAnUnsavedMark());
        rig.questions.answer = UnsavedMarksAnswer::Cancel;
        QSignalSpy closed(&rig.log, &LogDocument::closed);
        const QString copy = rig.filePath(QStringLiteral("copy.adi"));
        rig.log.saveAs(copy);
        QVERIFY(rig.log.isBusy());
        QVERIFY(!rig.log.close());
        QVERIFY(rig.log.isClosing());
        QCOMPARE(rig.questions.askedAboutMarks, 0);
        QVERIFY(closed.wait(30000));
        QCOMPARE(sentMarks(copy), 2);
        QCOMPARE(rig.log.fileName(), copy);
        QCOMPARE(rig.questions.askedAboutMarks, 0);
        QVERIFY(!rig.log.isClosing());
    }

    // When the save the close waited for fails, the marks are still unsaved: the close asks, and
    // the answer Cancel keeps the log.
    void aCloseAfterAFailedSaveAsksAboutTheMarks()
    {
        LogRig rig;
        QVERIFY(rig.loadWithAnUnsavedMark());
        QSignalSpy closed(&rig.log, &LogDocument::closed);
        rig.log.saveAs(QStringLiteral("/nonexistent-folder/copy.adi"));
        QVERIFY(!rig.log.close());
        QVERIFY(QTest::qWaitFor([&rig] { return rig.questions.askedAboutMarks == 1; }, 30000));
        QVERIFY(!rig.log.isClosing());
        QTest::qWait(50);
        QCOMPARE(closed.size(), 0);
        QVERIFY(rig.log.hasUnsavedMarks());
    }

    // A close while a load runs asks whether to stop it. Stopped, the load keeps the log from
    // before with its marks, even when the rest of the file came meanwhile, and the close goes on
    // with the question about the marks; let go on, the load ends and the log stays open.
    void aCloseDuringALoadAsksToStopIt_data()
    {
        QTest::addColumn<bool>("stop");
        QTest::newRow("stop") << true;
        QTest::newRow("go on loading") << false;
    }
    void aCloseDuringALoadAsksToStopIt()
    {
        QFETCH(bool, stop);
        LogRig rig;
        QVERIFY(rig.loadWithAnUnsavedMark());
        const QString next = rig.writeLog(QStringLiteral("next.adi"), 2000, "K1");
        QSignalSpy closed(&rig.log, &LogDocument::closed);
        rig.questions.answer = UnsavedMarksAnswer::Discard; // the new log may replace the marks
        LoadHold hold(rig.adif);
        rig.log.load(next);
        QVERIFY(hold.waitUntilHeld());

        rig.questions.answer = UnsavedMarksAnswer::Save; // the log that stays keeps its marks
        rig.questions.stopLoad = stop;
        QVERIFY(!rig.log.close());
        QCOMPARE(rig.questions.askedToStop, QStringList { next });
        QCOMPARE(rig.log.isClosing(), stop);
        hold.release();

        if (stop) {
            QVERIFY(closed.wait(30000));
            QCOMPARE(rig.contactCount(), 5);
            QCOMPARE(rig.log.fileName(), rig.logFile);
            QCOMPARE(sentMarks(rig.logFile), 2); // saved on the way out
            QCOMPARE(rig.questions.askedAboutMarks, 2);
        } else {
            QVERIFY(rig.waitUntilIdle());
            QCOMPARE(rig.contactCount(), 2000);
            QCOMPARE(rig.log.fileName(), next);
            QTest::qWait(50);
            QCOMPARE(closed.size(), 0);
            QVERIFY(rig.log.close());
        }
    }

    // The stop reaches a load that has read its whole file but not yet committed it.
    void aStoppedLoadTakesInNothingOfItsFile()
    {
        LogRig rig;
        QVERIFY(rig.load(rig.logFile));
        const QString next = rig.writeLog(QStringLiteral("next.adi"), 100, "K1");
        QSignalSpy failed(&rig.log, &LogDocument::loadFailed);
        LoadHold hold(rig.adif);
        rig.log.load(next);
        QVERIFY(hold.waitUntilHeld());
        rig.questions.stopLoad = true;
        QVERIFY(!rig.log.close());
        hold.release();
        QVERIFY(rig.waitUntilIdle());
        QCOMPARE(failed.size(), 1);
        QVERIFY(failed.first().at(1).value<AdifReport>().stopped);
        QCOMPARE(rig.contactCount(), 5);
    }

    // Once a save has written the printed marks, neither a close nor another load asks about
    // them; a later print does again.
    void aSaveLeavesNothingToAsk()
    {
        LogRig rig;
        const QString next = rig.writeLog(QStringLiteral("next.adi"), 7, "K1");
        QVERIFY(rig.loadWithAnUnsavedMark());
        rig.log.save();
        QVERIFY(rig.waitUntilIdle());
        QCOMPARE(sentMarks(rig.logFile), 2);
        QVERIFY(!rig.log.hasUnsavedMarks());

        QVERIFY(rig.load(next));
        QCOMPARE(rig.contactCount(), 7);
        QCOMPARE(rig.questions.askedAboutMarks, 0);

        rig.print(QStringLiteral("K10"));
        QVERIFY(!rig.log.close());
        QCOMPARE(rig.questions.askedAboutMarks, 1);
    }

    // A print that marked nothing leaves nothing to save.
    void aPrintThatMarkedNothingLeavesNothingToAsk()
    {
        LogRig rig;
        QVERIFY(rig.load(rig.logFile));
        rig.print(QStringLiteral("NOBODY"));
        QVERIFY(!rig.log.hasUnsavedMarks());
        QVERIFY(rig.log.close());
        QCOMPARE(rig.questions.askedAboutMarks, 0);
    }

    // A log that came from no file is saved to the file the user names; none named, none saved.
    void aLogFromNoFileIsSavedWhereTheUserSays()
    {
        LogRig rig;
        QSignalSpy saveStarted(&rig.log, &LogDocument::saveStarted);
        rig.log.save();
        QCOMPARE(rig.questions.askedForFile, 1);
        QCOMPARE(saveStarted.size(), 0);
        QVERIFY(!rig.log.isBusy());

        rig.questions.fileToSaveTo = rig.filePath(QStringLiteral("named.adi"));
        rig.log.save();
        QVERIFY(rig.waitUntilIdle());
        QCOMPARE(rig.questions.askedForFile, 2);
        QVERIFY(contents(rig.questions.fileToSaveTo).contains("<EOH>"));
        QCOMPARE(rig.log.fileName(), rig.questions.fileToSaveTo);

        // From then on Save writes there without asking.
        rig.log.save();
        QVERIFY(rig.waitUntilIdle());
        QCOMPARE(rig.questions.askedForFile, 2);
    }

    // Save keeps a copy of the file it replaces when asked to; Save As never does.
    void theBackupCopyGoesWithSaveOnly_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("saveAs");
        QTest::addColumn<int>("copies");
        QTest::newRow("save, backup on") << true << false << 1;
        QTest::newRow("save, backup off") << false << false << 0;
        QTest::newRow("save as, backup on") << true << true << 0;
    }
    void theBackupCopyGoesWithSaveOnly()
    {
        QFETCH(bool, enabled);
        QFETCH(bool, saveAs);
        QFETCH(int, copies);
        QDir backups(BackupCopy::defaultFolder());
        backups.removeRecursively();
        LogRig rig;
        const QByteArray original = contents(rig.logFile);
        QVERIFY(rig.load(rig.logFile));
        rig.log.setBackupEnabled(enabled);
        QSignalSpy saved(&rig.log, &LogDocument::saved);
        if (saveAs)
            rig.log.saveAs(rig.logFile);
        else
            rig.log.save();
        QVERIFY(rig.waitUntilIdle());
        QCOMPARE(saved.size(), 1);
        QCOMPARE(saved.first().at(1).toString(), QString()); // no backup failure
        const QStringList kept = backups.entryList(QDir::Files);
        QCOMPARE(kept.size(), copies);
        if (copies > 0)
            QCOMPARE(contents(backups.filePath(kept.first())), original);
        backups.removeRecursively();
    }

    void commandsWaitForTheRunningWorker()
    {
        LogRig rig;
        const QString other = rig.filePath(QStringLiteral("other.adi"));
        rig.log.load(rig.logFile);
        QVERIFY(rig.log.isBusy());
        QVERIFY(rig.log.isLoading());
        rig.log.saveAs(other);
        rig.log.load(other);
        QVERIFY(rig.waitUntilIdle());
        QVERIFY(!QFile::exists(other));
        QCOMPARE(rig.log.fileName(), rig.logFile);
        QCOMPARE(rig.contactCount(), 5);
    }

    // A load or a save is in hand until the log has handled its end; the end of the worker thread
    // alone does not free the commands.
    void commandsWaitForTheFinishedHandler()
    {
        LogRig rig;
        const QString other = rig.filePath(QStringLiteral("other.adi"));
        rig.log.load(rig.logFile);
        // The GUI thread handles no event meanwhile, so the load's end stays queued.
        QElapsedTimer waited;
        waited.start();
        while (rig.contactCount() != 5 && waited.elapsed() < 30000)
            QThread::msleep(10);
        QThread::msleep(300);
        QVERIFY(rig.log.isBusy());
        rig.log.saveAs(other);
        QVERIFY(rig.waitUntilIdle());
        QVERIFY(!QFile::exists(other));
        QCOMPARE(rig.log.fileName(), rig.logFile);
        QVERIFY(!rig.log.isBusy());
    }

    // A running print holds the log: it is neither replaced nor saved meanwhile.
    void aRunningPrintHoldsTheLog()
    {
        class Sleeper : public QThread
        {
        public:
            ~Sleeper() override { wait(); }

        protected:
            void run() override { msleep(300); }
        };
        LogRig rig;
        QVERIFY(rig.load(rig.logFile));
        Sleeper printing;
        WorkerActivity activity(printing);
        rig.log.setPrintActivity(&activity);
        printing.start();
        QVERIFY(rig.log.isBusy());
        const QString other = rig.writeLog(QStringLiteral("other.adi"), 3, "W1");
        rig.log.load(other);
        rig.log.saveAs(rig.filePath(QStringLiteral("copy.adi")));
        QVERIFY(!rig.log.isLoading());
        printing.wait();
        activity.release();
        QVERIFY(!rig.log.isBusy());
        QCOMPARE(rig.contactCount(), 5);
        QVERIFY(!QFile::exists(rig.filePath(QStringLiteral("copy.adi"))));
        rig.log.setPrintActivity(nullptr);
    }

    // As a last guard, a working database emptied behind the log's back is not written over its
    // file.
    void aSaveIsRefusedWhenTheWorkingDatabaseLostContacts()
    {
        LogRig rig;
        QVERIFY(rig.load(rig.logFile));
        const QByteArray before = contents(rig.logFile);
        QVERIFY(rig.db.database().exec(QStringLiteral("DELETE FROM \"main\".\"qsos\"")).isActive());
        QSignalSpy refused(&rig.log, &LogDocument::saveRefused);
        rig.log.save();
        QVERIFY(rig.waitUntilIdle());
        QCOMPARE(contents(rig.logFile), before);
        QCOMPARE(refused.size(), 1);
        QCOMPARE(refused.first().at(1).toLongLong(), 0);
        QCOMPARE(refused.first().at(2).toLongLong(), 5);
    }
};

QTEST_GUILESS_MAIN(TestLogDocument)
#include "tst_logdocument.moc"
