/*
 * Qt Test cases that pin down how AdifTagReader takes one tag and its value from an
 * AdifTextReader. The text goes into a reader, the readTag helper runs the two steps of tag and
 * value, and the test compares the failure, kind, name, value and the text left over. The largest
 * table deals with lengths that were counted in bytes, characters, UTF-16 units or Windows line
 * ends, and with which count wins. Others check the shape test in AdifTagGrammar::at, the failure
 * messages, and how text is decoded from Windows-1252 and UTF-16. The last ones run over inputs
 * large enough to arrive in several pieces, and check line numbers and progress there.
 */
#include "AdifTagGrammar.h"
#include "AdifTagReader.h"
#include "AdifTextReader.h"
#include "TagKind.h"
#include "TextFileDecoder.h"

#include <QBuffer>
#include <QTest>

namespace {

// One tag as the loader reads it: the tag text, then the value of any tag but an end of header or
// of record.
struct ReadTag
{
    AdifTagReader::Failure failure;
    // Held as an int, so that it compares directly with the int column of the test rows.
    int kind;
    QString name;
    // Stays empty when no value was read; after an unexpected end of file it holds the part that
    // was there.
    QString value;
    qint64 bytesTaken; // how far the reading position moved
};

// The reader must stand just after the '<'. For a tag with a value, AdifTagReader::readTag leaves
// the position where it is, and readValue then moves past tag and value together. That is why a
// refused length leaves the whole tag text unread, as the rows with a false result show.
ReadTag readTag(AdifTextReader &reader)
{
    AdifTagReader tagReader;
    const qint64 start = reader.position();
    // The braces evaluate their items from left to right, so the tag is read before kind() is
    // asked for. The order of the fields in ReadTag therefore matters.
    ReadTag tag { tagReader.readTag(reader), tagReader.kind(), QString(), QString(), 0 };
    TextFileDecoder::appendText(tag.name, tagReader.name());
    // Plain text is no failure: "3 <EOR>" gives NoFailure with NoTag, so the kind must be checked
    // as well before a value is read.
    if (tag.failure == AdifTagReader::NoFailure && tag.kind != NoTag && tag.kind != EndOfHeaderTag
        && tag.kind != EndOfRecordTag) {
        QByteArray value;
        // Replaces the outcome of the tag with that of the value, so one field reports a failure
        // of either step. The bytes are copied to tag.value even after a failure, which "value cut
        // short" relies on.
        tag.failure = tagReader.readValue(reader, value);
        tag.value = QString::fromUtf8(value);
    }
    tag.bytesTaken = reader.position() - start;
    return tag;
}

} // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data fills the table for
// the slot of the same name without that ending, which then runs once for each row.
class TestAdifTagReader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The result column is true where no failure is reported, which includes plain text with
    // NoTag. In a failing row the rest column is the whole text, unless the file ended too early:
    // then the reader has moved to the end.
    void readsOneTag_data()
    {
        QTest::addColumn<QString>("text"); // from just after the '<'
        QTest::addColumn<bool>("result");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("rest"); // what the reader has not taken

        // Four bytes give K1AB. The blank before the next '<' stays unread, since it separates the
        // tags and is not part of the value.
        QTest::newRow("field with type") << "CALL:4:S>K1AB <BAND" << true << int(FieldTag) << "CALL"
                                         << "K1AB"
                                         << " <BAND";
        QTest::newRow("case kept in the name") << "call:4>k1ab" << true << int(FieldTag) << "call"
                                               << "k1ab"
                                               << "";
        QTest::newRow("end of record in lower case") << "eor>DATA" << true << int(EndOfRecordTag) << "eor"
                                                     << ""
                                                     << "DATA";
        QTest::newRow("end of record with length") << "EOR:0>X" << true << int(EndOfRecordTag) << "EOR"
                                                   << ""
                                                   << "X";
        // The length of an end of record is ignored: the three bytes it seems to announce stay in
        // the reader as the text that follows.
        QTest::newRow("end of record with a length that counts")
            << "EOR:3>abc" << true << int(EndOfRecordTag) << "EOR"
            << ""
            << "abc";
        QTest::newRow("end of header") << "Eoh>\n"
                                       << true << int(EndOfHeaderTag) << "Eoh"
                                       << ""
                                       << "\n";
        QTest::newRow("application-defined")
            << "APP_N1MM_ID:2>42" << true << int(ApplicationFieldTag) << "APP_N1MM_ID"
            << "42"
            << "";
        QTest::newRow("application-defined in lower case")
            << "app_x:1>y" << true << int(ApplicationFieldTag) << "app_x"
            << "y"
            << "";
        QTest::newRow("user-defined definition")
            << "USERDEF1:3:N>SWR" << true << int(UserDefinitionTag) << "USERDEF1"
            << "SWR"
            << "";
        // A field without a length is accepted with an empty value. The text after it is left for
        // the caller to skip.
        QTest::newRow("no length") << "CALL>K1AB" << true << int(FieldTag) << "CALL"
                                   << ""
                                   << "K1AB";
        QTest::newRow("empty length") << "CALL:>K1AB" << true << int(FieldTag) << "CALL"
                                      << ""
                                      << "K1AB";
        QTest::newRow("blanks around the length") << "CALL: 4 >K1AB" << true << int(FieldTag) << "CALL"
                                                  << "K1AB"
                                                  << "";
        // A length that is no number of bytes would drop the value silently.
        QTest::newRow("length not a number") << "CALL:x4>K1AB" << false << int(FieldTag) << "CALL"
                                             << ""
                                             << "CALL:x4>K1AB";
        QTest::newRow("negative length") << "CALL:-4>K1AB" << false << int(FieldTag) << "CALL"
                                         << ""
                                         << "CALL:-4>K1AB";
        // One more than the largest 32-bit int, 2147483647. That largest number itself is still
        // taken as a length, as "huge length cut short" shows.
        QTest::newRow("length beyond an int") << "CALL:2147483648>K1AB" << false << int(FieldTag) << "CALL"
                                              << ""
                                              << "CALL:2147483648>K1AB";
        QTest::newRow("length far beyond an int")
            << "COMMENT:99999999999>short" << false << int(FieldTag) << "COMMENT"
            << ""
            << "COMMENT:99999999999>short";
        QTest::newRow("zero length") << "CALL:0>K1AB" << true << int(FieldTag) << "CALL"
                                     << ""
                                     << "K1AB";
        // Blanks around a length are dropped, but a blank in the name is kept, so the name here is
        // "CALL " with five characters.
        QTest::newRow("blank in the name") << "CALL :4>K1AB" << true << int(FieldTag) << "CALL "
                                           << "K1AB"
                                           << "";
        QTest::newRow("value with tags and line breaks")
            << "COMMENT:11>a<b>\nc<EOH>d" << true << int(FieldTag) << "COMMENT"
            << "a<b>\nc<EOH>"
            << "d";
        // Lengths count bytes; a writer that counted characters is understood where only its
        // count ends cleanly.
        QTest::newRow("bytes counted before the next tag")
            << QString::fromUtf8("NAME:8>Hélène<QTH:5>Paris") << true << int(FieldTag) << "NAME"
            << QString::fromUtf8("Hélène") << "<QTH:5>Paris";
        // A count also ends cleanly when a single separating blank stands between the value and
        // the next tag. The blank stays in the reader.
        QTest::newRow("bytes counted before a blank")
            << QString::fromUtf8("NAME:8>Hélène <QTH") << true << int(FieldTag) << "NAME"
            << QString::fromUtf8("Hélène") << " <QTH";
        QTest::newRow("bytes counted at the end") << QString::fromUtf8("NAME:4>Zoë") << true << int(FieldTag)
                                                  << "NAME" << QString::fromUtf8("Zoë") << "";
        // Six bytes would stop after "Hélè", with "ne" still to come, since é and è take two bytes
        // each. Six characters reach the '<', so that count is used. The next tag may be cut off
        // by the end of the file and still mark a clean end.
        QTest::newRow("characters counted before the next tag")
            << QString::fromUtf8("NAME:6>Hélène<QTH") << true << int(FieldTag) << "NAME"
            << QString::fromUtf8("Hélène") << "<QTH";
        QTest::newRow("characters counted before a line break")
            << QString::fromUtf8("NAME:6>Hélène\n<QTH") << true << int(FieldTag) << "NAME"
            << QString::fromUtf8("Hélène") << "\n<QTH";
        QTest::newRow("characters counted at the end")
            << QString::fromUtf8("NAME:6>Hélène") << true << int(FieldTag) << "NAME"
            << QString::fromUtf8("Hélène") << "";
        // Four bytes give "éé", and a blank follows, but after it comes "x" and not a tag. A blank
        // alone is thus no clean end; four characters give "éé x", where a blank and a tag follow.
        QTest::newRow("characters counted where the bytes end before a blank")
            << QString::fromUtf8("NAME:4>éé x <QTH") << true << int(FieldTag) << "NAME"
            << QString::fromUtf8("éé x") << " <QTH";
        // Z and o take a byte each, so the third byte is the first half of ë. A value must not end
        // there, and three characters give the whole word.
        QTest::newRow("bytes end inside a character")
            << QString::fromUtf8("NAME:3>Zoë <") << true << int(FieldTag) << "NAME"
            << QString::fromUtf8("Zoë") << " <";
        // The emoji takes four bytes in UTF-8 and two units in UTF-16. Only when it counts as one
        // character do three reach the '<'; three UTF-16 units would leave out the b.
        QTest::newRow("a character beyond the basic plane counted once")
            << QString::fromUtf8("NAME:3>a👍b<") << true << int(FieldTag) << "NAME" << QString::fromUtf8("a👍b")
            << "<";
        // Two bytes give "é" before "ax", two characters "éa" before "x". With no tag or end after
        // either, the byte count is the one to fall back on.
        QTest::newRow("neither count ends cleanly: bytes")
            << QString::fromUtf8("NAME:2>éax") << true << int(FieldTag) << "NAME" << QString::fromUtf8("é")
            << "ax";
        // A byte count that ends in the middle of a word is no failure as long as it does not cut
        // into a tag. The reader stops at "ert", which the caller has to pass over.
        QTest::newRow("text after the value that cuts no tag")
            << "NAME:3>Robert<QTH:5>Paris" << true << int(FieldTag) << "NAME"
            << "Rob"
            << "ert<QTH:5>Paris";
        QTest::newRow("a '<' in text is no tag")
            << "NAME:4>I <3 DX<QTH:5>Paris" << true << int(FieldTag) << "NAME"
            << "I <3"
            << " DX<QTH:5>Paris";
        // Text that only looks like a tag where the byte count stops does not end it cleanly.
        QTest::newRow("characters counted over a '<' that starts no tag")
            << QString::fromUtf8("COMMENT:17>Grüße aus Köln <3 <EOR>") << true << int(FieldTag) << "COMMENT"
            << QString::fromUtf8("Grüße aus Köln <3") << " <EOR>";
        // The five letters beyond ASCII take two bytes each, so 31 bytes stop after "73", right
        // before " <SK>". A name without a length is no tag, so that end is not clean, and 31
        // characters take in "<SK>" up to the blank before <EOR>.
        QTest::newRow("characters counted over a tag without a length")
            << QString::fromUtf8("COMMENT:31>Ødegård, Grüße aus Köln 73 <SK> <EOR>") << true << int(FieldTag)
            << "COMMENT" << QString::fromUtf8("Ødegård, Grüße aus Köln 73 <SK>") << " <EOR>";
        // No other count is taken where its value would hold a tag.
        QTest::newRow("another count that would take in a tag")
            << QString::fromUtf8("NAME:9>José <X:1>y <EOR>") << false << int(FieldTag) << "NAME"
            << "" << QString::fromUtf8("NAME:9>José <X:1>y <EOR>");
        // Eight bytes stop before "73", and eight characters would swallow the blank before <EOR>.
        // Eight UTF-16 units, two of them for the emoji, end at the "3".
        QTest::newRow("UTF-16 units before a blank")
            << QString::fromUtf8("COMMENT:8>Hi 😀 73 <EOR>") << true << int(FieldTag) << "COMMENT"
            << QString::fromUtf8("Hi 😀 73") << " <EOR>";
        QTest::newRow("UTF-16 units before the next tag")
            << QString::fromUtf8("COMMENT:8>Hi 😀 73<NAME:3>Ann") << true << int(FieldTag) << "COMMENT"
            << QString::fromUtf8("Hi 😀 73") << "<NAME:3>Ann";
        // The value has five bytes. With each of its two line feeds counted as two it comes to
        // seven, while seven bytes as they stand would run two bytes into "<X:1>".
        QTest::newRow("line feeds counted as Windows line ends")
            << "NOTES:7>a\nb\nc<X:1>y" << true << int(FieldTag) << "NOTES"
            << "a\nb\nc"
            << "<X:1>y";
        // Here seven bytes as they stand reach exactly to the tag, so both line feeds at the end
        // belong to the value. Counting line feeds twice would stop after "c", with two line
        // breaks before the tag and not one separator.
        QTest::newRow("line feeds counted as Windows line ends before a line break")
            << "NOTES:7>a\nb\nc\n\n<X:1>y" << true << int(FieldTag) << "NOTES"
            << "a\nb\nc\n\n"
            << "<X:1>y";
        // A log whose line ends were converted after it was written: the byte count takes in the
        // line break before the next tag, where a count of Windows line ends stops.
        QTest::newRow("the separator of converted line ends is not the value's")
            << "NOTES:4>a\nb\n<X:1>y" << true << int(FieldTag) << "NOTES"
            << "a\nb"
            << "\n<X:1>y";
        // Four bytes would be "a\nb " with the blank. With the line feed counted as two, the count
        // is used up at "b", and one blank is left as the separator.
        QTest::newRow("the separating blank after converted line ends is not the value's")
            << "NOTES:4>a\nb <X:1>y" << true << int(FieldTag) << "NOTES"
            << "a\nb"
            << " <X:1>y";
        // A byte count that ends cleanly is never second-guessed, whatever else would.
        QTest::newRow("bytes ending in a blank right before the end of record")
            << QString::fromUtf8("NAME:26>Zoë Ångström Ødegård <EOR>\n<CALL:4>W1AW <EOR>") << true
            << int(FieldTag) << "NAME" << QString::fromUtf8("Zoë Ångström Ødegård ")
            << "<EOR>\n<CALL:4>W1AW <EOR>";
        // Three line ends of two bytes and four letters make ten. The length covers the carriage
        // returns, although the value comes back without them.
        QTest::newRow("a Windows line end counted as two bytes")
            << "NOTES:10>a\r\nb\r\nc\r\nd <X:1>y <EOR>" << true << int(FieldTag) << "NOTES"
            << "a\nb\nc\nd"
            << " <X:1>y <EOR>";
        // As this program writes a value that ends in a blank: the blank before the separating
        // one is the value's.
        QTest::newRow("a blank at the end before a separating blank")
            << "NOTES:4>a\nb  <X:1>y" << true << int(FieldTag) << "NOTES"
            << "a\nb "
            << " <X:1>y";
        // Three bytes are "é" and the blank, right before the tag. Three characters would take in
        // the '<' as well, so nothing speaks for leaving the blank out of the value.
        QTest::newRow("a blank at the end when no other count ends cleanly")
            << QString::fromUtf8("NAME:3>é <X:1>y") << true << int(FieldTag) << "NAME"
            << QString::fromUtf8("é ") << "<X:1>y";
        // A count that ends cleanly is taken, whatever its value holds.
        QTest::newRow("a value that holds an end of record")
            << "COMMENT:13>the <EOR> tag<NAME:3>Ann" << true << int(FieldTag) << "COMMENT"
            << "the <EOR> tag"
            << "<NAME:3>Ann";
        // Six bytes are "Bob <Q". A shortened or overlong value is not guessed at: the length is
        // refused and nothing is taken.
        QTest::newRow("a length that cuts into the next tag")
            << "NAME:6>Bob <QTH:5>Paris" << false << int(FieldTag) << "NAME"
            << ""
            << "NAME:6>Bob <QTH:5>Paris";
        // A tag that the end of the file cuts off is protected in the same way as a complete one.
        QTest::newRow("a length that cuts into a tag cut off by the end")
            << "NAME:6>Bob <QTH" << false << int(FieldTag) << "NAME"
            << ""
            << "NAME:6>Bob <QTH";
        // An empty value with a length of 1 would take the '<' of the end of record, and the two
        // records would then run together.
        QTest::newRow("one past the value, into the end of record")
            << "QSL_SENT:1><EOR>\n<CALL:4>K1AB <EOR>" << false << int(FieldTag) << "QSL_SENT"
            << ""
            << "QSL_SENT:1><EOR>\n<CALL:4>K1AB <EOR>";
        QTest::newRow("a length that runs into the end of the record")
            << "COMMENT:20>abc <EOR><CALL:4>K1AB" << false << int(FieldTag) << "COMMENT"
            << ""
            << "COMMENT:20>abc <EOR><CALL:4>K1AB";
        QTest::newRow("into an end of record in lower case with a length")
            << "COMMENT:20>abc <eor:0><CALL:4>K1AB" << false << int(FieldTag) << "COMMENT"
            << ""
            << "COMMENT:20>abc <eor:0><CALL:4>K1AB";
        // Only 8 of the 20 bytes are there, yet this is not handled as a value cut short: running
        // into an end of record comes first, so no part of the value is returned and the reader
        // does not move.
        QTest::newRow("into an end of record cut off by the end")
            << "COMMENT:20>abc <EOR" << false << int(FieldTag) << "COMMENT"
            << ""
            << "COMMENT:20>abc <EOR";
        // Twelve bytes end just behind the '>' of "<EORX:1>". The tag inside is taken whole and
        // not cut, and it ends no record, so the byte count stands.
        QTest::newRow("a name that begins like an end of record is no end of record")
            << "COMMENT:12>abc <EORX:1>y" << true << int(FieldTag) << "COMMENT"
            << "abc <EORX:1>"
            << "y";
        // The search for '>' is limited, so a stray '<' does not make the reader go through the
        // rest of a large file. Neither kind nor name is set then.
        QTest::newRow("no '>' within 1024 bytes")
            << "CALL:5" + QString(2000, QLatin1Char('x')) << false << int(NoTag) << ""
            << ""
            << "CALL:5" + QString(2000, QLatin1Char('x'));
        QTest::newRow("a '>' within 1024 bytes") << QString(1000, QLatin1Char('N')) + ":1>x" << true
                                                 << int(FieldTag) << QString(1000, QLatin1Char('N')) << "x"
                                                 << "";
        // Text: the tag, if any, begins at the later '<'.
        QTest::newRow("a '<' before the '>'") << "3 <EOR>" << true << int(NoTag) << ""
                                              << ""
                                              << "3 <EOR>";
        // There is no '>' at all here, but the second '<' already shows that the first began no
        // tag, so this is text and not a failure.
        QTest::newRow("a '<' before the end of the file") << "5W <QSL" << true << int(NoTag) << ""
                                                          << ""
                                                          << "5W <QSL";
        // The name is known by the time the tag is refused, but the kind stays NoTag.
        QTest::newRow("third separator") << "CALL:4:S:X>K1AB" << false << int(NoTag) << "CALL"
                                         << ""
                                         << "CALL:4:S:X>K1AB";
        // At the end of the file the part that exists is returned together with the failure, and
        // the reader stands at the end.
        QTest::newRow("value cut short") << "CALL:6>K1AB" << false << int(FieldTag) << "CALL"
                                         << "K1AB"
                                         << "";
        // The length is far larger than the file, and only the bytes that are there may be
        // delivered.
        QTest::newRow("huge length cut short") << "CALL:2147483647>K1AB" << false << int(FieldTag) << "CALL"
                                               << "K1AB"
                                               << "";
        // The end of the file stands in for the missing '>', so a last record whose end was
        // clipped is still closed.
        QTest::newRow("tag cut off by the end") << "EOR" << true << int(EndOfRecordTag) << "EOR"
                                                << ""
                                                << "";
        QTest::newRow("field tag cut off by the end") << "CALL:4" << false << int(FieldTag) << "CALL"
                                                      << ""
                                                      << "";
        // Windows line ends: the count may include the carriage return or not; either way the
        // value ends where the file's next tag begins, and carriage returns are dropped.
        QTest::newRow("crlf counted") << "C:4>a\r\nb <X:1>y" << true << int(FieldTag) << "C"
                                      << "a\nb"
                                      << " <X:1>y";
        QTest::newRow("crlf counted before the next tag")
            << "C:4>a\r\nb<X:1>y" << true << int(FieldTag) << "C"
            << "a\nb"
            << "<X:1>y";
        // Three bytes would stop before "b". Without the carriage return, "a", the line feed and
        // "b" make three and end before the separating blank.
        QTest::newRow("crlf not counted") << "C:3>a\r\nb <X:1>y" << true << int(FieldTag) << "C"
                                          << "a\nb"
                                          << " <X:1>y";
        QTest::newRow("crlf not counted at the end") << "C:3>a\r\nb" << true << int(FieldTag) << "C"
                                                     << "a\nb"
                                                     << "";
        QTest::newRow("crlf counted at the end") << "C:4>a\r\nb" << true << int(FieldTag) << "C"
                                                 << "a\nb"
                                                 << "";
        // A value that mixes both line ends, counted in bytes as they stand, carriage return and
        // all: counting it for nothing would take in the separating blank.
        QTest::newRow("mixed line ends counted in bytes")
            << "C:8>a\r\nb\nc d <X:1>y" << true << int(FieldTag) << "C"
            << "a\nb\nc d"
            << " <X:1>y";
        // Six bytes include the one carriage return: a, \r, \n, b, \n, c. Leaving it out of the
        // count would take in the '<'.
        QTest::newRow("mixed line ends counted in bytes before the next tag")
            << "C:6>a\r\nb\nc<X:1>y" << true << int(FieldTag) << "C"
            << "a\nb\nc"
            << "<X:1>y";
        // Nine characters, carriage return included, end at "d". Nine bytes stop at "c", since ä
        // and ö take two each, and nine characters without the carriage return would take in the
        // separating blank.
        QTest::newRow("mixed line ends counted in characters")
            << "C:9>\u00e4\u00f6\r\nb\nc d <X:1>y" << true << int(FieldTag) << "C"
            << "\u00e4\u00f6\nb\nc d"
            << " <X:1>y";
        QTest::newRow("a lone carriage return counted") << "C:3>a\rb <X:1>y" << true << int(FieldTag) << "C"
                                                        << "ab"
                                                        << " <X:1>y";
        // Carriage returns are dropped in names as well, but the line feed stays, so the name is
        // "CA\nLL".
        QTest::newRow("carriage return in the tag") << "CA\r\nLL:1>x" << true << int(FieldTag) << "CA\nLL"
                                                    << "x"
                                                    << "";
    }
    void readsOneTag()
    {
        QFETCH(QString, text);
        QFETCH(bool, result);
        QFETCH(int, kind);
        QFETCH(QString, name);
        QFETCH(QString, value);
        QFETCH(QString, rest);

        AdifTextReader reader(text.toUtf8());
        const ReadTag tag = readTag(reader);
        QCOMPARE(tag.failure == AdifTagReader::NoFailure, result);
        QCOMPARE(tag.kind, kind);
        QCOMPARE(tag.name, name);
        QCOMPARE(tag.value, value);
        // These short texts fit into the buffer whole, so what is buffered after the read is all
        // that is left.
        QCOMPARE(QString::fromUtf8(reader.current(), reader.buffered()), rest);
        // Positions count the carriage returns that were dropped. For "C:4>a\r\nb <X:1>y" the text
        // has 15 bytes and the rest 7, so 8 were taken, though the value itself has only three.
        QCOMPARE(tag.bytesTaken, text.toUtf8().size() - rest.toUtf8().size());
    }

    // Where a value may end: before a tag, as the standard writes one, and not before text that
    // begins with '<'.
    void tellsTagsFromText_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("shape");
        // For a tag, the bytes from '<' through '>'; for a tag cut off, the bytes up to the end;
        // for text, 0.
        QTest::addColumn<int>("size");
        const int tag = AdifTagGrammar::Tag;
        const int text = AdifTagGrammar::NotATag;
        const int cutOff = AdifTagGrammar::TagCutOff;
        QTest::newRow("field") << QByteArray("<CALL:5>K1ABC") << tag << 8;
        QTest::newRow("type indicator, any case") << QByteArray("<app_x_1:12:n>") << tag << 14;
        QTest::newRow("end of record") << QByteArray("<EOR>") << tag << 5;
        QTest::newRow("end of header in lower case") << QByteArray("<eoh>\n") << tag << 5;
        QTest::newRow("end of record with a length") << QByteArray("<EOR:0>") << tag << 7;
        // Stricter than AdifTagReader, which accepts "CALL>" as a field. In the middle of a value
        // a name without a length is more likely text, so only the ends of header and of record
        // may lack one.
        QTest::newRow("a name without a length") << QByteArray("<SK> <EOR>") << text << 0;
        QTest::newRow("a digit and a blank") << QByteArray("<3 <EOR>") << text << 0;
        QTest::newRow("a length and a blank") << QByteArray("<5W <QSL_SENT:1>Y") << text << 0;
        QTest::newRow("digits without a length") << QByteArray("<3>") << text << 0;
        QTest::newRow("an empty length") << QByteArray("<CALL:>") << text << 0;
        QTest::newRow("a negative length") << QByteArray("<CALL:-1>") << text << 0;
        QTest::newRow("a '<' in the name") << QByteArray("<3 <EOR:0>") << text << 0;
        QTest::newRow("a length in letters") << QByteArray("<CALL:x4>") << text << 0;
        QTest::newRow("three parts") << QByteArray("<A:1:S:X>") << text << 0;
        // Names and types that programs gave their fields: the log keeps them, and writes them back.
        QTest::newRow("a type indicator of a word") << QByteArray("<SWR:1:Num>") << tag << 11;
        QTest::newRow("a blank in the name") << QByteArray("<CA LL:1>") << tag << 9;
        // The size is in bytes: é counts as two, which makes 14 where there are 13 characters.
        QTest::newRow("a name of other signs") << QByteArray("<APP_X-Y\xC3\xA9:12>") << tag << 14;
        QTest::newRow("blanks around the length") << QByteArray("<CALL: 4 >") << tag << 10;
        QTest::newRow("no name") << QByteArray("<:1>") << text << 0;
        // A name of 1100 bytes goes beyond the 1024 within which a tag needs its '>', so this is
        // text although the form is right.
        QTest::newRow("a name too long to be one") << "<" + QByteArray(1100, 'N') + ":1>" << text << 0;
        QTest::newRow("cut off in the name") << QByteArray("<EO") << cutOff << 3;
        QTest::newRow("cut off in the length") << QByteArray("<CALL:1") << cutOff << 7;
        QTest::newRow("cut off after the type") << QByteArray("<CALL:1:S") << cutOff << 9;
        QTest::newRow("a '<' at the end") << QByteArray("<") << cutOff << 1;
    }
    void tellsTagsFromText()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, shape);
        QFETCH(int, size);
        AdifTextReader reader(text);
        const AdifTagGrammar::Match match = AdifTagGrammar::at(reader, 0);
        QCOMPARE(int(match.shape), shape);
        QCOMPARE(match.size, qsizetype(size));
        // The check only looks ahead. If it moved the reader, testing where a value may end would
        // lose part of the value.
        QCOMPARE(reader.position(), qint64(0));
    }

    void reportsTheFailures_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("third separator") << "A:1:S:X>a"
                                         << "a tag with more than two ':'";
        QTest::newRow("end of file") << "A:5>ab"
                                     << "Unexpected end of file.";
        // Only 8 bytes follow the tag, fewer than the 9 announced, but the message names the end
        // of the record and not the end of the file.
        QTest::newRow("into the end of a record") << "A:9>ab <EOR>"
                                                  << "A value's length runs into the end of its record.";
        QTest::newRow("into the next tag") << "A:6>Bob <QTH:5>Paris"
                                           << "A value's length runs into the next tag.";
        QTest::newRow("a length that is no number") << "A:-4>abcd"
                                                    << "A value's length is not a number of bytes.";
        // Blanks without any '<' or '>' are needed here: a second '<' would turn the input into
        // plain text, which is no failure.
        QTest::newRow("no '>'") << "A" + QString(1100, QLatin1Char(' '))
                                << "a '<' without its '>' within 1024 bytes";
    }
    // The helper may fail at the tag or at the value; both steps share one set of failures, so one
    // lookup gives the message for either.
    void reportsTheFailures()
    {
        QFETCH(QString, text);
        QFETCH(QString, message);
        AdifTextReader reader(text.toUtf8());
        const ReadTag tag = readTag(reader);
        QVERIFY(tag.failure != AdifTagReader::NoFailure);
        QCOMPARE(AdifTagReader::failureText(tag.failure), message);
    }

    void appendsToWhatTheCallerPassesAndCountsBytes()
    {
        AdifTextReader reader(QByteArrayLiteral("NAME:5>Jos\xc3\xa9<"));
        AdifTagReader tagReader;
        QCOMPARE(tagReader.readTag(reader), AdifTagReader::NoFailure);
        QCOMPARE(tagReader.name(), QByteArrayView("NAME"));
        QCOMPARE(reader.position(), qint64(0)); // the value is read where the caller wants it
        // Starts out filled, to show that readValue adds to the array and does not clear it. A
        // caller that reuses an array has to empty it first.
        QByteArray value("y");
        QCOMPARE(tagReader.readValue(reader, value), AdifTagReader::NoFailure);
        QCOMPARE(QString::fromUtf8(value), QStringLiteral("yJosé"));
        // Seven bytes for "NAME:5>" and five for José, whose é takes two; the "y" that was there
        // before does not count.
        QCOMPARE(reader.position(), qint64(7 + 5));
    }

    // Each value is decoded by itself: UTF-8 where it is valid, Windows-1252 byte by byte where
    // it is not, so one pasted value spoils neither the others nor the lengths.
    void decodesEachValueByItself_data()
    {
        // Raw bytes and not a QString, because rows with Windows-1252 would not survive a
        // conversion to UTF-8.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("value");
        QTest::newRow("utf-8") << QByteArray("NAME:6>M\xc3\xbcller ") << QString::fromUtf8("Müller");
        QTest::newRow("windows-1252") << QByteArray("NAME:4>Jos\xe9 ") << QString::fromUtf8("José");
        // The 12 counts the bytes as they stand in the file: 7 for Müller, a blank and 4 for the
        // second name. Decoded, the value has 11 characters or 13 bytes in UTF-8, so neither would
        // fit.
        QTest::newRow("both in one value")
            << QByteArray("NAME:12>M\xc3\xbcller Jos\xe9 ") << QString::fromUtf8("Müller José");
        QTest::newRow("windows-1252 quotes and euro")
            << QByteArray("COMMENT:8>\x80 5 \x93ok\x94<") << QString::fromUtf8("€ 5 “ok”");
        QTest::newRow("name in windows-1252") << QByteArray("N\xc9:1>x") << QString::fromUtf8("x");
    }
    void decodesEachValueByItself()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, value);
        AdifTextReader reader(bytes);
        const ReadTag tag = readTag(reader);
        QCOMPARE(tag.failure, AdifTagReader::NoFailure);
        QCOMPARE(tag.value, value);
    }

    // A file is decoded a piece at a time: tags and values that straddle two pieces, and values
    // longer than a piece, read as a whole.
    void readsAcrossPiecesOfTheFile()
    {
        QString text;
        QStringList values;
        for (int i = 0; i < 3000; ++i) {
            // Values repeat a name one to seven times, so tags fall at ever different offsets.
            // Every 500th also gets at least 300000 letters, to outgrow a piece.
            const QString value
                = QStringList(1 + i % 7, QStringLiteral("Ştefan %1").arg(i)).join(QLatin1Char(' '))
                + (i % 500 == 0 ? QString(300000 + i, QLatin1Char('x')) : QString());
            values.append(value);
            // Half of the values counted in bytes, half in characters.
            const qsizetype length = i % 2 == 0 ? value.toUtf8().size() : value.size();
            // The blank after each value gives the character counts their clean end. For i = 1 the
            // length is 17, but the value has 19 bytes, so the byte count would stop before the
            // final " 1".
            text += QStringLiteral("<COMMENT:%1>%2 ").arg(length).arg(value);
        }
        QByteArray bytes = text.toUtf8();
        QBuffer device(&bytes);
        QVERIFY(device.open(QIODevice::ReadOnly));
        AdifTextReader reader(device);
        int lastPercent = 0;
        for (const QString &expected : std::as_const(values)) {
            // Passes the separating blank and takes the '<', since the helper expects to start
            // behind it. The check for the end keeps the loop from running on if a value took too
            // much.
            while (!reader.atEnd() && reader.take() != '<') { }
            const ReadTag tag = readTag(reader);
            QCOMPARE(tag.failure, AdifTagReader::NoFailure);
            QCOMPARE(tag.name, QStringLiteral("COMMENT"));
            QCOMPARE(tag.value, expected);
            QVERIFY(reader.percentRead() >= lastPercent);
            lastPercent = reader.percentRead();
        }
        // The blank after the last value must still be there, and it must be the only byte left.
        QVERIFY(reader.fill(1));
        reader.advance(1);
        QVERIFY(reader.atEnd());
        QCOMPARE(reader.percentRead(), 100);
        // The text holds no line feed, so the line number stays at 1 however many pieces were
        // read.
        QCOMPARE(reader.lineNumber(reader.position()), 1);

        // Rewinding has to restore the progress and the content too: the first byte is again the
        // '<' of the first tag, although its piece was long since replaced.
        reader.rewind();
        QCOMPARE(reader.percentRead(), 0);
        QVERIFY(!reader.atEnd());
        QCOMPARE(reader.take(), '<');
    }

    void countsLinesAcrossPieces()
    {
        QByteArray bytes;
        // The blanks at the end, 0 to 36 of them, vary the length of the lines, so that line feeds
        // and piece borders meet in different places.
        for (int line = 1; line <= 20000; ++line)
            bytes += "<CALL:5>K1ABC <EOR>" + QByteArray(line % 37, ' ') + '\n';
        AdifTextReader reader(bytes);
        qint64 line = 1;
        while (!reader.atEnd()) {
            const char c = reader.take();
            if (c == '<')
                QCOMPARE(reader.lineNumber(reader.position()), line);
            // Raised only after the comparison, because a line feed still belongs to the line it
            // ends. After 20000 of them the count stands at 20001.
            line += c == '\n' ? 1 : 0;
        }
        QCOMPARE(line, 20001);
    }

    // A file in UTF-16 is read as the same text in UTF-8, whose bytes the lengths then count.
    void readsUtf16AsUtf8()
    {
        const QString text = QStringLiteral("<NAME:4>Zo\u00eb<X:1>y");
        // FF FE is the byte order mark of UTF-16 with the low byte first. The text follows with
        // two bytes for each unit.
        QByteArray bytes("\xff\xfe", 2);
        bytes.append(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
        AdifTextReader reader(bytes);
        QVERIFY(reader.fill(1));
        QCOMPARE(reader.take(), '<');
        const ReadTag tag = readTag(reader);
        QCOMPARE(tag.failure, AdifTagReader::NoFailure);
        // Zoë has 4 bytes in UTF-8 but 6 in UTF-16, so the length of 4 fits only after the
        // conversion. The next byte must then be the '<' of the following tag.
        QCOMPARE(tag.value, QString::fromUtf8("Zoë"));
        QVERIFY(reader.fill(1));
        QCOMPARE(reader.take(), '<');
    }
};

// Supplies main() with a QCoreApplication, as nothing here needs a window. The .moc file has to be
// included below because the class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestAdifTagReader)
#include "tst_adiftagreader.moc"
