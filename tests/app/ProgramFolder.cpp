/*
 * Builds a folder tree in which the real program can run apart from the user's own files, and
 * starts it there. The constructor lays out the program's folder and the config and runtime
 * folders; a step that fails leaves its reason in m_unavailableReason, which isReady() reads.
 * start() then points the program at that tree through its environment, so setSetting() and
 * setDataHome() have to be called before it to count. The remaining functions work out paths in
 * the tree or look at what the program left there.
 */
#include "ProgramFolder.h"

#include "TestPaths.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QSettings>

ProgramFolder::ProgramFolder(Layout layout)
    : m_dataHome(m_root.filePath(QStringLiteral("data")))
{
    // The 16 MiB beyond the program's size are for the database and cty.dat copied in beside it: a
    // program of 40 MiB gets a file system of 56 MiB.
    if (layout == Layout::Installed) {
        // Room for the program, which carries its debugging information.
        m_installed = std::make_unique<SmallFilesystem>(
            QFileInfo(QStringLiteral(VARNEL_TEST_PROGRAM)).size() + 16 * 1024 * 1024);
        if (!m_installed->isMounted()) {
            m_unavailableReason = m_installed->unavailableReason();
            return;
        }
    }
    // The chain stops at the first step that fails, and the order matters: the folders have to
    // exist before anything is copied into them. The runtime folder is open to its owner alone, as
    // the XDG rules ask of XDG_RUNTIME_DIR.
    const bool ready = QDir().mkpath(appFolder())
        && QDir().mkpath(m_root.filePath(QStringLiteral("config/Ostrek")))
        && QDir().mkpath(m_root.filePath(QStringLiteral("runtime")))
        && QFile::setPermissions(m_root.filePath(QStringLiteral("runtime")),
            QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)
        && QFile::copy(QStringLiteral(VARNEL_TEST_PROGRAM), program())
        && QFile::copy(TestPaths::shippedDatabase(), shippedDatabase())
        && QFile::setPermissions(shippedDatabase(), QFile::ReadOwner | QFile::WriteOwner)
        && QFile::copy(TestPaths::ctyDat(), ctyDat());
    if (!ready) {
        m_unavailableReason = QStringLiteral("the program's folder could not be prepared");
        return;
    }
    // Only now, with the copies in place, can the file system be closed to writing.
    if (m_installed && !m_installed->makeReadOnly())
        m_unavailableReason = QStringLiteral("the program's folder could not be made read-only");
    // The copies talk to no server.
    setSetting(QStringLiteral("General/AutomaticallyCheckForUpdates"), 0);
}

ProgramFolder::~ProgramFolder() = default;

QString ProgramFolder::appFolder() const
{
    return m_installed ? m_installed->path() : m_root.filePath(QStringLiteral("app"));
}

QString ProgramFolder::program() const
{
    return QDir(appFolder()).filePath(QStringLiteral("varnel"));
}

QString ProgramFolder::shippedDatabase() const
{
    return QDir(appFolder()).filePath(QStringLiteral("varnel.sqlite"));
}

QString ProgramFolder::ctyDat() const
{
    return QDir(appFolder()).filePath(QStringLiteral("cty.dat"));
}

QString ProgramFolder::dataFolder() const
{
    return QDir(m_dataHome).filePath(QStringLiteral("Ostrek/Varnel"));
}

QString ProgramFolder::database() const
{
    // An installed program cannot write beside itself, so its working copy is looked for below the
    // data home; a portable one works in the shipped file directly.
    return m_installed ? QDir(dataFolder()).filePath(QStringLiteral("varnel.sqlite")) : shippedDatabase();
}

QString ProgramFolder::lockFile() const
{
    return m_root.filePath(QStringLiteral("runtime/Varnel.lock"));
}

void ProgramFolder::setSetting(const QString &key, const QVariant &value) const
{
    // This is the file the started program finds through XDG_CONFIG_HOME. The value is written out
    // at the latest when settings goes out of scope, so a program started afterwards reads it.
    QSettings settings(m_root.filePath(QStringLiteral("config/Ostrek/Varnel.conf")), QSettings::IniFormat);
    settings.setValue(key, value);
}

void ProgramFolder::start(QProcess &process, const QStringList &arguments, const QByteArray &display) const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (display.isEmpty()) {
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    } else {
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(display));
    }
    // Each insert replaces the value inherited from the test's own environment; what is not named
    // here is passed on unchanged.
    environment.insert(QStringLiteral("HOME"), m_root.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_root.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), m_dataHome);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_root.filePath(QStringLiteral("runtime")));
    process.setProcessEnvironment(environment);
    // Returns without waiting for the program to run; the caller owns the process and waits on it.
    process.start(program(), arguments);
}

qint64 ProgramFolder::lockHolder() const
{
    qint64 pid = 0;
    QString host;
    QString application;
    QLockFile lock(lockFile());
    // Reads who holds the lock without trying to take it; a lock file that is absent or unreadable
    // gives 0.
    return lock.getLockInfo(&pid, &host, &application) ? pid : 0;
}

QByteArray ProgramFolder::databaseDigest() const
{
    QFile file(database());
    // An empty result means the file could not be opened; even an empty file has a digest of 32
    // bytes.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}
