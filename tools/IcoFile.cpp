/*
 * Builds an icon file from several images by letting Qt encode each one as a one-image ico and
 * taking that apart. encode() yields the directory entry and the data; write() joins them under a
 * new header and corrects the offsets.
 */
#include "IcoFile.h"

#include <QBuffer>
#include <QImageWriter>
#include <QSaveFile>
#include <QtEndian>

namespace {

constexpr int headerSize = 6;
constexpr int entrySize = 16;

struct EncodedImage
{
    QByteArray entry; // the directory entry, its data offset still to be set
    QByteArray data;
};

bool encode(const QImage &image, EncodedImage *encoded, QString *error)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "ico");
    if (!writer.write(image)) {
        *error = QStringLiteral("cannot encode a %1 x %2 image as ico: %3")
                     .arg(image.width())
                     .arg(image.height())
                     .arg(writer.errorString());
        return false;
    }
    const auto *raw = reinterpret_cast<const uchar *>(bytes.constData());
    // The count of images is at byte 4 of the header; the code below reads the first entry only,
    // so it must be 1.
    if (bytes.size() < headerSize + entrySize || qFromLittleEndian<quint16>(raw + 4) != 1) {
        *error = QStringLiteral("the ico plugin wrote an unexpected file");
        return false;
    }
    const quint32 length = qFromLittleEndian<quint32>(raw + headerSize + 8);
    const quint32 offset = qFromLittleEndian<quint32>(raw + headerSize + 12);
    // The sum is made in 64 bits, as two large 32-bit values could wrap and pass the check.
    if (offset + qint64(length) > bytes.size()) {
        *error = QStringLiteral("the ico plugin wrote a truncated file");
        return false;
    }
    encoded->entry = bytes.mid(headerSize, entrySize);
    encoded->data = bytes.mid(offset, length);
    return true;
}

} // namespace

bool IcoFile::write(const QString &fileName, const QList<QImage> &images, QString *error)
{
    QList<EncodedImage> encoded;
    for (const QImage &image : images) {
        EncodedImage one;
        if (!encode(image, &one, error))
            return false;
        encoded << one;
    }

    QByteArray file(headerSize, '\0');
    // Type 1 marks an icon; the two bytes before it are reserved and stay zero.
    qToLittleEndian<quint16>(1, file.data() + 2);
    qToLittleEndian<quint16>(quint16(encoded.size()), file.data() + 4);
    // The data follows the whole directory: with two images the first starts at 6 + 2 * 16 = 38,
    // and if it has 1000 bytes the second starts at 1038.
    quint32 offset = headerSize + entrySize * encoded.size();
    for (EncodedImage &one : encoded) {
        qToLittleEndian<quint32>(offset, one.entry.data() + 12);
        file += one.entry;
        offset += one.data.size();
    }
    for (const EncodedImage &one : encoded)
        file += one.data;

    QSaveFile out(fileName);
    // QSaveFile replaces the target only in commit(), so a failed write leaves an existing file as
    // it was.
    if (!out.open(QIODevice::WriteOnly) || out.write(file) != file.size() || !out.commit()) {
        *error = QStringLiteral("cannot write %1: %2").arg(fileName, out.errorString());
        return false;
    }
    return true;
}
