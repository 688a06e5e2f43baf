// Loading and saving ADIF files, reported through the Adif object's signals, and the tag reader.
#include "Adif.h"
#include "AdifLoader.h"
#include "AdifTagReader.h"
#include "AdifWriter.h"
#include "Exception.h"
#include "TextFileDecoder.h"

bool Adif::loadAdif(const QString &fileName, QSqlDatabase db, Worked &worked, AdifLoadReport *report)
{
    AdifLoader loader(
        *this, db, worked, [this](int percent, int qsoCount) { Q_EMIT qsoLoaded(percent, qsoCount); });
    const bool loaded = loader.load(fileName);
    if (report)
        *report = loader.report();
    Q_EMIT loadFinished();
    return loaded;
}

bool Adif::saveAdif(const QString &fileName, QSqlDatabase db, AdifSaveReport *report)
{
    AdifWriter writer(*this, db, [this](int percent, int qsoCount) { Q_EMIT qsoSaved(percent, qsoCount); });
    const bool saved = writer.save(fileName);
    if (report)
        *report = writer.report();
    Q_EMIT saveFinished();
    return saved;
}

bool Adif::readTag(AdifTextReader &reader, int &kind, QString &name, QString &value, qint64 &bytesRead)
{
    AdifTagReader tag;
    QByteArray bytes;
    const AdifTagReader::Failure failure = tag.read(reader, bytes);
    kind = tag.kind();
    TextFileDecoder::appendText(name, tag.name());
    value.append(QString::fromUtf8(bytes));
    bytesRead += tag.bytesTaken();
    if (failure == AdifTagReader::NoFailure)
        return true;
    // Building the exception reports it; nothing here would catch it, so it is not thrown.
    Exception(QStringLiteral(__FILE__), __LINE__, Exception::Critical, AdifTagReader::failureText(failure));
    return false;
}
