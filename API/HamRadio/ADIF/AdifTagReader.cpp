#include "AdifTagReader.h"

#include "AdifTextReader.h"
#include "AsciiWords.h"
#include "TextFileDecoder.h"

#include <QString>
#include <QtAlgorithms>

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

namespace {

bool isBlankOrLineBreak(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

// Tag names match without regard to the case of ASCII letters, and only of those.
// The prefix is in upper case.
bool startsWithNoCase(QByteArrayView text, QByteArrayView prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (qsizetype i = 0; i < prefix.size(); ++i) {
        const char c = text[i];
        if ((c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c) != prefix[i])
            return false;
    }
    return true;
}

// Whether every count of these bytes comes to the same: ASCII without line breaks.
bool countsAlike(const char *text, qsizetype size)
{
    for (qsizetype i = 0; i < size; ++i) {
        if (static_cast<unsigned char>(text[i]) >= 0x80 || text[i] == '\n' || text[i] == '\r')
            return false;
    }
    return true;
}

bool isPlainWord(quint64 word)
{
    return !((word & AsciiWords::highBits) | AsciiWords::hasByte(word, '\n') | AsciiWords::hasByte(word, '\r')
        | AsciiWords::hasByte(word, '<'));
}

// Whether a value is plain text: ASCII without line breaks and without '<', as most values are.
// Every count takes the same bytes of it, none of which begins a tag, so how the count ends
// changes nothing: the bytes are the value, and valid UTF-8. `room` is how many bytes may be
// read from text on, at least size: a short value is looked at as one word, the bytes after it
// set to zero, which is plain.
Q_ALWAYS_INLINE bool isPlain(const char *text, qsizetype size, qsizetype room)
{
    if (size >= 8) {
        for (qsizetype i = 0; i + 8 < size; i += 8) {
            if (!isPlainWord(AsciiWords::at(text + i)))
                return false;
        }
        return isPlainWord(AsciiWords::at(text + size - 8)); // overlapping the word before
    }
    if (size == 0)
        return true;
    if (room >= 8)
        return isPlainWord(AsciiWords::at(text) & (~quint64(0) >> (64 - 8 * size)));
    for (qsizetype i = 0; i < size; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80 || c == '\n' || c == '\r' || c == '<')
            return false;
    }
    return true;
}

// The bytes a field name of the common shape is made of: letters, digits and '_'.
constexpr std::array<bool, 256> nameBytes = [] {
    std::array<bool, 256> bytes {};
    for (int c = 0; c < 256; ++c)
        bytes[size_t(c)]
            = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    return bytes;
}();

bool isNameByte(char c)
{
    return nameBytes[static_cast<unsigned char>(c)];
}

// The high bit of every byte of the word that is no name byte.
quint64 nonNameBytes(quint64 word)
{
    // Setting bit 5 turns an upper-case letter into its lower-case one, and no other byte into a
    // letter.
    const quint64 letters = AsciiWords::bytesWithin(word | (AsciiWords::ones * 0x20), 'a', 'z');
    const quint64 name
        = letters | AsciiWords::bytesWithin(word, '0', '9') | AsciiWords::bytesWithin(word, '_', '_');
    return ~name & AsciiWords::highBits;
}

// How many name bytes text begins with, of `available`.
qsizetype nameSize(const char *text, qsizetype available)
{
    qsizetype size = 0;
    for (; available - size >= 8; size += 8) {
        const quint64 others = nonNameBytes(AsciiWords::at(text + size));
        if (others)
            return size + qCountTrailingZeroBits(others) / 8;
    }
    while (size < available && isNameByte(text[size]))
        ++size;
    return size;
}

// Whether a tag of the common shape ("<NAME:LENGTH>" or "<NAME:LENGTH:T>", with at most nine
// digits) or an end of record "<EOR>" begins at text[i], whole before `available`: a tag to
// AdifTagGrammar as well.
bool isCommonTagAt(const char *text, qsizetype i, qsizetype available)
{
    const qsizetype start = i;
    if (i >= available || text[i] != '<')
        return false;
    ++i;
    const qsizetype name = nameSize(text + i, available - i);
    if (name == 3 && i + 3 < available && text[i + 3] == '>'
        && startsWithNoCase(QByteArrayView(text + i, 3), "EOR"))
        return true;
    i += name;
    if (name == 0 || i >= available || text[i] != ':')
        return false;
    const qsizetype digits = ++i;
    while (i < available && i - digits < 9 && text[i] >= '0' && text[i] <= '9')
        ++i;
    if (i == digits || i >= available)
        return false;
    if (text[i] == ':') {
        const qsizetype type = ++i;
        while (i < available && isNameByte(text[i]))
            ++i;
        if (i == type || i >= available)
            return false;
    }
    return text[i] == '>' && i - start < AdifTagGrammar::maximumTagSize;
}

// Whether readTag() and readValue() take the bytes of a value that is not plain as they stand:
// valid UTF-8 without carriage returns, whose byte count ends cleanly before a tag (blanks and
// line breaks between aside) and not in a blank or line break, which a shorter count might leave
// out. `available` bytes from text on may be read.
bool isCleanValue(const char *text, qsizetype size, qsizetype available)
{
    if (size == 0 || isBlankOrLineBreak(text[size - 1]) || std::memchr(text, '\r', size_t(size))
        || !TextFileDecoder::isUtf8(QByteArrayView(text, size)))
        return false;
    qsizetype i = size;
    while (i < available && (text[i] == ' ' || text[i] == '\n' || text[i] == '\t'))
        ++i;
    return isCommonTagAt(text, i, available);
}

// The declared length: a decimal number that fits an int, blanks around it allowed; none for
// text that is no such number. A length left empty is none given.
std::optional<qint64> lengthOf(QByteArrayView text)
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
    if (text.trimmed().isEmpty())
        return 0;
    bool isNumber = false;
    const int length = text.toInt(&isNumber);
    if (!isNumber || length < 0 || text.contains('-'))
        return std::nullopt;
    return length;
}

} // namespace

const AdifTagReader::Count AdifTagReader::byteCount { Unit::Byte, false, true };

const AdifTagReader::Count AdifTagReader::otherCounts[7] = {
    { Unit::Character, false, true },
    { Unit::Byte, true, true },
    { Unit::Character, true, true },
    { Unit::Utf16, false, true },
    { Unit::Byte, false, false },
    { Unit::Character, false, false },
    { Unit::Utf16, false, false },
};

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
    case ValueCutsIntoTag:
        return tr("A value's length runs into the next tag.");
    case LengthNotANumber:
        return tr("A value's length is not a number of bytes.");
    case LengthFitsNoValue:
        return tr("A value's length runs into a tag.");
    }
    return QString();
}

AdifTagReader::Failure AdifTagReader::readTag(AdifTextReader &reader)
{
    m_reader = &reader;
    m_tagPosition = reader.position();
    m_kind = NoTag;
    m_nameOffset = m_nameSize = m_typeOffset = m_typeSize = m_lengthOffset = m_lengthSize = 0;
    m_partsInTagText = false;
    m_length = 0;
    m_lengthIsNumber = true;
    m_closed = false;

    // The tag text: name, length and type indicator, separated by ':', within a bounded size, so
    // that a stray '<' never makes the reader hold the rest of the file. One pass finds its '>',
    // its ':', and any '<' or carriage return in it.
    reader.fill(maximumTagSize + 1);
    const qsizetype available = std::min(reader.buffered(), maximumTagSize + 1);
    const char *text = reader.current();
    qsizetype partEnd[3] = { -1, -1, -1 };
    int separators = 0;
    bool hasCarriageReturn = false;
    qsizetype tagEnd = 0;
    for (; tagEnd < available; ++tagEnd) {
        const auto c = static_cast<unsigned char>(text[tagEnd]);
        if (c > '>')
            continue; // letters, '_' and bytes past ASCII: most of a tag
        if (c == '>')
            break;
        if (c == ':') {
            if (separators < 3)
                ++separators;
            if (separators < 3)
                partEnd[separators - 1] = tagEnd;
        } else if (c == '<') {
            // This '<' begins the tag, if any: the first one was text, as in "<3 <EOR>".
            return NoFailure;
        } else if (c == '\r') {
            hasCarriageReturn = true;
        }
    }
    if (tagEnd < available)
        m_closed = true;
    else if (available > maximumTagSize)
        return TagNotClosed;
    for (qsizetype &end : partEnd) {
        if (end < 0)
            end = tagEnd; // cut off by the end of the file, or a part not given
    }
    if (separators == 3) {
        m_nameSize = partEnd[0];
        return TooManySeparators;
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
    m_lengthOffset = partStart[1];
    m_lengthSize = partEnd[1] - partStart[1];
    m_valueStart = m_closed ? tagEnd + 1 : tagEnd;

    const QByteArrayView name = this->name();
    // Most names begin with another letter than those of the names told apart here.
    const char first = name.isEmpty() ? '\0' : char(name.front() | 0x20);
    if (first == 'e' && name.size() == 3
        && (startsWithNoCase(name, "EOH") || startsWithNoCase(name, "EOR"))) {
        m_kind = startsWithNoCase(name, "EOH") ? EndOfHeaderTag : EndOfRecordTag;
        reader.advance(m_valueStart);
        return NoFailure;
    }
    if (first == 'a' && startsWithNoCase(name, "APP_"))
        m_kind = ApplicationFieldTag;
    else if (first == 'u' && startsWithNoCase(name, "USERDEF"))
        m_kind = UserDefinitionTag;
    else
        m_kind = FieldTag;
    if (separators >= 1) {
        const std::optional<qint64> length = lengthOf(lengthText());
        m_length = length.value_or(0);
        // A tag cut off by the end of the file may have lost the rest of its length.
        m_lengthIsNumber = length.has_value() || !m_closed;
    }
    return NoFailure;
}

AdifTagReader::Failure AdifTagReader::readValue(AdifTextReader &reader, QByteArray &value, Place place)
{
    if (!m_lengthIsNumber)
        return LengthNotANumber;
    const qsizetype valueStart = m_valueStart;
    if (m_length <= reader.buffered() - valueStart) {
        m_lengthEnd = valueStart + qsizetype(m_length);
    } else {
        // Capped at what the file still holds: a wrong length reads at most the rest of the file.
        const qint64 left = std::max<qint64>(reader.bytesLeft() - valueStart, 0);
        m_lengthEnd = valueStart + qsizetype(std::min<qint64>(m_length, left));
        // A line feed counted as a Windows line end is the most one byte counts for. A length
        // that the rest of the file cannot hold even so ends nowhere cleanly, and fails if its
        // bytes take in an end of record: they are looked through a step at a time, so that a
        // length far past its record reads little more than the record.
        if (left < m_length - left && endOfRecordWithin(reader, valueStart, m_lengthEnd))
            return ValueTakesInEndOfRecord;
        reader.fill(m_lengthEnd);
    }

    // Most values are plain text whole in the file, which every count reads alike (isPlain()).
    if (m_lengthEnd - valueStart == m_length && m_lengthEnd <= reader.buffered()
        && isPlain(reader.current() + valueStart, m_length, reader.buffered() - valueStart)) {
        const qsizetype size = value.size();
        value.resize(size + m_length);
        std::memcpy(value.data() + size, reader.current() + valueStart, size_t(m_length));
        reader.advance(m_lengthEnd);
        return NoFailure;
    }

    Span span = take(reader, valueStart, byteCount);
    const Failure failure = chooseCount(reader, valueStart, place, span);
    if (failure != NoFailure)
        return failure;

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
    reader.advance(span.end);
    return span.taken < m_length ? ValueCutShort : NoFailure;
}

bool AdifTagReader::peekPlainField(const AdifTextReader &reader, PlainField &field)
{
    const char *text = reader.current();
    const qsizetype available = reader.buffered();
    const qsizetype nameSize = ::nameSize(text, available);
    qsizetype i = nameSize;
    if (nameSize == 0 || i == available || text[i] != ':')
        return false;
    // The names whose kind is not a field's begin with one of these letters.
    bool applicationDefined = false;
    switch (text[0] | 0x20) {
    case 'a':
        applicationDefined = startsWithNoCase(QByteArrayView(text, nameSize), "APP_");
        break;
    case 'e':
    case 'u':
        if (startsWithNoCase(QByteArrayView(text, nameSize), "USERDEF")
            || (nameSize == 3
                && (startsWithNoCase(QByteArrayView(text, 3), "EOR")
                    || startsWithNoCase(QByteArrayView(text, 3), "EOH"))))
            return false;
        break;
    default:
        break;
    }
    field.applicationDefined = applicationDefined;
    return peekPlainFieldAfterName(reader, nameSize, field);
}

bool AdifTagReader::peekPlainFieldAfterName(
    const AdifTextReader &reader, qsizetype nameSize, PlainField &field)
{
    const char *text = reader.current();
    const qsizetype available = reader.buffered();
    qsizetype i = nameSize;

    // The length: digits only, no more than lengthOf() takes without a second look.
    const qsizetype lengthStart = ++i;
    qint64 length = 0;
    while (i < available && i - lengthStart < 9 && text[i] >= '0' && text[i] <= '9')
        length = length * 10 + (text[i++] - '0');
    if (i == lengthStart || i == available)
        return false;
    qsizetype typeStart = i;
    if (text[i] == ':') {
        typeStart = ++i;
        while (i < available && isNameByte(text[i]))
            ++i;
        if (i == typeStart || i == available)
            return false;
    }
    // readTag() looks no further for the '>'.
    if (i > maximumTagSize || text[i] != '>')
        return false;

    const qsizetype valueStart = i + 1;
    if (length > available - valueStart)
        return false;
    if (!isPlain(text + valueStart, qsizetype(length), available - valueStart)
        && !isCleanValue(text + valueStart, qsizetype(length), available - valueStart))
        return false;
    field.name = QByteArrayView(text, nameSize);
    field.type = QByteArrayView(text + typeStart, i - typeStart);
    field.value = QByteArrayView(text + valueStart, qsizetype(length));
    field.end = valueStart + qsizetype(length);
    return true;
}

bool AdifTagReader::peekEndOfRecord(const AdifTextReader &reader)
{
    // Setting bit 5 turns an upper-case letter into its lower-case one, and no other byte into
    // a letter.
    const char *text = reader.current();
    return reader.buffered() >= 4 && (text[0] | 0x20) == 'e' && (text[1] | 0x20) == 'o'
        && (text[2] | 0x20) == 'r' && text[3] == '>';
}

void AdifTagReader::skipToNextTag(AdifTextReader &reader) const
{
    reader.advance(m_valueStart);
    while (reader.fill(1)) {
        const qsizetype available = reader.buffered();
        const qsizetype tag = AdifTagGrammar::find(reader, 0, available);
        if (tag >= 0) {
            reader.advance(tag);
            return;
        }
        reader.advance(available);
    }
}

AdifTagReader::Failure AdifTagReader::chooseCount(
    AdifTextReader &reader, qsizetype from, Place place, Span &span) const
{
    // span holds the byte count.
    if (endsCleanly(reader, span)) {
        preferValueBeforeSeparator(reader, from, &byteCount, span);
        if (place == Place::Header && AdifTagGrammar::find(reader, from, span.end) >= 0)
            return LengthFitsNoValue;
        return NoFailure;
    }
    // Where its bytes are ASCII without line breaks, every count takes the same bytes.
    if (!countsAlike(reader.current() + from, span.end - from)) {
        for (const Count &count : otherCounts) {
            const Span other = take(reader, from, count);
            if (endsCleanly(reader, other) && AdifTagGrammar::find(reader, from, other.end) < 0) {
                span = other;
                preferValueBeforeSeparator(reader, from, &count, span);
                return NoFailure;
            }
        }
    }

    if (place == Place::Header) {
        const bool takesInTag = AdifTagGrammar::find(reader, from, span.end) >= 0
            || takesInEndOfRecord(reader, from, span.end) || cutsIntoTag(reader, from, span.end);
        return takesInTag ? LengthFitsNoValue : NoFailure;
    }
    if (takesInEndOfRecord(reader, from, span.end))
        return ValueTakesInEndOfRecord;
    if (cutsIntoTag(reader, from, span.end))
        return ValueCutsIntoTag;
    return NoFailure; // the byte count stands; what follows up to the next tag is no field's
}

void AdifTagReader::preferValueBeforeSeparator(
    AdifTextReader &reader, qsizetype from, const Count *chosen, Span &span) const
{
    const qsizetype separator = separatorStart(reader, from, span.end);
    if (separator < 0 || countsAlike(reader.current() + from, span.end - from))
        return;
    for (const Count &count : otherCounts) {
        if (&count == chosen)
            continue;
        const Span other = take(reader, from, count);
        if (other.end == separator && endsCleanly(reader, other)
            && AdifTagGrammar::find(reader, from, other.end) < 0) {
            span = other;
            return;
        }
    }
}

qsizetype AdifTagReader::separatorStart(AdifTextReader &reader, qsizetype from, qsizetype end) const
{
    // The separator stands right before the next tag: nothing else follows the value.
    if (end <= from || !reader.fill(end + 1) || reader.current()[end] != '<')
        return -1;
    const char *text = reader.current();
    if (end - from >= 2 && text[end - 2] == '\r' && text[end - 1] == '\n')
        return end - 2;
    return isBlankOrLineBreak(text[end - 1]) ? end - 1 : -1;
}

AdifTagReader::Span AdifTagReader::take(AdifTextReader &reader, qsizetype from, Count count) const
{
    // Bytes as they stand: no byte needs to be looked at on its own.
    if (count.unit == Unit::Byte && !count.lineBreaksAsWindows && count.carriageReturnCounts) {
        const qsizetype wanted = std::max<qsizetype>(m_lengthEnd - from, 0);
        reader.fill(from + wanted);
        const qsizetype size = std::min(wanted, std::max<qsizetype>(reader.buffered() - from, 0));
        const bool hasCarriageReturn = size > 0 && std::memchr(reader.current() + from, '\r', size_t(size));
        return { from + size, size, hasCarriageReturn };
    }

    Span span { from, 0, false };
    bool afterCarriageReturn = false;
    while (span.taken < m_length) {
        if (!reader.fill(span.end + 4) && !reader.fill(span.end + 1))
            break;
        const char *text = reader.current();
        const char c = text[span.end];
        if (c == '\r') {
            span.hasCarriageReturn = true;
            afterCarriageReturn = true;
            ++span.end;
            span.taken += count.carriageReturnCounts ? 1 : 0;
            continue;
        }
        if (c == '\n') {
            ++span.end;
            span.taken += count.lineBreaksAsWindows && !afterCarriageReturn ? 2 : 1;
            afterCarriageReturn = false;
            continue;
        }
        afterCarriageReturn = false;
        int length = 1;
        if (count.unit != Unit::Byte && static_cast<unsigned char>(c) >= 0x80)
            length = std::max(1, TextFileDecoder::sequenceLength(text + span.end, text + reader.buffered()));
        span.end += length;
        // Beyond the basic plane a character is two UTF-16 units.
        span.taken += count.unit == Unit::Utf16 && length == 4 ? 2 : 1;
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
    // A count cut short by the end of the file, or one that ends inside a line break or a
    // character, does not end at all.
    if (span.taken != m_length)
        return false;
    // Between fields a file holds blanks and line breaks, if anything. A run of them longer than
    // this is taken for the gap between two fields without looking further, so that the window
    // never holds more than a piece of the file to tell.
    constexpr qsizetype longestGap = 1 << 16;
    for (qsizetype i = span.end; i < span.end + longestGap; ++i) {
        if (!reader.fill(i + 1))
            return true;
        const char next = reader.current()[i];
        if (next == '<')
            return AdifTagGrammar::at(reader, i).shape != AdifTagGrammar::NotATag;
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

bool AdifTagReader::cutsIntoTag(AdifTextReader &reader, qsizetype from, qsizetype end) const
{
    // A tag holds no '<': only one that begins at the value's last '<' can reach past it.
    const char *text = reader.current();
    qsizetype open = end - 1;
    while (open >= from && text[open] != '<')
        --open;
    if (open < from)
        return false;
    const AdifTagGrammar::Match tag = AdifTagGrammar::at(reader, open);
    return tag.shape != AdifTagGrammar::NotATag && open + tag.size > end;
}
