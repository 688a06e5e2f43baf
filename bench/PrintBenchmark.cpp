// Prints 1,000 labels to a PDF file through the printing thread, as the print command does, and
// reports the time from the start of the print to its result: the labels drawn, the file written,
// the contacts marked sent and their entities looked up among the prefixes of the real country
// file for the band-by-mode chart, handed over as the window keeps them since start-up.
//
// Each print runs in a process of its own, once with the allocator set up as the program sets it
// at start-up and once as the C library leaves it, in pairs that take turns in going first; the
// medians and the median of the per-pair ratios are printed. With --sheet, the pairs are the same
// labels one per page and three to an A4 sheet (140 x 90 mm cells), both as the program runs.
//
//   varnel-bench-print [--pairs 5] [--sheet]
//   varnel-bench-print --run tuned|untuned [page|sheet]      (one print, for the pairs or a profiler)

#include "Adif.h"
#include "HeapTuning.h"
#include "PrintingThread.h"
#include "ProcessMeasures.h"
#include "QslItemCatalogue.h"
#include "QslLayout.h"
#include "QslPrinterSetup.h"
#include "QslStock.h"
#include "Worked.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPrinter>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int LabelCount = 1000;

// A 140 x 90 mm label as the designer makes it, with every item of the catalogue placed once.
QslLayout fullLayout()
{
    QslLayout layout(QStringLiteral("Default"), QslLayout::Landscape, 140, 90);
    int row = 0;
    for (const QslLayoutItem &catalogued : QslItemCatalogue::items()) {
        const int position = int(layout.availableItems().keys().indexOf(catalogued.id()));
        QslLayoutItem *item = layout.availableItem(position);
        item->setPosition(5 + (row % 2) * 70, 5 + (row / 2) * 10);
        if (item->hasCustomText())
            item->setCustomText(QStringLiteral("TNX/73 ES GL"));
        layout.useAvailableItem(position);
        ++row;
    }
    return layout;
}

bool fillContacts(const QString &path, QList<qint64> &rowIds, PrefixTable &prefixes)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench"));
    db.setDatabaseName(path);
    if (!db.open())
        return false;
    // As after start-up: the prefixes read from the country file, which the window keeps.
    Worked worked;
    if (!worked.loadCtyDat(QStringLiteral(VARNEL_BENCH_CTY_DAT), db)) {
        std::fprintf(stderr, "cannot read the country file\n");
        return false;
    }
    db.transaction();
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("INSERT INTO qsos (CALL, BAND, QSO_DATE, MODE, RST_SENT, TIME_ON, "
                                  "STATION_CALLSIGN, QSL_RCVD, FREQ) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    const QStringList bands { "160m", "80m", "40m", "20m", "15m", "10m", "2m" };
    for (int i = 0; i < LabelCount; ++i) {
        insert.addBindValue(QStringLiteral("K%1ABC").arg(i));
        insert.addBindValue(bands.at(i % bands.size()));
        insert.addBindValue(QStringLiteral("2023%1%2")
                                .arg(i % 12 + 1, 2, 10, QLatin1Char('0'))
                                .arg(i % 28 + 1, 2, 10, QLatin1Char('0')));
        insert.addBindValue(i % 2 ? QStringLiteral("SSB") : QStringLiteral("FT8"));
        insert.addBindValue(QStringLiteral("59"));
        insert.addBindValue(QStringLiteral("1234%1").arg(i % 60, 2, 10, QLatin1Char('0')));
        insert.addBindValue(i % 3 ? QStringLiteral("YO3ABC") : QStringLiteral("YO3ABC/P"));
        insert.addBindValue(i % 2 ? QStringLiteral("Y") : QStringLiteral("N"));
        insert.addBindValue(QStringLiteral("14.074"));
        if (!insert.exec()) {
            std::fprintf(stderr, "%s\n", qPrintable(insert.lastError().text()));
            return false;
        }
        rowIds.append(insert.lastInsertId().toLongLong());
    }
    db.commit();
    prefixes = worked.prefixTable(db);
    return true;
}

// The layout's labels three to an A4 sheet, one below the other.
QslLayout onSheet(QslLayout layout)
{
    layout.setStock(QslStock::custom(
        QslSheet(QStringLiteral("A4"), QSizeF(210, 297), QSizeF(140, 90), { 1, 3, 35, 13.5, 0, 90 })));
    return layout;
}

// One print; its last line of output is "result <wall ms> <processor ms> <peak KB>".
int printOnce(int argc, char *argv[], bool tuned, bool sheet)
{
    // As the program's main() does, before anything else.
    if (tuned && !HeapTuning::keepLargeBlocksForReuse())
        std::fprintf(stderr, "the allocator refused its settings\n");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QTemporaryDir dir;
    const QString databasePath = dir.filePath(QStringLiteral("varnel.sqlite"));
    if (!QFile::copy(QStringLiteral(VARNEL_BENCH_DATABASE), databasePath)) {
        std::fprintf(stderr, "cannot copy the working database\n");
        return 1;
    }
    QFile::setPermissions(databasePath, QFile::ReadOwner | QFile::WriteOwner);
    QList<qint64> rowIds;
    PrefixTable prefixes;
    if (!fillContacts(databasePath, rowIds, prefixes))
        return 1;
    QSqlDatabase::removeDatabase(QStringLiteral("bench"));

    Adif adif(QStringLiteral("Varnel"), QStringLiteral("1.1.91"));
    adif.initTables();
    const QslLayout layout = sheet ? onSheet(fullLayout()) : fullLayout();
    const QString pdfPath = dir.filePath(QStringLiteral("labels.pdf"));
    auto printer = QslPrinterSetup::createPrinter(layout);
    printer->setOutputFileName(pdfPath);

    PrintingThread thread(adif);
    QEventLoop loop;
    QslPrintResult result;
    QObject::connect(&thread, &PrintingThread::printFinished, &loop, [&](const QslPrintResult &finished) {
        result = finished;
        loop.quit();
    });
    const double processor = ProcessMeasures::processorMilliseconds();
    QElapsedTimer timer;
    timer.start();
    const QslPrintRequest request { databasePath, rowIds, layout, QStringLiteral("YO3ABC"), prefixes };
    if (!thread.startPrint(request, std::move(printer)))
        return 1;
    loop.exec();
    const double elapsed = double(timer.nsecsElapsed()) / 1e6;
    thread.wait();
    const double processorUsed = ProcessMeasures::processorMilliseconds() - processor;

    QTextStream out(stdout);
    out << "Printed " << result.labelCount << " labels of " << layout.usedItemCount() << " items each ("
        << result.markedCount << " marked sent) on " << result.pageCount << " pages to a PDF of "
        << QFileInfo(pdfPath).size() / 1024 << " KiB in " << qRound(elapsed) << " ms (processor "
        << qRound(processorUsed) << " ms), "
        << (tuned ? "allocator as the program sets it" : "allocator as the C library leaves it") << '\n';
    if (!result.succeeded())
        out << "Error: " << result.errorMessage << '\n';
    out << "result " << elapsed << ' ' << processorUsed << ' ' << ProcessMeasures::peakMemoryKilobytes()
        << '\n';
    return result.succeeded() && result.labelCount == LabelCount ? 0 : 1;
}

struct Run
{
    double wall = 0;
    double processor = 0;
    double peakMegabytes = 0;
};

bool runChild(const QString &program, bool tuned, bool sheet, Run &run)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(program,
        { QStringLiteral("--run"), tuned ? QStringLiteral("tuned") : QStringLiteral("untuned"),
            sheet ? QStringLiteral("sheet") : QStringLiteral("page") });
    if (!child.waitForFinished(600000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return false;
    const QList<QByteArray> lines = child.readAllStandardOutput().trimmed().split('\n');
    const QList<QByteArray> figures = lines.last().split(' ');
    if (figures.size() != 4 || figures.at(0) != "result")
        return false;
    run = { figures.at(1).toDouble(), figures.at(2).toDouble(), figures.at(3).toDouble() / 1024.0 };
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc >= 3 && qstrcmp(argv[1], "--run") == 0)
        return printOnce(
            argc, argv, qstrcmp(argv[2], "tuned") == 0, argc == 4 && qstrcmp(argv[3], "sheet") == 0);
    int pairs = 5;
    bool sheetPairs = false;
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "--pairs") == 0 && i + 1 < argc) {
            pairs = std::max(1, atoi(argv[++i]));
        } else if (qstrcmp(argv[i], "--sheet") == 0) {
            sheetPairs = true;
        } else {
            std::fprintf(
                stderr, "usage: %s [--pairs 5] [--sheet] | --run tuned|untuned [page|sheet]\n", argv[0]);
            return 2;
        }
    }

    QCoreApplication application(argc, argv);
    const QString program = QCoreApplication::applicationFilePath();
    std::printf(
        "1,000 labels to PDF, load average %s at the start\n", ProcessMeasures::loadAverage().constData());
    if (sheetPairs)
        std::printf("pairs of the same labels three to an A4 sheet and one per page\n");
    std::vector<double> tunedWall, untunedWall, tunedProcessor, untunedProcessor, wallRatios, processorRatios;
    double tunedPeak = 0;
    double untunedPeak = 0;
    for (int pair = 0; pair < pairs; ++pair) {
        Run tuned;
        Run untuned;
        const bool tunedFirst = pair % 2 == 0;
        // For the sheet pairs, "tuned" is the sheet and "untuned" the page, both as the program runs.
        const auto first = [&](Run &run) { return runChild(program, true, sheetPairs, run); };
        const auto second = [&](Run &run) { return runChild(program, sheetPairs, false, run); };
        const bool ran = tunedFirst ? first(tuned) && second(untuned) : second(untuned) && first(tuned);
        if (!ran) {
            std::fprintf(stderr, "a print failed\n");
            return 1;
        }
        std::printf(sheetPairs
                ? "  pair %d: %.0f ms on sheets, %.0f ms one per page\n"
                : "  pair %d: %.0f ms as the program runs, %.0f ms with the allocator untouched\n",
            pair + 1, tuned.wall, untuned.wall);
        std::fflush(stdout);
        tunedWall.push_back(tuned.wall);
        untunedWall.push_back(untuned.wall);
        tunedProcessor.push_back(tuned.processor);
        untunedProcessor.push_back(untuned.processor);
        wallRatios.push_back(tuned.wall / untuned.wall);
        processorRatios.push_back(tuned.processor / untuned.processor);
        tunedPeak = std::max(tunedPeak, tuned.peakMegabytes);
        untunedPeak = std::max(untunedPeak, untuned.peakMegabytes);
    }
    std::printf(sheetPairs
            ? "  three to a sheet:         %5.0f ms wall, %5.0f ms processor, peak memory %.1f MB "
              "(median of %d)\n"
            : "  as the program runs:      %5.0f ms wall, %5.0f ms processor, peak memory %.1f MB "
              "(median of %d)\n",
        ProcessMeasures::median(tunedWall), ProcessMeasures::median(tunedProcessor), tunedPeak, pairs);
    std::printf(sheetPairs
            ? "  one per page:             %5.0f ms wall, %5.0f ms processor, peak memory %.1f MB\n"
            : "  allocator untouched:      %5.0f ms wall, %5.0f ms processor, peak memory %.1f MB\n",
        ProcessMeasures::median(untunedWall), ProcessMeasures::median(untunedProcessor), untunedPeak);
    std::printf("  ratio:                    %5.2f wall, %5.2f processor (median of the pairs)\n",
        ProcessMeasures::median(wallRatios), ProcessMeasures::median(processorRatios));
    std::printf("load average %s at the end\n", ProcessMeasures::loadAverage().constData());
    return 0;
}
