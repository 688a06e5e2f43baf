/*
 * Counts rows and runs SQL on the SQLite file at a given path, through a connection of its own
 * that is found again by name() at each use.
 */
#include "DatabaseProbe.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

DatabaseProbe::DatabaseProbe(const QString &path)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name());
    db.setDatabaseName(path);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    db.open();
}

DatabaseProbe::~DatabaseProbe()
{
    // Passing false keeps a closed connection from being opened again just to close it.
    QSqlDatabase::database(name(), false).close();
    QSqlDatabase::removeDatabase(name());
}

// Returns -1 on failure, so 0 means an empty table.
int DatabaseProbe::count(const char *table) const
{
    QSqlQuery query(QSqlDatabase::database(name()));
    if (!query.exec(QStringLiteral("SELECT count(*) FROM \"main\".\"%1\"").arg(QLatin1String(table)))
        || !query.next())
        return -1;
    return query.value(0).toInt();
}

bool DatabaseProbe::exec(const QString &sql) const
{
    return QSqlQuery(QSqlDatabase::database(name())).exec(sql);
}
