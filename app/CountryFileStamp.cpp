/*
 * Tells whether the stored prefixes still match the country file, by comparing the stamp from of()
 * with the one from stored(). A new reading calls forget(), writes the prefixes and calls store()
 * last, so a stored stamp vouches for a finished reading.
 */
#include "CountryFileStamp.h"

#include "CountryPrefixFile.h"

#include <QFileInfo>
#include <QSqlQuery>

CountryFileStamp CountryFileStamp::of(const QString &ctyDat)
{
    CountryFileStamp stamp;
    const QFileInfo file(ctyDat);
    if (!file.isFile())
        return stamp;
    stamp.m_valid = true;
    stamp.m_size = file.size();
    // A whole number comes back from the database exactly as stored, so the comparison needs no
    // tolerance.
    stamp.m_modified = file.lastModified().toMSecsSinceEpoch();
    stamp.m_rulesVersion = CountryPrefixFile::RulesVersion;
    return stamp;
}

CountryFileStamp CountryFileStamp::stored(const QSqlDatabase &db)
{
    CountryFileStamp stamp;
    QSqlQuery query(db);
    // A database from before the stamp was kept has no table for it: its prefixes are read again.
    if (!query.exec(QStringLiteral("SELECT \"FILE_SIZE\", \"FILE_MODIFIED\", \"RULES_VERSION\" FROM "
                                   "\"main\".\"prefixes_source\""))
        || !query.next())
        return stamp;
    stamp.m_valid = true;
    stamp.m_size = query.value(0).toLongLong();
    stamp.m_modified = query.value(1).toLongLong();
    stamp.m_rulesVersion = query.value(2).toInt();
    return stamp;
}

bool CountryFileStamp::forget(const QSqlDatabase &db)
{
    QSqlQuery query(db);
    return query.exec(QStringLiteral("DELETE FROM \"main\".\"prefixes_source\""));
}

bool CountryFileStamp::store(const QSqlDatabase &db) const
{
    // The old row goes first, so the table holds at most one, and stored() can take the first it
    // finds. If the insert then fails, no stamp is left.
    if (!m_valid || !forget(db))
        return false;
    QSqlQuery query(db);
    query.prepare(
        QStringLiteral("INSERT INTO \"main\".\"prefixes_source\" (\"FILE_SIZE\", \"FILE_MODIFIED\", "
                       "\"RULES_VERSION\") VALUES (?, ?, ?)"));
    query.addBindValue(m_size);
    query.addBindValue(m_modified);
    query.addBindValue(m_rulesVersion);
    return query.exec();
}

bool CountryFileStamp::operator==(const CountryFileStamp &other) const
{
    // Two invalid stamps are equal, all their fields being defaults: check isValid() as well.
    return m_valid == other.m_valid && m_size == other.m_size && m_modified == other.m_modified
        && m_rulesVersion == other.m_rulesVersion;
}
