// Loads and saves two generated logs of 100,000 contacts through the real code path and prints
// what it measured: the time to read cty.dat, to load and to save, the peak memory, and, as the
// floor any loader is measured against, the time SQLite itself needs to store the same rows
// through its C API with one prepared statement in one transaction. The first log is uniform, as
// one program writes it; the second is merged from many programs, with well over a thousand sets
// of fields in varying order. The rows loaded are checked against those of the floor.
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
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

#include <malloc.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <algorithm>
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

// The peak resident memory since the last reset, in kilobytes: Linux keeps it as VmHWM and lets a
// process start it again from what it holds now, so the peak of each log is its own.
long peakMemoryKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("VmHWM:"))
                return line.mid(6).trimmed().split(' ').value(0).toLong();
        }
    }
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void resetPeakMemory()
{
    malloc_trim(0); // what the generator freed goes back to the system first
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

QString copyDatabase(const QTemporaryDir &dir, const QString &name,
    const QString &from = QStringLiteral(VARNEL_BENCH_DATABASE))
{
    const QString path = dir.filePath(name);
    QFile::remove(path);
    QFile::copy(from, path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return path;
}

QStringList qsoColumns()
{
    QStringList names = AdifCatalogue::qsoFieldNames();
    names.append(AdifCatalogue::extraFieldsColumn());
    return names;
}

// Writes the log a piece at a time, so that the peak memory is that of loading and saving, and
// counts its distinct sets of field names.
bool writeLog(const QString &path, LogGenerator::Shape shape, int *fieldSets)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    LogGenerator generator(seed, shape);
    QSet<QString> sets;
    QString text = LogGenerator::header();
    for (int i = 0; i < contactCount; ++i) {
        const LogGenerator::Record record = generator.next();
        QStringList names;
        for (const LogGenerator::Field &field : record)
            names.append(field.name.toUpper());
        names.sort();
        sets.insert(names.join(QLatin1Char(',')));
        LogGenerator::appendRecord(text, record);
        if (text.size() > (1 << 20) || i + 1 == contactCount) {
            if (file.write(text.toUtf8()) < 0)
                return false;
            text.clear();
        }
    }
    *fieldSets = int(sets.size());
    return true;
}

// The rows of the generated log as SQLite stores them: per record the column of each value.
struct FloorRows
{
    std::vector<std::string> values;
    std::vector<int> columns;
    std::vector<size_t> recordEnds;
};

FloorRows floorRows(const QStringList &columnNames, LogGenerator::Shape shape)
{
    FloorRows rows;
    LogGenerator generator(seed, shape);
    const int extraColumn = int(columnNames.indexOf(AdifCatalogue::extraFieldsColumn()));
    for (int i = 0; i < contactCount; ++i) {
        QByteArray extra;
        for (const LogGenerator::Field &field : generator.next()) {
            const QByteArray value = field.value.toUtf8().replace('\r', QByteArray());
            const int column = int(columnNames.indexOf(field.name.toUpper()));
            if (column < 0 || column == extraColumn
                || field.name.startsWith(QLatin1String("APP_"), Qt::CaseInsensitive)) {
                AppDefinedFields::append(extra, field.name.toUtf8(), field.type.toUtf8(), value);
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

double sqliteFloor(const QString &databasePath, const QStringList &columnNames, LogGenerator::Shape shape)
{
    const FloorRows rows = floorRows(columnNames, shape);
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

int scalar(QSqlDatabase db, const QString &sql)
{
    QSqlQuery query(db);
    if (!query.exec(sql) || !query.next())
        return -1;
    return query.value(0).toInt();
}

// Rows of the load that the floor does not have, and the other way round.
int differingRows(QSqlDatabase db, const QString &floorPath)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("ATTACH DATABASE '%1' AS \"floor\"")
                        .arg(QString(floorPath).replace(QLatin1Char('\''), QLatin1String("''")))))
        return -1;
    const int differing = scalar(db,
                              QStringLiteral("SELECT count(*) FROM (SELECT * FROM \"main\".\"qsos\" EXCEPT "
                                             "SELECT * FROM \"floor\".\"qsos\")"))
        + scalar(db,
            QStringLiteral("SELECT count(*) FROM (SELECT * FROM \"floor\".\"qsos\" EXCEPT SELECT * FROM "
                           "\"main\".\"qsos\")"));
    query.exec(QStringLiteral("DETACH DATABASE \"floor\""));
    return differing;
}

bool benchmark(const char *title, LogGenerator::Shape shape, Worked &worked, const QTemporaryDir &dir)
{
    QElapsedTimer timer;
    timer.start();
    const QString logPath = dir.filePath(QStringLiteral("log.adi"));
    int fieldSets = 0;
    if (!writeLog(logPath, shape, &fieldSets))
        return false;
    std::printf("%s log\n", title);
    std::printf("  generated:    %d contacts, %d sets of fields, %.1f MB in %.0f ms\n", contactCount,
        fieldSets, double(QFileInfo(logPath).size()) / 1e6, milliseconds(timer));

    const QString connection = QString::fromLatin1(title);
    bool loaded = false;
    bool saved = false;
    int rows = 0;
    int differing = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        // The prefixes of cty.dat are read once into a database that each log starts from.
        db.setDatabaseName(
            copyDatabase(dir, QStringLiteral("varnel.sqlite"), dir.filePath(QStringLiteral("cty.sqlite"))));
        if (!db.open())
            return false;

        Adif adif(QStringLiteral("Varnel"), QStringLiteral("1.1.91"));
        adif.initTables();
        int progressSignals = 0;
        int lastProgress = -1;
        int lastCount = -1;
        QObject::connect(&adif, &Adif::qsoLoaded, [&](int percent, int qsoCount) {
            ++progressSignals;
            lastProgress = percent;
            lastCount = qsoCount;
        });

        resetPeakMemory();
        std::printf("  memory:       %.1f MB before the load\n", double(peakMemoryKilobytes()) / 1024.0);
        double processor = processorMilliseconds();
        timer.start();
        loaded = adif.loadAdif(logPath, db, worked);
        const double loadTime = milliseconds(timer);
        const double loadProcessor = processorMilliseconds() - processor;
        rows = scalar(db, QStringLiteral("SELECT count(*) FROM \"main\".\"qsos\""));
        std::printf("  load:         %.0f ms (processor %.0f ms), %d rows, %d worked_country rows, "
                    "%d progress signals ending at %d%% and %d contacts%s\n",
            loadTime, loadProcessor, rows,
            scalar(db, QStringLiteral("SELECT count(*) FROM \"main\".\"worked_country\"")), progressSignals,
            lastProgress, lastCount, loaded ? "" : " (FAILED)");

        processor = processorMilliseconds();
        timer.start();
        const QString savedPath = dir.filePath(QStringLiteral("saved.adi"));
        saved = adif.saveAdif(savedPath, db);
        const double saveTime = milliseconds(timer);
        const double saveProcessor = processorMilliseconds() - processor;
        std::printf("  save:         %.0f ms (processor %.0f ms), %.1f MB%s\n", saveTime, saveProcessor,
            double(QFileInfo(savedPath).size()) / 1e6, saved ? "" : " (FAILED)");
        std::printf(
            "  peak memory:  %.1f MB while loading and saving\n", double(peakMemoryKilobytes()) / 1024.0);

        const QString floorPath = copyDatabase(dir, QStringLiteral("floor.sqlite"));
        const double floor = sqliteFloor(floorPath, qsoColumns(), shape);
        std::printf("  sqlite floor: %.0f ms (the same rows through the C API)\n", floor);
        std::printf("  load / floor: %.2f\n", loadTime / floor);
        differing = differingRows(db, floorPath);
        std::printf("  rows unlike the generator's: %d\n", differing);
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return loaded && saved && rows == contactCount && differing == 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QTemporaryDir dir;

    bool ok = true;
    Worked worked;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("cty"));
        db.setDatabaseName(copyDatabase(dir, QStringLiteral("cty.sqlite")));
        if (!db.open())
            return 1;
        const double processor = processorMilliseconds();
        QElapsedTimer timer;
        timer.start();
        ok = worked.loadCtyDat(QStringLiteral(VARNEL_BENCH_CTY_DAT), db);
        std::printf("cty.dat:        %.0f ms (processor %.0f ms), %d prefixes%s\n", milliseconds(timer),
            processorMilliseconds() - processor,
            scalar(db, QStringLiteral("SELECT count(*) FROM \"main\".\"prefixes\"")), ok ? "" : " (FAILED)");
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("cty"));

    ok = benchmark("Uniform", LogGenerator::Shape::Uniform, worked, dir) && ok;
    ok = benchmark("Merged", LogGenerator::Shape::Merged, worked, dir) && ok;
    return ok ? 0 : 1;
}
