#pragma once

#include <QtGlobal>

class AdifTextReader;

// What counts as a tag where the reader must tell a tag from text: after a value, to see whether
// its length ends cleanly, and within a value, to see what it takes in. A tag is '<', a name of
// ASCII letters, digits and underscores, then ':', the digits of a length, optionally ':' and a
// type letter, and '>'. Only the two tags that carry no value, EOH and EOR, stand without a
// length. Anything else that begins with '<' is text: "<3", "<5W " and "<SK>" in a comment.
//
// Offsets count from the text reader's reading position; the reader may read on to see a tag
// whole, which moves its window (see AdifTextReader::fill()).
class AdifTagGrammar
{
public:
    // A longer tag text is no tag: this bounds what the reader reads ahead for one.
    static constexpr qsizetype maximumTagSize = 1024;

    enum Shape {
        NotATag,
        Tag,
        TagCutOff, // what the end of the file left of one
    };

    struct Match
    {
        Shape shape = NotATag;
        qsizetype size = 0; // from the '<' to the '>' or to the end of the file, both included
    };

    // The tag that begins at the '<' at this offset, if it is one.
    static Match at(AdifTextReader &reader, qsizetype offset);

    // Whether the '<' at this offset begins what the loader reads as a field with a length, tag
    // or not: a tag text without another '<' up to its '>', and a ':' followed by a digit. A log
    // keeps fields of any name its program gave them ("<CALL :4>", "<APP_X-Y:1>"), and saving
    // writes them back so.
    static bool isFieldAsRead(AdifTextReader &reader, qsizetype offset);

    enum class Among { Tags, TagsAndFieldsAsRead };

    // The offset of the first tag (or tag cut off), and with TagsAndFieldsAsRead of the first
    // field as read, that begins at or after `from` and before `end`, or -1.
    static qsizetype find(AdifTextReader &reader, qsizetype from, qsizetype end, Among among = Among::Tags);
};
