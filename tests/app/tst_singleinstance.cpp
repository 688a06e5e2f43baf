// Two copies of the real program, started as the user would start them.
#include "AlreadyRunningNotice.h"
#include "RomanianCatalogue.h"
#include "SingleInstanceLock.h"
#include "TestPaths.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

namespace {

// A folder holding the program with the files it expects beside itself, and a user of its own
// (settings, runtime and data folders), so that no copy meets the build's or the user's files.
class ProgramFolder
{
public:
    ProgramFolder()
    {
        m_ok = QDir().mkpath(m_root.filePath(QStringLiteral("app")))
            && QDir().mkpath(m_root.filePath(QStringLiteral("config/Ostrek")))
            && QDir().mkpath(m_root.filePath(QStringLiteral("runtime")))
            && QFile::setPermissions(m_root.filePath(QStringLiteral("runtime")),
                QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)
            && QFile::copy(QStringLiteral(VARNEL_TEST_PROGRAM), program())
            && QFile::copy(TestPaths::shippedDatabase(), database())
            && QFile::setPermissions(database(), QFile::ReadOwner | QFile::WriteOwner)
            && QFile::copy(TestPaths::ctyDat(), m_root.filePath(QStringLiteral("app/cty.dat")));
        // The copies talk to no server.
        QSettings settings(
            m_root.filePath(QStringLiteral("config/Ostrek/Varnel.conf")), QSettings::IniFormat);
        settings.setValue(QStringLiteral("General/AutomaticallyCheckForUpdates"), 0);
    }

    bool isReady() const { return m_ok; }
    QString program() const { return m_root.filePath(QStringLiteral("app/varnel")); }
    QString database() const { return m_root.filePath(QStringLiteral("app/varnel.sqlite")); }
    QString lockFile() const { return m_root.filePath(QStringLiteral("runtime/Varnel.lock")); }

    void start(QProcess &process) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("HOME"), m_root.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_root.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), m_root.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_root.filePath(QStringLiteral("runtime")));
        process.setProcessEnvironment(environment);
        process.start(program(), {});
    }

    // The process that holds the lock file, or 0.
    qint64 lockHolder() const
    {
        qint64 pid = 0;
        QString host;
        QString application;
        QLockFile lock(lockFile());
        return lock.getLockInfo(&pid, &host, &application) ? pid : 0;
    }

    QByteArray databaseDigest() const
    {
        QFile file(database());
        if (!file.open(QIODevice::ReadOnly))
            return QByteArray();
        return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
    }

private:
    QTemporaryDir m_root;
    bool m_ok = false;
};

// A connection of the test's own on the program's working database.
class Probe
{
public:
    explicit Probe(const QString &path)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name());
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        db.open();
    }
    ~Probe() { QSqlDatabase::removeDatabase(name()); }

    int count(const char *table) const
    {
        QSqlQuery query(QSqlDatabase::database(name()));
        if (!query.exec(QStringLiteral("SELECT count(*) FROM \"main\".\"%1\"").arg(QLatin1String(table)))
            || !query.next())
            return -1;
        return query.value(0).toInt();
    }
    bool exec(const QString &sql) const { return QSqlQuery(QSqlDatabase::database(name())).exec(sql); }

private:
    static QString name() { return QStringLiteral("probe"); }
};

} // namespace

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
        Probe probe(folder.database());
        // The first copy is ready once it has read the country file into the working database.
        QVERIFY(QTest::qWaitFor([&] { return probe.count("prefixes") > 10000; }, 60000));
        QCOMPARE(folder.lockHolder(), first.processId());

        // The first copy's log, as a load would have stored it.
        QVERIFY(probe.exec(QStringLiteral("INSERT INTO \"main\".\"qsos\" (\"CALL\", \"QSO_DATE\") VALUES "
                                          "('DL1ABC', '20240315'), ('K1ABC', '20240316')")));
        const int prefixes = probe.count("prefixes");
        const QByteArray before = folder.databaseDigest();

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
        QVERIFY(first.waitForFinished());
        QVERIFY(QFile::exists(folder.lockFile()));
        QProcess third;
        third.setProcessChannelMode(QProcess::ForwardedChannels);
        folder.start(third);
        QVERIFY(third.waitForStarted());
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
            const SingleInstanceLock lock(fileName);
            QCOMPARE(lock.state(), SingleInstanceLock::State::Held);
            const SingleInstanceLock another(fileName);
            QCOMPARE(another.state(), SingleInstanceLock::State::HeldByAnotherCopy);
        }
        QVERIFY(!QFile::exists(fileName));
        const SingleInstanceLock nowhere(QStringLiteral("/nonexistent-folder/Varnel.lock"));
        QCOMPARE(nowhere.state(), SingleInstanceLock::State::Unavailable);
    }

    void theNoticeSpeaksRomanian()
    {
        QTranslator romanian;
        QVERIFY(RomanianCatalogue::loadInto(romanian));
        QCoreApplication::installTranslator(&romanian);
        QCOMPARE(AlreadyRunningNotice::text(), QStringLiteral("Varnel rulează deja."));
        QVERIFY(!AlreadyRunningNotice::informativeText().startsWith(QLatin1String("Only one")));
        QCoreApplication::removeTranslator(&romanian);
        QCOMPARE(AlreadyRunningNotice::text(), QStringLiteral("Varnel is already running."));
    }
};

QTEST_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
