#pragma once

#include "AsciiWords.h"

#include <QByteArrayView>
#include <QtAlgorithms>

#include <array>

// The names of the fields of the common shape that a load has met, as written, each with its
// column. A log writes a few dozen names, each on many thousand records, in whatever order its
// programs chose: a tag that begins with a name met before is known by the words of its first
// bytes up to the ':', without scanning the name byte by byte or looking its column up again.
class KnownFieldNames
{
public:
    // The bytes a tag's text must offer from its start for find(); a name is known up to one
    // byte fewer, the ':' being the last.
    static constexpr qsizetype lookedAt = 16;

    struct Name
    {
        qsizetype size = 0; // 0: not known
        int column = -1; // -1: application-defined or outside the catalogue
        bool applicationDefined = false;
    };

    // The name the tag text begins with, up to its first ':', where it is a known one. The text
    // holds at least lookedAt bytes.
    Name find(const char *text) const
    {
        Words words;
        if (!wordsOf(text, words))
            return Name();
        const Entry &entry = m_entries[slotOf(words)];
        if (entry.words.size != words.size || entry.words.head != words.head
            || entry.words.tail != words.tail)
            return Name();
        return entry.name;
    }

    // A name of the common shape, as peekPlainField() found it, and what it stands for.
    void remember(QByteArrayView name, int column, bool applicationDefined);

private:
    // A name and its ':' as two words, the bytes past the ':' zero.
    struct Words
    {
        quint64 head = 0;
        quint64 tail = 0;
        qsizetype size = 0; // of the name
    };
    struct Entry
    {
        Words words;
        Name name;
    };
    static constexpr int slotBits = 8;

    static quint64 firstBytes(quint64 word, qsizetype size)
    {
        return size >= 8 ? word : word & ((quint64(1) << (8 * size)) - 1);
    }
    static bool wordsOf(const char *text, Words &words)
    {
        // The first ':' of the text ends the name.
        const quint64 head = AsciiWords::at(text);
        if (const quint64 colon = AsciiWords::hasByte(head, ':')) {
            words.size = qCountTrailingZeroBits(colon) / 8;
            words.head = firstBytes(head, words.size + 1);
            return words.size > 0;
        }
        const quint64 tail = AsciiWords::at(text + 8);
        const quint64 colon = AsciiWords::hasByte(tail, ':');
        if (!colon)
            return false;
        words.size = 8 + qCountTrailingZeroBits(colon) / 8;
        words.head = head;
        words.tail = firstBytes(tail, words.size - 7);
        return true;
    }
    static size_t slotOf(const Words &words)
    {
        const quint64 mixed = (words.head * 0x9E3779B97F4A7C15ULL) ^ (words.tail * 0xC2B2AE3D27D4EB4FULL);
        return size_t(mixed >> (64 - slotBits));
    }

    std::array<Entry, size_t(1) << slotBits> m_entries {};
};
