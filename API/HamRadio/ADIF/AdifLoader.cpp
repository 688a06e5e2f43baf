#include "AdifLoader.h"

#include "Adif.h"
#include "AdifCatalogue.h"
#include "AdifTextReader.h"
#include "AppDefinedFields.h"
#include "Exception.h"
#include "LogMessage.h"
#include "SqliteError.h"
#include "TagKind.h"
#include "TextFileDecoder.h"
#include "Worked.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <algorithm>
#include <cstring>
#include <exception>
#include <thread>

namespace {

QString decoded(QByteArrayView bytes)
{
    QString text;
    TextFileDecoder::appendText(text, bytes);
    return text;
}

// A value bound as text must never be NULL, which an empty QString may be.
QString nonNull(QString text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

} // namespace

AdifLoader::AdifLoader(Adif &adif, QSqlDatabase db, const Worked &worked, ProgressCallback progress)
    : m_adif(adif)
    , m_db(db)
    , m_worked(worked)
    , m_progress(std::move(progress))
    // The catalogue of the Adif object decides which names are fields with a column of their own.
    , m_columnNames(adif.qsoFields.keys())
    , m_columns(m_columnNames)
{
    m_extraColumn = int(m_columnNames.size());
    m_columnNames.append(AdifCatalogue::extraFieldsColumn());
    m_fieldOfColumn.assign(size_t(m_columnNames.size()), -1);
    m_callColumn = m_columns.columnOf("CALL");
    m_bandColumn = m_columns.columnOf("BAND");
    m_modeColumn = m_columns.columnOf("MODE");
    m_qslSentColumn = m_columns.columnOf("QSL_SENT");
    m_qslRcvdColumn = m_columns.columnOf("QSL_RCVD");
}

bool AdifLoader::load(const QString &fileName)
{
    m_fileName = fileName;
    QFile file(fileName);
    try {
        if (!file.open(QIODevice::ReadOnly))
            fail(file.errorString());
    } catch (const Exception &) {
        logFailure(fileName);
        return false; // nothing in the database was touched
    }

    m_headerFieldsBefore = m_adif.header.fields.size();
    bool began = false;
    try {
        m_prefixes.emplace(m_worked.prefixTable(m_db));
        m_countryKeys.assign(size_t(m_prefixes->countryCount()) + 1, -1);
        m_rows.emplace(m_db, m_columnNames);
        m_tally.emplace(m_db);

        execute(QStringLiteral("BEGIN"));
        began = true;
        execute(QStringLiteral("DELETE FROM \"main\".\"qsos\""));
        // The chart shows the log that is loaded, and only that one.
        execute(QStringLiteral("DELETE FROM \"main\".\"worked_country\""));

        readAndStore(file);
        if (file.error() != QFile::NoError)
            fail(file.errorString());

        if (!m_tally->write())
            failStatement(m_tally->lastError(), m_tally->lastStatement());
        m_rows.reset(); // the transaction ends with no statement of its own open
        // A file that ended while the stop was on its way is not taken in either.
        stopIfAsked();
        execute(QStringLiteral("COMMIT"));
        m_adif.userDefinitions = m_userDefinitions;
        if (m_report.lastRecordCutShort)
            VLOG_WARN() << "The last record of" << fileName
                        << "was cut short by the end of the file and not loaded";
        return true;
    } catch (const Exception &) {
        if (m_report.stopped)
            VLOG_INFO() << "The load of" << fileName << "was stopped; the contacts before are kept";
        else
            logFailure(fileName);
        m_rows.reset();
        m_report.qsoCount = 0;
        if (began) {
            // After a full disk or a failed write SQLite may have rolled the transaction back
            // itself; the ROLLBACK then fails and harms nothing.
            QSqlQuery rollback(m_db);
            if (!rollback.exec(QStringLiteral("ROLLBACK")))
                VLOG_DEBUG() << "The ROLLBACK of the failed load was refused:" << rollback.lastError().text();
        }
        return false;
    }
}

void AdifLoader::logFailure(const QString &fileName) const
{
    VLOG_ERROR() << "The ADIF file" << fileName << "could not be loaded:" << m_report.error;
    // The database's words seldom say which step it refused.
    if (!m_failedStatement.isEmpty())
        VLOG_DEBUG() << "The statement refused:" << m_failedStatement;
}

void AdifLoader::execute(const QString &statement)
{
    QSqlQuery query(m_db);
    if (!query.exec(statement))
        failStatement(SqliteError(query.lastError()).reason(), statement);
}

void AdifLoader::failStatement(const QString &error, const QString &statement)
{
    m_failedStatement = statement;
    m_report.workingDatabaseFailed = true;
    fail(error);
}

void AdifLoader::failAt(const AdifTextReader &reader, const QString &reason)
{
    // Told once the records read before are stored, by the thread that stores them, so that the
    // user hears of the first thing that went wrong in the file, and only of that.
    throw ReadFailure { tr("line %1: %2").arg(QString::number(reader.lineNumber(m_tagStart)), reason) };
}

void AdifLoader::readAndStore(QIODevice &file)
{
    // The file is read on a thread of its own while this one stores what was read: reading takes
    // about as long as the inserts, so that a load takes little more than the inserts alone.
    std::exception_ptr readFailure;
    std::thread reading([this, &file, &readFailure] {
        try {
            AdifTextReader reader(file);
            readText(reader);
        } catch (...) {
            readFailure = std::current_exception();
        }
        m_queue.close();
    });
    try {
        storeRecords();
    } catch (...) {
        m_queue.stop();
        reading.join();
        throw;
    }
    reading.join();
    if (readFailure) {
        try {
            std::rethrow_exception(readFailure);
        } catch (const ReadFailure &failure) {
            fail(failure.message);
        }
    }

    // A last record that the file does not close may miss any of its fields: it is not stored,
    // and the user is told.
    m_report.lastRecordCutShort = m_lastRecordCutShort;
    if (m_recordsStored > 0 && (m_lastPercent != 100 || m_lastCount != m_report.qsoCount)) {
        m_lastPercent = 100;
        m_lastCount = m_report.qsoCount;
        m_progress(m_lastPercent, m_lastCount);
    }
}

void AdifLoader::storeRecords()
{
    while (const AdifRecordQueue::Batch *batch = m_queue.take()) {
        stopIfAsked();
        size_t field = 0;
        for (size_t i = 0; i < batch->recordCount; ++i) {
            const AdifRecordQueue::Record &record = batch->records[i];
            ++m_recordsStored;
            if (record.stored) {
                for (; field < record.fieldsEnd; ++field) {
                    const AdifRecordQueue::Field &value = batch->fields[field];
                    m_rows->bind(
                        value.column, QByteArrayView(batch->values).sliced(value.offset, value.size));
                }
                if (!record.extraFields.isEmpty())
                    m_rows->bind(m_extraColumn, record.extraFields);
                if (!m_rows->insert())
                    failStatement(m_rows->lastError(), m_rows->lastStatement());
                ++m_report.qsoCount;
            }
            reportProgress(record.percentRead);
        }
        // The rows' bytes go back to the reading side with the next batch taken.
        if (!m_rows->flush())
            failStatement(m_rows->lastError(), m_rows->lastStatement());
    }
}

void AdifLoader::fail(const QString &message)
{
    m_report.error = message;
    throw Exception(QStringLiteral(__FILE__), __LINE__, Exception::Critical, message);
}

bool AdifLoader::recordHasValue() const
{
    const std::vector<AdifRecordQueue::Field> &fields = m_queue.filling().fields;
    for (size_t i = m_recordFieldsStart; i < fields.size(); ++i) {
        if (fields[i].size > 0)
            return true;
    }
    return m_extraHasValue;
}

void AdifLoader::readTag(AdifTextReader &reader)
{
    m_tagStart = reader.position();
    const AdifTagReader::Failure failure = m_tags.readTag(reader);
    if (failure != AdifTagReader::NoFailure)
        failAt(reader, AdifTagReader::failureText(failure));
}

void AdifLoader::readValue(AdifTextReader &reader, QByteArray &value)
{
    switch (m_tags.readValue(reader, value)) {
    case AdifTagReader::ValueTakesInEndOfRecord:
        failAt(reader,
            tr("the length %1 of field %2 runs past the end of record %3")
                .arg(QString::number(m_tags.declaredLength()), decoded(m_tags.name()),
                    QString::number(m_recordsEnded + 1)));
    case AdifTagReader::ValueCutsIntoTag:
        failAt(reader,
            tr("the length %1 of field %2 runs into the next tag in record %3")
                .arg(QString::number(m_tags.declaredLength()), decoded(m_tags.name()),
                    QString::number(m_recordsEnded + 1)));
    case AdifTagReader::LengthNotANumber:
        failAt(reader,
            tr("the length %1 of field %2 is not a number of bytes")
                .arg(decoded(m_tags.lengthText()), decoded(m_tags.name())));
    default:
        // A value cut short by the end of the file leaves its record open, which is not stored.
        break;
    }
}

bool AdifLoader::readHeaderValue(AdifTextReader &reader)
{
    m_scratchValue.truncate(0);
    switch (m_tags.readValue(reader, m_scratchValue, AdifTagReader::Place::Header)) {
    case AdifTagReader::NoFailure:
    case AdifTagReader::ValueCutShort:
        return true;
    default:
        break;
    }
    // A header field whose length is wrong is left out, and only that: the contacts load.
    m_droppedHeaderFields.append(
        { decoded(m_tags.name()), decoded(m_tags.lengthText()), reader.lineNumber(m_tagStart) });
    m_tags.skipToNextTag(reader);
    return false;
}

void AdifLoader::readText(AdifTextReader &reader)
{
    while (!reader.atEnd()) {
        const char c = reader.take();
        if (c == '\r')
            continue; // dropped, as everywhere
        if (c == '<' && takePlainField(reader))
            continue;
        if (c == '<')
            readTag(reader);
        if (c != '<' || m_tags.kind() == NoTag) {
            if (mayOpenHeader())
                openHeader(reader, readHeader(reader));
            else if (!reader.fill(1) || reader.current()[0] != '<')
                skipToTag(reader); // more than the blank or line break between two fields
            continue;
        }

        switch (m_tags.kind()) {
        case FieldTag:
        case ApplicationFieldTag:
            takeField(reader);
            break;
        case EndOfRecordTag:
            storeRecord(reader);
            break;
        case EndOfHeaderTag:
            // A header without preamble and without a blank after its first field.
            if (!mayOpenHeader())
                failAt(reader, tr("an end of header among the records"));
            openHeader(reader, HeaderEnd::EndOfHeader);
            break;
        case UserDefinitionTag:
            if (!mayOpenHeader())
                failAt(reader, tr("a user-defined field definition among the records"));
            if (readHeaderValue(reader) && m_tags.isClosed())
                addUserDefinition(m_scratchValue);
            openHeader(reader, readHeader(reader));
            break;
        }
    }

    // A tag after the last record that carries no value is no record.
    m_lastRecordCutShort = recordHasValue();
    // The room made ahead in the last batch, and the values of a record cut short, are no
    // values of the records stored.
    m_queue.filling().values.truncate(m_recordStart);
    m_queue.filling().fields.resize(m_recordFieldsStart);
}

void AdifLoader::skipToTag(AdifTextReader &reader)
{
    while (reader.fill(1)) {
        const char *text = reader.current();
        const auto *open = static_cast<const char *>(std::memchr(text, '<', size_t(reader.buffered())));
        if (open) {
            reader.advance(open - text);
            return;
        }
        reader.advance(reader.buffered());
    }
}

void AdifLoader::openHeader(AdifTextReader &reader, HeaderEnd end)
{
    moveExtraFieldsToHeader();
    m_headerHandled = true;
    if (end == HeaderEnd::EndOfRecord) {
        // A record ended before any end of header: the file has no header, and what looked like
        // one belongs to the records. Read it again as such.
        m_adif.header.fields.resize(m_headerFieldsBefore);
        m_userDefinitions.clear();
        m_droppedHeaderFields.clear();
        clearRecord();
        reader.rewind();
        return;
    }
    for (const DroppedHeaderField &field : std::as_const(m_droppedHeaderFields)) {
        VLOG_WARN() << "The header field" << field.name << "on line" << field.line << "of" << m_fileName
                    << "was left out: its length" << field.length << "runs into a tag";
    }
    m_droppedHeaderFields.clear();
}

AdifLoader::HeaderEnd AdifLoader::readHeader(AdifTextReader &reader)
{
    // What came before the header opened belongs to it, never to the first record.
    moveExtraFieldsToHeader();
    while (true) {
        skipToTag(reader); // the preamble, which is not kept, and text between header fields
        if (reader.atEnd())
            break;
        reader.advance(1);
        readTag(reader);
        const int kind = m_tags.kind();
        if (kind == EndOfHeaderTag)
            return HeaderEnd::EndOfHeader;
        if (kind == EndOfRecordTag)
            return HeaderEnd::EndOfRecord;
        if (kind == NoTag || !readHeaderValue(reader) || !m_tags.isClosed())
            continue;
        if (kind == FieldTag)
            addHeaderField(decoded(m_tags.name()), QString::fromUtf8(m_scratchValue));
        else if (kind == UserDefinitionTag)
            addUserDefinition(m_scratchValue);
    }
    return HeaderEnd::EndOfText;
}

void AdifLoader::addHeaderField(const QString &name, const QString &value)
{
    const auto definition = m_adif.headerFields.constFind(name.toUpper());
    if (definition == m_adif.headerFields.constEnd()) {
        // Loggers write header fields of later ADIF versions (CREATED_TIMESTAMP and others).
        VLOG_DEBUG() << "ADIF header field skipped:" << name;
        return;
    }
    AdifHeaderField field = *definition;
    field.setValue(nonNull(value));
    m_adif.header.append(field);
}

void AdifLoader::addUserDefinition(QByteArrayView value)
{
    m_userDefinitions.append(
        { decoded(m_tags.name()), decoded(m_tags.typeIndicator()), nonNull(QString::fromUtf8(value)) });
}

void AdifLoader::moveExtraFieldsToHeader()
{
    for (const AppDefinedFields::Field &field : AppDefinedFields::unpack(m_extraBytes)) {
        if (field.name.left(4).toUpper() != "APP_")
            addHeaderField(QString::fromUtf8(field.name), QString::fromUtf8(field.value));
    }
    m_extraBytes.truncate(0);
    m_extraHasValue = false;
}

void AdifLoader::takeField(AdifTextReader &reader)
{
    if (!m_tags.isClosed()) {
        // Cut off by the end of the file: the record stays open.
        m_scratchValue.truncate(0);
        readValue(reader, m_scratchValue);
        return;
    }
    if (m_tags.name().isEmpty())
        failAt(reader, tr("a tag without a name")); // its value could never be written back
    if (m_tags.kind() == FieldTag) {
        const int column = m_columns.columnOf(m_tags.name());
        if (column >= 0 && m_fieldOfColumn[size_t(column)] < 0) {
            QByteArray &values = m_queue.filling().values;
            values.truncate(m_valuesEnd);
            const qsizetype offset = m_valuesEnd;
            readValue(reader, values);
            m_valuesEnd = values.size();
            addField(column, offset, m_valuesEnd - offset);
            return;
        }
    }
    // Outside the catalogue, application-defined, or a second field of the same name: kept as
    // read, type indicator included, so that saving the log writes it back.
    m_name.truncate(0);
    TextFileDecoder::appendUtf8(m_name, m_tags.name());
    m_type.truncate(0);
    TextFileDecoder::appendUtf8(m_type, m_tags.typeIndicator());
    AppDefinedFields::beginField(m_extraBytes, m_name, m_type);
    const qsizetype valueStart = m_extraBytes.size();
    readValue(reader, m_extraBytes);
    m_extraHasValue = m_extraHasValue || m_extraBytes.size() > valueStart;
    AppDefinedFields::endField(m_extraBytes, valueStart);
}

void AdifLoader::storeRecord(const AdifTextReader &reader)
{
    ++m_recordsEnded;
    AdifRecordQueue::Batch &batch = m_queue.filling();
    AdifRecordQueue::Record &record = batch.append();
    record.stored = recordHasValue();
    if (record.stored) {
        // The entity lookup reads the values, which may be handed over with the batch below.
        countWorked();
        if (!m_extraBytes.isEmpty())
            std::swap(record.extraFields, m_extraBytes);
    }
    forgetColumns();
    // A record without a value leaves its fields out.
    if (!record.stored)
        batch.fields.resize(m_recordFieldsStart);
    record.fieldsEnd = batch.fields.size();
    m_recordFieldsStart = record.fieldsEnd;
    record.percentRead = reader.percentRead();
    // A record without a value has added no bytes to the batch.
    m_recordStart = m_valuesEnd;
    if (batch.isFull()) {
        batch.values.truncate(m_valuesEnd); // the room made ahead goes
        if (!m_queue.push())
            throw StoringStopped();
        m_recordStart = m_valuesEnd = 0;
        m_recordFieldsStart = 0;
    }
    clearRecord();
}

Q_ALWAYS_INLINE void AdifLoader::addField(int column, qsizetype offset, qsizetype size)
{
    std::vector<AdifRecordQueue::Field> &fields = m_queue.filling().fields;
    m_fieldOfColumn[size_t(column)] = qsizetype(fields.size());
    // Member by member: a field built whole on the stack and copied in is read back in wider
    // pieces than it was written, which stalls the copy.
    AdifRecordQueue::Field &field = fields.emplace_back();
    field.column = column;
    field.offset = offset;
    field.size = size;
}

void AdifLoader::forgetColumns()
{
    const std::vector<AdifRecordQueue::Field> &fields = m_queue.filling().fields;
    for (size_t i = m_recordFieldsStart; i < fields.size(); ++i)
        m_fieldOfColumn[size_t(fields[i].column)] = -1;
}

QByteArrayView AdifLoader::value(int column) const
{
    const qsizetype field = column >= 0 ? m_fieldOfColumn[size_t(column)] : -1;
    if (field < 0)
        return QByteArrayView();
    const AdifRecordQueue::Field &value = m_queue.filling().fields[size_t(field)];
    return QByteArrayView(m_queue.filling().values.constData() + value.offset, value.size);
}

char *AdifLoader::valueRoom(qsizetype size)
{
    // Room is made in large steps, as much as the buffer holds, so that most values are copied
    // without a call.
    QByteArray &values = m_queue.filling().values;
    if (values.size() - m_valuesEnd < size)
        values.resize(std::max(m_valuesEnd + size, values.capacity()));
    return values.data() + m_valuesEnd;
}

Q_ALWAYS_INLINE void AdifLoader::copyValue(QByteArrayView value, qsizetype readable)
{
    // Most values are a few bytes long: where the bytes after them may be read, and written over
    // after the room made for them, they go as one piece of a fixed size, without a call.
    constexpr qsizetype piece = 16;
    if (value.size() <= piece && readable >= piece) {
        std::memcpy(valueRoom(piece), value.data(), size_t(piece));
        return;
    }
    if (!value.isEmpty())
        std::memcpy(valueRoom(value.size()), value.data(), size_t(value.size()));
}

int AdifLoader::countryKey(int country)
{
    int &key = m_countryKeys[size_t(country + 1)];
    if (key < 0) {
        // A call sign without entity is kept under the empty name.
        key = m_tally->countryKey(
            country < 0 ? QStringLiteral("") : nonNull(m_prefixes->countryName(country)));
    }
    return key;
}

bool AdifLoader::takePlainField(AdifTextReader &reader)
{
    // The ends of records and the fields of the common shape, which are nearly every tag of a
    // log, taken as readTag() and takeField() would take them, at a fraction of the cost.
    if (AdifTagReader::peekEndOfRecord(reader)) {
        m_tagStart = reader.position();
        reader.advance(4);
        storeRecord(reader);
        return true;
    }
    AdifTagReader::PlainField field;
    int column = -1;
    const KnownFieldNames::Name known = reader.buffered() >= KnownFieldNames::lookedAt
        ? m_knownNames.find(reader.current())
        : KnownFieldNames::Name();
    if (known.size > 0) {
        field.applicationDefined = known.applicationDefined;
        if (!AdifTagReader::peekPlainFieldAfterName(reader, known.size, field))
            return false;
        column = known.column;
    } else {
        if (!AdifTagReader::peekPlainField(reader, field))
            return false;
        if (!field.applicationDefined)
            column = m_columns.columnOf(field.name);
        m_knownNames.remember(field.name, column, field.applicationDefined);
    }
    m_tagStart = reader.position();
    if (column >= 0 && m_fieldOfColumn[size_t(column)] < 0) {
        const qsizetype offset = m_valuesEnd;
        copyValue(field.value, reader.buffered() - (field.end - field.value.size()));
        m_valuesEnd += field.value.size();
        addField(column, offset, field.value.size());
    } else {
        // Its name and type indicator are ASCII, as takeField() would keep them.
        AppDefinedFields::append(m_extraBytes, field.name, field.type, field.value);
        m_extraHasValue = m_extraHasValue || !field.value.isEmpty();
    }
    reader.advance(field.end);
    return true;
}

void AdifLoader::countWorked()
{
    const QByteArrayView call = value(m_callColumn);
    const QByteArrayView band = value(m_bandColumn);
    const QByteArrayView mode = value(m_modeColumn);
    if (call.isNull() || band.isNull() || mode.isNull())
        return;
    const int modeColumn
        = cachedKey(m_modeColumns, mode, [this](const QString &text) { return m_tally->modeColumn(text); });
    if (modeColumn < 0)
        return; // a mode the chart has no column for
    const int bandKey
        = cachedKey(m_bandKeys, band, [this](const QString &text) { return m_tally->bandKey(text); });
    const int status = (value(m_qslSentColumn) == QByteArrayView("Y") ? WorkedCountryTally::QslSent : 0)
        | (value(m_qslRcvdColumn) == QByteArrayView("Y") ? WorkedCountryTally::QslReceived : 0);
    m_tally->add(countryKey(m_prefixes->countryOfCall(call)), bandKey, modeColumn, status);
}

template<typename KeyOfText>
int AdifLoader::cachedKey(RepeatedTextKeys &cache, QByteArrayView bytes, KeyOfText keyOfText)
{
    int key = cache.find(bytes);
    if (key == RepeatedTextKeys::none) {
        key = keyOfText(nonNull(QString::fromUtf8(bytes)));
        cache.insert(bytes, key);
    }
    return key;
}

void AdifLoader::reportProgress(int percent)
{
    if (percent == m_lastPercent)
        return;
    m_lastPercent = percent;
    m_lastCount = m_report.qsoCount;
    m_progress(m_lastPercent, m_lastCount);
}

void AdifLoader::stopIfAsked()
{
    if (!QThread::currentThread()->isInterruptionRequested())
        return;
    m_report.stopped = true;
    m_report.error = tr("the load was stopped");
    throw Exception(QStringLiteral(__FILE__), __LINE__, Exception::Debug, m_report.error);
}

void AdifLoader::clearRecord()
{
    forgetColumns();
    m_queue.filling().fields.resize(m_recordFieldsStart);
    // The values of a record that was never ended (read again as a header, or cut short by the
    // end of the file) go; a stored record has handed its extra fields over and taken back empty
    // ones.
    m_valuesEnd = m_recordStart;
    if (!m_extraBytes.isEmpty())
        m_extraBytes.truncate(0);
    m_extraHasValue = false;
}
