#include "Worked.h"

#include "CallsignSearch.h"
#include "CountryPrefixFile.h"
#include "LogMessage.h"
#include "PrefixQuery.h"
#include "SqliteError.h"
#include "TextFileDecoder.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

bool Worked::loadCtyDat(const QString &fileName, QSqlDatabase db, QString *error) const
{
    // One line in the log says what failed and why; the statement the database refused, which its
    // words seldom name, goes to the debug level.
    const auto fail = [&](const QString &reason, const QString &statement = QString()) {
        VLOG_ERROR() << "The country prefix file" << fileName << "could not be read:" << reason;
        if (!statement.isEmpty())
            VLOG_DEBUG() << "The statement refused:" << statement;
        if (error)
            *error = reason;
        return false;
    };
    QString text;
    {
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly))
            return fail(file.errorString());
        text = TextFileDecoder::decode(file.readAll());
    }
    const QList<CountryPrefixFile::Entry> entries = CountryPrefixFile::parse(text);
    if (entries.isEmpty())
        return fail(tr("no entity could be read from it"));

    // Every row or none: the first statement refused (a database that cannot be written refuses
    // them all) ends the reading.
    QSqlQuery query(db);
    const QString insert
        = QStringLiteral("INSERT INTO \"main\".\"prefixes\" (\"PREFIX\", \"COUNTRY\") VALUES (?, ?)");
    const auto refused = [&](const QString &statement) {
        const QString reason = SqliteError(query.lastError()).reason();
        query.finish();
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        return fail(tr("the working database did not take its prefixes: %1").arg(reason), statement);
    };
    if (!query.exec(QStringLiteral("BEGIN")))
        return refused(QStringLiteral("BEGIN"));
    if (!query.prepare(insert))
        return refused(insert);
    for (const CountryPrefixFile::Entry &entry : entries) {
        query.bindValue(0, entry.prefix);
        query.bindValue(1, entry.country);
        if (!query.exec())
            return refused(insert);
    }
    query.finish();
    if (!query.exec(QStringLiteral("COMMIT")))
        return refused(QStringLiteral("COMMIT"));
    PrefixTable stored = readPrefixTable(db);
    const QMutexLocker lock(&m_prefixesMutex);
    m_prefixes = std::move(stored);
    return true;
}

QString Worked::countryFromPrefix(const QString &prefix, QSqlDatabase db) const
{
    return PrefixQuery(db).countryFromPrefix(prefix);
}

QString Worked::countryFromCall(const QString &call, QSqlDatabase db) const
{
    const PrefixQuery prefixes(db);
    return CallsignSearch(prefixes).countryFromCall(call);
}

PrefixTable Worked::prefixTable(QSqlDatabase db) const
{
    {
        const QMutexLocker lock(&m_prefixesMutex);
        if (m_prefixes)
            return *m_prefixes;
    }
    // Prefixes a start found up to date were not read from the file in this run: the first
    // reading from the database is kept in their place.
    PrefixTable stored = readPrefixTable(db);
    if (stored.size() == 0)
        return stored;
    const QMutexLocker lock(&m_prefixesMutex);
    if (!m_prefixes)
        m_prefixes = stored;
    return *m_prefixes;
}

PrefixTable Worked::readPrefixTable(QSqlDatabase db)
{
    PrefixTable table;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(
            QStringLiteral("SELECT \"PREFIX\", \"COUNTRY\" FROM \"main\".\"prefixes\" ORDER BY rowid"))) {
        // Without prefixes every call sign has the empty entity, as a failed lookup would give.
        VLOG_ERROR() << "The country prefixes could not be read from the working database:"
                     << query.lastError().text();
        return table;
    }
    while (query.next())
        table.insert(query.value(0).toString(), query.value(1).toString());
    return table;
}
