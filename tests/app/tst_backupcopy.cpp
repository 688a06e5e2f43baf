/*
 * Checks how copies of a log are named, kept and refused, using real files in a temporary folder
 * for each test. Most tests write a small log, call make() on it and then look at the backup
 * folder; the time is passed in where the name of the copy matters, so the expected names are
 * fixed.
 */
#include "BackupCopy.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

namespace {

bool writeFile(const QString &fileName, const QByteArray &contents)
{
    QFile file(fileName);
    // True only if the whole contents were taken, so a short write fails the test here.
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
}

} // namespace

class TestBackupCopy : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everySaveKeepsItsOwnCopy()
    {
        QTemporaryDir dir;
        const QString log = dir.filePath(QStringLiteral("log.adi"));
        const QString folder = dir.filePath(QStringLiteral("Documents/Varnel"));
        // All three saves get this same second, which forces their names to clash: the first copy
        // has the plain name, the next ones end in _2 and _3.
        const QDateTime second(QDate(2024, 3, 15), QTime(14, 30, 5), Qt::UTC);
        BackupCopy backup(folder);
        for (const char *contents : { "first", "second", "third" }) {
            QVERIFY(writeFile(log, contents));
            QVERIFY2(backup.make(log, second), qPrintable(backup.errorString()));
        }
        QCOMPARE(QDir(folder).entryList(QDir::Files),
            QStringList({ "backup_2024-03-15-14-30-05.adi", "backup_2024-03-15-14-30-05_2.adi",
                "backup_2024-03-15-14-30-05_3.adi" }));
        // The names alone would not show an overwritten copy; the first one must still hold what
        // the log held at the first save.
        QFile first(QDir(folder).filePath(QStringLiteral("backup_2024-03-15-14-30-05.adi")));
        QVERIFY(first.open(QIODevice::ReadOnly));
        QCOMPARE(first.readAll(), QByteArray("first"));
    }

    void theTimeStampIsUtc()
    {
        QTemporaryDir dir;
        const QString log = dir.filePath(QStringLiteral("log.adi"));
        QVERIFY(writeFile(log, "log"));
        BackupCopy backup(dir.filePath(QStringLiteral("backups")));
        // 03:00 at three hours ahead of UTC is 00:00 UTC on the same day, hence 00-00-00 in the
        // expected name.
        const QDateTime bucharest(QDate(2024, 7, 1), QTime(3, 0), QTimeZone(3 * 3600));
        QVERIFY(backup.make(log, bucharest));
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("backups/backup_2024-07-01-00-00-00.adi"))));
    }

    void aFileThatIsNotThereNeedsNoCopy()
    {
        QTemporaryDir dir;
        BackupCopy backup(dir.filePath(QStringLiteral("backups")));
        // With no log yet there is nothing to lose, so make() succeeds, and it does not even
        // create the folder.
        QVERIFY(backup.make(dir.filePath(QStringLiteral("missing.adi"))));
        QVERIFY(backup.errorString().isEmpty());
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("backups"))));
    }

    void aCopyThatCannotBeMadeSaysWhy()
    {
        QTemporaryDir dir;
        const QString log = dir.filePath(QStringLiteral("log.adi"));
        QVERIFY(writeFile(log, "log"));
        // A file stands where the folder should be.
        const QString blocked = dir.filePath(QStringLiteral("Varnel"));
        QVERIFY(writeFile(blocked, "not a folder"));
        BackupCopy backup(blocked);
        // The folder cannot be created where a file has its name; the message has to include that
        // path so the user can tell what is in the way.
        QVERIFY(!backup.make(log));
        QVERIFY2(backup.errorString().contains(blocked), qPrintable(backup.errorString()));
    }
};

QTEST_GUILESS_MAIN(TestBackupCopy)
#include "tst_backupcopy.moc"
