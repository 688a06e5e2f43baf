// Prints 1,000 labels to a PDF file through the printing thread, as the print command does, and
// reports the time from the start of the print to its result: the labels drawn, the file written,
// the contacts marked sent and their entities looked up among the prefixes of the real country
// file for the band-by-mode chart.

#include "Adif.h"
#include "PrintingThread.h"
#include "QslItemCatalogue.h"
#include "QslLayout.h"
#include "QslPrinterSetup.h"
#include "Worked.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPrinter>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>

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

bool fillContacts(const QString &path, QList<qint64> &rowIds)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench"));
    db.setDatabaseName(path);
    if (!db.open())
        return false;
    // As after start-up: the prefixes read from the country file.
    if (!Worked().loadCtyDat(QStringLiteral(VARNEL_BENCH_CTY_DAT), db)) {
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
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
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
    if (!fillContacts(databasePath, rowIds))
        return 1;
    QSqlDatabase::removeDatabase(QStringLiteral("bench"));

    Adif adif(QStringLiteral("Varnel"), QStringLiteral("1.1.91"));
    adif.initTables();
    const QslLayout layout = fullLayout();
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
    QElapsedTimer timer;
    timer.start();
    if (!thread.startPrint({ databasePath, rowIds, layout, QStringLiteral("YO3ABC") }, std::move(printer)))
        return 1;
    loop.exec();
    const qint64 elapsed = timer.elapsed();
    thread.wait();

    QTextStream out(stdout);
    out << "Printed " << result.labelCount << " labels of " << layout.usedItemCount() << " items each ("
        << result.markedCount << " marked sent) to a PDF of " << QFileInfo(pdfPath).size() / 1024
        << " KiB in " << elapsed << " ms\n";
    if (!result.succeeded())
        out << "Error: " << result.errorMessage << '\n';
    return result.succeeded() && result.labelCount == LabelCount ? 0 : 1;
}
