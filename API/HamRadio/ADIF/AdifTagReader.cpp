#include "AdifTagReader.h"

#include "AdifTextReader.h"
#include "TextFileDecoder.h"

#include <QString>

#include <algorithm>
#include <cstring>

namespace {

bool isBlankOrLineBreak(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

// Tag names match without regard to the case of ASCII letters, and only of those.
bool startsWithNoCase(QByteArrayView text, QByteArrayView prefix)
{
    return text.size() >= prefix.size()
        && text.first(prefix.size()).compare(prefix, Qt::CaseInsensitive) == 0;
}

bool hasNonAscii(const char *text, qsizetype size)
{
    for (qsizetype i = 0; i < size; ++i) {
        if (static_cast<unsigned char>(text[i]) >= 0x80)
            return true;
    }
    return false;
}

// A value that holds Windows line ends may have been counted with its carriage returns (as the
// standard says) or without them (as a writer in text mode counts). Counting without them is
// the rule; but when that runs past the value into blanks or the next tag, while counting with
// them ends cleanly, the file counted them.
bool countedWithCarriageReturns(const char *text, qsizetype withEnd, qsizetype withoutEnd)
{
    bool onlyBlanks = true;
    for (qsizetype i = withEnd; i < withoutEnd; ++i) {
        if (text[i] == '<')
            return true;
        onlyBlanks = onlyBlanks && isBlankOrLineBreak(text[i]);
    }
    return onlyBlanks;
}

// The declared length: a decimal number, or 0 for text that is none or does not fit an int.
qint64 lengthOf(QByteArrayView text)
{
    if (!text.isEmpty() && text.size() <= 9) {
        qint64 length = 0;
        bool digits = true;
        for (const char c : text) {
            digits = digits && c >= '0' && c <= '9';
            length = length * 10 + (c - '0');
        }
        if (digits)
            return length;
    }
    // Blanks around the number, a sign and the like, as a number is read anywhere else.
    bool isNumber = false;
    const int length = text.toInt(&isNumber);
    return isNumber && length >= 0 ? length : 0;
}

} // namespace

QString AdifTagReader::failureText(Failure failure)
{
    switch (failure) {
    case NoFailure:
        break;
    case TooManySeparators:
        return tr("a tag with more than two ':'");
    case TagNotClosed:
        return tr("a '<' without its '>' within %1 bytes").arg(maximumTagSize);
    case ValueCutShort:
        return tr("Unexpected end of file.");
    case ValueTakesInEndOfRecord:
        return tr("A value's length runs into the end of its record.");
    }
    return QString();
}

AdifTagReader::Failure AdifTagReader::read(AdifTextReader &reader, QByteArray &value)
{
    const Failure failure = readTag(reader);
    if (failure != NoFailure || m_kind == EndOfHeaderTag || m_kind == EndOfRecordTag)
        return failure;
    return readValue(reader, value);
}

QByteArrayView AdifTagReader::part(qsizetype offset, qsizetype size) const
{
    if (m_partsInTagText)
        return QByteArrayView(m_tagText).sliced(offset, size);
    return QByteArrayView(m_reader->at(m_tagPosition + offset), size);
}

QByteArrayView AdifTagReader::name() const
{
    return m_reader ? part(m_nameOffset, m_nameSize) : QByteArrayView();
}

QByteArrayView AdifTagReader::typeIndicator() const
{
    return m_reader ? part(m_typeOffset, m_typeSize) : QByteArrayView();
}

AdifTagReader::Failure AdifTagReader::readTag(AdifTextReader &reader)
{
    m_reader = &reader;
    m_tagPosition = reader.position();
    m_kind = NoTag;
    m_nameOffset = m_nameSize = m_typeOffset = m_typeSize = 0;
    m_partsInTagText = false;
    m_length = 0;
    m_closed = false;
    m_taken = 0;

    // The tag text: name, length and type indicator, separated by ':', within a bounded size, so
    // that a stray '<' never makes the reader hold the rest of the file.
    reader.fill(maximumTagSize + 1);
    const qsizetype available = std::min(reader.buffered(), maximumTagSize + 1);
    const char *text = reader.current();
    const auto *closing = static_cast<const char *>(std::memchr(text, '>', size_t(available)));
    qsizetype tagEnd = available; // cut off by the end of the file
    if (closing) {
        tagEnd = closing - text;
        m_closed = true;
    } else if (available > maximumTagSize) {
        return TagNotClosed;
    }

    // Where the name, length and type indicator stand in the tag text.
    qsizetype partEnd[3] = { tagEnd, tagEnd, tagEnd };
    int separators = 0;
    bool hasCarriageReturn = false;
    for (qsizetype i = 0; i < tagEnd; ++i) {
        if (text[i] == '\r') {
            hasCarriageReturn = true;
        } else if (text[i] == ':') {
            if (separators == 2) {
                m_nameSize = partEnd[0];
                return TooManySeparators;
            }
            partEnd[separators++] = i;
        }
    }
    qsizetype partStart[3]
        = { 0, separators >= 1 ? partEnd[0] + 1 : tagEnd, separators >= 2 ? partEnd[1] + 1 : tagEnd };
    if (hasCarriageReturn) {
        // Rare: the parts are gathered without their carriage returns, one after the other.
        m_partsInTagText = true;
        m_tagText.truncate(0);
        for (int part = 0; part < 3; ++part) {
            const qsizetype start = m_tagText.size();
            for (qsizetype i = partStart[part]; i < partEnd[part]; ++i) {
                if (text[i] != '\r')
                    m_tagText.append(text[i]);
            }
            partStart[part] = start;
            partEnd[part] = m_tagText.size();
        }
    }
    m_nameOffset = partStart[0];
    m_nameSize = partEnd[0] - partStart[0];
    m_typeOffset = partStart[2];
    m_typeSize = partEnd[2] - partStart[2];
    m_valueStart = m_closed ? tagEnd + 1 : tagEnd;

    const QByteArrayView name = this->name();
    if (name.size() == 3 && (startsWithNoCase(name, "EOH") || startsWithNoCase(name, "EOR"))) {
        m_kind = startsWithNoCase(name, "EOH") ? EndOfHeaderTag : EndOfRecordTag;
        m_taken = m_valueStart;
        reader.advance(m_valueStart);
        return NoFailure;
    }
    if (startsWithNoCase(name, "APP_"))
        m_kind = ApplicationFieldTag;
    else if (startsWithNoCase(name, "USERDEF"))
        m_kind = UserDefinitionTag;
    else
        m_kind = FieldTag;
    if (separators >= 1)
        m_length
            = lengthOf(m_partsInTagText ? part(partStart[1], partEnd[1] - partStart[1])
                                        : QByteArrayView(text + partStart[1], partEnd[1] - partStart[1]));
    return NoFailure;
}

AdifTagReader::Failure AdifTagReader::readValue(AdifTextReader &reader, QByteArray &value)
{
    const qsizetype valueStart = m_valueStart;
    // However the length is counted, the value takes in at least that many bytes as they stand.
    // An end-of-record tag among them fails it whatever the count, so they are looked through
    // first, a step at a time: a length far past its record reads little more than the record.
    // Capped at what the file still holds: a wrong length reads at most the rest of the file.
    m_lengthEnd = valueStart
        + qsizetype(std::min<qint64>(m_length, std::max<qint64>(reader.bytesLeft() - valueStart, 0)));
    if (endOfRecordWithin(reader, valueStart, m_lengthEnd))
        return ValueTakesInEndOfRecord;

    Span span = takeValue(reader, valueStart, Unit::Byte);
    if (!endsCleanly(reader, span) && hasNonAscii(reader.current() + valueStart, span.end - valueStart)) {
        const Span characters = takeValue(reader, valueStart, Unit::Character);
        if (endsCleanly(reader, characters))
            span = characters;
    }
    if (span.end > m_lengthEnd && takesInEndOfRecord(reader, m_lengthEnd, span.end))
        return ValueTakesInEndOfRecord;

    const char *bytes = reader.current();
    if (!span.hasCarriageReturn) {
        TextFileDecoder::appendUtf8(value, QByteArrayView(bytes + valueStart, span.end - valueStart));
    } else {
        qsizetype from = valueStart;
        for (qsizetype i = valueStart; i <= span.end; ++i) {
            if (i == span.end || bytes[i] == '\r') {
                TextFileDecoder::appendUtf8(value, QByteArrayView(bytes + from, i - from));
                from = i + 1;
            }
        }
    }
    m_taken = span.end;
    reader.advance(span.end);
    return span.taken < m_length ? ValueCutShort : NoFailure;
}

AdifTagReader::Span AdifTagReader::takeValue(AdifTextReader &reader, qsizetype from, Unit unit) const
{
    const Span span = take(reader, from, unit, false);
    if (!span.hasCarriageReturn)
        return span;
    const Span counted = take(reader, from, unit, true);
    if (counted.taken == m_length
        && (span.taken < m_length || countedWithCarriageReturns(reader.current(), counted.end, span.end)))
        return counted;
    return span;
}

AdifTagReader::Span AdifTagReader::take(
    AdifTextReader &reader, qsizetype from, Unit unit, bool countCarriageReturns) const
{
    if (unit == Unit::Byte) {
        // readValue() has already read these bytes and found no end of record among them.
        const qsizetype wanted = std::max<qsizetype>(m_lengthEnd - from, 0);
        reader.fill(from + wanted);
        const qsizetype size = std::min(wanted, std::max<qsizetype>(reader.buffered() - from, 0));
        const bool hasCarriageReturn = size > 0 && std::memchr(reader.current() + from, '\r', size_t(size));
        if (!hasCarriageReturn || countCarriageReturns)
            return { from + size, size, hasCarriageReturn };
    }

    Span span { from, 0, false };
    while (span.taken < m_length) {
        if (!reader.fill(span.end + 4) && !reader.fill(span.end + 1))
            break;
        const char *text = reader.current();
        const char c = text[span.end];
        if (c == '\r') {
            span.hasCarriageReturn = true;
            ++span.end;
            span.taken += countCarriageReturns ? 1 : 0;
            continue;
        }
        int length = 1;
        if (unit == Unit::Character && static_cast<unsigned char>(c) >= 0x80)
            length = std::max(1, TextFileDecoder::sequenceLength(text + span.end, text + reader.buffered()));
        span.end += length;
        ++span.taken;
    }
    return span;
}

bool AdifTagReader::endOfRecordWithin(AdifTextReader &reader, qsizetype from, qsizetype end) const
{
    // Each step as long as all before it, so a long value is still read in a few large reads.
    constexpr qsizetype firstStep = 1 << 16;
    qsizetype scanned = from;
    while (scanned < end) {
        const qsizetype step = std::max(firstStep, scanned - from);
        const qsizetype stepEnd = end - scanned > step ? scanned + step : end;
        reader.fill(stepEnd);
        const qsizetype available = std::min(stepEnd, reader.buffered());
        if (takesInEndOfRecord(reader, scanned, available))
            return true;
        if (available < stepEnd)
            return false; // the file ended first
        scanned = available;
    }
    return false;
}

bool AdifTagReader::endsCleanly(AdifTextReader &reader, const Span &span) const
{
    // Between fields a file holds blanks and line breaks, if anything: a value ends cleanly where
    // the next tag or the end of the file follows, after them or at once.
    constexpr qsizetype lookahead = 256;
    for (qsizetype i = span.end; i < span.end + lookahead; ++i) {
        if (!reader.fill(i + 1))
            return true;
        const char next = reader.current()[i];
        if (next == '<')
            return true;
        if (!isBlankOrLineBreak(next))
            return false;
    }
    return true;
}

bool AdifTagReader::takesInEndOfRecord(AdifTextReader &reader, qsizetype from, qsizetype end) const
{
    qsizetype i = from;
    while (i < end) {
        const char *text = reader.current();
        const auto *open = static_cast<const char *>(std::memchr(text + i, '<', size_t(end - i)));
        if (!open)
            return false;
        i = open - text;
        // An end-of-record tag is "<EOR>", "<EOR:..." or "<EOR" cut off by the end of the file.
        reader.fill(i + 5);
        text = reader.current();
        const qsizetype available = reader.buffered();
        if (available >= i + 4 && startsWithNoCase(QByteArrayView(text + i + 1, 3), "EOR")
            && (available == i + 4 || text[i + 4] == '>' || text[i + 4] == ':'))
            return true;
        ++i;
    }
    return false;
}
