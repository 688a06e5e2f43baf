#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <vector>

// The worked status of each entity, band and mode over a set of contacts. A status is the union
// of those of all contacts (the bits QslSent and QslReceived), so a confirmed contact stays
// confirmed whatever follows it. The statuses are gathered in memory and written once per entity
// and band, merged with what table worked_country already holds.
//
// A log names a few hundred entities and a handful of bands and modes, each many thousand times:
// they are given small numbers once, and a contact is counted by those.
class WorkedCountryTally
{
public:
    // The bits of a worked status, as table worked_country stores them.
    static constexpr int QslSent = 1;
    static constexpr int QslReceived = 2;

    // The mode columns are those of table worked_country: a mode without a column is not kept.
    explicit WorkedCountryTally(QSqlDatabase db);

    int countryKey(const QString &country);
    // "20M" and "20m" are one band, kept in lower case as the band table writes it.
    int bandKey(const QString &band);
    // The mode's column, matched without regard to the case of ASCII letters, or -1 when table
    // worked_country has none.
    int modeColumn(const QString &mode);

    void add(int countryKey, int bandKey, int modeColumn, int status);
    void add(const QString &country, const QString &band, const QString &mode, int status);

    // False, with lastError() and lastStatement() set, when a row could not be written.
    bool write();

    QString lastError() const { return m_lastError; }
    QString lastStatement() const { return m_lastStatement; }

private:
    static constexpr int notWorked = -1;

    struct Row
    {
        int country;
        int band;
    };

    QSqlDatabase m_db;
    QStringList m_modes;
    QList<QByteArray> m_modeNames; // the same, UTF-8
    QHash<QString, int> m_columnOfMode; // mode as the log writes it to its column, or -1
    QStringList m_countries;
    QHash<QString, int> m_countryKeys;
    QStringList m_bands; // in lower case
    QHash<QString, int> m_bandKeys; // band as the log writes it
    // The row of each entity and band, or -1: the bands of an entity stand side by side, so that
    // counting a contact reads little memory.
    std::vector<int> m_rowOfBand;
    size_t m_bandsPerCountry = 0;
    std::vector<Row> m_rows; // in the order first met
    std::vector<qint8> m_statuses; // per row, one per mode
    QString m_lastError;
    QString m_lastStatement;
};
