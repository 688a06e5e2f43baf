// The ADIF tag reader: one tag from just after its '<', and the value that follows it.
#include "Adif.h"
#include "AdifTextReader.h"
#include "Exception.h"
#include "TagKind.h"

namespace {

bool isWhitespace(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\n') || c == QLatin1Char('\r')
        || c == QLatin1Char('\t');
}

// Appends text[from, to) without carriage returns, which reading drops everywhere.
void appendWithoutCarriageReturns(
    QString &target, const QChar *text, qsizetype from, qsizetype to, bool hasCr)
{
    if (!hasCr) {
        target.append(text + from, to - from);
        return;
    }
    for (qsizetype i = from; i < to; ++i) {
        if (text[i] != QLatin1Char('\r'))
            target.append(text[i]);
    }
}

struct Span
{
    qsizetype end; // offset from the reading position where taking stopped
    qint64 taken; // characters counted
    qint64 carriageReturns; // carriage returns passed over
};

// Takes up to `count` characters from offset `from`. A surrogate pair is one character. A
// carriage return counts only when `countCarriageReturns` is set.
Span takeCharacters(AdifTextReader &reader, qsizetype from, qint64 count, bool countCarriageReturns)
{
    Span span { from, 0, 0 };
    while (span.taken < count) {
        if (!reader.fill(span.end + 1))
            break;
        const QChar c = reader.current()[span.end++];
        if (c == QLatin1Char('\r')) {
            ++span.carriageReturns;
            if (!countCarriageReturns)
                continue;
        } else if (c.isHighSurrogate() && reader.fill(span.end + 1)
            && reader.current()[span.end].isLowSurrogate()) {
            ++span.end;
        }
        ++span.taken;
    }
    return span;
}

// A value that holds Windows line ends may have been counted with its carriage returns (as the
// standard says) or without them (as a writer in text mode counts). Counting without them is
// the rule; but when that runs past the value into blanks or the next tag, while counting with
// them ends cleanly, the file counted them.
bool countedWithCarriageReturns(const QChar *text, qsizetype withEnd, qsizetype withoutEnd)
{
    bool onlyWhitespace = true;
    for (qsizetype i = withEnd; i < withoutEnd; ++i) {
        if (text[i] == QLatin1Char('<'))
            return true;
        onlyWhitespace = onlyWhitespace && isWhitespace(text[i]);
    }
    return onlyWhitespace;
}

[[noreturn]] void fail(int line, const char *message)
{
    throw Exception(QStringLiteral(__FILE__), line, Exception::Critical, QString::fromLatin1(message));
}

} // namespace

bool Adif::readTag(AdifTextReader &reader, int &kind, QString &name, QString &value, qint64 &charsRead)
{
    kind = NoTag;
    try {
        // The tag text: name, length and type indicator, separated by ':'.
        qsizetype partStart[3] = { 0, -1, -1 };
        qsizetype partEnd[3] = { -1, -1, -1 };
        int separators = 0;
        bool hasCr = false;
        bool closed = false;
        qsizetype offset = 0;
        while (reader.fill(offset + 1)) {
            const QChar c = reader.current()[offset++];
            if (c == QLatin1Char('\r')) {
                hasCr = true;
                continue;
            }
            ++charsRead;
            if (c == QLatin1Char('>')) {
                closed = true;
                break;
            }
            if (c == QLatin1Char(':')) {
                if (++separators == 3) {
                    appendWithoutCarriageReturns(name, reader.current(), partStart[0], partEnd[0], hasCr);
                    reader.advance(offset);
                    reader.setLastTagClosed(false);
                    fail(__LINE__, "Invalid ADIF format.");
                }
                partEnd[separators - 1] = offset - 1;
                partStart[separators] = offset;
            }
        }
        partEnd[separators] = closed ? offset - 1 : offset;
        reader.setLastTagClosed(closed);
        appendWithoutCarriageReturns(name, reader.current(), partStart[0], partEnd[0], hasCr);

        const QStringView nameView(name);
        if (nameView.compare(QLatin1String("EOH"), Qt::CaseInsensitive) == 0
            || nameView.compare(QLatin1String("EOR"), Qt::CaseInsensitive) == 0) {
            kind = nameView.at(2).toUpper() == QLatin1Char('H') ? EndOfHeaderTag : EndOfRecordTag;
            reader.advance(offset);
            return true;
        }
        if (nameView.startsWith(QLatin1String("APP_"), Qt::CaseInsensitive))
            kind = ApplicationFieldTag;
        else if (nameView.startsWith(QLatin1String("USERDEF"), Qt::CaseInsensitive))
            kind = UserDefinitionTag;
        else
            kind = FieldTag;

        qint64 length = 0;
        if (separators >= 1) {
            QString lengthText;
            appendWithoutCarriageReturns(lengthText, reader.current(), partStart[1], partEnd[1], hasCr);
            bool isNumber = false;
            length = lengthText.toInt(&isNumber);
            if (!isNumber || length < 0)
                length = 0;
        }

        Span span = takeCharacters(reader, offset, length, false);
        if (span.carriageReturns > 0) {
            const Span counted = takeCharacters(reader, offset, length, true);
            if (counted.taken == length
                && (span.taken < length
                    || countedWithCarriageReturns(reader.current(), counted.end, span.end)))
                span = counted;
        }
        const qsizetype valueSizeBefore = value.size();
        appendWithoutCarriageReturns(value, reader.current(), offset, span.end, span.carriageReturns > 0);
        charsRead += value.size() - valueSizeBefore;
        reader.advance(span.end);
        if (span.taken < length)
            fail(__LINE__, "Unexpected end of file.");
    } catch (const Exception &) {
        return false;
    }
    return true;
}
