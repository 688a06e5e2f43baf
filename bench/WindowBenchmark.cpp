// Measures how the main window keeps up with a large log: the start-up until the window is shown,
// then 100,000 generated contacts loaded through the Load command; the time until the table shows
// its rows, a sort by a column and a click on a contact (details and chart) are timed on the GUI
// thread.
#include "BenchmarkFiles.h"
#include "LogGenerator.h"
#include "LogTableModel.h"
#include "MainWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSortFilterProxyModel>
#include <QStandardPaths>
#include <QTableView>
#include <QTest>

#include <cstdio>

namespace {

double elapsedMs(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    QElapsedTimer startUp;
    startUp.start();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Settings go to a test location, never to the user's own store.
    QStandardPaths::setTestModeEnabled(true);
    QApplication application(argc, argv);
    const int contactCount = argc > 1 ? std::atoi(argv[1]) : 100000;

    const BenchmarkFiles files;
    MainWindow window(files.files());
    window.resize(1024, 600);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    QCoreApplication::processEvents();
    const double startUpMs = elapsedMs(startUp);
    auto *view = window.findChild<QTableView *>(QStringLiteral("tableViewLog"));

    QString text = LogGenerator::header();
    LogGenerator generator(1);
    for (int i = 0; i < contactCount; ++i)
        LogGenerator::appendRecord(text, generator.next());
    const QString log = files.filePath(QStringLiteral("log.adi"));
    QFile file(log);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0)
        return 1;
    file.close();
    text.clear();

    QElapsedTimer timer;
    timer.start();
    window.loadAdifFile(log);
    if (!QTest::qWaitFor(
            [&] { return !window.isBusy() && view->model()->rowCount() == contactCount; }, 600000)) {
        std::fprintf(stderr, "the log did not load\n");
        return 1;
    }
    const double loadMs = elapsedMs(timer);

    // The table's own share: selecting every row of the working database into the view.
    timer.restart();
    window.loadAdifFile(log);
    if (!QTest::qWaitFor([&] { return !window.isBusy(); }, 600000))
        return 1;
    QCoreApplication::processEvents();
    const double secondLoadMs = elapsedMs(timer);

    timer.restart();
    view->sortByColumn(2, Qt::AscendingOrder);
    QCoreApplication::processEvents();
    const double sortMs = elapsedMs(timer);

    timer.restart();
    view->sortByColumn(0, Qt::DescendingOrder);
    QCoreApplication::processEvents();
    const double sortDateMs = elapsedMs(timer);

    // The share of the proxy alone, without the view.
    auto *proxy = qobject_cast<QSortFilterProxyModel *>(view->model());
    timer.restart();
    proxy->sort(3, Qt::AscendingOrder);
    const double proxySortMs = elapsedMs(timer);
    auto *source = qobject_cast<LogTableModel *>(proxy->sourceModel());
    timer.restart();
    source->select();
    const double selectMs = elapsedMs(timer);

    timer.restart();
    window.onQsoClicked(view->model()->index(contactCount / 2, 0));
    QCoreApplication::processEvents();
    const double clickMs = elapsedMs(timer);

    std::printf("start-up to window shown: %.0f ms\n", startUpMs);
    std::printf("contacts:             %d\n", contactCount);
    std::printf("load to table shown:  %.0f ms\n", loadMs);
    std::printf("second load:          %.0f ms\n", secondLoadMs);
    std::printf("sort by call:         %.0f ms\n", sortMs);
    std::printf("sort by date, desc.:  %.0f ms\n", sortDateMs);
    std::printf("proxy sort by name:   %.0f ms\n", proxySortMs);
    std::printf("select into model:    %.0f ms\n", selectMs);
    std::printf("click on a contact:   %.0f ms\n", clickMs);
    return 0;
}
