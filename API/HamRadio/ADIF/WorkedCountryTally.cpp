#include "WorkedCountryTally.h"

#include "WorkingDatabaseSchema.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

namespace {

// Column names in SQL match without regard to the case of ASCII letters, and only of those.
QString asciiUpper(const QString &text)
{
    QString upper = text;
    for (QChar &c : upper) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    }
    return upper;
}

} // namespace

WorkedCountryTally::WorkedCountryTally(QSqlDatabase db)
    : m_db(db)
{
    const QSqlRecord record = db.record(QStringLiteral("worked_country"));
    for (int i = 0; i < record.count(); ++i) {
        const QString name = record.fieldName(i);
        const QString upper = asciiUpper(name);
        if (upper == QLatin1String("COUNTRY") || upper == QLatin1String("BAND"))
            continue;
        m_modeColumn.insert(upper, int(m_modes.size()));
        m_modes.append(name);
    }
}

void WorkedCountryTally::add(const QString &country, const QString &band, const QString &mode, int status)
{
    // A log holds a handful of mode spellings; each is matched once.
    auto column = m_columnOfMode.constFind(mode);
    if (column == m_columnOfMode.constEnd())
        column = m_columnOfMode.insert(mode, m_modeColumn.value(asciiUpper(mode), -1));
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
