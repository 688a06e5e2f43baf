// Loads arbitrary bytes as an ADIF file into a working database in memory. Whatever loads must
// save and load again as the same rows, byte for byte, and the file written must read exactly as
// its lengths say to any program, non-ASCII values whole; a failed load must leave the contacts
// before it.
#include "Adif.h"
#include "AppDefinedFields.h"
#include "SqliteStatement.h"
#include "Worked.h"
#include "WorkingDatabaseSchema.h"

#include <QByteArrayList>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

void silence(QtMsgType, const QMessageLogContext &, const QString &) { }

struct Setup
{
    std::unique_ptr<QCoreApplication> application;
    std::unique_ptr<QTemporaryDir> files;
    std::unique_ptr<Adif> adif;
    Worked worked;
    QString input;
    QString output;
};

// Never destroyed: the Qt application must outlive everything, also at exit.
Setup &setup()
{
    static Setup *instance = new Setup;
    return *instance;
}

QSqlDatabase database()
{
    return QSqlDatabase::database(QStringLiteral("fuzz"));
}

// Every row of qsos, every column, as the bytes SQLite holds: Qt's driver hands text over in
// UTF-16, on the way to which SQLite turns U+FFFE and U+FFFF into U+FFFD, while the file and the
// table keep the bytes. NULL is told apart from an empty text.
QList<QByteArrayList> storedRows()
{
    SqliteStatement select(SqliteStatement::connection(database()),
        QStringLiteral("SELECT * FROM \"main\".\"qsos\" ORDER BY rowid"));
    const int columns = database().record(QStringLiteral("qsos")).count();
    QList<QByteArrayList> rows;
    while (select.step()) {
        QByteArrayList row;
        for (int i = 0; i < columns; ++i) {
            const QByteArrayView value = select.utf8(i);
            row.append(value.isNull() ? QByteArray() : value.toByteArray() + '\x02');
        }
        rows.append(row);
    }
    if (select.hasFailed())
        std::abort();
    return rows;
}

// The fields of every row as a save writes them: the columns that are not NULL in the table's
// order, the fields kept in APP_DEFINED where that column stands.
QList<QByteArrayList> expectedRecords(const QList<QByteArrayList> &rows)
{
    const QSqlRecord record = database().record(QStringLiteral("qsos"));
    QList<QByteArrayList> records;
    for (const QByteArrayList &row : rows) {
        QByteArrayList fields;
        for (int i = 0; i < record.count(); ++i) {
            if (row.at(i).isNull())
                continue;
            const QByteArray value = row.at(i).chopped(1);
            if (record.fieldName(i) != QLatin1String("APP_DEFINED")) {
                fields.append(record.fieldName(i).toUtf8() + '=' + value);
                continue;
            }
            for (const AppDefinedFields::Field &field : AppDefinedFields::unpack(value))
                fields.append(field.name + '=' + field.value);
        }
        records.append(fields);
    }
    return records;
}

// The records of a file as a strict reader takes them: after "<NAME:LENGTH>" or
// "<NAME:LENGTH:TYPE>" exactly LENGTH bytes, and nothing else between the tags but blanks and line
// breaks. This is how other programs read what Varnel writes.
QList<QByteArrayList> strictRecords(const QByteArray &text)
{
    QList<QByteArrayList> records;
    QByteArrayList fields;
    bool inHeader = true;
    for (qsizetype i = text.indexOf('<'); i >= 0 && i < text.size();) {
        if (text.at(i) == ' ' || text.at(i) == '\n') {
            ++i;
            continue;
        }
        const qsizetype close = text.indexOf('>', i);
        if (text.at(i) != '<' || close < 0)
            std::abort();
        const QByteArrayList parts = text.mid(i + 1, close - i - 1).split(':');
        i = close + 1;
        if (parts.size() == 1 && (parts.at(0) == "EOH" || parts.at(0) == "EOR")) {
            if ((parts.at(0) == "EOH") != inHeader)
                std::abort();
            if (!inHeader)
                records.append(fields);
            inHeader = false;
            fields.clear();
            continue;
        }
        bool isNumber = false;
        const qsizetype length = parts.value(1).toLongLong(&isNumber);
        if (parts.size() < 2 || parts.size() > 3 || !isNumber || i + length > text.size())
            std::abort();
        fields.append(parts.at(0) + '=' + text.mid(i, length));
        i += length;
    }
    if (inHeader || !fields.isEmpty())
        std::abort();
    return records;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qInstallMessageHandler(silence);
    Setup &s = setup();
    s.application = std::make_unique<QCoreApplication>(*argc, *argv);
    // Saving syncs the file to disk; in memory that costs nothing, so far more inputs are tried.
    const QDir memory(QStringLiteral("/dev/shm"));
    s.files = memory.exists()
        ? std::make_unique<QTemporaryDir>(memory.filePath(QStringLiteral("varnel-fuzz-XXXXXX")))
        : std::make_unique<QTemporaryDir>();
    s.input = s.files->filePath(QStringLiteral("input.adi"));
    s.output = s.files->filePath(QStringLiteral("output.adi"));

    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fuzz"));
    db.setDatabaseName(QStringLiteral(":memory:"));
    if (!db.open())
        std::abort();
    QSqlQuery query(db);
    for (const QString &statement :
        WorkingDatabaseSchema::sql().split(QStringLiteral(";\n"), Qt::SkipEmptyParts)) {
        if (!query.exec(statement))
            std::abort();
    }
    query.exec(QStringLiteral("INSERT INTO \"main\".\"prefixes\" VALUES ('K', 'United States'), "
                              "('DL', 'Germany'), ('EA8', 'Canary Islands'), ('W1AW', 'United States')"));

    s.adif = std::make_unique<Adif>(QStringLiteral("Varnel"), QStringLiteral("1.1.91"));
    s.adif->initTables();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    Setup &s = setup();
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    if (!writeFile(s.input, bytes))
        return 0;

    // Known contacts before the load, so that a failed load can be seen to keep them.
    QSqlQuery query(database());
    query.exec(QStringLiteral("DELETE FROM \"main\".\"qsos\""));
    query.exec(QStringLiteral("DELETE FROM \"main\".\"worked_country\""));
    query.exec(QStringLiteral("INSERT INTO \"main\".\"qsos\" (\"CALL\") VALUES ('BEFORE')"));
    const QList<QByteArrayList> before = storedRows();

    const bool loaded = s.adif->loadAdif(s.input, database(), s.worked);
    s.adif->header.fields.clear(); // grows with every load, which would look like a leak here
    const QList<QByteArrayList> rows = storedRows();
    if (!loaded) {
        if (rows != before)
            std::abort();
        return 0;
    }

    if (!s.adif->saveAdif(s.output, database()))
        std::abort();
    if (strictRecords(readFile(s.output)) != expectedRecords(rows))
        std::abort();
    if (!s.adif->loadAdif(s.output, database(), s.worked))
        std::abort();
    s.adif->header.fields.clear();
    if (storedRows() != rows)
        std::abort();
    return 0;
}
