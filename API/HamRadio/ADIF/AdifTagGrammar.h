#pragma once

#include <QtGlobal>

class AdifTextReader;

// What counts as a tag where the reader must tell a tag from text: after a value, to see whether
// its length ends cleanly, and within a value, to see what it takes in. A tag is '<', a name, ':',
// the digits of a length, optionally ':' and a type indicator, and '>'; only the two tags that
// carry no value, EOH and EOR, stand without a length. Anything else that begins with '<' is
// text: "<3", "<5W " and "<SK>" in a comment.
//
// Names are those of the ADIF standard, letters, digits and underscores, and any other a log's
// program gave its fields ("CALL ", "APP_X-Y", "SWR:2:Num"): the loader keeps such fields and a
// save writes them back, so they must stand as tags when the file is loaded again. A name or a
// type indicator holds no '<', '>' or ':'.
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

    // The offset of the first tag (or tag cut off) that begins at or after `from` and before
    // `end`, or -1.
    static qsizetype find(AdifTextReader &reader, qsizetype from, qsizetype end);
};
