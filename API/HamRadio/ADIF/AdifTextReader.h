#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QStringDecoder>
#include <QStringEncoder>

#include <cstdlib>
#include <memory>
#include <optional>

class QIODevice;

// The bytes of an ADIF file as the loader and the tag reader walk through them. Tags and lengths
// are bytes, and values are decoded one by one (TextFileDecoder), so the file is read as it is,
// a piece at a time into a window that holds the bytes from the reading position on: a log of any
// size is read in little memory, and the window grows only to hold one tag or value longer than
// itself. A file that begins with the byte-order mark of UTF-16 or UTF-32 is turned into UTF-8 on
// the way in; the mark of UTF-8 is passed over. Offsets given to the accessors count from the
// reading position.
class AdifTextReader
{
public:
    // Reads the device, which stands at its start.
    explicit AdifTextReader(QIODevice &device);
    // Reads bytes that are already in memory, as if they were a file.
    explicit AdifTextReader(QByteArrayView bytes);

    AdifTextReader(const AdifTextReader &) = delete;
    AdifTextReader &operator=(const AdifTextReader &) = delete;

    // The bytes from the reading position on that are in the window.
    qsizetype buffered() const { return m_end - m_start; }
    const char *current() const { return m_window.get() + m_start; }

    // Reads more of the file until at least `count` bytes stand in the window, or the file is
    // read. False when it ended first. current() may move.
    bool fill(qsizetype count) { return count <= buffered() || readMore(count); }

    bool atEnd() { return !fill(1); }
    void advance(qsizetype count) { m_start += count; }
    char take() { return m_window.get()[m_start++]; }

    // Goes back to the start of the file.
    void rewind();

    // How much of the file lies before the reading position, in per cent (0 to 100).
    int percentRead() const;

    // The byte at a position from the start of the text that the window still holds: anything
    // from where the reading position stood when the reader last read more of the file.
    const char *at(qint64 position) const { return m_window.get() + (position - m_windowOffset); }

    // Where the reading position stands, in bytes from the start of the text.
    qint64 position() const { return m_windowOffset + m_start; }
    // The line of the file, counted from 1, at a position that the window still holds (see
    // at()), or else at the start of the window.
    qint64 lineNumber(qint64 position) const;

    // How many bytes of the file are left at most, read or not, from the reading position on.
    qint64 bytesLeft() const;

private:
    bool readMore(qsizetype count);
    void compact();
    void reserve(qsizetype capacity);
    void shrink();
    void reallocate(qsizetype capacity);
    qint64 readPiece(qint64 size); // appends to the window
    qint64 textLeft() const; // bytes of text the file may still bring into the window, at most

    // Where a piece of the file begins in the window's bytes and in the file.
    struct PieceMark
    {
        qint64 position;
        qint64 byte;
    };

    // The bytes in memory and the device over them, which is built after them and destroyed before.
    QByteArray m_memoryBytes;
    std::optional<QBuffer> m_memory;
    QIODevice *m_device = nullptr;
    qint64 m_fileSize = 0;
    qint64 m_bytesRead = 0; // bytes of the device read so far
    bool m_deviceAtEnd = false;

    // For files in UTF-16 or UTF-32.
    std::optional<QStringConverter::Encoding> m_unicode;
    QStringDecoder m_decoder;
    QStringEncoder m_encoder;
    QByteArray m_rawPiece;
    QString m_textPiece;
    qsizetype m_markSize = 0; // the UTF-8 byte-order mark passed over

    struct FreeWindow
    {
        void operator()(char *window) const { std::free(window); }
    };
    std::unique_ptr<char, FreeWindow> m_window; // grown and shrunk with realloc()
    qsizetype m_capacity = 0;
    qsizetype m_start = 0; // the reading position in the window
    qsizetype m_end = 0;
    qint64 m_windowOffset = 0; // bytes before the window
    qint64 m_linesBeforeWindow = 0;
    QList<PieceMark> m_marks;
};
