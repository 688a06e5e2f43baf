#include "TextFileDecoder.h"

#include <QIODevice>

#include <algorithm>
#include <memory>

namespace {

// Windows-1252 differs from Latin-1 only in 0x80..0x9F.
const char16_t windows1252High[32] = {
    0x20AC,
    0x0081,
    0x201A,
    0x0192,
    0x201E,
    0x2026,
    0x2020,
    0x2021,
    0x02C6,
    0x2030,
    0x0160,
    0x2039,
    0x0152,
    0x008D,
    0x017D,
    0x008F,
    0x0090,
    0x2018,
    0x2019,
    0x201C,
    0x201D,
    0x2022,
    0x2013,
    0x2014,
    0x02DC,
    0x2122,
    0x0161,
    0x203A,
    0x0153,
    0x009D,
    0x017E,
    0x0178,
};

constexpr qsizetype pieceSize = 1 << 16;

// The first bytes decide a byte-order mark; UTF-32 marks are four bytes long.
constexpr qsizetype markSize = 4;

} // namespace

TextFileDecoder::TextFileDecoder(std::optional<QStringConverter::Encoding> encoding)
    : m_encoding(encoding)
{
    reset();
}

void TextFileDecoder::reset()
{
    // A fresh decoder drops the byte-order mark at the start again.
    m_decoder.reset();
    if (m_encoding)
        m_decoder.emplace(*m_encoding);
}

TextFileDecoder TextFileDecoder::forData(QByteArrayView bytes)
{
    if (const auto bomEncoding = QStringConverter::encodingForData(bytes))
        return TextFileDecoder(*bomEncoding);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString scratch(utf8.requiredSpace(bytes.size()), Qt::Uninitialized);
    utf8.appendToBuffer(scratch.data(), bytes);
    return TextFileDecoder(utf8.hasError() ? std::nullopt : std::optional(QStringConverter::Utf8));
}

TextFileDecoder TextFileDecoder::forDevice(QIODevice &device)
{
    // A small file needs no piece of full size.
    const qsizetype size = qsizetype(std::clamp<qint64>(device.size(), markSize, pieceSize));
    const std::unique_ptr<char[]> piece(new char[size_t(size)]);
    qint64 length = device.read(piece.get(), size);
    const QByteArrayView start(piece.get(), std::max<qint64>(length, 0));
    if (const auto bomEncoding
        = QStringConverter::encodingForData(start.first(std::min(markSize, start.size())))) {
        device.seek(0);
        return TextFileDecoder(*bomEncoding);
    }

    // Checked a piece at a time; a character split between pieces is joined by the decoder.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString scratch(utf8.requiredSpace(size), Qt::Uninitialized);
    while (length > 0 && !utf8.hasError()) {
        utf8.appendToBuffer(scratch.data(), QByteArrayView(piece.get(), length));
        length = device.read(piece.get(), size);
    }
    // A character cut off by the end of the file shows up as an error before one more byte.
    utf8.appendToBuffer(scratch.data(), QByteArrayView("\n", 1));
    const bool isUtf8 = !utf8.hasError();
    device.seek(0);
    return TextFileDecoder(isUtf8 ? std::optional(QStringConverter::Utf8) : std::nullopt);
}

QString TextFileDecoder::decode(const QByteArray &bytes)
{
    TextFileDecoder decoder = forData(bytes);
    QString text(decoder.requiredSpace(bytes.size()), Qt::Uninitialized);
    const QChar *end = decoder.decode(text.data(), bytes);
    text.truncate(end - text.constData());
    return text;
}

qsizetype TextFileDecoder::requiredSpace(qsizetype bytes) const
{
    return m_decoder ? m_decoder->requiredSpace(bytes) : bytes;
}

QChar *TextFileDecoder::decode(QChar *out, QByteArrayView bytes)
{
    if (m_decoder)
        return m_decoder->appendToBuffer(out, bytes);
    for (const char byte : bytes) {
        const auto code = static_cast<unsigned char>(byte);
        *out++ = QChar(code >= 0x80 && code < 0xA0 ? windows1252High[code - 0x80] : char16_t(code));
    }
    return out;
}
