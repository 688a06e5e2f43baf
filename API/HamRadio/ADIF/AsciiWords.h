#pragma once

#include <QtEndian>
#include <QtGlobal>

// Bytes of text eight at a time, as a word whose lowest byte is the first: the loader's scans of
// names and values look at a word where a loop would look at each byte. Where the high bit of
// every byte is set apart first, sums of the low seven bits never carry into the next byte:
// adding 0x80 - c sets a byte's high bit exactly when its low bits are at least c.
class AsciiWords
{
public:
    static constexpr quint64 ones = 0x0101010101010101ULL;
    static constexpr quint64 highBits = 0x8080808080808080ULL;

    static quint64 at(const char *text) { return qFromLittleEndian<quint64>(text); }

    // Nonzero when a byte of the word is c.
    static quint64 hasByte(quint64 word, unsigned char c)
    {
        const quint64 difference = word ^ (ones * c);
        return (difference - ones) & ~difference & highBits;
    }

    // The high bit of every byte of ASCII from `low` to `high`.
    static quint64 bytesWithin(quint64 word, unsigned char low, unsigned char high)
    {
        const quint64 lowBits = word & ~highBits;
        return (lowBits + ones * (0x80 - low)) & ~(lowBits + ones * (0x7F - high)) & ~word & highBits;
    }

    // Every byte from 'a' to 'z' turned into its upper-case letter, and only those.
    static quint64 toUpper(quint64 word) { return word - (bytesWithin(word, 'a', 'z') >> 2); }
};
