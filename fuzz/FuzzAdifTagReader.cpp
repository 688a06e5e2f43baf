// Reads every tag of arbitrary bytes, through the piecewise file decoder and from text in memory.
#include "Adif.h"
#include "AdifTextReader.h"
#include "TagKind.h"
#include "TextFileDecoder.h"

#include <QBuffer>

#include <cstdint>
#include <cstdlib>

namespace {

void silence(QtMsgType, const QMessageLogContext &, const QString &) { }

void readAllTags(AdifTextReader &reader, qsizetype textSize)
{
    while (!reader.atEnd()) {
        if (reader.take() != QLatin1Char('<'))
            continue;
        int kind = -1;
        QString name;
        QString value;
        qint64 charsRead = 0;
        Adif::readTag(reader, kind, name, value, charsRead);
        // What a tag yields comes from the text, never more.
        if (kind < NoTag || kind > EndOfRecordTag || name.size() > textSize || value.size() > textSize
            || charsRead > textSize)
            std::abort();
    }
    if (reader.percentRead() != 100)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Malformed tags are reported through Qt's message output; thousands a second say nothing.
    qInstallMessageHandler(silence);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString text = TextFileDecoder::decode(bytes);
    {
        AdifTextReader reader(text);
        readAllTags(reader, text.size());
    }
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    AdifTextReader reader(device, TextFileDecoder::forDevice(device));
    readAllTags(reader, text.size());
    return 0;
}
