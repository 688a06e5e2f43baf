/*
 * Checks that syncing settings through the helper leaves a file that group and others cannot
 * access, and that a failed write is reported. Each test works in its own temporary folder with an
 * INI file, so the user's real settings stay untouched. Two tests look at the file's mode and read
 * values back through a new QSettings. The last one makes the folder read-only and captures the
 * log line of the failure.
 */
#include "LogDestination.h"
#include "Logger.h"
#include "SettingsFilePermissions.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace {

// Any of these bits left in a file's mode means somebody besides the owner has access; the tests
// expect the intersection to be empty.
constexpr QFile::Permissions groupOrOther = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
    | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;

class MemoryDestination : public LogDestination
{
public:
    void write(const QString &line) override { lines.append(line); }
    QStringList lines;
};

} // namespace

class TestSettingsFilePermissions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void newFileIsOwnerOnly()
    {
        QTemporaryDir dir;
        // The Ostrek subfolder does not exist yet, so the first sync has to create it along with
        // the file.
        const QString fileName = QDir(dir.path()).filePath(QStringLiteral("Ostrek/Varnel.conf"));
        {
            QSettings settings(fileName, QSettings::IniFormat);
            settings.setValue(QStringLiteral("QRZ/Password"), QStringLiteral("scrambled"));
            QVERIFY(syncSettingsOwnerOnly(settings));
            QCOMPARE(QFile::permissions(fileName) & groupOrOther, QFile::Permissions());
        }
        QCOMPARE(QSettings(fileName, QSettings::IniFormat).value(QStringLiteral("QRZ/Password")).toString(),
            QStringLiteral("scrambled"));
    }

    void widerFileIsNarrowedAndStaysSo()
    {
        QTemporaryDir dir;
        const QString fileName = QDir(dir.path()).filePath(QStringLiteral("Varnel.conf"));
        QFile file(fileName);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[Station]\nName=Ion\n");
        file.close();
        // Owner read and write plus read for group and others, mode 0644, gives the helper
        // something to narrow.
        QVERIFY(QFile::setPermissions(
            fileName, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));

        QSettings settings(fileName, QSettings::IniFormat);
        settings.setValue(QStringLiteral("Station/Callsign"), QStringLiteral("YO3ABC"));
        QVERIFY(syncSettingsOwnerOnly(settings));
        QCOMPARE(QFile::permissions(fileName) & groupOrOther, QFile::Permissions());

        // Later writes replace the file and keep its mode.
        settings.setValue(QStringLiteral("Station/Callsign"), QStringLiteral("YO3XYZ"));
        // Plain sync() on purpose: the narrowed mode has to survive writes that do not go through
        // the helper.
        settings.sync();
        QCOMPARE(QFile::permissions(fileName) & groupOrOther, QFile::Permissions());
        QCOMPARE(QSettings(fileName, QSettings::IniFormat).value(QStringLiteral("Station/Name")).toString(),
            QStringLiteral("Ion"));
    }

    void unwritableFolderIsReported()
    {
        if (::geteuid() == 0)
            QSKIP("the superuser writes into any folder");
        QTemporaryDir dir;
        // Without the write bit the folder can be entered and listed, but no file can be created
        // in it.
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
        const QString fileName = QDir(dir.path()).filePath(QStringLiteral("Varnel.conf"));

        auto log = std::make_shared<MemoryDestination>();
        Logger::instance().addDestination(log);
        const int level = Logger::instance().level();
        // Level 0 lets every line level through, so the count of one below shows that the failure
        // is logged exactly once.
        Logger::instance().setLevel(0);
        {
            QSettings settings(fileName, QSettings::IniFormat);
            settings.setValue(QStringLiteral("General/BackupAdif"), 1);
            QVERIFY(!syncSettingsOwnerOnly(settings));
        }
        // Level, destination and folder mode are restored before the remaining checks, because a
        // failing QCOMPARE or QVERIFY returns from the function at once. The folder needs its
        // write bit back so that QTemporaryDir can delete what is in it.
        Logger::instance().setLevel(level);
        Logger::instance().removeDestination(log);
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(log->lines.size(), 1);
        QVERIFY(log->lines.first().startsWith(QStringLiteral("ERROR")));
        QVERIFY(log->lines.first().contains(QStringLiteral("could not be written")));
    }
};

QTEST_GUILESS_MAIN(TestSettingsFilePermissions)
#include "tst_settingsfilepermissions.moc"
