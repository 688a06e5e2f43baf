// Reads every tag of arbitrary bytes as the loader does, from a device and from memory, which must
// agree.
#include "AdifTagReader.h"
#include "AdifTextReader.h"
#include "TagKind.h"
#include "TextFileDecoder.h"

#include <QBuffer>
#include <QList>

#include <cstdint>
#include <cstdlib>

namespace {

struct Tag
{
    AdifTagReader::Failure failure;
    int kind;
    QByteArray name;
    QByteArray value;
    bool operator==(const Tag &other) const
    {
        return failure == other.failure && kind == other.kind && name == other.name && value == other.value;
    }
};

QList<Tag> readAllTags(AdifTextReader &reader, qsizetype size)
{
    // Text is read as UTF-8: a byte of Windows-1252 such as 0x96 (an en dash) takes three.
    const qint64 bound = 3 * size + 8;
    AdifTagReader tagReader;
    QList<Tag> tags;
    qint64 bytes = 0;
    while (!reader.atEnd()) {
        if (reader.take() != '<')
            continue;
        const qint64 start = reader.position();
        Tag tag { tagReader.readTag(reader), tagReader.kind(), tagReader.name().toByteArray(), QByteArray() };
        if (tag.failure == AdifTagReader::NoFailure && tag.kind != NoTag && tag.kind != EndOfHeaderTag
            && tag.kind != EndOfRecordTag)
            tag.failure = tagReader.readValue(reader, tag.value);
        const qint64 taken = reader.position() - start;
        bytes += taken;
        // What a tag yields comes from the text, never more; a value comes as UTF-8 without
        // carriage returns.
        if (tag.kind < NoTag || tag.kind > EndOfRecordTag || tag.name.size() > bound
            || tag.value.size() > bound || taken < 0 || bytes > bound || tag.value.contains('\r')
            || !TextFileDecoder::isUtf8(tag.value))
            std::abort();
        tags.append(tag);
    }
    if (reader.percentRead() != 100 || reader.lineNumber(reader.position()) < 1)
        std::abort();
    return tags;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    AdifTextReader memory(bytes);
    const QList<Tag> fromMemory = readAllTags(memory, bytes.size());
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    AdifTextReader file(device);
    if (readAllTags(file, bytes.size()) != fromMemory)
        std::abort();
    return 0;
}
