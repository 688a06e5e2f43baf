#include "AdifWriter.h"

#include "Adif.h"
#include "AdifCatalogue.h"
#include "AdifHeader.h"
#include "AppDefinedFields.h"
#include "Exception.h"
#include "SqliteStatement.h"
#include "WorkingDatabaseSchema.h"

#include <QSaveFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringEncoder>
#include <QStringList>
#include <QVariant>

#include <algorithm>

namespace {

[[noreturn]] void fail(int line, const QString &message)
{
    throw Exception(QStringLiteral(__FILE__), line, Exception::Critical, message);
}

// Characters, not UTF-16 units: a surrogate pair is one character, as the reader counts it.
qsizetype characterCount(QStringView text)
{
    qsizetype count = text.size();
    for (const QChar c : text) {
        if (c.isLowSurrogate())
            --count;
    }
    return count;
}

void appendField(QString &out, QStringView name, QStringView value)
{
    out.append(QLatin1Char('<'));
    out.append(name);
    out.append(QLatin1Char(':'));
    // Digits by hand: QString::number would allocate for every field.
    char16_t digits[20];
    int digitCount = 0;
    for (qsizetype length = characterCount(value); digitCount == 0 || length > 0; length /= 10)
        digits[digitCount++] = char16_t(u'0' + length % 10);
    while (digitCount > 0)
        out.append(QChar(digits[--digitCount]));
    out.append(QLatin1Char('>'));
    out.append(value);
    out.append(QLatin1Char(' '));
}

class OutputFile
{
public:
    explicit OutputFile(const QString &fileName)
        : m_file(fileName)
    {
    }

    void open()
    {
        if (!m_file.open(QIODevice::WriteOnly))
            fail(__LINE__, m_file.errorString());
    }

    // Text is gathered and written in large pieces, UTF-8 without byte-order mark.
    QString &buffer() { return m_buffer; }
    void flushIfFull()
    {
        if (m_buffer.size() >= 1 << 18)
            flush();
    }
    void flush()
    {
        m_bytes.resize(m_encoder.requiredSpace(m_buffer.size()));
        const char *end = m_encoder.appendToBuffer(m_bytes.data(), m_buffer);
        m_bytes.truncate(end - m_bytes.constData());
        m_buffer.truncate(0);
        if (m_file.write(m_bytes) != m_bytes.size())
            fail(__LINE__, m_file.errorString());
    }
    void commit()
    {
        flush();
        if (!m_file.commit())
            fail(__LINE__, m_file.errorString());
    }

private:
    QSaveFile m_file;
    QString m_buffer;
    QByteArray m_bytes;
    QStringEncoder m_encoder { QStringEncoder::Utf8 };
};

} // namespace

AdifWriter::AdifWriter(const Adif &adif, QSqlDatabase db, ProgressCallback progress)
    : m_adif(adif)
    , m_db(db)
    , m_progress(std::move(progress))
{
}

QString AdifWriter::headerText() const
{
    AdifHeader header;
    header.text = QStringLiteral("ADIF log written by %1 %2\n").arg(m_adif.programId, m_adif.programVersion);
    const QString values[][2] = {
        { QStringLiteral("ADIF_VER"), QStringLiteral("3.0.2") },
        { QStringLiteral("PROGRAMID"), m_adif.programId },
        { QStringLiteral("PROGRAMVERSION"), m_adif.programVersion },
    };
    for (const auto &entry : values) {
        const auto definition = m_adif.headerFields.constFind(entry[0]);
        if (definition == m_adif.headerFields.constEnd())
            continue;
        AdifHeaderField field = *definition;
        field.setValue(entry[1]);
        header.append(field);
    }

    QString text = header.getText();
    for (int i = 0; i < header.getFieldCount(); ++i) {
        const AdifHeaderField *field = header.getField(i);
        if (!m_adif.dataTypes.contains(field->getType()))
            continue;
        if (!field->isImportOnly())
            appendField(text, field->getName(), field->getValue());
        text.append(QLatin1Char('\n'));
    }
    text.append(QLatin1String("\n\n<EOH>\n\n"));
    return text;
}

bool AdifWriter::save(const QString &fileName)
{
    try {
        OutputFile out(fileName);
        out.open();
        out.buffer() = headerText();

        QSqlQuery query(m_db);
        query.setForwardOnly(true);
        if (!query.exec(QStringLiteral("SELECT Count(*) from \"main\".\"qsos\"")))
            fail(__LINE__, query.lastError().text());
        if (!query.next())
            fail(__LINE__, query.lastError().text());
        const qint64 count = query.value(0).toLongLong();

        query.finish();

        // Every column, in the table's order; a NULL is never written.
        const QSqlRecord table = m_db.record(QStringLiteral("qsos"));
        QStringList columns;
        for (int i = 0; i < table.count(); ++i)
            columns.append(table.fieldName(i));
        SqliteStatement rows(SqliteStatement::connection(m_db),
            QStringLiteral("SELECT * FROM \"main\".\"qsos\" ORDER BY rowid"));
        if (!rows.isValid())
            fail(__LINE__, rows.errorText());

        const QString extraColumn = AdifCatalogue::extraFieldsColumn();
        qint64 written = 0;
        while (rows.step()) {
            QString &text = out.buffer();
            int fieldsOnLine = 0;
            for (int i = 0; i < columns.size(); ++i) {
                if (rows.isNull(i))
                    continue;
                if (columns.at(i) == extraColumn) {
                    const QList<AppDefinedFields::Field> fields = AppDefinedFields::unpack(rows.text(i));
                    for (const AppDefinedFields::Field &field : fields)
                        appendField(text, field.name, field.value);
                } else {
                    appendField(text, columns.at(i), rows.text(i));
                }
                if (++fieldsOnLine % 6 == 0)
                    text.append(QLatin1Char('\n'));
            }
            text.append(QLatin1String("<EOR>\n\n"));
            out.flushIfFull();
            ++written;
            m_progress(int(std::clamp<qint64>(count > 0 ? written * 100 / count : 100, 0, 100)));
        }
        if (rows.hasFailed())
            fail(__LINE__, rows.errorText());
        if (written != count)
            fail(__LINE__,
                QStringLiteral(
                    "The log changed while it was being written: %1 contacts expected, %2 written.")
                    .arg(count)
                    .arg(written));
        out.commit();
        return true;
    } catch (const Exception &) {
        // The temporary file goes with the OutputFile; the target is as it was.
        return false;
    }
}
