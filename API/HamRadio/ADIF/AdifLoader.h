#pragma once

#include "AdifRecordQueue.h"
#include "AdifReport.h"
#include "AdifTagReader.h"
#include "AdifUserDefinition.h"
#include "KnownFieldNames.h"
#include "PrefixTable.h"
#include "QsoColumnIndex.h"
#include "QsoRowInserter.h"
#include "RepeatedTextKeys.h"
#include "WorkedCountryTally.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class Adif;
class AdifTextReader;
class QIODevice;
class Worked;

// One load of an ADIF file into the working database: the header fields go to the Adif object's
// header, each record becomes a row of qsos (catalogue fields in their columns, every other field
// in APP_DEFINED), and the worked status of each entity, band and mode goes to worked_country.
// Emptying qsos and worked_country and storing the file happen in one transaction: a load that
// fails leaves the contacts of the previous one with their worked statuses, and says why and
// where. A loader serves one load.
//
// Values go from the file to the database as UTF-8 bytes, never as QString: the values of a batch
// of records are gathered in one buffer and bound from there. The file is read, and the worked statuses
// counted, on a thread of the loader's own, while the thread that calls load() stores the records read
// before; only that thread uses the connection, and progress is reported from it. When that
// thread is asked to stop (QThread::requestInterruption), the load ends as a failed one does, the
// contacts before kept.
class AdifLoader
{
    Q_DECLARE_TR_FUNCTIONS(AdifLoader)

public:
    using ProgressCallback = std::function<void(int percent, int qsoCount)>;

    AdifLoader(Adif &adif, QSqlDatabase db, const Worked &worked, ProgressCallback progress);

    bool load(const QString &fileName);

    const AdifReport &report() const { return m_report; }

private:
    // Why reading the file stopped; told by the storing thread (see failAt()).
    struct ReadFailure
    {
        QString message;
    };
    // The storing thread gave up, and reading the rest of the file would serve nothing.
    struct StoringStopped
    {
    };

    enum class HeaderEnd { EndOfHeader, EndOfText, EndOfRecord };

    void readAndStore(QIODevice &file);
    void storeRecords();
    void readText(AdifTextReader &reader);
    HeaderEnd readHeader(AdifTextReader &reader);
    void openHeader(AdifTextReader &reader, HeaderEnd end);
    void skipToTag(AdifTextReader &reader);
    void readTag(AdifTextReader &reader);
    void readValue(AdifTextReader &reader, QByteArray &value);
    bool readHeaderValue(AdifTextReader &reader);
    void takeField(AdifTextReader &reader);
    void addHeaderField(const QString &name, const QString &value);
    void addUserDefinition(QByteArrayView value);
    void moveExtraFieldsToHeader();
    bool mayOpenHeader() const
    {
        // Text outside a tag is a header's preamble only before the first record has shown itself.
        return !m_headerHandled && m_recordsEnded == 0
            && m_queue.filling().fields.size() == m_recordFieldsStart;
    }
    bool recordHasValue() const;
    void storeRecord(const AdifTextReader &reader);
    bool takePlainField(AdifTextReader &reader);
    // The tally's key of an entity of the prefix table, or of none (-1).
    int countryKey(int country);
    void countWorked();
    void reportProgress(int percent);
    void stopIfAsked();
    void clearRecord();
    void addField(int column, qsizetype offset, qsizetype size);
    void forgetColumns(); // of the record's fields
    QByteArrayView value(int column) const;
    char *valueRoom(qsizetype size);
    // Copies a value to the values of the batch at m_valuesEnd; `readable` bytes from its start
    // may be read.
    void copyValue(QByteArrayView value, qsizetype readable);
    template<typename KeyOfText>
    static int cachedKey(RepeatedTextKeys &cache, QByteArrayView bytes, KeyOfText keyOfText);
    void logFailure(const QString &fileName) const;
    void execute(const QString &statement);
    [[noreturn]] void failStatement(const QString &error, const QString &statement);
    [[noreturn]] void failAt(const AdifTextReader &reader, const QString &reason);
    [[noreturn]] void fail(const QString &message);

    Adif &m_adif;
    QSqlDatabase m_db;
    const Worked &m_worked;
    ProgressCallback m_progress;
    AdifReport m_report;
    QString m_fileName;
    QString m_failedStatement; // the SQL of the statement the database refused, if that ended the load

    // Made once the file is opened, for the length of the load. The rows are stored by the thread
    // that calls load(), the only one to use the connection; the prefixes and the tally serve the
    // reading thread until it has ended.
    std::optional<PrefixTable> m_prefixes;
    std::optional<QsoRowInserter> m_rows;
    std::optional<WorkedCountryTally> m_tally;
    AdifRecordQueue m_queue;

    // What follows, down to the storing thread's part, is the reading thread's.

    QStringList m_columnNames; // catalogue names, then APP_DEFINED
    QsoColumnIndex m_columns; // of the catalogue names
    int m_extraColumn = -1;
    int m_callColumn = -1;
    int m_bandColumn = -1;
    int m_modeColumn = -1;
    int m_qslSentColumn = -1;
    int m_qslRcvdColumn = -1;

    AdifTagReader m_tags;
    qint64 m_tagStart = 0; // where the tag being read begins, just after its '<'

    // The record being read. The values of its columns are written, as UTF-8, to the values of
    // the batch being filled, from m_recordStart on; they end at m_valuesEnd, which the size of
    // that buffer may run ahead of (valueRoom()).
    qsizetype m_recordStart = 0;
    qsizetype m_valuesEnd = 0;
    // The record's fields, the columns filled in file order, are those of the batch being filled
    // from m_recordFieldsStart on.
    size_t m_recordFieldsStart = 0;
    std::vector<qsizetype> m_fieldOfColumn; // per column, its index among the batch's fields or -1
    // The fields without a column of their own, packed for APP_DEFINED as they are read.
    QByteArray m_extraBytes;
    bool m_extraHasValue = false;
    QByteArray m_name; // of a field without a column, UTF-8
    QByteArray m_type;
    // A value outside the record's buffers, UTF-8: that of a header field or of a user-defined
    // field definition, which is kept once decoded, or that of a field cut off by the end of the
    // file, which is dropped.
    QByteArray m_scratchValue;

    // A log holds a handful of bands and modes, each met many thousand times: their keys in the
    // tally by their bytes.
    RepeatedTextKeys m_bandKeys;
    RepeatedTextKeys m_modeColumns;
    std::vector<int> m_countryKeys; // per entity of the prefix table, from none on, or -1

    KnownFieldNames m_knownNames;

    QList<AdifUserDefinition> m_userDefinitions;
    // Header fields left out for a length that fits no value, told once the header is known to be
    // one: what looked like a header may turn out to be records, and is then read again as such.
    struct DroppedHeaderField
    {
        QString name;
        QString length;
        qint64 line;
    };
    QList<DroppedHeaderField> m_droppedHeaderFields;
    bool m_headerHandled = false;
    int m_recordsEnded = 0;
    bool m_lastRecordCutShort = false;
    qsizetype m_headerFieldsBefore = 0;

    // The storing thread's.
    int m_recordsStored = 0; // ends of record taken from the queue, with a row or without
    int m_lastPercent = -1;
    int m_lastCount = -1;
};
