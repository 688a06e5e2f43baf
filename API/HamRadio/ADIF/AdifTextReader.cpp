#include "AdifTextReader.h"

#include <QIODevice>

#include <algorithm>
#include <cstring>

namespace {

constexpr qsizetype pieceSize = 1 << 16;

} // namespace

AdifTextReader::AdifTextReader(QIODevice &device, TextFileDecoder decoder)
    : m_device(&device)
    , m_decoder(std::move(decoder))
    , m_fileSize(device.size())
    , m_pieceSize(qsizetype(std::clamp<qint64>(m_fileSize, 16, pieceSize)))
    , m_piece(new char[size_t(m_pieceSize)])
{
    m_decoder->reset();
}

AdifTextReader::AdifTextReader(QStringView text)
    : m_data(text.data())
    , m_end(text.size())
{
}

void AdifTextReader::rewind()
{
    if (!m_device) {
        m_start = 0;
        return;
    }
    m_device->seek(0);
    m_decoder->reset();
    m_bytesRead = 0;
    m_deviceAtEnd = false;
    m_marks.clear();
    m_start = m_end = 0;
    m_windowOffset = 0;
}

bool AdifTextReader::readMore(qsizetype count)
{
    if (!m_device)
        return false;
    while (buffered() < count && !m_deviceAtEnd) {
        // What was read lies behind; keep only the rest, at the start of the window.
        if (m_start > 0) {
            std::memmove(m_window.get(), m_window.get() + m_start, size_t(buffered()) * sizeof(QChar));
            m_windowOffset += m_start;
            m_end -= m_start;
            m_start = 0;
            while (m_marks.size() > 1 && m_marks.at(1).character <= m_windowOffset)
                m_marks.removeFirst();
        }
        const qint64 length = m_device->read(m_piece.get(), m_pieceSize);
        if (length <= 0) {
            m_deviceAtEnd = true;
            break;
        }
        const qsizetype needed = m_end + m_decoder->requiredSpace(length);
        if (m_windowCapacity < needed) {
            // Grows only for a tag or value longer than the window.
            m_windowCapacity = std::max(needed, m_windowCapacity * 2);
            std::unique_ptr<QChar[]> window(new QChar[size_t(m_windowCapacity)]);
            std::copy(m_window.get(), m_window.get() + m_end, window.get());
            m_window = std::move(window);
        }
        m_marks.append({ m_windowOffset + m_end, m_bytesRead });
        m_bytesRead += length;
        const QChar *end = m_decoder->decode(m_window.get() + m_end, QByteArrayView(m_piece.get(), length));
        m_end = end - m_window.get();
        m_data = m_window.get();
    }
    return buffered() >= count;
}

int AdifTextReader::percentRead() const
{
    if (!m_device)
        return m_end > 0 ? int(qint64(m_start) * 100 / m_end) : 100;
    if (m_fileSize <= 0 || (m_deviceAtEnd && m_start == m_end))
        return 100; // all of it, a byte-order mark or a character cut off at the end included
    // Within a piece, characters are taken to stand evenly over its bytes.
    const qint64 position = m_windowOffset + m_start;
    qint64 byte = m_bytesRead;
    for (qsizetype i = m_marks.size() - 1; i >= 0; --i) {
        const PieceMark &mark = m_marks.at(i);
        if (mark.character > position)
            continue;
        const qint64 nextCharacter
            = i + 1 < m_marks.size() ? m_marks.at(i + 1).character : m_windowOffset + m_end;
        const qint64 nextByte = i + 1 < m_marks.size() ? m_marks.at(i + 1).byte : m_bytesRead;
        const qint64 characters = nextCharacter - mark.character;
        byte = mark.byte
            + (characters > 0 ? (position - mark.character) * (nextByte - mark.byte) / characters : 0);
        break;
    }
    return int(std::clamp<qint64>(byte * 100 / m_fileSize, 0, 100));
}
