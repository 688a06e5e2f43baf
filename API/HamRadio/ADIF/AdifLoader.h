#pragma once

#include "PrefixTable.h"
#include "QsoRowInserter.h"
#include "WorkedCountryTally.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class Adif;
class AdifTextReader;
class Worked;

// One load of an ADIF file into the working database: the header fields go to the Adif object's
// header, each record becomes a row of qsos (catalogue fields in their columns, every other field
// in APP_DEFINED), and the worked status of each entity, band and mode goes to worked_country.
// Emptying qsos and storing the file happen in one transaction: a load that fails leaves the
// contacts of the previous one. A loader serves one load.
class AdifLoader
{
public:
    using ProgressCallback = std::function<void(int percent)>;

    AdifLoader(Adif &adif, QSqlDatabase db, const Worked &worked, ProgressCallback progress);

    bool load(const QString &fileName);

private:
    struct PendingField
    {
        QString name;
        QString value;
        bool application;
    };

    enum class HeaderEnd { EndOfHeader, EndOfText, EndOfRecord };

    void readText(AdifTextReader &reader);
    HeaderEnd readHeader(AdifTextReader &reader);
    void openHeader(AdifTextReader &reader, HeaderEnd end);
    void skipToTag(AdifTextReader &reader);
    void takeField(int kind, const QString &name, QString &value);
    void addHeaderField(const QString &name, const QString &value);
    void movePendingFieldsToHeader();
    bool mayOpenHeader() const;
    bool recordHasFields() const { return !m_columns.isEmpty() || !m_pending.isEmpty(); }
    void storeRecord(const AdifTextReader &reader);
    void clearRecord();
    void execute(const QString &statement);
    void failStatement(const QString &error, const QString &statement);

    Adif &m_adif;
    QSqlDatabase m_db;
    const Worked &m_worked;
    ProgressCallback m_progress;

    // Made once the file is read, for the length of the load.
    std::optional<PrefixTable> m_prefixes;
    std::optional<QsoRowInserter> m_rows;
    std::optional<WorkedCountryTally> m_tally;

    QHash<QString, int> m_columnOf; // upper-case catalogue name to column index
    QStringList m_columnNames; // catalogue names, then APP_DEFINED
    int m_extraColumn = -1;
    int m_callColumn = -1;
    int m_bandColumn = -1;
    int m_modeColumn = -1;
    int m_qslSentColumn = -1;
    int m_qslRcvdColumn = -1;

    // The record being read.
    QList<int> m_columns; // the columns filled
    QList<QString> m_values; // value per column index
    QList<PendingField> m_pending; // fields without a column of their own, in file order

    bool m_headerHandled = false;
    int m_recordsEnded = 0;
    qsizetype m_headerFieldsBefore = 0;
};
