#include "WorkedCountryTally.h"

#include "WorkingDatabaseSchema.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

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
    for (int i = 0; i < record.count(); ++i) {
        const QString name = record.fieldName(i);
        const QByteArray utf8 = name.toUtf8();
        if (sameColumnName(utf8, "COUNTRY") || sameColumnName(utf8, "BAND"))
            continue;
        m_modeNames.append(utf8);
        m_modes.append(name);
    }
}

void WorkedCountryTally::add(const QString &country, const QString &band, const QString &mode, int status)
{
    // A log holds a handful of mode spellings; each is matched once.
    auto column = m_columnOfMode.constFind(mode);
    if (column == m_columnOfMode.constEnd()) {
        const QByteArray utf8 = mode.toUtf8();
        int found = -1;
        for (qsizetype i = 0; found < 0 && i < m_modeNames.size(); ++i)
            found = sameColumnName(utf8, m_modeNames.at(i)) ? int(i) : -1;
        column = m_columnOfMode.insert(mode, found);
    }
    if (*column < 0)
        return;
    // "20M" and "20m" are one band: it is kept in lower case, as the band table writes it.
    const QPair<QString, QString> key(country, band.toLower());
    auto row = m_rowIndex.constFind(key);
    if (row == m_rowIndex.constEnd()) {
        row = m_rowIndex.insert(key, m_rowKeys.size());
        m_rowKeys.append(key);
        m_rowStatuses.append(QList<int>(m_modes.size(), notWorked));
    }
    int &cell = m_rowStatuses[*row][*column];
    cell = cell == notWorked ? status : (cell | status);
}

bool WorkedCountryTally::write()
{
    if (m_rowKeys.isEmpty())
        return true;

    // Only the modes this log worked take part; a log uses a handful of the many columns.
    QList<int> used;
    for (qsizetype mode = 0; mode < m_modes.size(); ++mode) {
        for (const QList<int> &statuses : std::as_const(m_rowStatuses)) {
            if (statuses.at(mode) != notWorked) {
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
    const QString statement = QStringLiteral("INSERT INTO \"main\".\"worked_country\" (%1) VALUES (%2) "
                                             "ON CONFLICT (\"COUNTRY\", \"BAND\") DO UPDATE SET %3")
                                  .arg(columns.join(QStringLiteral(", ")),
                                      QStringLiteral("?, ").repeated(columns.size() - 1) + QLatin1Char('?'),
                                      merges.join(QStringLiteral(", ")));

    QSqlQuery query(m_db);
    if (!query.prepare(statement)) {
        m_lastError = query.lastError().text();
        m_lastStatement = statement;
        return false;
    }
    const QVariant null;
    for (qsizetype row = 0; row < m_rowKeys.size(); ++row) {
        query.bindValue(0, m_rowKeys.at(row).first);
        query.bindValue(1, m_rowKeys.at(row).second);
        const QList<int> &statuses = m_rowStatuses.at(row);
        for (qsizetype i = 0; i < used.size(); ++i) {
            const int status = statuses.at(used.at(i));
            query.bindValue(int(i + 2), status == notWorked ? null : QVariant(status));
        }
        if (!query.exec()) {
            m_lastError = query.lastError().text();
            m_lastStatement = statement;
            return false;
        }
    }
    return true;
}
