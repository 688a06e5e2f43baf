#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Turns the bytes of a text file written by other programs (ADIF logs, the country prefix file)
// into text without losing a byte. A byte-order mark selects its Unicode encoding. Without one,
// one file may mix encodings (a UTF-8 log holding a name pasted from a Windows-1252 program), so
// the decision is taken per character: a valid UTF-8 sequence is read as UTF-8, and only a byte
// that begins none is read as Windows-1252, whose every byte maps to a character (the five bytes
// Windows-1252 leaves undefined keep their C1 control code points).
class TextFileDecoder
{
public:
    // The text of a whole file, byte-order mark included.
    static QString decode(QByteArrayView bytes);

    // Bytes without byte-order mark, decoded by the rule above, appended to text or, as UTF-8,
    // to utf8.
    static void appendText(QString &text, QByteArrayView bytes);
    static void appendUtf8(QByteArray &utf8, QByteArrayView bytes);

    // Whether the bytes are valid UTF-8 as they are, so that appendUtf8 would copy them unchanged.
    static bool isUtf8(QByteArrayView bytes);

    // The number of bytes of the valid UTF-8 sequence that begins at `from` (1 for ASCII), or 0
    // when the byte there begins none, or when the sequence does not end before `end`.
    static int sequenceLength(const char *from, const char *end);

    // Where the valid UTF-8 that begins at `from` ends: at `end`, or at the first byte that
    // begins no valid sequence.
    static const char *validEnd(const char *from, const char *end);
};
