#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The worked status of each entity, band and mode over the contacts of one load. A status is
// the union of those of all contacts (bit 0 QSL sent, bit 1 QSL received), so a confirmed
// contact stays confirmed whatever follows it. The statuses are gathered in memory and written
// once per entity and band, merged with what table worked_country already holds.
class WorkedCountryTally
{
public:
    // The mode columns are those of table worked_country: a mode without a column is not kept.
    explicit WorkedCountryTally(QSqlDatabase db);

    // The band is stored in lower case, whatever case the log gives it.
    void add(const QString &country, const QString &band, const QString &mode, int status);

    // False, with lastError() and lastStatement() set, when a row could not be written.
    bool write();

    QString lastError() const { return m_lastError; }
    QString lastStatement() const { return m_lastStatement; }

private:
    static constexpr int notWorked = -1;

    QSqlDatabase m_db;
    QStringList m_modes;
    QList<QByteArray> m_modeNames; // the same, UTF-8
    QHash<QString, int> m_columnOfMode; // mode as the log writes it to its column, or -1
    QHash<QPair<QString, QString>, qsizetype> m_rowIndex; // (country, band) to its row
    QList<QPair<QString, QString>> m_rowKeys; // in the order first met
    QList<QList<int>> m_rowStatuses;
    QString m_lastError;
    QString m_lastStatement;
};
