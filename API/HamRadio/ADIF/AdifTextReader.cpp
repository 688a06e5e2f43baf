#include "AdifTextReader.h"

#include <QIODevice>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

constexpr qsizetype pieceSize = 1 << 18;

// The first bytes decide a byte-order mark; UTF-32 marks are four bytes long.
constexpr qsizetype markSize = 4;

qint64 countLines(const char *from, qsizetype size)
{
    qint64 lines = 0;
    if (size <= 0)
        return lines;
    const char *end = from + size;
    while ((from = static_cast<const char *>(std::memchr(from, '\n', size_t(end - from))))) {
        ++lines;
        ++from;
    }
    return lines;
}

} // namespace

AdifTextReader::AdifTextReader(QIODevice &device)
    : m_device(&device)
{
    rewind();
}

AdifTextReader::AdifTextReader(QByteArrayView bytes)
    : m_memoryBytes(bytes.toByteArray())
{
    m_memory.emplace(&m_memoryBytes);
    m_memory->open(QIODevice::ReadOnly);
    m_device = &*m_memory;
    rewind();
}

void AdifTextReader::rewind()
{
    m_device->seek(0);
    m_fileSize = m_device->size();
    m_bytesRead = 0;
    m_deviceAtEnd = false;
    m_marks.clear();
    m_start = m_end = 0;
    m_windowOffset = 0;
    m_linesBeforeWindow = 0;

    m_unicode.reset();
    m_markSize = 0;
    const QByteArray start = m_device->peek(markSize);
    if (const auto encoding = QStringConverter::encodingForData(start)) {
        if (*encoding == QStringConverter::Utf8) {
            m_markSize = 3;
            m_bytesRead = m_device->skip(m_markSize);
        } else {
            // A fresh decoder drops the mark at the start again.
            m_unicode = encoding;
            m_decoder = QStringDecoder(*encoding);
            m_encoder = QStringEncoder(QStringEncoder::Utf8);
        }
    }
}

void AdifTextReader::compact()
{
    if (m_start == 0)
        return;
    // What was read lies behind; keep only the rest, at the start of the window.
    m_linesBeforeWindow += countLines(m_window.get(), m_start);
    std::memmove(m_window.get(), m_window.get() + m_start, size_t(buffered()));
    m_windowOffset += m_start;
    m_end -= m_start;
    m_start = 0;
    while (m_marks.size() > 1 && m_marks.at(1).position <= m_windowOffset)
        m_marks.removeFirst();
}

void AdifTextReader::reserve(qsizetype capacity)
{
    // Grows only for a tag or value longer than the window, and then at least to twice its size,
    // so that a value filled a piece at a time is copied a few times in all, not once a piece.
    // Room past what the file can still bring is never asked for; shrink() gives the rest back
    // once the value has been taken.
    if (capacity <= m_capacity)
        return;
    qint64 grown = 2 * qint64(m_capacity);
    const qint64 left = textLeft();
    if (left > 0)
        grown = std::min(grown, m_end + left);
    reallocate(qsizetype(std::max<qint64>(capacity, grown)));
}

void AdifTextReader::shrink()
{
    reallocate(2 * pieceSize);
}

void AdifTextReader::reallocate(qsizetype capacity)
{
    // realloc() moves a large window by remapping its pages, not by copying them, and leaves
    // behind no freed blocks of the sizes it grew through, which would stay with the process.
    auto *window = static_cast<char *>(std::realloc(m_window.get(), size_t(capacity)));
    if (!window)
        throw std::bad_alloc();
    (void)m_window.release(); // realloc() has taken it over
    m_window.reset(window);
    m_capacity = capacity;
}

qint64 AdifTextReader::readPiece(qint64 size)
{
    if (!m_unicode) {
        reserve(m_end + size);
        return m_device->read(m_window.get() + m_end, size);
    }
    // UTF-16 and UTF-32 are turned into UTF-8 a piece at a time, whatever size is asked for, so
    // that the decoded text beside the window stays small; readMore() asks again until it has
    // enough, and the window's doubling keeps that linear.
    m_rawPiece.resize(pieceSize);
    const qint64 length = m_device->read(m_rawPiece.data(), pieceSize);
    if (length <= 0)
        return length;
    m_textPiece = m_decoder.decode(QByteArrayView(m_rawPiece.constData(), length));
    reserve(m_end + m_encoder.requiredSpace(m_textPiece.size()));
    char *start = m_window.get() + m_end;
    return m_encoder.appendToBuffer(start, m_textPiece) - start;
}

bool AdifTextReader::readMore(qsizetype count)
{
    while (buffered() < count && !m_deviceAtEnd) {
        compact();
        if (m_capacity > 4 * pieceSize && m_end + pieceSize <= 2 * pieceSize)
            shrink(); // a long value has been taken: its room goes back before anything else
        if (m_device->atEnd()) {
            // Known without a read, so that the window never grows just to find nothing more.
            m_deviceAtEnd = true;
            break;
        }
        // At least a piece; for a long value all it needs at once, but never more than the file
        // still holds, so that a count larger than the file reads no more than the file.
        qint64 want = std::max<qint64>(count - buffered(), pieceSize);
        const qint64 left = m_fileSize - m_bytesRead;
        if (left > 0)
            want = std::min(want, std::max<qint64>(left, pieceSize));
        const qint64 position = m_windowOffset + m_end;
        const qint64 byte = m_device->pos();
        const qint64 length = readPiece(want);
        if (length <= 0) {
            m_deviceAtEnd = true;
            break;
        }
        m_marks.append({ position, byte });
        m_bytesRead = m_device->pos();
        m_end += length;
    }
    return buffered() >= count;
}

int AdifTextReader::percentRead() const
{
    if (m_fileSize <= 0 || (m_deviceAtEnd && m_start == m_end))
        return 100; // all of it, a byte-order mark or a character cut off at the end included
    // Within a piece, bytes of the window are taken to stand evenly over the file's bytes.
    const qint64 position = m_windowOffset + m_start;
    qint64 byte = m_bytesRead;
    for (qsizetype i = m_marks.size() - 1; i >= 0; --i) {
        const PieceMark &mark = m_marks.at(i);
        if (mark.position > position)
            continue;
        const bool last = i + 1 == m_marks.size();
        const qint64 nextPosition = last ? m_windowOffset + m_end : m_marks.at(i + 1).position;
        const qint64 nextByte = last ? m_bytesRead : m_marks.at(i + 1).byte;
        const qint64 length = nextPosition - mark.position;
        byte = mark.byte + (length > 0 ? (position - mark.position) * (nextByte - mark.byte) / length : 0);
        break;
    }
    if (m_marks.isEmpty())
        byte = m_markSize;
    return int(std::clamp<qint64>(byte * 100 / m_fileSize, 0, 100));
}

qint64 AdifTextReader::lineNumber(qint64 position) const
{
    const qsizetype inWindow = qsizetype(std::clamp<qint64>(position - m_windowOffset, 0, m_end));
    return m_linesBeforeWindow + countLines(m_window.get(), inWindow) + 1;
}

qint64 AdifTextReader::bytesLeft() const
{
    return buffered() + textLeft();
}

qint64 AdifTextReader::textLeft() const
{
    // UTF-16 takes at most half as many bytes again in UTF-8.
    const qint64 fileLeft = std::max<qint64>(m_fileSize - m_bytesRead, 0);
    return m_unicode ? fileLeft * 3 / 2 + 4 : fileLeft;
}
