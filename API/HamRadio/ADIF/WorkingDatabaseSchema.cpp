#include "WorkingDatabaseSchema.h"

#include "AdifCatalogue.h"

#include <QStringList>

QString WorkingDatabaseSchema::quoted(const QString &identifier)
{
    QString text = identifier;
    text.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString WorkingDatabaseSchema::sql()
{
    QStringList qsoColumns;
    for (const QString &name : AdifCatalogue::qsoFieldNames())
        qsoColumns.append(quoted(name) + QLatin1String(" TEXT"));
    qsoColumns.append(quoted(AdifCatalogue::extraFieldsColumn()) + QLatin1String(" TEXT"));

    QStringList guiColumns;
    for (const QString &name : AdifCatalogue::logTableColumns())
        guiColumns.append(quoted(name));

    QStringList workedColumns
        = { QStringLiteral("\"COUNTRY\" TEXT NOT NULL"), QStringLiteral("\"BAND\" TEXT NOT NULL") };
    for (const QString &mode : AdifCatalogue::modeNames())
        workedColumns.append(quoted(mode) + QLatin1String(" INTEGER"));
    workedColumns.append(QStringLiteral("UNIQUE (\"COUNTRY\", \"BAND\")"));

    const QString separator = QStringLiteral(",\n    ");
    // No AUTOINCREMENT and no id column: after the table is emptied, rowid starts again at 1, so
    // row n of the log table is the contact with rowid n + 1.
    return QStringLiteral("BEGIN;\n"
                          "CREATE TABLE \"qsos\" (\n    %1\n);\n"
                          "CREATE VIEW \"qsos_gui\" AS SELECT %2 FROM \"qsos\" ORDER BY rowid;\n"
                          "CREATE TABLE \"prefixes\" (\"PREFIX\" TEXT, \"COUNTRY\" TEXT);\n"
                          "CREATE INDEX \"prefixes_prefix\" ON \"prefixes\" (\"PREFIX\");\n"
                          // What the prefixes were read from, so that a start reads the file again
                          // only when it changed.
                          "CREATE TABLE \"prefixes_source\" (\"FILE_SIZE\" INTEGER, \"FILE_MODIFIED\" "
                          "INTEGER, \"RULES_VERSION\" INTEGER);\n"
                          "CREATE TABLE \"worked_country\" (\n    %3\n);\n"
                          "COMMIT;\n")
        .arg(
            qsoColumns.join(separator), guiColumns.join(QStringLiteral(", ")), workedColumns.join(separator));
}
