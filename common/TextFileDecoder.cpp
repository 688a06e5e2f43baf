/*
 * Decodes bytes of mixed encoding piece by piece, with sequenceLength() as the one judge of what
 * counts as UTF-8. appendText() builds UTF-16 from it, while appendUtf8() copies the runs that
 * validEnd() measures and re-encodes only the bytes between them. Both fall back to the
 * Windows-1252 table for a single byte and then try again at the next, so they take the same
 * decisions. decode() adds the handling of a byte-order mark.
 */
#include "TextFileDecoder.h"

#include <QStringDecoder>

#include <cstring>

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

char16_t windows1252(unsigned char byte)
{
    // The range check keeps the index within 0..31: byte 80 gives entry 0, U+20AC, while E9 is its
    // own code point.
    return byte >= 0x80 && byte < 0xA0 ? windows1252High[byte - 0x80] : char16_t(byte);
}

bool isContinuation(unsigned char byte, unsigned char low = 0x80, unsigned char high = 0xBF)
{
    return byte >= low && byte <= high;
}

// Decodes the sequence of `length` bytes that sequenceLength() accepted.
char32_t codePoint(const unsigned char *bytes, int length)
{
    // The payload bits of the bytes are joined, high ones first: E2 82 AC gives 0x2000 | 0x80 |
    // 0x2C = U+20AC.
    switch (length) {
    case 1:
        return bytes[0];
    case 2:
        return char32_t(bytes[0] & 0x1F) << 6 | (bytes[1] & 0x3F);
    case 3:
        return char32_t(bytes[0] & 0x0F) << 12 | char32_t(bytes[1] & 0x3F) << 6 | (bytes[2] & 0x3F);
    default:
        return char32_t(bytes[0] & 0x07) << 18 | char32_t(bytes[1] & 0x3F) << 12
            | char32_t(bytes[2] & 0x3F) << 6 | (bytes[3] & 0x3F);
    }
}

} // namespace

int TextFileDecoder::sequenceLength(const char *from, const char *end)
{
    const auto *b = reinterpret_cast<const unsigned char *>(from);
    const qsizetype available = end - from;
    if (available <= 0)
        return 0;
    if (b[0] < 0x80)
        return 1;
    // The well-formed sequences of the Unicode standard: no overlong forms, no surrogates,
    // nothing beyond U+10FFFF.
    if (b[0] >= 0xC2 && b[0] <= 0xDF)
        return available >= 2 && isContinuation(b[1]) ? 2 : 0;
    if (b[0] >= 0xE0 && b[0] <= 0xEF) {
        // After E0 a second byte below A0 would be an overlong form; after ED one above 9F would
        // make a surrogate, so ED A0 80 (U+D800) is refused.
        const unsigned char low = b[0] == 0xE0 ? 0xA0 : 0x80;
        const unsigned char high = b[0] == 0xED ? 0x9F : 0xBF;
        return available >= 3 && isContinuation(b[1], low, high) && isContinuation(b[2]) ? 3 : 0;
    }
    if (b[0] >= 0xF0 && b[0] <= 0xF4) {
        // F0 followed by less than 90 would be overlong, F4 followed by more than 8F would pass
        // U+10FFFF.
        const unsigned char low = b[0] == 0xF0 ? 0x90 : 0x80;
        const unsigned char high = b[0] == 0xF4 ? 0x8F : 0xBF;
        return available >= 4 && isContinuation(b[1], low, high) && isContinuation(b[2])
                && isContinuation(b[3])
            ? 4
            : 0;
    }
    // Left over are stray continuation bytes, C0, C1 and F5..FF.
    return 0;
}

QString TextFileDecoder::decode(QByteArrayView bytes)
{
    QString text;
    const auto encoding = QStringConverter::encodingForData(bytes);
    // UTF-8 with a mark stays out of QStringDecoder, which would turn invalid bytes into U+FFFD;
    // its three-byte mark is cut off below instead.
    if (encoding && *encoding != QStringConverter::Utf8) {
        // The decoder drops the mark itself.
        QStringDecoder decoder(*encoding);
        text = decoder.decode(bytes);
        return text;
    }
    appendText(text, encoding ? bytes.sliced(3) : bytes);
    return text;
}

void TextFileDecoder::appendText(QString &text, QByteArrayView bytes)
{
    // One UTF-16 unit per byte is enough: even a four-byte sequence gives just two units.
    text.reserve(text.size() + bytes.size());
    const char *p = bytes.data();
    const char *end = p + bytes.size();
    while (p < end) {
        // Runs of ASCII, the most of any log, go in one piece.
        const char *run = p;
        while (run < end && static_cast<unsigned char>(*run) < 0x80)
            ++run;
        if (run > p) {
            text.append(QLatin1StringView(p, run - p));
            p = run;
            continue;
        }
        const int length = sequenceLength(p, end);
        if (length == 0) {
            // Moving on by one byte lets the next be judged afresh: E2 82 at the end of the input
            // becomes U+00E2, then U+201A.
            text.append(QChar(windows1252(static_cast<unsigned char>(*p))));
            ++p;
            continue;
        }
        const char32_t code = codePoint(reinterpret_cast<const unsigned char *>(p), length);
        if (QChar::requiresSurrogates(code)) {
            text.append(QChar(QChar::highSurrogate(code)));
            text.append(QChar(QChar::lowSurrogate(code)));
        } else {
            text.append(QChar(char16_t(code)));
        }
        p += length;
    }
}

void TextFileDecoder::appendUtf8(QByteArray &utf8, QByteArrayView bytes)
{
    const char *p = bytes.data();
    const char *end = p + bytes.size();
    while (p < end) {
        const char *valid = validEnd(p, end);
        // One copy for the whole run, without the bookkeeping of QByteArray::append.
        const qsizetype size = utf8.size();
        utf8.resize(size + (valid - p));
        if (valid > p)
            std::memcpy(utf8.data() + size, p, size_t(valid - p));
        p = valid;
        if (p == end)
            break;
        // validEnd() stopped at a byte of 0x80 or more, so the code needs at least two bytes; the
        // table's largest entry, U+2122, fits in three.
        const char16_t code = windows1252(static_cast<unsigned char>(*p++));
        // Byte E9 becomes C3 A9; byte 80, U+20AC, becomes E2 82 AC.
        if (code < 0x800) {
            utf8.append(char(0xC0 | (code >> 6)));
            utf8.append(char(0x80 | (code & 0x3F)));
        } else {
            utf8.append(char(0xE0 | (code >> 12)));
            utf8.append(char(0x80 | ((code >> 6) & 0x3F)));
            utf8.append(char(0x80 | (code & 0x3F)));
        }
    }
}

bool TextFileDecoder::isUtf8(QByteArrayView bytes)
{
    return validEnd(bytes.data(), bytes.data() + bytes.size()) == bytes.data() + bytes.size();
}

const char *TextFileDecoder::validEnd(const char *from, const char *end)
{
    while (from < end) {
        // Eight bytes at a time while they are ASCII, which most text of a log is.
        quint64 word;
        while (end - from >= qsizetype(sizeof word)) {
            // memcpy, because the address need not be aligned for a quint64. The mask then tests
            // the top bit of all eight bytes at once, whatever the byte order.
            std::memcpy(&word, from, sizeof word);
            if (word & 0x8080808080808080ULL)
                break;
            from += sizeof word;
        }
        if (from == end)
            break;
        if (static_cast<unsigned char>(*from) < 0x80) {
            ++from;
            continue;
        }
        const int length = sequenceLength(from, end);
        if (length == 0)
            break;
        from += length;
    }
    return from;
}
