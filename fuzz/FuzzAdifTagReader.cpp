// Reads every tag of arbitrary bytes, from a device and from memory, which must agree.
#include "Adif.h"
#include "AdifTextReader.h"
#include "TagKind.h"

#include <QBuffer>
#include <QList>

#include <cstdint>
#include <cstdlib>

namespace {

void silence(QtMsgType, const QMessageLogContext &, const QString &) { }

struct Tag
{
    int kind;
    QString name;
    QString value;
    bool operator==(const Tag &other) const
    {
        return kind == other.kind && name == other.name && value == other.value;
    }
};

QList<Tag> readAllTags(AdifTextReader &reader, qsizetype size)
{
    // Text in UTF-16 is read as UTF-8, which may take half as many bytes again.
    const qint64 bound = 2 * size + 8;
    QList<Tag> tags;
    qint64 bytes = 0;
    while (!reader.atEnd()) {
        if (reader.take() != '<')
            continue;
        Tag tag { -1, QString(), QString() };
        qint64 charsRead = 0;
        Adif::readTag(reader, tag.kind, tag.name, tag.value, charsRead);
        bytes += charsRead;
        // What a tag yields comes from the text, never more.
        if (tag.kind < NoTag || tag.kind > EndOfRecordTag || tag.name.size() > bound
            || tag.value.size() > bound || charsRead < 0 || bytes > bound)
            std::abort();
        tags.append(tag);
    }
    if (reader.percentRead() != 100 || reader.lineNumber(reader.position()) < 1)
        std::abort();
    return tags;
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
    AdifTextReader memory(bytes);
    const QList<Tag> fromMemory = readAllTags(memory, bytes.size());
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    AdifTextReader file(device);
    if (readAllTags(file, bytes.size()) != fromMemory)
        std::abort();
    return 0;
}
