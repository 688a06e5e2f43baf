#include "AdifWriter.h"

#include "Adif.h"
#include "AdifCatalogue.h"
#include "AdifHeader.h"
#include "AppDefinedFields.h"
#include "Exception.h"
#include "LogMessage.h"
#include "SqliteError.h"
#include "SqliteStatement.h"

#include <QSaveFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

[[noreturn]] void fail(int line, const QString &message)
{
    throw Exception(QStringLiteral(__FILE__), line, Exception::Critical, message);
}

// The file's text, gathered in large pieces and written out, UTF-8 without byte-order mark. The
// file is replaced only by commit(), once everything was written.
class OutputFile
{
public:
    explicit OutputFile(const QString &fileName)
        : m_file(fileName)
        , m_buffer(new char[bufferSize])
    {
    }

    void open()
    {
        // Unbuffered, so that every piece reaches the file in write(), where a failure is seen. A
        // buffered QSaveFile keeps the last piece until commit(), which ignores the failure to
        // write it (a full disk) and puts the short file in the target's place.
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            fail(__LINE__, m_file.errorString());
    }

    void append(QByteArrayView bytes)
    {
        if (bytes.isEmpty())
            return;
        if (m_size + bytes.size() > bufferSize) {
            flush();
            if (bytes.size() > bufferSize) {
                write(bytes.data(), bytes.size());
                return;
            }
        }
        std::memcpy(m_buffer.get() + m_size, bytes.data(), size_t(bytes.size()));
        m_size += bytes.size();
    }
    void append(char c)
    {
        if (m_size == bufferSize)
            flush();
        m_buffer[m_size++] = c;
    }

    // A field as '<', name, ':', length, the type indicator after one more ':' when there is one,
    // '>', the value and one blank. The length counts the value's bytes, as the file holds them
    // in UTF-8, so that every program reads the value whole.
    void appendField(QByteArrayView name, QByteArrayView value, QByteArrayView type = {})
    {
        append('<');
        append(name);
        append(':');
        // Digits by hand: QByteArray::number would allocate for every field.
        char digits[20];
        int digitCount = 0;
        for (qsizetype length = value.size(); digitCount == 0 || length > 0; length /= 10)
            digits[sizeof digits - 1 - digitCount++] = char('0' + length % 10);
        append(QByteArrayView(digits + sizeof digits - digitCount, digitCount));
        if (!type.isEmpty()) {
            append(':');
            append(type);
        }
        append('>');
        append(value);
        append(' ');
    }

    void commit()
    {
        flush();
        if (m_file.error() != QFileDevice::NoError)
            fail(__LINE__, m_file.errorString());
#ifdef Q_OS_UNIX
        // Some file systems find out only when the data goes to the disk that it does not fit;
        // commit() syncs too, but goes on with the rename whatever the sync says.
        if (::fsync(m_file.handle()) != 0 && errno != EINVAL)
            fail(__LINE__, QString::fromLocal8Bit(std::strerror(errno)));
#endif
        if (!m_file.commit())
            fail(__LINE__, m_file.errorString());
    }

private:
    static constexpr qsizetype bufferSize = 1 << 18;

    void flush()
    {
        write(m_buffer.get(), m_size);
        m_size = 0;
    }
    void write(const char *data, qsizetype size)
    {
        // A short write does not say why it stopped; writing the rest fails with the reason.
        while (size > 0) {
            const qint64 written = m_file.write(data, size);
            if (written <= 0)
                fail(__LINE__, m_file.errorString());
            data += written;
            size -= written;
        }
    }

    QSaveFile m_file;
    std::unique_ptr<char[]> m_buffer;
    qsizetype m_size = 0;
};

// The header: the preamble, the version and the writing program, and the definitions of the
// user-defined fields that the records carry, as the log came.
void writeHeader(OutputFile &out, const Adif &adif)
{
    AdifHeader header;
    header.text = QStringLiteral("ADIF log written by %1 %2\n").arg(adif.programId, adif.programVersion);
    const QString values[][2] = {
        { QStringLiteral("ADIF_VER"), QStringLiteral("3.0.2") },
        { QStringLiteral("PROGRAMID"), adif.programId },
        { QStringLiteral("PROGRAMVERSION"), adif.programVersion },
    };
    for (const auto &entry : values) {
        const auto definition = adif.headerFields.constFind(entry[0]);
        if (definition == adif.headerFields.constEnd())
            continue;
        AdifHeaderField field = *definition;
        field.setValue(entry[1]);
        header.append(field);
    }

    out.append(header.getText().toUtf8());
    for (int i = 0; i < header.getFieldCount(); ++i) {
        const AdifHeaderField *field = header.getField(i);
        if (!adif.dataTypes.contains(field->getType()))
            continue;
        if (!field->isImportOnly())
            out.appendField(field->getName().toUtf8(), field->getValue().toUtf8());
        out.append('\n');
    }
    for (const AdifUserDefinition &definition : adif.userDefinitions) {
        out.appendField(
            definition.name.toUtf8(), definition.value.toUtf8(), definition.typeIndicator.toUtf8());
        out.append('\n');
    }
    out.append("\n\n<EOH>\n\n");
}

} // namespace

AdifWriter::AdifWriter(const Adif &adif, QSqlDatabase db, ProgressCallback progress)
    : m_adif(adif)
    , m_db(db)
    , m_progress(std::move(progress))
{
}

bool AdifWriter::save(const QString &fileName)
{
    m_report = AdifReport();
    const auto databaseFailed = [this](int line, const QString &reason) {
        m_report.workingDatabaseFailed = true;
        fail(line, reason);
    };
    try {
        OutputFile out(fileName);
        out.open();
        writeHeader(out, m_adif);

        QSqlQuery query(m_db);
        query.setForwardOnly(true);
        if (!query.exec(QStringLiteral("SELECT Count(*) from \"main\".\"qsos\"")))
            databaseFailed(__LINE__, SqliteError(query.lastError()).reason());
        if (!query.next())
            databaseFailed(__LINE__, SqliteError(query.lastError()).reason());
        const qint64 count = query.value(0).toLongLong();

        query.finish();

        // Every column, in the table's order; a NULL is never written.
        const QSqlRecord table = m_db.record(QStringLiteral("qsos"));
        QList<QByteArray> columns;
        for (int i = 0; i < table.count(); ++i)
            columns.append(table.fieldName(i).toUtf8());
        SqliteStatement rows(SqliteStatement::connection(m_db),
            QStringLiteral("SELECT * FROM \"main\".\"qsos\" ORDER BY rowid"));
        if (!rows.isValid())
            databaseFailed(__LINE__, rows.errorText());

        const QByteArray extraColumn = AdifCatalogue::extraFieldsColumn().toUtf8();
        qint64 written = 0;
        int lastPercent = -1;
        while (rows.step()) {
            int fieldsOnLine = 0;
            for (int i = 0; i < columns.size(); ++i) {
                const QByteArrayView value = rows.utf8(i);
                if (value.isNull())
                    continue;
                if (columns.at(i) == extraColumn) {
                    const QList<AppDefinedFields::Field> fields = AppDefinedFields::unpack(value);
                    for (const AppDefinedFields::Field &field : fields)
                        out.appendField(field.name, field.value, field.type);
                } else {
                    out.appendField(columns.at(i), value);
                }
                if (++fieldsOnLine % 6 == 0)
                    out.append('\n');
            }
            out.append("<EOR>\n\n");
            ++written;
            const int percent = int(std::clamp<qint64>(count > 0 ? written * 100 / count : 100, 0, 100));
            if (percent != lastPercent) {
                lastPercent = percent;
                m_progress(percent, int(written));
            }
        }
        if (rows.hasFailed())
            databaseFailed(__LINE__, rows.errorText());
        if (written != count)
            databaseFailed(__LINE__,
                QStringLiteral(
                    "The log changed while it was being written: %1 contacts expected, %2 written.")
                    .arg(count)
                    .arg(written));
        out.commit();
        m_report.qsoCount = int(written);
        return true;
    } catch (const Exception &e) {
        // The temporary file goes with the OutputFile; the target is as it was.
        m_report.error = e.message();
        VLOG_ERROR() << "The ADIF file" << fileName << "could not be saved:" << m_report.error;
        return false;
    }
}
