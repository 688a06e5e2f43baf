#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>

#include <optional>

class QIODevice;

// Turns the bytes of a text file written by other programs (ADIF logs, the country prefix file)
// into text without losing a byte: a byte-order mark selects its Unicode encoding; otherwise
// valid UTF-8 is read as UTF-8 and anything else as Windows-1252, whose every byte maps to a
// character (the five bytes Windows-1252 leaves undefined keep their C1 control code points).
// A decoder works a piece at a time, so a large file never has to be in memory whole.
class TextFileDecoder
{
public:
    // Reads the device to its end to choose the encoding, then puts it back at the start.
    static TextFileDecoder forDevice(QIODevice &device);
    static TextFileDecoder forData(QByteArrayView bytes);

    static QString decode(const QByteArray &bytes);

    // At most this many characters come out of `bytes`.
    qsizetype requiredSpace(qsizetype bytes) const;

    // Decodes the next piece of the file to `out` and returns the end of what it wrote. A
    // character split between two pieces comes out with the second.
    QChar *decode(QChar *out, QByteArrayView bytes);

    // Starts again at the beginning of the file.
    void reset();

    bool isUnicode() const { return m_decoder.has_value(); }

private:
    explicit TextFileDecoder(std::optional<QStringConverter::Encoding> encoding);

    std::optional<QStringConverter::Encoding> m_encoding; // none: Windows-1252
    std::optional<QStringDecoder> m_decoder;
};
