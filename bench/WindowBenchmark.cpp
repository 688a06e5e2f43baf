// Measures how the main window keeps up with a large log. In the real window (offscreen, or on the
// X display it is given, for example under xvfb-run), a probe thread asks the GUI thread for an
// answer every 20 ms; the longest wait for an answer is the longest time the window was frozen.
// For each log size it loads a generated log through the Load command, sorts by call, date and
// band with clicks on the column headers, shows the contacts whose card was not sent and searches
// a call through the filter above the table, loads the log again over the one shown,
// prints labels to a PDF file through the print command, which marks them sent, and saves the log
// with the tool bar's Save, a backup copy first; then it prints a thousand labels and takes their
// marks back with Edit > Undo. For each action it prints the longest freeze, the
// time until the window showed the result, and the peak memory of the process during it.
//
// Usage: varnel-bench-window [contacts ...]   (default: 100000 1000000)
#include "BenchmarkFiles.h"
#include "LogFilterBar.h"
#include "LogGenerator.h"
#include "LogTableModel.h"
#include "MainWindow.h"
#include "PrintDialogRunner.h"
#include "ProcessMeasures.h"
#include "QslLayoutStore.h"
#include "SettingsStore.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPrinter>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double elapsedMs(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// Asks the GUI thread every 20 ms to answer; remembers the longest time an answer took.
class StallProbe
{
public:
    explicit StallProbe(QObject *guiObject)
        : m_guiObject(guiObject)
        , m_thread([this] { ask(); })
    {
    }
    ~StallProbe()
    {
        m_stop = true;
        m_thread.join();
    }

    void restart() { m_longestNs = 0; }
    double longestMs() const { return double(m_longestNs.load()) / 1e6; }

private:
    void ask()
    {
        while (!m_stop) {
            const Clock::time_point asked = Clock::now();
            QMetaObject::invokeMethod(
                m_guiObject,
                [this, asked] {
                    const qint64 waited
                        = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - asked).count();
                    qint64 longest = m_longestNs.load();
                    while (waited > longest && !m_longestNs.compare_exchange_weak(longest, waited)) { }
                },
                Qt::QueuedConnection);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    QObject *m_guiObject;
    std::atomic<bool> m_stop { false };
    std::atomic<qint64> m_longestNs { 0 };
    std::thread m_thread;
};

// Runs the event loop until the condition holds; the loop answers every event at once meanwhile,
// unlike QTest::qWaitFor, which sleeps between its rounds and would count the sleep as a freeze.
bool waitUntil(const std::function<bool()> &condition, int timeoutMs)
{
    if (condition())
        return true;
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(2);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (condition())
            loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    poll.start();
    loop.exec();
    return condition();
}

// Answers the print dialog by sending the job to a PDF file.
class PdfDialogRunner : public PrintDialogRunner
{
public:
    explicit PdfDialogRunner(const QString &fileName)
        : m_fileName(fileName)
    {
    }
    bool exec(QPrinter &printer, QWidget *) override
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_fileName);
        return true;
    }

private:
    QString m_fileName;
};

void storeLayoutWithCall()
{
    QslLayout layout(QStringLiteral("Standard"), QslLayout::Landscape, 140, 90);
    const auto keys = layout.availableItems().keys();
    const int callPosition = int(keys.indexOf(QStringLiteral("CALL")));
    layout.availableItem(callPosition)->setPosition(10, 10);
    layout.useAvailableItem(callPosition);
    QslLayouts layouts;
    layouts.append(layout);
    QslLayoutStore::save(layouts, 0);
}

// Writes the log a piece at a time: a million contacts as one text would take gigabytes.
bool writeLog(const QString &path, int contactCount, unsigned seed)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    LogGenerator generator(seed);
    QString text = LogGenerator::header();
    for (int i = 0; i < contactCount; ++i) {
        LogGenerator::appendRecord(text, generator.next());
        if (text.size() > (1 << 20) || i + 1 == contactCount) {
            if (file.write(text.toUtf8()) < 0)
                return false;
            text.clear();
        }
    }
    return true;
}

// A PDF file is complete once its trailer's end mark is written, as the last bytes of the file.
bool pdfComplete(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly) || file.size() < 16 || !file.seek(file.size() - 16))
        return false;
    return file.read(16).contains("%%EOF");
}

struct Figure
{
    const char *action;
    double frozenMs;
    double shownMs; // until the window showed the result
    long peakMegabytes; // of the process, while the action ran; -1 for a part of an action
};

class Bench
{
public:
    Bench(MainWindow &window, StallProbe &probe, const QString &folder)
        : m_window(window)
        , m_probe(probe)
        , m_folder(folder)
        , m_view(window.findChild<QTableView *>(QStringLiteral("tableViewLog")))
    {
    }

    bool run(int contactCount);

private:
    LogTableModel *logModel() const { return qobject_cast<LogTableModel *>(m_view->model()); }
    // The table shows what it was last asked to show, and no worker runs.
    bool settled() const { return !m_window.isBusy() && !logModel()->isWorking() && m_view->isEnabled(); }

    // An action whose first part ends at a moment seen from outside (the loader has stored the
    // log, the print file is complete) is reported as two figures as well: that part, and the
    // rest until the window shows the result, each with its own longest freeze.
    struct Part
    {
        const char *action;
        std::function<bool()> done;
    };

    bool measure(const char *action, const std::function<void()> &start, const std::function<bool()> &shown,
        const Part &first = { nullptr, {} }, const char *rest = nullptr)
    {
        // Answers held up by the benchmark's own work before (writing the log) do not count.
        QCoreApplication::processEvents();
        ProcessMeasures::resetPeakMemory();
        m_probe.restart();
        QElapsedTimer timer;
        timer.start();
        double firstDoneMs = -1;
        double firstFrozenMs = 0;
        double longestFrozenMs = 0;
        const auto firstDone = [&] {
            if (firstDoneMs < 0 && first.done && first.done()) {
                firstDoneMs = elapsedMs(timer);
                firstFrozenMs = m_probe.longestMs();
                m_probe.restart();
            }
            return !first.done || firstDoneMs >= 0;
        };
        start();
        std::fprintf(stderr, "  %s...\n", action);
        if (!waitUntil([&] { return firstDone() && settled() && shown(); }, 600000)) {
            std::fprintf(stderr, "%s did not finish: %s\n", action,
                qPrintable(m_window.statusBar()->currentMessage()));
            return false;
        }
        const double shownMs = elapsedMs(timer);
        // Answers still on their way are counted.
        waitUntil([] { return false; }, 50);
        longestFrozenMs = std::max(firstFrozenMs, m_probe.longestMs());
        const long peakMegabytes = ProcessMeasures::peakMemoryKilobytes() / 1024;
        m_figures.push_back({ action, longestFrozenMs, shownMs, peakMegabytes });
        if (first.done) {
            m_figures.push_back({ first.action, firstFrozenMs, firstDoneMs, -1 });
            m_figures.push_back({ rest, m_probe.longestMs(), shownMs - firstDoneMs, -1 });
        }
        return true;
    }

    void clickHeader(int column)
    {
        QHeaderView *header = m_view->horizontalHeader();
        const QPoint centre(
            header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    }

    // Whether the rows are in the order of the column, as the view shows them; bands run by
    // frequency, which only the sort itself knows.
    bool sortedBy(int column, Qt::SortOrder order) const
    {
        const QAbstractItemModel *model = m_view->model();
        if (m_view->horizontalHeader()->sortIndicatorSection() != column)
            return false;
        if (column == 4)
            return true;
        const int rows = model->rowCount();
        const int step = std::max(1, rows / 1000);
        QString previous = model->index(0, column).data().toString();
        for (int row = step; row < rows; row += step) {
            const QString current = model->index(row, column).data().toString();
            if (order == Qt::AscendingOrder ? current < previous : previous < current)
                return false;
            previous = current;
        }
        return true;
    }

    MainWindow &m_window;
    StallProbe &m_probe;
    QString m_folder;
    QTableView *m_view;
    std::vector<Figure> m_figures;
};

bool Bench::run(int contactCount)
{
    m_figures.clear();
    // The share of the model and its view in a freeze: the longest time from the model's signal
    // before the rows change to the end of the view's handling of the signal after.
    double longestResetMs = 0;
    double longestReorderMs = 0;
    QElapsedTimer changing;
    const auto changed = [&changing](double &longest) { longest = std::max(longest, elapsedMs(changing)); };
    QAbstractItemModel *model = m_view->model();
    const QMetaObject::Connection connections[] = {
        QObject::connect(model, &QAbstractItemModel::modelAboutToBeReset, [&] { changing.start(); }),
        QObject::connect(model, &QAbstractItemModel::modelReset, [&] { changed(longestResetMs); }),
        QObject::connect(model, &QAbstractItemModel::layoutAboutToBeChanged, [&] { changing.start(); }),
        QObject::connect(model, &QAbstractItemModel::layoutChanged, [&] { changed(longestReorderMs); }),
    };
    const QString log = QDir(m_folder).filePath(QStringLiteral("log-%1.adi").arg(contactCount));
    if (!writeLog(log, contactCount, unsigned(contactCount)))
        return false;

    // The window lets the table's copy of the log before go once the loader has stored the new
    // one: the load's own part ends there, and the table's begins.
    bool stored = false;
    const QMetaObject::Connection storedConnection = QObject::connect(
        model, &QAbstractItemModel::modelReset, [&] { stored = stored || model->rowCount() == 0; });
    const auto measureLoad = [&](const char *action) {
        stored = false;
        return measure(
            action, [&] { m_window.loadAdifFile(log); },
            [&] { return m_view->model()->rowCount() == contactCount && m_view->isEnabled(); },
            { "  log stored", [&] { return stored; } }, "  table shown");
    };
    if (!measureLoad("load"))
        return false;

    // A user's selection: a block of contacts, as a shift-click makes it.
    const int selectedCount = std::min(500, contactCount);
    const int first = contactCount / 3;
    m_view->selectionModel()->select(QItemSelection(m_view->model()->index(first, 0),
                                         m_view->model()->index(first + selectedCount - 1, 9)),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);

    struct Sort
    {
        const char *action;
        int column;
    };
    for (const Sort &sort :
        { Sort { "sort by call", 2 }, Sort { "sort by date", 0 }, Sort { "sort by band", 4 } }) {
        if (!measure(
                sort.action, [&] { clickHeader(sort.column); },
                [&] { return sortedBy(sort.column, Qt::AscendingOrder); }))
            return false;
    }
    if (m_view->selectionModel()->selectedRows().size() != selectedCount) {
        std::fprintf(stderr, "the selection was not kept across the sorts\n");
        return false;
    }

    auto *cards = m_window.findChild<QComboBox *>(QStringLiteral("comboBoxShowContacts"));
    auto *search = m_window.findChild<QLineEdit *>(QStringLiteral("lineEditSearchCall"));
    if (!measure(
            "filter not sent", [&] { cards->setCurrentIndex(1); },
            [&] { return logModel()->rowCount() < contactCount; }))
        return false;
    // Typed a key at a time, as a user types.
    if (!measure(
            "search call", [&] { QTest::keyClicks(search, QStringLiteral("dl1")); },
            [&] { return logModel()->filter().callPart() == QStringLiteral("dl1"); }))
        return false;
    if (!measure(
            "filter cleared",
            [&] {
                search->clear();
                cards->setCurrentIndex(0);
            },
            [&] { return logModel()->rowCount() == contactCount; }))
        return false;

    // A second load replaces the log the table shows.
    if (!measureLoad("load again"))
        return false;

    // A hundred labels of contacts spread over the log.
    const QString pdf = QDir(m_folder).filePath(QStringLiteral("labels.pdf"));
    m_window.setPrintDialogRunner(std::make_unique<PdfDialogRunner>(pdf));
    QItemSelection selection;
    for (int i = 0; i < 100; ++i) {
        const int row = int(qint64(i) * contactCount / 100);
        selection.select(m_view->model()->index(row, 0), m_view->model()->index(row, 9));
    }
    m_view->selectionModel()->select(
        selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_window.onQsoClicked(m_view->model()->index(0, 0));
    // Shown once every printed row reads Y in the QSL Sent column.
    const auto marksShown = [&] {
        for (int i = 0; i < 100; ++i) {
            const int row = int(qint64(i) * contactCount / 100);
            if (m_view->model()->index(row, 8).data().toString() != QLatin1String("Y"))
                return false;
        }
        return true;
    };
    if (!measure(
            "print, marks", [&] { m_window.onButtonClickedPrint(); }, marksShown,
            { "  PDF complete", [&] { return pdfComplete(pdf); } }, "  marks shown"))
        return false;
    QFile::remove(pdf);

    // The tool bar's Save writes the file loaded, after its backup copy.
    if (!measure(
            "save, backup", [&] { m_window.onSaveAdifTriggered(); }, [] { return true; }))
        return false;
    QDir(QDir(m_folder).filePath(QStringLiteral("Documents"))).removeRecursively();

    // A thousand labels, and then their marks taken back with Edit > Undo; the undo is shown once
    // every printed row reads what it read before the print.
    const int undoneCount = std::min(1000, contactCount);
    QItemSelection thousand;
    for (int i = 0; i < undoneCount; ++i) {
        const int row = int(qint64(i) * contactCount / undoneCount);
        thousand.select(m_view->model()->index(row, 0), m_view->model()->index(row, 9));
    }
    m_view->selectionModel()->select(
        thousand, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    const auto sentColumn = [&] {
        QStringList values;
        for (int i = 0; i < undoneCount; ++i)
            values.append(
                m_view->model()->index(int(qint64(i) * contactCount / undoneCount), 8).data().toString());
        return values;
    };
    const QStringList sentBefore = sentColumn();
    if (!measure(
            "print 1000, marks", [&] { m_window.onButtonClickedPrint(); },
            [&] {
                return QFile::exists(pdf) && sentColumn() == QStringList(undoneCount, QStringLiteral("Y"));
            }))
        return false;
    QFile::remove(pdf);
    auto *undo = m_window.findChild<QAction *>(QStringLiteral("actionUndo_Last_Print"));
    if (!measure(
            "undo 1000 marks", [&] { undo->trigger(); }, [&] { return sentColumn() == sentBefore; }))
        return false;

    std::printf("%d contacts\n", contactCount);
    std::printf("  %-17s %14s %16s %13s\n", "action", "longest freeze", "until shown", "peak memory");
    for (const Figure &figure : m_figures) {
        std::printf("  %-17s %11.0f ms %13.0f ms", figure.action, figure.frozenMs, figure.shownMs);
        if (figure.peakMegabytes >= 0)
            std::printf(" %10ld MB", figure.peakMegabytes);
        std::printf("\n");
    }
    std::printf("  the model and the view: longest reset %.0f ms, longest change of order %.0f ms\n",
        longestResetMs, longestReorderMs);
    std::printf("  memory of the process now: %ld MB\n", ProcessMeasures::residentKilobytes() / 1024);
    std::fflush(stdout);
    for (const QMetaObject::Connection &connection : connections)
        QObject::disconnect(connection);
    QObject::disconnect(storedConnection);
    QFile::remove(log);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    // The real window: on the display it is given, else offscreen.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && !qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // No printer of the machine is asked for its settings while a print is timed.
    qputenv("CUPS_SERVER", "/nonexistent");
    const BenchmarkFiles files;
    // Save keeps its backup copies under the home folder: the benchmark's own.
    qputenv("HOME", QFile::encodeName(files.folder()));
    SettingsStore().setValue(QStringLiteral("General/BackupAdif"), true);
    QApplication application(argc, argv);
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) {
        bool isCount = false;
        const int size = QByteArray(argv[i]).toInt(&isCount);
        if (!isCount || size <= 0) {
            std::fprintf(stderr, "usage: %s [contacts ...]   (default: 100000 1000000)\n", argv[0]);
            return 2;
        }
        sizes.push_back(size);
    }
    if (sizes.empty())
        sizes = { 100000, 1000000 };

    storeLayoutWithCall();
    MainWindow window(files.files());
    window.resize(1024, 600);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    QCoreApplication::processEvents();

    StallProbe probe(&window);
    Bench bench(window, probe, files.folder());
    for (const int contactCount : sizes) {
        if (!bench.run(contactCount))
            return 1;
    }
    return 0;
}
