#pragma once

#include "TagKind.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QCoreApplication>

class AdifTextReader;

// Reads one ADIF tag, from just after its '<', and the value that follows it.
//
// A declared length counts bytes of the file, as programs writing UTF-8 count them. Some count
// characters instead, and some count a Windows line end as one. Where the byte count without
// carriage returns ends inside a character, or anywhere but before the next tag or the end of the
// file (blanks and line breaks between them aside), the count that ends there cleanly is taken. The value is
// then decoded (TextFileDecoder: UTF-8 where it is valid, Windows-1252 byte by byte where not) and handed out
// as UTF-8 without carriage returns.
class AdifTagReader
{
    Q_DECLARE_TR_FUNCTIONS(AdifTagReader)

public:
    enum Failure {
        NoFailure,
        TooManySeparators, // a third ':' in the tag text
        TagNotClosed, // no '>' within maximumTagSize bytes
        ValueCutShort, // the file ended before the value had its length
        ValueTakesInEndOfRecord, // the length runs into the next end-of-record tag
    };

    static constexpr qsizetype maximumTagSize = 1024;

    // Reads the tag text from just after its '<'. After an end of header or of record the
    // reading position stands after the tag; after any other tag readValue() must follow, so
    // that the caller can choose where the value goes once it knows the field. After a failure
    // the reading position stays just after the '<'.
    Failure readTag(AdifTextReader &reader);

    // Reads the value of the field tag just read and appends it to `value`, as UTF-8 without
    // carriage returns. After ValueTakesInEndOfRecord the reading position stays just after the
    // tag's '<', and the file has been read only a little past that end of record, however long
    // the length; otherwise the reading position stands after what was taken.
    Failure readValue(AdifTextReader &reader, QByteArray &value);

    // Both.
    Failure read(AdifTextReader &reader, QByteArray &value);

    // What the last readTag() found. The name and type indicator are as in the file, carriage
    // returns dropped; they stay valid until the text reader reads on after the value.
    int kind() const { return m_kind; }
    QByteArrayView name() const;
    QByteArrayView typeIndicator() const;
    qint64 declaredLength() const { return m_length; }
    // Whether the tag text ended with its '>' rather than with the end of the file.
    bool isClosed() const { return m_closed; }
    // Bytes of the file taken, tag text and value.
    qint64 bytesTaken() const { return m_taken; }

    // The message of a failure, translated: the loader shows it after the line of the tag, and
    // Adif::readTag reports it.
    static QString failureText(Failure failure);

private:
    struct Span
    {
        qsizetype end; // offset from the reading position where taking stopped
        qint64 taken; // units counted
        bool hasCarriageReturn;
    };
    enum class Unit { Byte, Character };

    bool endOfRecordWithin(AdifTextReader &reader, qsizetype from, qsizetype end) const;
    Span takeValue(AdifTextReader &reader, qsizetype from, Unit unit) const;
    Span take(AdifTextReader &reader, qsizetype from, Unit unit, bool countCarriageReturns) const;
    bool endsCleanly(AdifTextReader &reader, const Span &span) const;
    bool takesInEndOfRecord(AdifTextReader &reader, qsizetype from, qsizetype end) const;
    QByteArrayView part(qsizetype offset, qsizetype size) const;

    const AdifTextReader *m_reader = nullptr;
    qint64 m_tagPosition = 0; // where the tag text begins, just after its '<'
    int m_kind = NoTag;
    // Offsets of the name and type indicator from the tag's position, or into m_tagText when the
    // tag text held carriage returns.
    qsizetype m_nameOffset = 0;
    qsizetype m_nameSize = 0;
    qsizetype m_typeOffset = 0;
    qsizetype m_typeSize = 0;
    bool m_partsInTagText = false;
    QByteArray m_tagText;
    qsizetype m_valueStart = 0; // offset from the tag's position
    qsizetype m_lengthEnd = 0; // where the length ends counted in bytes as they stand, the same way
    qint64 m_length = 0;
    bool m_closed = false;
    qint64 m_taken = 0;
};
