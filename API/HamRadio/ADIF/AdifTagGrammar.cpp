/*
 * Tells by shape alone whether a '<' opens an ADIF tag: a name, a length and perhaps a type, or
 * EOH or EOR with neither. find() goes from one '<' to the next and lets at() judge each. Both
 * look ahead in the reader's buffer, by offsets from its current position.
 */
#include "AdifTagGrammar.h"

#include "AdifTextReader.h"

#include <algorithm>
#include <cstring>

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isMark(char c)
{
    return c == '<' || c == '>' || c == ':';
}

bool isTagWithoutValue(const char *name, qsizetype size)
{
    if (size != 3)
        return false;
    // ASCII letters only, whatever the locale, so "<eor>" counts like "<EOR>".
    const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; };
    const char first = upper(name[0]), second = upper(name[1]), third = upper(name[2]);
    return first == 'E' && second == 'O' && (third == 'H' || third == 'R');
}

} // namespace

AdifTagGrammar::Match AdifTagGrammar::at(AdifTextReader &reader, qsizetype offset)
{
    reader.fill(offset + maximumTagSize + 1);
    const qsizetype available = std::min(reader.buffered(), offset + maximumTagSize + 1);
    // The file ends within reach only where fewer bytes came than were asked for.
    const bool fileEndsWithin = available < offset + maximumTagSize + 1;
    const char *text = reader.current();
    if (offset >= available || text[offset] != '<')
        return {};

    qsizetype i = offset + 1;
    // Where the bytes run out before the tag is whole: a tag cut off if the file ends there.
    const auto runsOut = [&]() -> Match {
        // A '<' as the file's last byte gives a cut-off tag of size 1; with more file to come, a
        // tag this long is refused.
        if (fileEndsWithin)
            return { TagCutOff, available - offset };
        return {};
    };
    const auto closes = [&]() -> Match { return { Tag, i + 1 - offset }; };
    const auto skip = [&](auto belongs) {
        while (i < available && belongs(text[i]))
            ++i;
    };

    skip([](char c) { return !isMark(c); });
    const qsizetype nameSize = i - offset - 1;
    if (i == available)
        return runsOut();
    // In "a < b <CALL:5>" the first '<' is refused here, on meeting the second, which then gives a
    // tag of size 8.
    if (nameSize == 0 || text[i] == '<')
        return {};
    if (text[i] == '>')
        return isTagWithoutValue(text + offset + 1, nameSize) ? closes() : Match {};

    ++i; // the ':' before the length
    const auto isBlank = [](char c) { return c == ' '; };
    skip(isBlank);
    const qsizetype lengthStart = i;
    skip(isDigit);
    const bool hasLength = i > lengthStart;
    skip(isBlank);
    if (i == available)
        return runsOut();
    // Blanks may surround the digits, as in "<CALL: 5 >", but cannot replace them.
    if (!hasLength)
        return {};
    if (text[i] == '>')
        return closes();
    if (text[i] != ':')
        return {};

    ++i; // the ':' before the type indicator
    skip([](char c) { return !isMark(c); });
    if (i == available)
        return runsOut();
    return text[i] == '>' ? closes() : Match {};
}

qsizetype AdifTagGrammar::find(AdifTextReader &reader, qsizetype from, qsizetype end)
{
    reader.fill(end);
    const qsizetype available = std::min(reader.buffered(), end);
    for (qsizetype i = from; i < available; ++i) {
        // Taken anew each round, since at() may have made the reader fill its buffer further.
        const char *text = reader.current();
        const auto *open = static_cast<const char *>(std::memchr(text + i, '<', size_t(available - i)));
        if (!open)
            return -1;
        i = open - text;
        // A tag cut off by the file's end counts as found; a tag starting before `end` may reach
        // past it.
        if (at(reader, i).shape != NotATag)
            return i;
    }
    return -1;
}
