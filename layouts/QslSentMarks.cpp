#include "QslSentMarks.h"

#include "PrefixTable.h"
#include "SqliteError.h"
#include "WorkedCountryTally.h"
#include "WorkingDatabaseSchema.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

const QString ReadMarksSql = QStringLiteral(
    "SELECT \"QSL_SENT\", \"QSLSDATE\", \"QSL_SENT_VIA\" FROM \"main\".\"qsos\" WHERE \"rowid\" = ?");
const QString RestoreMarksSql = QStringLiteral("UPDATE \"main\".\"qsos\" SET \"QSL_SENT\" = ?, "
                                               "\"QSLSDATE\" = ?, \"QSL_SENT_VIA\" = ? WHERE \"rowid\" = ?");
const QString MarkedOfCellSql = QStringLiteral("SELECT \"CALL\", \"MODE\" FROM \"main\".\"qsos\" WHERE "
                                               "\"QSL_SENT\" = 'Y' AND lower(\"BAND\") = ?");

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
    for (const ChartCell &cell : std::as_const(m_chartCells)) {
        if (cell.country == country && cell.band == lowerBand && cell.modeColumn == column)
            return true;
    }
    QSqlQuery read(db);
    read.prepare(
        QStringLiteral("SELECT %1 FROM \"main\".\"worked_country\" WHERE \"COUNTRY\" = ? AND \"BAND\" = ?")
            .arg(WorkingDatabaseSchema::quoted(column)));
    read.addBindValue(country);
    read.addBindValue(lowerBand);
    if (!read.exec())
        return failed(read, error);
    const QVariant previous = read.next() ? read.value(0) : QVariant();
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
    if (restoreContacts(db, error) && restoreChartCells(db, prefixes, error)) {
        if (db.commit())
            return true;
        if (error)
            *error = SqliteError(db.lastError()).reason();
    }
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
    const QStringList columns = modeColumns(db);
    for (const ChartCell &cell : m_chartCells) {
        // A contact marked before the print, or by another road, still counts as sent.
        QSqlQuery marked(db);
        marked.prepare(MarkedOfCellSql);
        marked.addBindValue(cell.band);
        if (!marked.exec())
            return failed(marked, error);
        bool stillSent = false;
        while (!stillSent && marked.next()) {
            stillSent = modeColumnOf(columns, marked.value(1).toString()) == cell.modeColumn
                && countryOf(prefixes, marked.value(0).toString()) == cell.country;
        }
        marked.finish();

        QVariant value = cell.previous;
        if (stillSent)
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
