#include "AdifTagGrammar.h"

#include "AdifTextReader.h"

#include <algorithm>
#include <cstring>

namespace {

bool isAsciiLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isNameCharacter(char c)
{
    return isAsciiLetter(c) || isDigit(c) || c == '_';
}

bool isTagWithoutValue(const char *name, qsizetype size)
{
    if (size != 3)
        return false;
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
        if (fileEndsWithin)
            return { TagCutOff, available - offset };
        return {};
    };
    const auto closes = [&]() -> Match { return { Tag, i + 1 - offset }; };

    while (i < available && isNameCharacter(text[i]))
        ++i;
    const qsizetype nameSize = i - offset - 1;
    if (i == available)
        return runsOut();
    if (nameSize == 0)
        return {};
    if (text[i] == '>')
        return isTagWithoutValue(text + offset + 1, nameSize) ? closes() : Match {};
    if (text[i] != ':')
        return {};

    const qsizetype lengthStart = ++i;
    while (i < available && isDigit(text[i]))
        ++i;
    if (i == available)
        return runsOut();
    if (i == lengthStart)
        return {};
    if (text[i] == '>')
        return closes();
    if (text[i] != ':')
        return {};

    if (++i == available)
        return runsOut();
    if (!isAsciiLetter(text[i]))
        return {};
    if (++i == available)
        return runsOut();
    return text[i] == '>' ? closes() : Match {};
}

bool AdifTagGrammar::isFieldAsRead(AdifTextReader &reader, qsizetype offset)
{
    reader.fill(offset + maximumTagSize + 1);
    const qsizetype available = std::min(reader.buffered(), offset + maximumTagSize + 1);
    const char *text = reader.current();
    if (offset >= available || text[offset] != '<')
        return false;
    // The tag text as the loader takes it: up to the '>', without another '<'.
    const char *start = text + offset + 1;
    const auto *close = static_cast<const char *>(std::memchr(start, '>', size_t(available - offset - 1)));
    if (!close || std::memchr(start, '<', size_t(close - start)))
        return false;
    // A length after the first ':', blanks aside.
    const auto *separator = static_cast<const char *>(std::memchr(start, ':', size_t(close - start)));
    if (!separator)
        return false;
    const char *digit = separator + 1;
    while (digit < close && *digit == ' ')
        ++digit;
    return digit < close && isDigit(*digit);
}

qsizetype AdifTagGrammar::find(AdifTextReader &reader, qsizetype from, qsizetype end, Among among)
{
    reader.fill(end);
    const qsizetype available = std::min(reader.buffered(), end);
    for (qsizetype i = from; i < available; ++i) {
        const char *text = reader.current();
        const auto *open = static_cast<const char *>(std::memchr(text + i, '<', size_t(available - i)));
        if (!open)
            return -1;
        i = open - text;
        if (at(reader, i).shape != NotATag
            || (among == Among::TagsAndFieldsAsRead && isFieldAsRead(reader, i)))
            return i;
    }
    return -1;
}
