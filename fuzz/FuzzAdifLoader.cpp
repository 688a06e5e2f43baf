// Loads arbitrary bytes as an ADIF file into a working database in memory. Whatever loads must
// save and load again as the same rows; a failed load must leave the contacts before it.
#include "Adif.h"
#include "Worked.h"
#include "WorkingDatabaseSchema.h"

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

QStringList allRows()
{
    QSqlQuery query(database());
    query.setForwardOnly(true);
    query.exec(QStringLiteral("SELECT * FROM \"main\".\"qsos\" ORDER BY rowid"));
    QStringList rows;
    const int columns = query.record().count();
    while (query.next()) {
        QString row;
        for (int i = 0; i < columns; ++i)
            row += query.isNull(i) ? QStringLiteral("\x01|")
                                   : query.value(i).toString() + QStringLiteral("\x02|");
        rows.append(row);
    }
    return rows;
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
    const QStringList before = allRows();

    const bool loaded = s.adif->loadAdif(s.input, database(), s.worked);
    s.adif->header.fields.clear(); // grows with every load, which would look like a leak here
    const QStringList rows = allRows();
    if (!loaded) {
        if (rows != before)
            std::abort();
        return 0;
    }

    // Text in UTF-16 or UTF-32 may hold unpaired surrogates, which UTF-8 cannot carry back.
    if (bytes.startsWith("\xff\xfe") || bytes.startsWith("\xfe\xff")
        || bytes.startsWith(QByteArray("\0\0\xfe\xff", 4)))
        return 0;
    if (!s.adif->saveAdif(s.output, database()))
        std::abort();
    if (!s.adif->loadAdif(s.output, database(), s.worked))
        std::abort();
    s.adif->header.fields.clear();
    if (allRows() != rows)
        std::abort();
    return 0;
}
