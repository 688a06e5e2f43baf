#pragma once

#include "TextFileDecoder.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <memory>
#include <optional>

class QIODevice;

// The text of an ADIF file as the loader and the tag reader walk through it. A file is decoded a
// piece at a time into a window that holds the text from the reading position on, so a log of
// any size is read in little memory; the window grows only to hold one tag or value longer than
// itself. Offsets given to the accessors count from the reading position.
class AdifTextReader
{
public:
    // Reads the device, which stands at its start, through the decoder chosen for it.
    AdifTextReader(QIODevice &device, TextFileDecoder decoder);
    // Reads text that is already in memory.
    explicit AdifTextReader(QStringView text);

    AdifTextReader(const AdifTextReader &) = delete;
    AdifTextReader &operator=(const AdifTextReader &) = delete;

    // The characters from the reading position on that are in the window.
    qsizetype buffered() const { return m_end - m_start; }
    const QChar *current() const { return m_data + m_start; }

    // Decodes more of the file until at least `count` characters stand in the window, or the file
    // is read. False when it ended first. current() may move.
    bool fill(qsizetype count) { return count <= buffered() || readMore(count); }

    bool atEnd() { return !fill(1); }
    void advance(qsizetype count) { m_start += count; }
    QChar take()
    {
        const QChar c = m_data[m_start];
        ++m_start;
        return c;
    }

    // Goes back to the start of the text.
    void rewind();

    // How much of the file lies before the reading position, in per cent (0 to 100).
    int percentRead() const;

    // Whether the last tag read ended with its '>' rather than with the end of the text.
    bool lastTagClosed() const { return m_lastTagClosed; }
    void setLastTagClosed(bool closed) { m_lastTagClosed = closed; }

private:
    bool readMore(qsizetype count);

    // Where a piece of the file begins in the text and in the file.
    struct PieceMark
    {
        qint64 character;
        qint64 byte;
    };

    QIODevice *m_device = nullptr;
    std::optional<TextFileDecoder> m_decoder;
    qint64 m_fileSize = 0;
    qint64 m_bytesRead = 0;
    bool m_deviceAtEnd = false;
    qsizetype m_pieceSize = 0;
    std::unique_ptr<char[]> m_piece;
    qsizetype m_windowCapacity = 0;
    std::unique_ptr<QChar[]> m_window;
    QList<PieceMark> m_marks;

    const QChar *m_data = nullptr;
    qsizetype m_start = 0; // the reading position in the window
    qsizetype m_end = 0;
    qint64 m_windowOffset = 0; // characters of the text before the window
    bool m_lastTagClosed = true;
};
