#pragma once

#include "AdifTagGrammar.h"
#include "AdifTextReader.h"
#include "TagKind.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QCoreApplication>

// Reads one ADIF tag, from just after its '<', and the value that follows it.
//
// A declared length counts bytes of the file, as the ADIF standard counts it and as most programs
// write it; others count characters, count each line break as a Windows line end (a file whose
// line ends were converted after it was written), or count UTF-16 units (the length of a .NET or
// JavaScript string). A count "ends cleanly" where what follows it, blanks and line breaks aside,
// is a tag (AdifTagGrammar) or the end of the file.
//
// The byte count is taken whenever it ends cleanly: a length written to the standard is never
// second-guessed, so no other count can run on over the next fields and make two contacts one.
// One exception: where it takes in the blank or line break right before the next tag and another
// count ends cleanly just before that separator, the shorter value is taken (the separator of a
// log whose line ends were converted). Only where the byte count does not end cleanly are the
// others tried, in this order: characters, bytes and characters with each line break counted as
// two, UTF-16 units, and last each of bytes, characters and UTF-16 units with a carriage return
// counted as nothing (as a program writing in text mode on Windows counts a line break). The first
// that ends cleanly is taken, the same exception aside, unless its value would hold a tag. When
// none ends cleanly, the byte count stands and what follows it up to the next tag is ignored,
// unless its value takes in an end of record or cuts into the next tag: then the value fails.
//
// The value is decoded (TextFileDecoder: UTF-8 where it is valid, Windows-1252 byte by byte where
// not) and handed out as UTF-8 without carriage returns.
class AdifTagReader
{
    Q_DECLARE_TR_FUNCTIONS(AdifTagReader)

public:
    enum Failure {
        NoFailure,
        TooManySeparators, // a third ':' in the tag text
        TagNotClosed, // no '>' within maximumTagSize bytes
        ValueCutShort, // the file ended before the value had its length
        ValueTakesInEndOfRecord, // no count ends cleanly, and the bytes take in an end of record
        ValueCutsIntoTag, // no count ends cleanly, and the bytes end inside the next tag
        LengthNotANumber, // negative, not a decimal number, or beyond an int
        LengthFitsNoValue, // in a header: the value would take in a tag, or cut into one
    };

    // Where a value stands. A header value never takes in a tag, however its count ends: a header
    // field with a wrong length is better left out than read over the end of the header.
    enum class Place { Record, Header };

    static constexpr qsizetype maximumTagSize = AdifTagGrammar::maximumTagSize;

    // Reads the tag text from just after its '<'. After an end of header or of record the
    // reading position stands after the tag; after any other tag readValue() must follow, so
    // that the caller can choose where the value goes once it knows the field. After a failure,
    // and where the '<' begins no tag but text (kind() NoTag: another '<' comes before its '>'),
    // the reading position stays just after the '<'.
    Failure readTag(AdifTextReader &reader);

    // Reads the value of the field tag just read and appends it to `value`, as UTF-8 without
    // carriage returns. After ValueTakesInEndOfRecord, ValueCutsIntoTag, LengthNotANumber and
    // LengthFitsNoValue the reading position stays just after the tag's '<'; otherwise it stands
    // after what was taken. A length that the rest of the file cannot hold however it is counted
    // fails at the first end of record among its bytes, having read the file only a little past it.
    Failure readValue(AdifTextReader &reader, QByteArray &value, Place place = Place::Record);

    // After a value that failed: moves the reading position past the tag to the next tag, or to
    // the end of the file. What stood between belongs to no field.
    void skipToNextTag(AdifTextReader &reader) const;

    // A field in the shape nearly every field of a log has: a tag "<NAME:LENGTH>" or
    // "<NAME:LENGTH:T>" whose name and type indicator are of letters, digits and underscores, of no
    // tag told apart by its name but "APP_" (an end of header or record, "USERDEF"), and a value
    // whole in the window that is plain text, ASCII without line breaks and without '<', or valid
    // UTF-8 without carriage returns whose byte count ends, not in a blank or line break, right
    // before such a tag or an end of record, blanks and line breaks between aside. readTag() and
    // readValue() find the same kind, name, type indicator and value for it; this only looks at it,
    // so much more cheaply that it pays to try it first. The views stay valid until the text reader
    // reads on.
    struct PlainField
    {
        QByteArrayView name;
        QByteArrayView type; // empty where the tag has none
        QByteArrayView value;
        qsizetype end = 0; // where the value ends, from just after the '<'
        bool applicationDefined = false; // the name begins with "APP_"
    };
    static bool peekPlainField(const AdifTextReader &reader, PlainField &field);
    // The same, for a tag whose name, nameSize bytes followed by ':', is known to be that of a
    // field of the common shape, as peekPlainField() found the same bytes before. The name's kind
    // is left as it is in `field`.
    static bool peekPlainFieldAfterName(const AdifTextReader &reader, qsizetype nameSize, PlainField &field);
    // Whether the end-of-record tag "<EOR>" follows, from just after its '<', in any case.
    static bool peekEndOfRecord(const AdifTextReader &reader);

    // What the last readTag() found. The name and type indicator are as in the file, carriage
    // returns dropped; they stay valid until the text reader reads on after the value.
    int kind() const { return m_kind; }
    QByteArrayView name() const { return part(m_nameOffset, m_nameSize); }
    QByteArrayView typeIndicator() const { return part(m_typeOffset, m_typeSize); }
    // The length as written, and as read: 0 where the tag has none or none that is a number.
    QByteArrayView lengthText() const { return part(m_lengthOffset, m_lengthSize); }
    qint64 declaredLength() const { return m_length; }
    // Whether the tag text ended with its '>' rather than with the end of the file.
    bool isClosed() const { return m_closed; }

    // The message of a failure, translated: the loader shows it after the line of the tag.
    static QString failureText(Failure failure);

private:
    struct Span
    {
        qsizetype end; // offset from the reading position where taking stopped
        qint64 taken; // units counted, more than the length where the last one overshot it
        bool hasCarriageReturn;
    };
    enum class Unit { Byte, Character, Utf16 };
    // One way of counting a value's length.
    struct Count
    {
        Unit unit;
        bool lineBreaksAsWindows; // a line feed without its carriage return counts as two
        bool carriageReturnCounts; // false where a Windows line end was counted as one line feed
    };
    static const Count byteCount;
    static const Count otherCounts[7]; // in the order they are tried

    bool endOfRecordWithin(AdifTextReader &reader, qsizetype from, qsizetype end) const;
    Failure chooseCount(AdifTextReader &reader, qsizetype from, Place place, Span &span) const;
    void preferValueBeforeSeparator(
        AdifTextReader &reader, qsizetype from, const Count *chosen, Span &span) const;
    qsizetype separatorStart(AdifTextReader &reader, qsizetype from, qsizetype end) const;
    Span take(AdifTextReader &reader, qsizetype from, Count count) const;
    bool endsCleanly(AdifTextReader &reader, const Span &span) const;
    bool takesInEndOfRecord(AdifTextReader &reader, qsizetype from, qsizetype end) const;
    bool cutsIntoTag(AdifTextReader &reader, qsizetype from, qsizetype end) const;
    QByteArrayView part(qsizetype offset, qsizetype size) const
    {
        if (!m_reader)
            return QByteArrayView();
        if (m_partsInTagText)
            return QByteArrayView(m_tagText).sliced(offset, size);
        return QByteArrayView(m_reader->at(m_tagPosition + offset), size);
    }

    const AdifTextReader *m_reader = nullptr;
    qint64 m_tagPosition = 0; // where the tag text begins, just after its '<'
    int m_kind = NoTag;
    // Offsets of the name, length and type indicator from the tag's position, or into m_tagText
    // when the tag text held carriage returns.
    qsizetype m_nameOffset = 0;
    qsizetype m_nameSize = 0;
    qsizetype m_typeOffset = 0;
    qsizetype m_typeSize = 0;
    qsizetype m_lengthOffset = 0;
    qsizetype m_lengthSize = 0;
    bool m_partsInTagText = false;
    QByteArray m_tagText;
    qsizetype m_valueStart = 0; // offset from the tag's position
    qsizetype m_lengthEnd = 0; // where the length ends in bytes as they stand, within the file
    qint64 m_length = 0;
    bool m_lengthIsNumber = true;
    bool m_closed = false;
};
