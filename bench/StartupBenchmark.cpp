// Start-up to a shown window, paired with a bare Qt main window with a table view built beside the
// program: both are started as real processes on an X display of their own, and each is timed from
// its start until its window is mapped and painted, as seen from outside (ShownWindowProbe). The
// program runs as a user would find it, from a folder of its own with its working database, the
// country prefix file and a settings store that turns the update check off, with its runtime
// folder (where the single-instance lock lies) in memory as a desktop session has it. Its first start, which
// reads the country prefix file into the working database, is reported apart; then pairs are run,
// their order alternating, and the median of the ratios is reported.
//
// Usage: varnel-bench-startup [pairs]   (10 pairs by default)
#include "ShownWindowProbe.h"
#include "XvfbServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The program's folder as an installation of it holds it, and a user of its own.
class ProgramCopy
{
public:
    ProgramCopy()
    {
        m_ready = m_runtime.isValid();
        QDir().mkpath(appFolder());
        QDir().mkpath(m_root.filePath(QStringLiteral("config/Ostrek")));
        QFile::setPermissions(runtimeFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_ready = m_ready && QFile::copy(QStringLiteral(VARNEL_BENCH_PROGRAM), program())
            && QFile::copy(QStringLiteral(VARNEL_BENCH_DATABASE), QDir(appFolder()).filePath("varnel.sqlite"))
            && QFile::setPermissions(
                QDir(appFolder()).filePath("varnel.sqlite"), QFile::ReadOwner | QFile::WriteOwner)
            && QFile::copy(QStringLiteral(VARNEL_BENCH_CTY_DAT), QDir(appFolder()).filePath("cty.dat"))
            && QFile::copy(QStringLiteral(VARNEL_BENCH_WINDOW_ICON), QDir(appFolder()).filePath("Varnel.ico"))
            && QFile::copy(QStringLiteral(VARNEL_BENCH_HTTP_MODULE),
                QDir(appFolder()).filePath(QFileInfo(QStringLiteral(VARNEL_BENCH_HTTP_MODULE)).fileName()));
        QSettings settings(
            m_root.filePath(QStringLiteral("config/Ostrek/Varnel.conf")), QSettings::IniFormat);
        settings.setValue(QStringLiteral("General/AutomaticallyCheckForUpdates"), 0);
    }

    bool isReady() const { return m_ready; }
    QString program() const { return QDir(appFolder()).filePath(QStringLiteral("varnel")); }

    QProcessEnvironment environment(const QByteArray &display) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(display));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("HOME"), m_root.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_root.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), m_root.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder());
        return environment;
    }

private:
    QString appFolder() const { return m_root.filePath(QStringLiteral("app")); }
    QString runtimeFolder() const { return m_runtime.path(); }

    QTemporaryDir m_root;
    // A desktop session's runtime folder (/run/user/N) is a memory file system; so is /dev/shm.
    QTemporaryDir m_runtime { QDir(QStringLiteral("/dev/shm")).exists()
            ? QStringLiteral("/dev/shm/varnel-bench-XXXXXX")
            : QDir::temp().filePath(QStringLiteral("varnel-bench-XXXXXX")) };
    bool m_ready = false;
};

// Starts the program, waits until its window is shown and closes it as the window manager would;
// the milliseconds to the shown window, or -1.
qint64 timeToShownWindow(
    const QString &program, const QProcessEnvironment &environment, ShownWindowProbe &probe)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer elapsed;
    elapsed.start();
    process.start(program, {});
    if (!process.waitForStarted())
        return -1;
    const std::uint32_t window = probe.waitUntilShown(process.processId(), 60000);
    const qint64 shownAfter = window ? elapsed.elapsed() : -1;
    probe.requestClose(window);
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished();
    }
    return shownAfter;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const int pairs = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 10;

    const XvfbServer display;
    if (!display.isRunning()) {
        std::fprintf(stderr, "no X display: %s\n", qPrintable(display.failure()));
        return 1;
    }
    ShownWindowProbe probe(display.display());
    ProgramCopy copy;
    if (!probe.isReady() || !copy.isReady()) {
        std::fprintf(stderr, "the display or the program's folder could not be prepared\n");
        return 1;
    }
    const QProcessEnvironment environment = copy.environment(display.display());
    const QString bare = QStringLiteral(VARNEL_BENCH_BARE_WINDOW);

    // The first start reads the country prefix file; every later one finds its prefixes in place.
    const qint64 firstStart = timeToShownWindow(copy.program(), environment, probe);
    // The bare window's first start warms the system's caches for the Qt libraries alike.
    timeToShownWindow(bare, environment, probe);
    std::printf("first start of the program, reading cty.dat: %lld ms\n", firstStart);

    std::vector<double> programTimes;
    std::vector<double> bareTimes;
    std::vector<double> ratios;
    for (int pair = 0; pair < pairs; ++pair) {
        qint64 programMs = 0;
        qint64 bareMs = 0;
        // The order alternates, so that neither side always starts on caches the other warmed.
        if (pair % 2 == 0) {
            programMs = timeToShownWindow(copy.program(), environment, probe);
            bareMs = timeToShownWindow(bare, environment, probe);
        } else {
            bareMs = timeToShownWindow(bare, environment, probe);
            programMs = timeToShownWindow(copy.program(), environment, probe);
        }
        if (programMs <= 0 || bareMs <= 0) {
            std::fprintf(stderr, "pair %d: a window was not shown\n", pair + 1);
            return 1;
        }
        programTimes.push_back(double(programMs));
        bareTimes.push_back(double(bareMs));
        ratios.push_back(double(programMs) / double(bareMs));
        std::printf("pair %2d: program %4lld ms, bare window %4lld ms, ratio %.2f\n", pair + 1, programMs,
            bareMs, ratios.back());
    }
    std::printf(
        "median of %d pairs: program %.0f ms, bare window %.0f ms; median ratio %.2f (goal at most 1.5)\n",
        pairs, median(programTimes), median(bareTimes), median(ratios));
    return 0;
}
