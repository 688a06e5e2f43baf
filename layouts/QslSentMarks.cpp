/*
 * Keeps what the log and the worked_country chart held before a print marks contacts sent, and
 * writes it back on request. recordContacts() and recordChartCell() have to run before the marks
 * are set, since they store what the tables hold at that moment. restore() writes the contacts
 * first and the chart cells second, in one transaction: cellsStillSent() judges each cell by the
 * contacts that are still marked once their old values are back. Failures travel up as false, or
 * as an empty vector from cellsStillSent().
 */
#include "QslSentMarks.h"

#include "PrefixTable.h"
#include "SqliteError.h"
#include "WorkedCountryTally.h"
#include "WorkingDatabaseSchema.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// recordContacts() reads these columns by position, 0 to 2, so their order matters.
const QString ReadMarksSql = QStringLiteral(
    "SELECT \"QSL_SENT\", \"QSLSDATE\", \"QSL_SENT_VIA\" FROM \"main\".\"qsos\" WHERE \"rowid\" = ?");
// Placeholders 0 to 2 follow the column order of ReadMarksSql and placeholder 3 is the row id;
// restoreContacts() binds them by number.
const QString RestoreMarksSql = QStringLiteral("UPDATE \"main\".\"qsos\" SET \"QSL_SENT\" = ?, "
                                               "\"QSLSDATE\" = ?, \"QSL_SENT_VIA\" = ? WHERE \"rowid\" = ?");
// %1 takes one question mark per band. The band is lowered in the result and in the condition
// because chart cells hold it in lower case: a contact on "20M" has to meet the cell of "20m".
const QString MarkedOnBandsSql
    = QStringLiteral("SELECT \"CALL\", lower(\"BAND\"), \"MODE\" FROM \"main\".\"qsos\" "
                     "WHERE \"QSL_SENT\" = 'Y' AND lower(\"BAND\") IN (%1)");

// Returns false, so that a caller can report the query's error and leave in one statement. A null
// error is allowed and drops the reason.
bool failed(const QSqlQuery &query, QString *error)
{
    if (error)
        *error = SqliteError(query.lastError()).reason();
    return false;
}

// Bands and entities of a contact as a load and a print file them in the chart.
QString countryOf(const PrefixTable &prefixes, const QString &call)
{
    const QString country = prefixes.countryFromCall(call);
    return country.isNull() ? QStringLiteral("") : country;
}

// The chart has one column per mode beside its two key columns, so the list of modes comes from
// the table itself, spelled as the table spells them.
QStringList modeColumns(const QSqlDatabase &db)
{
    QStringList columns;
    const QSqlRecord record = db.record(QStringLiteral("worked_country"));
    for (int i = 0; i < record.count(); ++i) {
        const QString name = record.fieldName(i);
        if (name != QLatin1String("COUNTRY") && name != QLatin1String("BAND"))
            columns.append(name);
    }
    return columns;
}

// A cell is found by its mode's column, which matches the mode without regard to the case of
// ASCII letters, as SQL matches column names.
QString modeColumnOf(const QStringList &columns, const QString &mode)
{
    const QByteArray utf8 = mode.toUtf8();
    for (const QString &column : columns) {
        if (QByteArrayView(column.toUtf8()).compare(utf8, Qt::CaseInsensitive) == 0)
            return column;
    }
    // A null string tells the callers that the mode has no cell.
    return QString();
}

} // namespace

QList<qint64> QslSentMarks::rowIds() const
{
    QList<qint64> ids;
    ids.reserve(m_contacts.size());
    for (const Contact &contact : m_contacts)
        ids.append(contact.rowId);
    return ids;
}

// Appends to what is already recorded, and on a failure the contacts read before it stay in the
// list.
bool QslSentMarks::recordContacts(QSqlDatabase &db, const QList<qint64> &rowIds, QString *error)
{
    QSqlQuery read(db);
    if (!read.prepare(ReadMarksSql))
        return failed(read, error);
    for (const qint64 rowId : rowIds) {
        read.bindValue(0, rowId);
        if (!read.exec())
            return failed(read, error);
        Contact contact;
        contact.rowId = rowId;
        // A row id that is not found is still recorded, with three null values; restoring it then
        // updates no row unless one with that id exists by then.
        if (read.next()) {
            contact.qslSent = read.value(0);
            contact.qslSentDate = read.value(1);
            contact.qslSentVia = read.value(2);
        }
        m_contacts.append(contact);
    }
    return true;
}

bool QslSentMarks::recordChartCell(
    QSqlDatabase &db, const QString &country, const QString &band, const QString &mode, QString *error)
{
    const QString column = modeColumnOf(modeColumns(db), mode);
    if (column.isEmpty())
        return true;
    const QString lowerBand = band.toLower();
    // Several contacts of one print can share a cell. The first value read is the one to go back
    // to, so a cell already in the list is not read again.
    for (const ChartCell &cell : std::as_const(m_chartCells)) {
        if (cell.country == country && cell.band == lowerBand && cell.modeColumn == column)
            return true;
    }
    QSqlQuery read(db);
    // A column name cannot be bound as a value, so it is quoted into the statement; entity and
    // band are bound.
    read.prepare(
        QStringLiteral("SELECT %1 FROM \"main\".\"worked_country\" WHERE \"COUNTRY\" = ? AND \"BAND\" = ?")
            .arg(WorkingDatabaseSchema::quoted(column)));
    read.addBindValue(country);
    read.addBindValue(lowerBand);
    if (!read.exec())
        return failed(read, error);
    // A missing row and an empty cell both give a null value here.
    const QVariant previous = read.next() ? read.value(0) : QVariant();
    // The bit was there before this print, so taking the print back must not touch the cell.
    if (!previous.isNull() && (previous.toInt() & WorkedCountryTally::QslSent))
        return true;
    m_chartCells.append({ country, lowerBand, column, previous });
    return true;
}

bool QslSentMarks::restore(QSqlDatabase db, const PrefixTable &prefixes, QString *error) const
{
    if (!db.transaction()) {
        if (error)
            *error = SqliteError(db.lastError()).reason();
        return false;
    }
    // The order is needed: restoreChartCells() looks for contacts still marked, and would find
    // those of this print if their marks were not taken back first.
    if (restoreContacts(db, error) && restoreChartCells(db, prefixes, error)) {
        if (db.commit())
            return true;
        if (error)
            *error = SqliteError(db.lastError()).reason();
    }
    // Reached when a step or the commit failed; it undoes the contacts already written, so log and
    // chart stay in step.
    db.rollback();
    return false;
}

bool QslSentMarks::restoreContacts(QSqlDatabase &db, QString *error) const
{
    QSqlQuery update(db);
    if (!update.prepare(RestoreMarksSql))
        return failed(update, error);
    for (const Contact &contact : m_contacts) {
        update.bindValue(0, contact.qslSent);
        update.bindValue(1, contact.qslSentDate);
        update.bindValue(2, contact.qslSentVia);
        update.bindValue(3, contact.rowId);
        if (!update.exec())
            return failed(update, error);
    }
    return true;
}

bool QslSentMarks::restoreChartCells(QSqlDatabase &db, const PrefixTable &prefixes, QString *error) const
{
    // Without this return an empty list would give an IN () without bands, and the empty result
    // that means failure could not be told from a result for no cells.
    if (m_chartCells.isEmpty())
        return true;
    const std::vector<bool> stillSent = cellsStillSent(db, prefixes, error);
    // cellsStillSent() answers with one flag per cell, or with an empty vector after an error it
    // has already reported.
    if (stillSent.size() != size_t(m_chartCells.size()))
        return false;
    for (qsizetype i = 0; i < m_chartCells.size(); ++i) {
        const ChartCell &cell = m_chartCells.at(i);
        // The whole old value goes back, null included. Where another contact keeps the cell sent,
        // the sent bit is added to the old bits, with null counting as 0.
        QVariant value = cell.previous;
        if (stillSent[size_t(i)])
            value = (cell.previous.isNull() ? 0 : cell.previous.toInt()) | WorkedCountryTally::QslSent;
        QSqlQuery update(db);
        update.prepare(QStringLiteral(
            "UPDATE \"main\".\"worked_country\" SET %1 = ? WHERE \"COUNTRY\" = ? AND \"BAND\" = ?")
                           .arg(WorkingDatabaseSchema::quoted(cell.modeColumn)));
        update.addBindValue(value);
        update.addBindValue(cell.country);
        update.addBindValue(cell.band);
        if (!update.exec())
            return failed(update, error);
    }
    return true;
}

// A contact marked before the print, or by another road, keeps its cell sent. The contacts still
// marked on the cells' bands are read in one pass, and the entity is looked up only for those of a
// cell's band and mode: on a large log most of them are neither.
std::vector<bool> QslSentMarks::cellsStillSent(
    QSqlDatabase &db, const PrefixTable &prefixes, QString *error) const
{
    // The key joins both parts, as in "20m\nCW", and leads to the positions of the cells in
    // m_chartCells, one for each entity recorded on that band and mode.
    QHash<QString, QList<qsizetype>> cellsOfBandMode; // band and mode column, a line apart
    QStringList bands;
    for (qsizetype i = 0; i < m_chartCells.size(); ++i) {
        const ChartCell &cell = m_chartCells.at(i);
        cellsOfBandMode[cell.band + QLatin1Char('\n') + cell.modeColumn].append(i);
        if (!bands.contains(cell.band))
            bands.append(cell.band);
    }
    QStringList placeholders;
    for (qsizetype i = 0; i < bands.size(); ++i)
        placeholders.append(QStringLiteral("?"));
    QSqlQuery marked(db);
    // The rows are read once from first to last, so the query need not keep those already passed.
    marked.setForwardOnly(true);
    marked.prepare(MarkedOnBandsSql.arg(placeholders.join(QLatin1Char(','))));
    for (const QString &band : std::as_const(bands))
        marked.addBindValue(band);
    if (!marked.exec()) {
        failed(marked, error);
        return {};
    }

    const QStringList columns = modeColumns(db);
    // Remembers the column found for each spelling of a mode, so that the search through the
    // columns runs once per spelling rather than once per contact.
    QHash<QString, QString> columnOfMode;
    std::vector<bool> stillSent(size_t(m_chartCells.size()), false);
    // Counts the cells not yet known to stay sent; at 0 the remaining contacts cannot change the
    // result and reading stops.
    qsizetype open = m_chartCells.size();
    while (open > 0 && marked.next()) {
        const QString mode = marked.value(2).toString();
        auto column = columnOfMode.find(mode);
        if (column == columnOfMode.end())
            column = columnOfMode.insert(mode, modeColumnOf(columns, mode));
        // A mode without a column gives a key such as "20m\n", which matches nothing because
        // recordChartCell() keeps no cell without a column.
        const auto cells
            = cellsOfBandMode.constFind(marked.value(1).toString() + QLatin1Char('\n') + *column);
        if (cells == cellsOfBandMode.cend())
            continue;
        const QString country = countryOf(prefixes, marked.value(0).toString());
        for (const qsizetype i : *cells) {
            if (!stillSent[size_t(i)] && m_chartCells.at(i).country == country) {
                stillSent[size_t(i)] = true;
                --open;
            }
        }
    }
    // next() returns false at the end of the rows and on an error alike. Flags from a partial read
    // could clear a cell that should stay sent, so an error discards them.
    if (marked.lastError().isValid()) {
        failed(marked, error);
        return {};
    }
    return stillSent;
}
