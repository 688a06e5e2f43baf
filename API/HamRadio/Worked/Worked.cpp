#include "Worked.h"

#include "CallsignSearch.h"
#include "CountryPrefixFile.h"
#include "Exception.h"
#include "LogMessage.h"
#include "PrefixQuery.h"
#include "TextFileDecoder.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

bool execute(QSqlQuery &query, const QString &statement)
{
    if (query.exec(statement))
        return true;
    VLOG_ERROR() << query.lastError().text();
    VLOG_DEBUG() << "SQL query:" << statement;
    return false;
}

} // namespace

bool Worked::loadCtyDat(const QString &fileName, QSqlDatabase db) const
{
    QString text;
    try {
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly))
            throw Exception(QStringLiteral(__FILE__), __LINE__, Exception::Critical, file.errorString());
        text = TextFileDecoder::decode(file.readAll());
    } catch (const Exception &) {
        return false;
    }
    const QList<CountryPrefixFile::Entry> entries = CountryPrefixFile::parse(text);

    QSqlQuery query(db);
    if (!execute(query, QStringLiteral("BEGIN")))
        return false;
    const QString insert
        = QStringLiteral("INSERT INTO \"main\".\"prefixes\" (\"PREFIX\", \"COUNTRY\") VALUES (?, ?)");
    if (!query.prepare(insert)) {
        VLOG_ERROR() << query.lastError().text();
        VLOG_DEBUG() << "SQL query:" << insert;
        execute(query, QStringLiteral("ROLLBACK"));
        return false;
    }
    for (const CountryPrefixFile::Entry &entry : entries) {
        query.bindValue(0, entry.prefix);
        query.bindValue(1, entry.country);
        if (!query.exec()) {
            // One bad row does not cost the others.
            VLOG_ERROR() << query.lastError().text();
            VLOG_DEBUG() << "SQL query:" << insert;
        }
    }
    query.finish();
    if (!execute(query, QStringLiteral("COMMIT"))) {
        execute(query, QStringLiteral("ROLLBACK"));
        return false;
    }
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
    return readPrefixTable(db);
}

PrefixTable Worked::readPrefixTable(QSqlDatabase db)
{
    PrefixTable table;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(
            QStringLiteral("SELECT \"PREFIX\", \"COUNTRY\" FROM \"main\".\"prefixes\" ORDER BY rowid"))) {
        // Without prefixes every call sign has the empty entity, as a failed lookup would give.
        VLOG_ERROR() << query.lastError().text();
        return table;
    }
    while (query.next())
        table.insert(query.value(0).toString(), query.value(1).toString());
    return table;
}
