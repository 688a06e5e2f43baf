/*
 * Tallies in memory which modes were worked per country and band, then write() merges the result
 * into table worked_country with one upsert per pair. Names become small integer keys first: the
 * add() taking strings looks them up, the other takes keys found before. m_rowOfBand leads from a
 * country and band to a row, and m_statuses holds that row's cells, one per mode column.
 */
#include "WorkedCountryTally.h"

#include "SqliteStatement.h"
#include "WorkingDatabaseSchema.h"

#include <QSqlRecord>

#include <algorithm>

namespace {

// Column names in SQL match without regard to the case of ASCII letters, and only of those, as
// QByteArrayView compares them; QString would fold other letters too ("ſ" as "s").
bool sameColumnName(QByteArrayView a, QByteArrayView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

WorkedCountryTally::WorkedCountryTally(QSqlDatabase db)
    : m_db(db)
{
    const QSqlRecord record = db.record(QStringLiteral("worked_country"));
    // Every column besides COUNTRY and BAND counts as a mode, and its position in m_modes is the
    // number modeColumn() returns.
    for (int i = 0; i < record.count(); ++i) {
        const QString name = record.fieldName(i);
        const QByteArray utf8 = name.toUtf8();
        if (sameColumnName(utf8, "COUNTRY") || sameColumnName(utf8, "BAND"))
            continue;
        m_modeNames.append(utf8);
        m_modes.append(name);
    }
}

int WorkedCountryTally::countryKey(const QString &country)
{
    auto key = m_countryKeys.constFind(country);
    if (key == m_countryKeys.constEnd()) {
        // The key is the place the country is about to take in m_countries, which lets write() get
        // back from key to text.
        key = m_countryKeys.insert(country, int(m_countries.size()));
        m_countries.append(country);
    }
    return *key;
}

int WorkedCountryTally::bandKey(const QString &band)
{
    auto key = m_bandKeys.constFind(band);
    if (key == m_bandKeys.constEnd()) {
        // Spellings that differ only in case share one band: "20M" and "20m" get the same key,
        // each spelling being remembered on its own.
        const QString lower = band.toLower();
        qsizetype index = m_bands.indexOf(lower);
        if (index < 0) {
            index = m_bands.size();
            m_bands.append(lower);
        }
        key = m_bandKeys.insert(band, int(index));
    }
    return *key;
}

int WorkedCountryTally::modeColumn(const QString &mode)
{
    auto column = m_columnOfMode.constFind(mode);
    if (column == m_columnOfMode.constEnd()) {
        const QByteArray utf8 = mode.toUtf8();
        int found = -1;
        for (qsizetype i = 0; found < 0 && i < m_modeNames.size(); ++i)
            found = sameColumnName(utf8, m_modeNames.at(i)) ? int(i) : -1;
        // A mode without a column is remembered as -1, so it is searched for only once.
        column = m_columnOfMode.insert(mode, found);
    }
    return *column;
}

void WorkedCountryTally::add(int countryKey, int bandKey, int modeColumn, int status)
{
    if (modeColumn < 0)
        return;
    if (size_t(bandKey) >= m_bandsPerCountry) {
        // A band more than the rows of entities hold: they make room, which happens a few times.
        const size_t bands = std::max<size_t>(2 * m_bandsPerCountry, size_t(bandKey) + 1);
        std::vector<int> rowOfBand(m_rowOfBand.size() / std::max<size_t>(m_bandsPerCountry, 1) * bands, -1);
        // Each entry keeps its country and band under the new width: going from 4 to 8 bands,
        // index 6 is country 1, band 2 and moves to 10.
        for (size_t i = 0; i < m_rowOfBand.size(); ++i)
            rowOfBand[i / m_bandsPerCountry * bands + i % m_bandsPerCountry] = m_rowOfBand[i];
        m_rowOfBand.swap(rowOfBand);
        m_bandsPerCountry = bands;
    }
    const size_t place = size_t(countryKey) * m_bandsPerCountry + size_t(bandKey);
    // Grown by whole countries, so the size stays a multiple of the width, as the widening above
    // relies on.
    if (place >= m_rowOfBand.size())
        m_rowOfBand.resize((size_t(countryKey) + 1) * m_bandsPerCountry, -1);
    int &row = m_rowOfBand[place];
    if (row < 0) {
        row = int(m_rows.size());
        m_rows.push_back({ countryKey, bandKey });
        m_statuses.resize(m_statuses.size() + size_t(m_modes.size()), notWorked);
    }
    qint8 &cell = m_statuses[size_t(row) * size_t(m_modes.size()) + size_t(modeColumn)];
    // Statuses are united bit by bit, 1 and 2 giving 3, but the first one replaces notWorked so
    // that the marker does not mix with it.
    cell = qint8(cell == notWorked ? status : (cell | status));
}

void WorkedCountryTally::add(const QString &country, const QString &band, const QString &mode, int status)
{
    const int column = modeColumn(mode);
    // Checked before the other keys are made, so a contact of an unknown mode adds no country or
    // band.
    if (column >= 0)
        add(countryKey(country), bandKey(band), column, status);
}

bool WorkedCountryTally::write()
{
    if (m_rows.empty())
        return true;

    // Only the modes worked take part; a log uses a handful of the many columns.
    const size_t modeCount = size_t(m_modes.size());
    QList<int> used;
    for (size_t mode = 0; mode < modeCount; ++mode) {
        for (size_t row = 0; row < m_rows.size(); ++row) {
            if (m_statuses[row * modeCount + mode] != notWorked) {
                used.append(int(mode));
                break;
            }
        }
    }

    QStringList columns = { QStringLiteral("\"COUNTRY\""), QStringLiteral("\"BAND\"") };
    QStringList merges;
    for (const int mode : std::as_const(used)) {
        const QString column = WorkingDatabaseSchema::quoted(m_modes.at(mode));
        columns.append(column);
        // A cell keeps the union of its old and new status; NULL (not worked) yields to either.
        merges.append(QStringLiteral("%1 = coalesce(%1 | excluded.%1, %1, excluded.%1)").arg(column));
    }
    // SQLite accepts this conflict target only where a unique index or primary key covers COUNTRY
    // and BAND.
    const QString statement = QStringLiteral("INSERT INTO \"main\".\"worked_country\" (%1) VALUES (%2) "
                                             "ON CONFLICT (\"COUNTRY\", \"BAND\") DO UPDATE SET %3")
                                  .arg(columns.join(QStringLiteral(", ")),
                                      QStringLiteral("?, ").repeated(columns.size() - 1) + QLatin1Char('?'),
                                      merges.join(QStringLiteral(", ")));

    // One row per entity and band, a thousand or more for a large log: through SQLite itself.
    SqliteStatement upsert(SqliteStatement::connection(m_db), statement);
    for (size_t row = 0; upsert.isValid() && row < m_rows.size(); ++row) {
        // Both arrays are bound without a copy and so have to live until step() is done; the next
        // pass binds new ones before it steps.
        const QByteArray country = m_countries.at(m_rows[row].country).toUtf8();
        const QByteArray band = m_bands.at(m_rows[row].band).toUtf8();
        upsert.bindUtf8(1, country.constData(), country.size());
        upsert.bindUtf8(2, band.constData(), band.size());
        // Parameters 1 and 2 are the country and band, so the first used mode is bound at 3.
        for (qsizetype i = 0; i < used.size(); ++i) {
            const int status = m_statuses[row * modeCount + size_t(used.at(i))];
            if (status == notWorked)
                upsert.bindNull(int(i + 3));
            else
                upsert.bindInt(int(i + 3), status);
        }
        upsert.step();
        // Leaves before rewind(), which would clear the failure that the check after the loop
        // looks for.
        if (upsert.hasFailed())
            break;
        upsert.rewind();
    }
    // Rows merged before a failure are not undone here; that is left to the transaction of the
    // connection, if one is open.
    if (upsert.isValid() && !upsert.hasFailed())
        return true;
    m_lastError = upsert.errorText();
    m_lastStatement = statement;
    return false;
}
