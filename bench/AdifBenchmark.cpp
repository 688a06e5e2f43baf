// Loads and saves a generated log of 100,000 contacts through the real code path and prints what
// it measured: the time to read cty.dat, to load and to save, the peak memory, and, as the floor
// any loader is measured against, the time SQLite itself needs to store the same rows through its
// C API with one prepared statement in one transaction.
#include "Adif.h"
#include "AdifCatalogue.h"
#include "AppDefinedFields.h"
#include "LogGenerator.h"
#include "Worked.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

#include <sqlite3.h>
#include <sys/resource.h>

#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

namespace {

constexpr int contactCount = 100000;
constexpr unsigned seed = 20240101;

double milliseconds(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// Processor time of this process, which other work on the machine disturbs less than the clock.
double processorMilliseconds()
{
    timespec time {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
    return double(time.tv_sec) * 1e3 + double(time.tv_nsec) / 1e6;
}

long peakRssKilobytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

QString copyDatabase(const QTemporaryDir &dir, const QString &name)
{
    const QString path = dir.filePath(name);
    QFile::copy(QStringLiteral(VARNEL_BENCH_DATABASE), path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return path;
}

// The rows of the generated log as SQLite stores them: per record the column of each value.
struct FloorRows
{
    std::vector<std::string> values;
    std::vector<int> columns;
    std::vector<size_t> recordEnds;
};

FloorRows floorRows(const QStringList &columnNames)
{
    FloorRows rows;
    LogGenerator generator(seed);
    const int extraColumn = int(columnNames.indexOf(AdifCatalogue::extraFieldsColumn()));
    for (int i = 0; i < contactCount; ++i) {
        QString extra;
        for (const LogGenerator::Field &field : generator.next()) {
            QString value = field.value;
            value.remove(QLatin1Char('\r'));
            const int column = int(columnNames.indexOf(field.name));
            if (column < 0 || column == extraColumn) {
                AppDefinedFields::append(extra, field.name, value);
                continue;
            }
            rows.values.push_back(value.toStdString());
            rows.columns.push_back(column);
        }
        if (!extra.isEmpty()) {
            rows.values.push_back(extra.toStdString());
            rows.columns.push_back(extraColumn);
        }
        rows.recordEnds.push_back(rows.values.size());
    }
    return rows;
}

double sqliteFloor(const QString &databasePath, const QStringList &columnNames)
{
    const FloorRows rows = floorRows(columnNames);
    sqlite3 *db = nullptr;
    if (sqlite3_open(databasePath.toUtf8().constData(), &db) != SQLITE_OK)
        return -1;
    QStringList quoted;
    for (const QString &name : columnNames)
        quoted.append(QLatin1Char('"') + name + QLatin1Char('"'));
    const QString sql = QStringLiteral("INSERT INTO \"main\".\"qsos\" (%1) VALUES (%2)")
                            .arg(quoted.join(QLatin1Char(',')),
                                QStringLiteral("?,").repeated(columnNames.size() - 1) + QLatin1Char('?'));
    sqlite3_stmt *statement = nullptr;
    QElapsedTimer timer;
    timer.start();
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &statement, nullptr);
    size_t value = 0;
    for (const size_t end : rows.recordEnds) {
        for (; value < end; ++value) {
            const std::string &text = rows.values[value];
            sqlite3_bind_text(
                statement, rows.columns[value] + 1, text.data(), int(text.size()), SQLITE_STATIC);
        }
        sqlite3_step(statement);
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
    sqlite3_finalize(statement);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    const double elapsed = milliseconds(timer);
    sqlite3_close(db);
    return elapsed;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QTemporaryDir dir;

    // The log, written as a logger would write it.
    QElapsedTimer timer;
    timer.start();
    const QString logPath = dir.filePath(QStringLiteral("log.adi"));
    {
        // Written a piece at a time, so that the peak memory below is that of loading and saving.
        QFile file(logPath);
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        LogGenerator generator(seed);
        QString text = LogGenerator::header();
        for (int i = 0; i < contactCount; ++i) {
            LogGenerator::appendRecord(text, generator.next());
            if (text.size() > (1 << 20) || i + 1 == contactCount) {
                if (file.write(text.toUtf8()) < 0)
                    return 1;
                text.clear();
            }
        }
    }
    std::printf("generated:     %d contacts, %.1f MB in %.0f ms\n", contactCount,
        double(QFileInfo(logPath).size()) / 1e6, milliseconds(timer));

    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench"));
    db.setDatabaseName(copyDatabase(dir, QStringLiteral("varnel.sqlite")));
    if (!db.open())
        return 1;

    Worked worked;
    double processor = processorMilliseconds();
    timer.start();
    const bool ctyRead = worked.loadCtyDat(QStringLiteral(VARNEL_BENCH_CTY_DAT), db);
    const double ctyTime = milliseconds(timer);
    const double ctyProcessor = processorMilliseconds() - processor;
    QSqlQuery count(db);
    count.exec(QStringLiteral("SELECT count(*) FROM \"main\".\"prefixes\""));
    count.next();
    std::printf("cty.dat:       %.0f ms (processor %.0f ms), %d prefixes%s\n", ctyTime, ctyProcessor,
        count.value(0).toInt(), ctyRead ? "" : " (FAILED)");

    Adif adif(QStringLiteral("Varnel"), QStringLiteral("1.1.91"));
    adif.initTables();
    int progressSignals = 0;
    int lastProgress = -1;
    QObject::connect(&adif, &Adif::qsoLoaded, [&](int percent) {
        ++progressSignals;
        lastProgress = percent;
    });

    processor = processorMilliseconds();
    timer.start();
    const bool loaded = adif.loadAdif(logPath, db, worked);
    const double loadTime = milliseconds(timer);
    const double loadProcessor = processorMilliseconds() - processor;
    count.exec(QStringLiteral("SELECT count(*) FROM \"main\".\"qsos\""));
    count.next();
    const int rows = count.value(0).toInt();
    count.exec(QStringLiteral("SELECT count(*) FROM \"main\".\"worked_country\""));
    count.next();
    std::printf("load:          %.0f ms (processor %.0f ms), %d rows, %d worked_country rows, "
                "%d progress signals ending at %d%s\n",
        loadTime, loadProcessor, rows, count.value(0).toInt(), progressSignals, lastProgress,
        loaded ? "" : " (FAILED)");

    processor = processorMilliseconds();
    timer.start();
    const QString savedPath = dir.filePath(QStringLiteral("saved.adi"));
    const bool saved = adif.saveAdif(savedPath, db);
    const double saveTime = milliseconds(timer);
    const double saveProcessor = processorMilliseconds() - processor;
    std::printf("save:          %.0f ms (processor %.0f ms), %.1f MB%s\n", saveTime, saveProcessor,
        double(QFileInfo(savedPath).size()) / 1e6, saved ? "" : " (FAILED)");
    std::printf("peak memory:   %.1f MB\n", double(peakRssKilobytes()) / 1024.0);

    const QStringList columns = [&] {
        QStringList names = AdifCatalogue::qsoFieldNames();
        names.append(AdifCatalogue::extraFieldsColumn());
        return names;
    }();
    const double floor = sqliteFloor(copyDatabase(dir, QStringLiteral("floor.sqlite")), columns);
    std::printf("sqlite floor:  %.0f ms (the same rows through the C API)\n", floor);
    std::printf("load / floor:  %.2f\n", loadTime / floor);

    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("bench"));
    return loaded && saved && ctyRead && rows == contactCount ? 0 : 1;
}
