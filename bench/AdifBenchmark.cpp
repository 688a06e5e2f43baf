// Loads and saves generated logs through the real code path and prints what it measured, each
// beside a floor: what SQLite's C API needs to store the same rows, and to read them back and
// write them as byte-counted ADIF. Two logs of each size: a uniform one, as one program writes it,
// and one merged from many programs, with well over a thousand sets of fields in varying order.
//
// The machine this runs on is shared, so one sample says little: the load and its floor run
// alternately, in pairs, and what is printed is the median of the per-pair ratios, wall clock and
// processor time side by side. The floor is tight: it binds only the values a row has, from a
// list of (column, pointer, length) made before its clock starts, so that nothing but SQLite's own
// work is timed. The rows loaded are checked against those of the floor.
//
// The floor's statement names every column of table qsos. A second floor names only the columns
// the log fills, as the loader's statement does: SQLite's work for a row grows with the columns
// named, so that one is the tighter of the two.
//
//   varnel-bench-adif [--contacts 100000,1000000] [--pairs 5] [--shape uniform|merged|both]
//                     [--load-only]
//
// --load-only generates the logs and loads each once, for a profiler.
#include "Adif.h"
#include "AdifCatalogue.h"
#include "AppDefinedFields.h"
#include "HeapTuning.h"
#include "LogGenerator.h"
#include "ProcessMeasures.h"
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
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QVariant>

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr unsigned seed = 20240101;
// Records of the floor held in memory at a time, so that its list stays small at any size.
constexpr int floorChunkRecords = 20000;

struct Options
{
    QList<int> contactCounts { 100000, 1000000 };
    int pairs = 5;
    bool uniform = true;
    bool merged = true;
    bool loadOnly = false;
};

// Wall clock and processor time of this process (all its threads), which other work on the
// machine disturbs less than the clock.
struct Clock
{
    double wall = 0;
    double processor = 0;
};

class Stopwatch
{
public:
    void start()
    {
        m_processor = ProcessMeasures::processorMilliseconds();
        m_timer.start();
    }
    // Adds the time since start() to the total.
    void stop(Clock &total) const
    {
        total.wall += double(m_timer.nsecsElapsed()) / 1e6;
        total.processor += ProcessMeasures::processorMilliseconds() - m_processor;
    }

private:
    QElapsedTimer m_timer;
    double m_processor = 0;
};

double megabytes(long kilobytes)
{
    return double(kilobytes) / 1024.0;
}

QString copyDatabase(const QString &from, const QString &to)
{
    QFile::remove(to);
    QFile::copy(from, to);
    QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner);
    return to;
}

QStringList qsoColumns()
{
    QStringList names = AdifCatalogue::qsoFieldNames();
    names.append(AdifCatalogue::extraFieldsColumn());
    return names;
}

int scalar(QSqlDatabase db, const QString &sql)
{
    QSqlQuery query(db);
    if (!query.exec(sql) || !query.next())
        return -1;
    return query.value(0).toInt();
}

// The rows of a log as SQLite stores them, written to a file beside the log: per record the
// number of its values, then per value its column and its UTF-8 bytes.
class FloorRowsWriter
{
public:
    FloorRowsWriter(const QString &path, const QStringList &columnNames)
        : m_file(path)
        , m_columnNames(columnNames)
        , m_extraColumn(int(columnNames.indexOf(AdifCatalogue::extraFieldsColumn())))
    {
    }

    bool open() { return m_file.open(QIODevice::WriteOnly); }

    void add(const LogGenerator::Record &record)
    {
        QByteArray extra;
        std::vector<std::pair<quint16, QByteArray>> values;
        for (const LogGenerator::Field &field : record) {
            // The loader drops carriage returns, as a file read in text mode does.
            const QByteArray value = field.value.toUtf8().replace('\r', QByteArray());
            const int column = int(m_columnNames.indexOf(field.name.toUpper()));
            if (column < 0 || column == m_extraColumn
                || field.name.startsWith(QLatin1String("APP_"), Qt::CaseInsensitive)) {
                AppDefinedFields::append(extra, field.name.toUtf8(), field.type.toUtf8(), value);
                continue;
            }
            values.emplace_back(quint16(column), value);
        }
        if (!extra.isEmpty())
            values.emplace_back(quint16(m_extraColumn), extra);
        appendNumber(quint32(values.size()));
        for (const auto &[column, value] : values) {
            appendNumber(column);
            appendNumber(quint32(value.size()));
            m_buffer.append(value);
        }
        if (m_buffer.size() > (1 << 20))
            flush();
    }

    bool close()
    {
        flush();
        m_file.close();
        return m_file.error() == QFile::NoError;
    }

private:
    template<typename Number> void appendNumber(Number number)
    {
        m_buffer.append(reinterpret_cast<const char *>(&number), sizeof number);
    }
    void flush()
    {
        m_file.write(m_buffer);
        m_buffer.clear();
    }

    QFile m_file;
    QStringList m_columnNames;
    int m_extraColumn;
    QByteArray m_buffer;
};

// A piece of the floor's rows, ready to bind: per value its column and its text, and per row the
// columns the row before had and this one has not, which go back to NULL.
struct FloorChunk
{
    struct Bind
    {
        int index; // of the statement's parameter
        const char *text; // nullptr: NULL
        int size;
    };
    QByteArray text;
    std::vector<Bind> binds;
    std::vector<size_t> rowEnds;
};

class FloorRowsReader
{
public:
    explicit FloorRowsReader(const QString &path)
        : m_file(path)
    {
    }

    bool open() { return m_file.open(QIODevice::ReadOnly); }

    // The next rows, at most floorChunkRecords of them; false at the end of the file.
    bool read(FloorChunk &chunk)
    {
        chunk.text.clear();
        chunk.binds.clear();
        chunk.rowEnds.clear();
        std::vector<std::pair<int, qsizetype>> offsets; // column, offset of its text; -1 for NULL
        std::vector<int> sizes;
        std::vector<size_t> rowEnds;
        std::vector<int> columns;
        while (rowEnds.size() < size_t(floorChunkRecords)) {
            quint32 count = 0;
            if (!readNumber(count))
                break;
            columns.clear();
            for (quint32 i = 0; i < count; ++i) {
                quint16 column = 0;
                quint32 size = 0;
                if (!readNumber(column) || !readNumber(size))
                    return false;
                offsets.emplace_back(int(column), chunk.text.size());
                sizes.push_back(int(size));
                chunk.text.append(m_file.read(size));
                columns.push_back(int(column));
            }
            // What the previous row bound and this one does not.
            for (const int column : m_lastColumns) {
                if (std::find(columns.begin(), columns.end(), column) == columns.end()) {
                    offsets.emplace_back(column, -1);
                    sizes.push_back(0);
                }
            }
            m_lastColumns = columns;
            rowEnds.push_back(offsets.size());
        }
        for (size_t i = 0; i < offsets.size(); ++i) {
            const auto [column, offset] = offsets[i];
            chunk.binds.push_back({ column + 1, offset < 0 ? nullptr : chunk.text.constData() + offset,
                offset < 0 ? 0 : sizes[i] });
        }
        chunk.rowEnds = std::move(rowEnds);
        return !chunk.rowEnds.empty();
    }

private:
    template<typename Number> bool readNumber(Number &number)
    {
        return m_file.read(reinterpret_cast<char *>(&number), sizeof number) == qint64(sizeof number);
    }

    QFile m_file;
    std::vector<int> m_lastColumns;
};

enum class NamedColumns { Every, Filled };

// The parameter of each column in the floor's statement, or 0 where the statement does not name
// it: every column, or those the rows fill, in the order first filled.
std::vector<int> parametersOfColumns(const QString &rowsPath, int columnCount, NamedColumns named)
{
    std::vector<int> parameterOf(size_t(columnCount), 0);
    int parameters = 0;
    if (named == NamedColumns::Every) {
        for (int &parameter : parameterOf)
            parameter = ++parameters;
        return parameterOf;
    }
    FloorRowsReader rows(rowsPath);
    FloorChunk chunk;
    if (!rows.open())
        return parameterOf;
    while (rows.read(chunk)) {
        for (const FloorChunk::Bind &value : chunk.binds) {
            int &parameter = parameterOf[size_t(value.index - 1)];
            if (value.text && parameter == 0)
                parameter = ++parameters;
        }
    }
    return parameterOf;
}

// Stores the rows through SQLite's C API: one prepared INSERT in one transaction, as the loader
// runs it. Only the binding and the steps are timed.
bool loadFloor(const QString &databasePath, const QString &rowsPath, const QStringList &columnNames,
    NamedColumns named, Clock &clock)
{
    const std::vector<int> parameterOf = parametersOfColumns(rowsPath, int(columnNames.size()), named);
    FloorRowsReader rows(rowsPath);
    sqlite3 *db = nullptr;
    if (!rows.open() || sqlite3_open(databasePath.toUtf8().constData(), &db) != SQLITE_OK)
        return false;
    QStringList quoted(qsizetype(*std::max_element(parameterOf.begin(), parameterOf.end())));
    for (qsizetype column = 0; column < columnNames.size(); ++column) {
        if (parameterOf[size_t(column)] > 0)
            quoted[parameterOf[size_t(column)] - 1]
                = QLatin1Char('"') + columnNames.at(column) + QLatin1Char('"');
    }
    const QByteArray sql = QStringLiteral("INSERT INTO \"main\".\"qsos\" (%1) VALUES (%2)")
                               .arg(quoted.join(QLatin1Char(',')),
                                   QStringLiteral("?,").repeated(quoted.size() - 1) + QLatin1Char('?'))
                               .toUtf8();
    bool ok = true;
    sqlite3_stmt *statement = nullptr;
    FloorChunk chunk;
    Stopwatch stopwatch;
    stopwatch.start();
    ok = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK
        && sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &statement, nullptr) == SQLITE_OK;
    stopwatch.stop(clock);
    while (ok && rows.read(chunk)) {
        stopwatch.start();
        size_t bind = 0;
        for (const size_t end : chunk.rowEnds) {
            for (; bind < end; ++bind) {
                const FloorChunk::Bind &value = chunk.binds[bind];
                const int parameter = parameterOf[size_t(value.index - 1)];
                if (value.text)
                    sqlite3_bind_text(statement, parameter, value.text, value.size, SQLITE_STATIC);
                else if (parameter > 0)
                    sqlite3_bind_null(statement, parameter);
            }
            ok = sqlite3_step(statement) == SQLITE_DONE && ok;
            sqlite3_reset(statement);
        }
        stopwatch.stop(clock);
    }
    stopwatch.start();
    sqlite3_finalize(statement);
    ok = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK && ok;
    stopwatch.stop(clock);
    sqlite3_close(db);
    return ok;
}

// Reads every row through SQLite's C API and writes it as byte-counted ADIF in large pieces to a
// file that replaces the target once it is on the disk, as a save does.
bool saveFloor(const QString &databasePath, const QString &fileName, Clock &clock)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open(databasePath.toUtf8().constData(), &db) != SQLITE_OK)
        return false;
    Stopwatch stopwatch;
    stopwatch.start();
    sqlite3_stmt *statement = nullptr;
    bool ok
        = sqlite3_prepare_v2(db, "SELECT * FROM \"main\".\"qsos\" ORDER BY rowid", -1, &statement, nullptr)
        == SQLITE_OK;
    const int columnCount = sqlite3_column_count(statement);
    // "<NAME:" of each column, made once.
    std::vector<std::string> tags;
    for (int i = 0; i < columnCount; ++i)
        tags.push_back(std::string("<") + sqlite3_column_name(statement, i) + ":");
    const QByteArray temporary = (fileName + QStringLiteral(".tmp")).toUtf8();
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ok = ok && fd >= 0;
    constexpr size_t bufferSize = 1 << 18;
    std::unique_ptr<char[]> buffer(new char[bufferSize]);
    size_t used = 0;
    auto flush = [&] {
        ok = ok && ::write(fd, buffer.get(), used) == ssize_t(used);
        used = 0;
    };
    auto append = [&](const char *data, size_t size) {
        while (size > 0) {
            if (used == bufferSize)
                flush();
            const size_t piece = std::min(size, bufferSize - used);
            std::memcpy(buffer.get() + used, data, piece);
            used += piece;
            data += piece;
            size -= piece;
        }
    };
    static const char header[] = "ADIF log\n<ADIF_VER:5>3.0.2 <EOH>\n\n";
    append(header, sizeof header - 1);
    while (ok && sqlite3_step(statement) == SQLITE_ROW) {
        for (int i = 0; i < columnCount; ++i) {
            const auto *value = reinterpret_cast<const char *>(sqlite3_column_text(statement, i));
            if (!value)
                continue;
            const int size = sqlite3_column_bytes(statement, i);
            const std::string &tag = tags[size_t(i)];
            append(tag.data(), tag.size());
            // The length and '>', written backwards from the end of the array.
            char digits[12];
            digits[sizeof digits - 1] = '>';
            int written = 1;
            for (int length = size; written == 1 || length > 0; length /= 10)
                digits[sizeof digits - 1 - written++] = char('0' + length % 10);
            append(digits + sizeof digits - written, size_t(written));
            append(value, size_t(size));
            append(" ", 1);
        }
        append("<EOR>\n\n", 7);
    }
    flush();
    ok = ok && ::fdatasync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && std::rename(temporary.constData(), fileName.toUtf8().constData()) == 0;
    sqlite3_finalize(statement);
    stopwatch.stop(clock);
    sqlite3_close(db);
    return ok;
}

// Rows of the load that differ from those of the floor, column by column and row by row.
int differingRows(QSqlDatabase db, const QString &floorPath)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("ATTACH DATABASE '%1' AS \"floor\"")
                        .arg(QString(floorPath).replace(QLatin1Char('\''), QLatin1String("''")))))
        return -1;
    QStringList differences;
    const QSqlRecord record = db.record(QStringLiteral("qsos"));
    for (int i = 0; i < record.count(); ++i)
        differences.append(QStringLiteral("l.\"%1\" IS NOT f.\"%1\"").arg(record.fieldName(i)));
    const int unlike = scalar(db,
        QStringLiteral(
            "SELECT count(*) FROM \"main\".\"qsos\" l JOIN \"floor\".\"qsos\" f ON l.rowid = f.rowid "
            "WHERE %1")
            .arg(differences.join(QStringLiteral(" OR "))));
    const int countDifference = std::abs(scalar(db, QStringLiteral("SELECT count(*) FROM \"main\".\"qsos\""))
        - scalar(db, QStringLiteral("SELECT count(*) FROM \"floor\".\"qsos\"")));
    query.exec(QStringLiteral("DETACH DATABASE \"floor\""));
    return unlike < 0 ? -1 : unlike + countDifference;
}

// Writes the log a piece at a time, and the rows the floor stores, and counts the log's distinct
// sets of field names.
bool writeLog(const QString &logPath, const QString &rowsPath, int contactCount, LogGenerator::Shape shape,
    int *fieldSets)
{
    QFile file(logPath);
    FloorRowsWriter rows(rowsPath, qsoColumns());
    if (!file.open(QIODevice::WriteOnly) || !rows.open())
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
        rows.add(record);
        if (text.size() > (1 << 20) || i + 1 == contactCount) {
            if (file.write(text.toUtf8()) < 0)
                return false;
            text.clear();
        }
    }
    *fieldSets = int(sets.size());
    return rows.close();
}

struct LoadResult
{
    bool loaded = false;
    Clock clock;
    long peakKilobytes = 0;
    int rows = 0;
    int workedRows = 0;
    int progressSignals = 0;
    int lastProgress = -1;
    int lastCount = -1;
};

struct SaveResult
{
    bool saved = false;
    Clock clock;
    long peakKilobytes = 0;
    qint64 bytes = 0;
};

// A connection as the program's load and save threads open it.
class Connection
{
public:
    Connection(const QString &name, const QString &path)
        : m_name(name)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        m_open = db.open();
    }
    ~Connection() { QSqlDatabase::removeDatabase(m_name); }
    QSqlDatabase database() const { return QSqlDatabase::database(m_name, false); }
    bool isOpen() const { return m_open; }
    void close() const { database().close(); }

private:
    QString m_name;
    bool m_open = false;
};

LoadResult load(Adif &adif, Worked &worked, const QString &logPath, const QString &databasePath)
{
    LoadResult result;
    {
        const Connection connection(QStringLiteral("load"), databasePath);
        if (!connection.isOpen())
            return result;
        const QMetaObject::Connection progress
            = QObject::connect(&adif, &Adif::qsoLoaded, [&](int percent, int qsoCount) {
                  ++result.progressSignals;
                  result.lastProgress = percent;
                  result.lastCount = qsoCount;
              });
        ProcessMeasures::resetPeakMemory();
        Stopwatch stopwatch;
        stopwatch.start();
        result.loaded = adif.loadAdif(logPath, connection.database(), worked);
        stopwatch.stop(result.clock);
        result.peakKilobytes = ProcessMeasures::peakMemoryKilobytes();
        QObject::disconnect(progress);
        result.rows = scalar(connection.database(), QStringLiteral("SELECT count(*) FROM \"main\".\"qsos\""));
        result.workedRows = scalar(
            connection.database(), QStringLiteral("SELECT count(*) FROM \"main\".\"worked_country\""));
        connection.close();
    }
    // A load that appends header fields to those of every load before would grow without end here.
    adif.header = AdifHeader();
    return result;
}

SaveResult save(Adif &adif, const QString &databasePath, const QString &fileName)
{
    SaveResult result;
    const Connection connection(QStringLiteral("save"), databasePath);
    if (!connection.isOpen())
        return result;
    ProcessMeasures::resetPeakMemory();
    Stopwatch stopwatch;
    stopwatch.start();
    result.saved = adif.saveAdif(fileName, connection.database());
    stopwatch.stop(result.clock);
    result.peakKilobytes = ProcessMeasures::peakMemoryKilobytes();
    result.bytes = QFileInfo(fileName).size();
    connection.close();
    return result;
}

void printRatios(const char *what, const char *floorName, const std::vector<Clock> &program,
    const std::vector<Clock> &floor)
{
    std::vector<double> wall, processor, programWall, programProcessor, floorWall, floorProcessor;
    for (size_t i = 0; i < program.size(); ++i) {
        wall.push_back(program[i].wall / floor[i].wall);
        processor.push_back(program[i].processor / floor[i].processor);
        programWall.push_back(program[i].wall);
        programProcessor.push_back(program[i].processor);
        floorWall.push_back(floor[i].wall);
        floorProcessor.push_back(floor[i].processor);
    }
    std::printf("  %-5s %-15s %6.0f ms wall, %6.0f ms processor (median of %zu)\n", what, "",
        ProcessMeasures::median(programWall), ProcessMeasures::median(programProcessor), program.size());
    std::printf("  %-5s %-15s %6.0f ms wall, %6.0f ms processor\n", what, floorName,
        ProcessMeasures::median(floorWall), ProcessMeasures::median(floorProcessor));
    std::printf("  %-5s / %-13s %5.2f wall (pairs %.2f-%.2f), %5.2f processor (pairs %.2f-%.2f)\n", what,
        floorName, ProcessMeasures::median(wall), *std::min_element(wall.begin(), wall.end()),
        *std::max_element(wall.begin(), wall.end()), ProcessMeasures::median(processor),
        *std::min_element(processor.begin(), processor.end()),
        *std::max_element(processor.begin(), processor.end()));
}

bool benchmark(const Options &options, int contactCount, const char *title, LogGenerator::Shape shape,
    Worked &worked, const QString &ctyDatabase, const QTemporaryDir &dir)
{
    QElapsedTimer timer;
    timer.start();
    const QString logPath = dir.filePath(QStringLiteral("log.adi"));
    const QString rowsPath = dir.filePath(QStringLiteral("floor.rows"));
    int fieldSets = 0;
    if (!writeLog(logPath, rowsPath, contactCount, shape, &fieldSets))
        return false;
    std::printf("%s log of %d contacts: %d sets of fields, %.1f MB, generated in %.0f ms\n", title,
        contactCount, fieldSets, double(QFileInfo(logPath).size()) / 1e6, double(timer.elapsed()));
    std::fflush(stdout);

    Adif adif(QStringLiteral("Varnel"), QStringLiteral("1.1.91"));
    adif.initTables();
    const QString loadPath = dir.filePath(QStringLiteral("varnel.sqlite"));
    const QString floorPath = dir.filePath(QStringLiteral("floor.sqlite"));
    const QString filledFloorPath = dir.filePath(QStringLiteral("floor-filled.sqlite"));
    const QString savedPath = dir.filePath(QStringLiteral("saved.adi"));
    const QString floorSavedPath = dir.filePath(QStringLiteral("floor-saved.adi"));
    const QStringList columns = qsoColumns();

    bool ok = true;
    std::vector<Clock> loads, loadFloors, filledFloors, saves, saveFloors;
    long loadPeak = 0;
    long savePeak = 0;
    LoadResult first;
    SaveResult firstSave;
    const int pairs = options.loadOnly ? 1 : options.pairs;
    for (int pair = 0; pair < pairs; ++pair) {
        // Each pair starts from the database as the program finds it after start-up.
        copyDatabase(ctyDatabase, loadPath);
        copyDatabase(ctyDatabase, floorPath);
        copyDatabase(ctyDatabase, filledFloorPath);
        // Whichever runs first meets a machine in another state: they take turns.
        const bool programFirst = pair % 2 == 0;
        Clock floorClock;
        Clock filledFloorClock;
        const auto runFloors = [&] {
            ok = loadFloor(floorPath, rowsPath, columns, NamedColumns::Every, floorClock) && ok;
            ok = loadFloor(filledFloorPath, rowsPath, columns, NamedColumns::Filled, filledFloorClock) && ok;
        };
        if (!programFirst && !options.loadOnly)
            runFloors();
        const LoadResult loaded = load(adif, worked, logPath, loadPath);
        if (programFirst && !options.loadOnly)
            runFloors();
        ok = ok && loaded.loaded && loaded.rows == contactCount;
        loads.push_back(loaded.clock);
        loadFloors.push_back(floorClock);
        filledFloors.push_back(filledFloorClock);
        loadPeak = std::max(loadPeak, loaded.peakKilobytes);
        if (pair == 0)
            first = loaded;
        if (options.loadOnly)
            break;

        Clock saveFloorClock;
        if (!programFirst)
            ok = saveFloor(loadPath, floorSavedPath, saveFloorClock) && ok;
        const SaveResult saved = save(adif, loadPath, savedPath);
        if (programFirst)
            ok = saveFloor(loadPath, floorSavedPath, saveFloorClock) && ok;
        ok = ok && saved.saved;
        saves.push_back(saved.clock);
        saveFloors.push_back(saveFloorClock);
        savePeak = std::max(savePeak, saved.peakKilobytes);
        if (pair == 0)
            firstSave = saved;
        std::printf("  pair %d: load %.0f / floor %.0f ms, save %.0f / floor %.0f ms\n", pair + 1,
            loaded.clock.wall, floorClock.wall, saved.clock.wall, saveFloorClock.wall);
        std::fflush(stdout);
    }

    std::printf("  loaded:       %d rows, %d worked_country rows, %d progress signals ending at %d%% and %d "
                "contacts%s\n",
        first.rows, first.workedRows, first.progressSignals, first.lastProgress, first.lastCount,
        first.loaded ? "" : " (FAILED)");
    if (options.loadOnly) {
        std::printf(
            "  load          %6.0f ms wall, %6.0f ms processor\n", first.clock.wall, first.clock.processor);
        std::printf("  peak memory   %.1f MB while loading\n", megabytes(loadPeak));
        return ok;
    }
    printRatios("load", "floor", loads, loadFloors);
    printRatios("load", "filled floor", loads, filledFloors);
    printRatios("save", "floor", saves, saveFloors);
    std::printf(
        "  saved:        %.1f MB%s\n", double(firstSave.bytes) / 1e6, firstSave.saved ? "" : " (FAILED)");
    std::printf("  peak memory   %.1f MB while loading, %.1f MB while saving\n", megabytes(loadPeak),
        megabytes(savePeak));
    int differing = -1;
    {
        const Connection connection(QStringLiteral("check"), loadPath);
        if (connection.isOpen())
            differing = differingRows(connection.database(), floorPath);
        connection.close();
    }
    std::printf("  rows unlike the floor's: %d\n", differing);
    std::fflush(stdout);
    return ok && differing == 0;
}

bool parseOptions(const QStringList &arguments, Options &options)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        const QString value = arguments.value(i + 1);
        if (argument == QLatin1String("--load-only")) {
            options.loadOnly = true;
        } else if (argument == QLatin1String("--contacts") && !value.isEmpty()) {
            options.contactCounts.clear();
            for (const QString &count : value.split(QLatin1Char(',')))
                options.contactCounts.append(count.toInt());
            ++i;
        } else if (argument == QLatin1String("--pairs") && value.toInt() > 0) {
            options.pairs = value.toInt();
            ++i;
        } else if (argument == QLatin1String("--shape") && !value.isEmpty()) {
            options.uniform = value == QLatin1String("uniform") || value == QLatin1String("both");
            options.merged = value == QLatin1String("merged") || value == QLatin1String("both");
            ++i;
        } else {
            return false;
        }
    }
    return !options.contactCounts.contains(0);
}

} // namespace

int main(int argc, char **argv)
{
    // As the program's main() does, before anything else.
    if (!HeapTuning::keepLargeBlocksForReuse())
        std::fprintf(stderr, "the allocator refused its settings\n");
    QCoreApplication application(argc, argv);
    Options options;
    if (!parseOptions(application.arguments(), options)) {
        std::fprintf(stderr,
            "usage: %s [--contacts 100000,1000000] [--pairs 5] [--shape uniform|merged|both] [--load-only]\n",
            argv[0]);
        return 2;
    }
    QTemporaryDir dir;

    // The prefixes of cty.dat are read once, as at the program's start, into a database that each
    // load starts from.
    bool ok = true;
    Worked worked;
    const QString ctyDatabase
        = copyDatabase(QStringLiteral(VARNEL_BENCH_DATABASE), dir.filePath(QStringLiteral("cty.sqlite")));
    {
        const Connection connection(QStringLiteral("cty"), ctyDatabase);
        if (!connection.isOpen())
            return 1;
        Clock clock;
        Stopwatch stopwatch;
        stopwatch.start();
        ok = worked.loadCtyDat(QStringLiteral(VARNEL_BENCH_CTY_DAT), connection.database());
        stopwatch.stop(clock);
        std::printf("load average %s at the start\n", ProcessMeasures::loadAverage().constData());
        std::printf("cty.dat: %.0f ms (processor %.0f ms), %d prefixes%s\n", clock.wall, clock.processor,
            scalar(connection.database(), QStringLiteral("SELECT count(*) FROM \"main\".\"prefixes\"")),
            ok ? "" : " (FAILED)");
        connection.close();
    }

    for (const int contactCount : std::as_const(options.contactCounts)) {
        if (options.uniform)
            ok = benchmark(
                     options, contactCount, "Uniform", LogGenerator::Shape::Uniform, worked, ctyDatabase, dir)
                && ok;
        if (options.merged)
            ok = benchmark(
                     options, contactCount, "Merged", LogGenerator::Shape::Merged, worked, ctyDatabase, dir)
                && ok;
    }
    std::printf("load average %s at the end\n", ProcessMeasures::loadAverage().constData());
    return ok ? 0 : 1;
}
