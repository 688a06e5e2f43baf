// Settings writes against a busy disk: how long the GUI thread is held by a language switch and by
// closing the Load dialog, as the window does them (the store written on a thread of its own, the
// dialog kept for the next time), beside the same writes made on the GUI thread, as they once were.
// The disk is kept busy by a thread that writes and flushes a file beside the settings store.
#include "BenchmarkFiles.h"
#include "LanguageSetting.h"
#include "MainWindow.h"
#include "SettingsStore.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

const int rounds = 20;

// Writes 8 MB at a time and flushes each to the disk, until told to stop.
class DiskLoad
{
public:
    explicit DiskLoad(const QString &fileName)
        : m_thread([this, name = QFile::encodeName(fileName)] {
            const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (fd < 0)
                return;
            const std::vector<char> block(8 << 20, 'x');
            while (!m_stop) {
                if (::pwrite(fd, block.data(), block.size(), 0) < 0)
                    break;
                ::fdatasync(fd);
            }
            ::close(fd);
            ::unlink(name.constData());
        })
    {
    }
    ~DiskLoad()
    {
        m_stop = true;
        m_thread.join();
    }

private:
    std::atomic<bool> m_stop { false };
    std::thread m_thread;
};

struct Figures
{
    std::vector<double> ms;
    void add(const QElapsedTimer &timer) { ms.push_back(timer.nsecsElapsed() / 1e6); }
    void print(const char *what)
    {
        std::sort(ms.begin(), ms.end());
        std::printf("%-58s median %8.2f ms  max %8.2f ms  (%zu rounds)\n", what, ms[ms.size() / 2], ms.back(),
            ms.size());
    }
};

// The time the GUI thread spends from the dialog's close until the command that opened it returns.
template<typename Ask> double closingTime(Ask ask)
{
    QElapsedTimer closing;
    QTimer::singleShot(50, [&closing] {
        if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
            closing.start();
            dialog->reject();
        }
    });
    ask();
    return closing.isValid() ? closing.nsecsElapsed() / 1e6 : -1;
}

void measure(MainWindow &window, const char *load)
{
    auto *romanian = window.findChild<QAction *>(QStringLiteral("actionRomana"));
    auto *english = window.findChild<QAction *>(QStringLiteral("actionEnglish"));
    Figures switches;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        (i % 2 ? english : romanian)->trigger();
        switches.add(timer);
        QCoreApplication::processEvents();
    }
    switches.print(qPrintable(QStringLiteral("language switch, %1").arg(QLatin1String(load))));

    Figures storedOnGuiThread;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        LanguageSetting::write(i % 2 ? LanguageSetting::English : LanguageSetting::Romanian);
        storedOnGuiThread.add(timer);
    }
    storedOnGuiThread.print(
        qPrintable(QStringLiteral("  the store written on the GUI thread, %1").arg(QLatin1String(load))));

    Figures dialogs;
    for (int i = 0; i < rounds / 2; ++i)
        dialogs.ms.push_back(closingTime([&window] { window.onLoadAdifTriggered(); }));
    dialogs.print(qPrintable(QStringLiteral("Load dialog closed, %1").arg(QLatin1String(load))));

    Figures dialogsDestroyed;
    for (int i = 0; i < rounds / 2; ++i)
        dialogsDestroyed.ms.push_back(closingTime([&window] {
            QFileDialog dialog(&window);
            dialog.exec();
        }));
    dialogsDestroyed.print(
        qPrintable(QStringLiteral("  a dialog made and destroyed each time, %1").arg(QLatin1String(load))));
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && !qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const BenchmarkFiles files;
    QApplication application(argc, argv);
    MainWindow window(files.files());
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    std::printf("GUI thread held, settings in %s\n", qPrintable(SettingsStore().fileName()));
    measure(window, "quiet disk");
    {
        const DiskLoad load(files.filePath(QStringLiteral("disk-load.bin")));
        QTest::qWait(500);
        measure(window, "busy disk");
    }
    return 0;
}
