#include "AdifLoader.h"

#include "Adif.h"
#include "AdifCatalogue.h"
#include "AdifTextReader.h"
#include "AppDefinedFields.h"
#include "Exception.h"
#include "LogMessage.h"
#include "TagKind.h"
#include "TextFileDecoder.h"
#include "Worked.h"

#include <QDebug>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

namespace {

// One tag read by the tag reader, which reports through out parameters.
struct Tag
{
    int kind = NoTag;
    QString name;
    QString value;
};

Tag readTag(AdifTextReader &reader)
{
    Tag tag;
    qint64 charsRead = 0; // progress is taken from the reader's position instead
    Adif::readTag(reader, tag.kind, tag.name, tag.value, charsRead);
    return tag;
}

const QString &emptyText()
{
    static const QString empty = QStringLiteral("");
    return empty;
}

// Names are matched in upper case. Most are ASCII, which is cheap to raise by hand.
QString upperName(const QString &name)
{
    QString upper = name;
    for (QChar &c : upper) {
        const char16_t code = c.unicode();
        if (code >= 0x80)
            return name.toUpper();
        if (code >= 'a' && code <= 'z')
            c = QChar(code - 'a' + 'A');
    }
    return upper;
}

[[noreturn]] void fail(int line, const QString &message)
{
    throw Exception(QStringLiteral(__FILE__), line, Exception::Critical, message);
}

const QString invalidTagKind = QStringLiteral("Invalid data specifier type.");

} // namespace

AdifLoader::AdifLoader(Adif &adif, QSqlDatabase db, const Worked &worked, ProgressCallback progress)
    : m_adif(adif)
    , m_db(db)
    , m_worked(worked)
    , m_progress(std::move(progress))
{
    // The catalogue of the Adif object decides which names are fields with a column of their own.
    for (auto it = adif.qsoFields.constBegin(); it != adif.qsoFields.constEnd(); ++it) {
        m_columnOf.insert(it.key(), int(m_columnNames.size()));
        m_columnNames.append(it.key());
    }
    m_extraColumn = int(m_columnNames.size());
    m_columnNames.append(AdifCatalogue::extraFieldsColumn());
    m_values.resize(m_columnNames.size());
    m_callColumn = m_columnOf.value(QStringLiteral("CALL"), -1);
    m_bandColumn = m_columnOf.value(QStringLiteral("BAND"), -1);
    m_modeColumn = m_columnOf.value(QStringLiteral("MODE"), -1);
    m_qslSentColumn = m_columnOf.value(QStringLiteral("QSL_SENT"), -1);
    m_qslRcvdColumn = m_columnOf.value(QStringLiteral("QSL_RCVD"), -1);
}

bool AdifLoader::load(const QString &fileName)
{
    QFile file(fileName);
    std::optional<TextFileDecoder> decoder;
    try {
        if (!file.open(QIODevice::ReadOnly))
            fail(__LINE__, file.errorString());
        decoder.emplace(TextFileDecoder::forDevice(file));
        if (file.error() != QFile::NoError)
            fail(__LINE__, file.errorString());
    } catch (const Exception &) {
        return false; // nothing in the database was touched
    }

    m_headerFieldsBefore = m_adif.header.fields.size();
    bool began = false;
    try {
        m_prefixes.emplace(m_worked.prefixTable(m_db));
        m_rows.emplace(m_db, m_columnNames);
        m_tally.emplace(m_db);

        execute(QStringLiteral("BEGIN"));
        began = true;
        execute(QStringLiteral("DELETE FROM \"main\".\"qsos\""));

        AdifTextReader reader(file, std::move(*decoder));
        readText(reader);
        if (file.error() != QFile::NoError)
            fail(__LINE__, file.errorString());

        if (!m_tally->write())
            failStatement(m_tally->lastError(), m_tally->lastStatement());
        m_rows->finish();
        execute(QStringLiteral("COMMIT"));
        return true;
    } catch (const Exception &) {
        m_rows.reset();
        if (began) {
            QSqlQuery rollback(m_db);
            if (!rollback.exec(QStringLiteral("ROLLBACK"))) {
                qDebug().noquote() << rollback.lastError().text();
                qDebug().noquote() << QStringLiteral("ROLLBACK");
            }
        }
        return false;
    }
}

void AdifLoader::execute(const QString &statement)
{
    QSqlQuery query(m_db);
    if (!query.exec(statement))
        failStatement(query.lastError().text(), statement);
}

void AdifLoader::failStatement(const QString &error, const QString &statement)
{
    qDebug().noquote() << error;
    qDebug().noquote() << statement;
    fail(__LINE__, error);
}

bool AdifLoader::mayOpenHeader() const
{
    // Text outside a tag is a header's preamble only before the first record has shown itself.
    return !m_headerHandled && m_recordsEnded == 0 && m_columns.isEmpty();
}

void AdifLoader::readText(AdifTextReader &reader)
{
    while (!reader.atEnd()) {
        const QChar c = reader.take();
        if (c == QLatin1Char('\r'))
            continue; // dropped, as everywhere
        if (c != QLatin1Char('<')) {
            if (mayOpenHeader())
                openHeader(reader, readHeader(reader));
            else
                skipToTag(reader);
            continue;
        }

        Tag tag = readTag(reader);
        switch (tag.kind) {
        case FieldTag:
        case ApplicationFieldTag:
            if (reader.lastTagClosed())
                takeField(tag.kind, tag.name, tag.value);
            break;
        case EndOfRecordTag:
            storeRecord(reader);
            break;
        case EndOfHeaderTag:
            // A header without preamble and without a blank after its first field.
            if (!mayOpenHeader())
                fail(__LINE__, invalidTagKind);
            openHeader(reader, HeaderEnd::EndOfHeader);
            break;
        case UserDefinitionTag:
            if (!mayOpenHeader())
                fail(__LINE__, invalidTagKind);
            openHeader(reader, readHeader(reader));
            break;
        default:
            fail(__LINE__, invalidTagKind);
        }
    }
    // A last record that the file does not close is a contact all the same.
    if (recordHasFields())
        storeRecord(reader);
}

void AdifLoader::skipToTag(AdifTextReader &reader)
{
    while (reader.fill(1)) {
        const QChar *text = reader.current();
        const qsizetype buffered = reader.buffered();
        qsizetype i = 0;
        while (i < buffered && text[i] != QLatin1Char('<'))
            ++i;
        reader.advance(i);
        if (i < buffered)
            return;
    }
}

void AdifLoader::openHeader(AdifTextReader &reader, HeaderEnd end)
{
    movePendingFieldsToHeader();
    m_headerHandled = true;
    if (end == HeaderEnd::EndOfRecord) {
        // A record ended before any end of header: the file has no header, and what looked like
        // one belongs to the records. Read it again as such.
        m_adif.header.fields.resize(m_headerFieldsBefore);
        clearRecord();
        reader.rewind();
    }
}

AdifLoader::HeaderEnd AdifLoader::readHeader(AdifTextReader &reader)
{
    // What came before the header opened belongs to it, never to the first record.
    movePendingFieldsToHeader();
    while (true) {
        skipToTag(reader); // the preamble, which is not kept, and text between header fields
        if (reader.atEnd())
            break;
        reader.advance(1);
        const Tag tag = readTag(reader);
        switch (tag.kind) {
        case FieldTag:
            if (reader.lastTagClosed())
                addHeaderField(tag.name, tag.value);
            break;
        case ApplicationFieldTag:
        case UserDefinitionTag:
            break;
        case EndOfHeaderTag:
            return HeaderEnd::EndOfHeader;
        case EndOfRecordTag:
            return HeaderEnd::EndOfRecord;
        default:
            fail(__LINE__, invalidTagKind);
        }
    }
    return HeaderEnd::EndOfText;
}

void AdifLoader::addHeaderField(const QString &name, const QString &value)
{
    const auto definition = m_adif.headerFields.constFind(upperName(name));
    if (definition == m_adif.headerFields.constEnd()) {
        // Loggers write header fields of later ADIF versions (CREATED_TIMESTAMP and others).
        VLOG_DEBUG() << "ADIF header field skipped:" << name;
        return;
    }
    AdifHeaderField field = *definition;
    field.setValue(value);
    m_adif.header.append(field);
}

void AdifLoader::movePendingFieldsToHeader()
{
    for (const PendingField &field : std::as_const(m_pending)) {
        if (!field.application)
            addHeaderField(field.name, field.value);
    }
    m_pending.clear();
}

void AdifLoader::takeField(int kind, const QString &name, QString &value)
{
    if (name.isEmpty())
        return; // no field without a name to write it back under
    if (value.isNull())
        value = emptyText();
    if (kind == FieldTag) {
        const int column = m_columnOf.value(upperName(name), -1);
        if (column >= 0 && m_values.at(column).isNull()) {
            m_values[column] = value;
            m_columns.append(column);
            return;
        }
    }
    // Outside the catalogue, application-defined, or a second field of the same name: kept as
    // read, so that saving the log writes it back.
    m_pending.append({ name, value, kind == ApplicationFieldTag });
}

void AdifLoader::storeRecord(const AdifTextReader &reader)
{
    ++m_recordsEnded;
    if (recordHasFields()) {
        std::sort(m_columns.begin(), m_columns.end());
        if (!m_pending.isEmpty()) {
            QString packed;
            for (const PendingField &field : std::as_const(m_pending))
                AppDefinedFields::append(packed, field.name, field.value);
            m_values[m_extraColumn] = packed;
            m_columns.append(m_extraColumn);
        }
        if (!m_rows->insert(m_columns, m_values))
            failStatement(m_rows->lastError(), m_rows->lastStatement());
    }

    if (m_callColumn >= 0 && m_bandColumn >= 0 && m_modeColumn >= 0) {
        const QString &call = m_values.at(m_callColumn);
        const QString &band = m_values.at(m_bandColumn);
        const QString &mode = m_values.at(m_modeColumn);
        if (!call.isNull() && !band.isNull() && !mode.isNull()) {
            int status = 0;
            if (m_qslSentColumn >= 0 && m_values.at(m_qslSentColumn) == QLatin1String("Y"))
                status |= 1;
            if (m_qslRcvdColumn >= 0 && m_values.at(m_qslRcvdColumn) == QLatin1String("Y"))
                status |= 2;
            QString country = m_prefixes->countryFromCall(call);
            if (country.isNull())
                country = emptyText(); // a call sign without entity is kept under the empty name
            m_tally->add(country, band, mode, status);
        }
    }

    m_progress(reader.percentRead());
    clearRecord();
}

void AdifLoader::clearRecord()
{
    for (const int column : std::as_const(m_columns))
        m_values[column] = QString();
    m_columns.clear();
    m_pending.clear();
}
