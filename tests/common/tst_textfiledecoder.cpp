/*
 * Checks how bytes of unknown encoding become text. A byte-order mark selects UTF-8, UTF-16 or
 * UTF-32; without one, valid UTF-8 sequences are decoded and every other byte is read as
 * Windows-1252. The same rule is tested through four entry points: whole decoding, appending as
 * text, appending as UTF-8, and the length of a single sequence. The tables pair raw bytes with
 * the expected result, with emphasis on malformed sequences.
 */
#include "TextFileDecoder.h"

#include <QTest>

class TestTextFileDecoder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void decodes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("ascii") << QByteArray("<CALL:5>K1ABC") << "<CALL:5>K1ABC";
        QTest::newRow("utf-8") << QByteArray("Jos\xc3\xa9 \xe2\x82\xac") << QString::fromUtf8("José €");
        QTest::newRow("utf-8 beyond the basic plane")
            << QByteArray("73 \xf0\x9f\x91\x8d") << QString::fromUtf8("73 👍");
        QTest::newRow("utf-8 with mark") << QByteArray("\xef\xbb\xbfZo\xc3\xab") << QString::fromUtf8("Zoë");
        // The length is given because the bytes contain zeros, at which the constructor would
        // otherwise stop.
        QTest::newRow("utf-16 little endian")
            << QByteArray("\xff\xfeZ\0o\0\xeb\0", 8) << QString::fromUtf8("Zoë");
        QTest::newRow("utf-16 big endian")
            << QByteArray("\xfe\xff\0Z\0o\0\xeb", 8) << QString::fromUtf8("Zoë");
        // This mark begins with the two bytes of the UTF-16 little endian one, so the longer mark
        // must be tried first; read as UTF-16, the rest would give a zero, Z and another zero.
        QTest::newRow("utf-32 little endian") << QByteArray("\xff\xfe\0\0Z\0\0\0", 8) << "Z";
        QTest::newRow("windows-1252")
            << QByteArray("Jos\xe9 \x80 \x93ok\x94") << QString::fromUtf8("José € “ok”");
        QTest::newRow("undefined windows-1252 bytes keep their code")
            << QByteArray("\x81\x8d\x8f\x90\x9d") << QString::fromUtf8("\u0081\u008d\u008f\u0090\u009d");
        // One pasted Windows-1252 value spoils nothing around it.
        QTest::newRow("mixed in one text")
            << QByteArray("M\xc3\xbcller Jos\xe9 \xc8\x98tefan") << QString::fromUtf8("Müller José Ștefan");
        // The lead byte c3 lacks its continuation byte, so it falls back to the single character
        // Ã.
        QTest::newRow("utf-8 cut at the end") << QByteArray("abc\xc3") << QString::fromUtf8("abcÃ");
        // These three bytes would encode U+D800, which UTF-8 forbids, so each is read alone: ed as
        // í, a0 as a no-break space, 80 as €.
        QTest::newRow("encoded surrogate") << QByteArray("\xed\xa0\x80") << QString::fromUtf8("í\u00a0€");
        // The two bytes would be a longer spelling of the slash, 2f, and must not be accepted as
        // one.
        QTest::newRow("overlong form") << QByteArray("\xc0\xaf") << QString::fromUtf8("À¯");
        QTest::newRow("beyond U+10FFFF") << QByteArray("\xf4\x90\x80\x80") << QString::fromUtf8("ô\u0090€€");
        QTest::newRow("empty") << QByteArray() << "";
    }
    void decodes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(TextFileDecoder::decode(bytes), text);
    }

    // Without a byte-order mark, the same rule gives the text or its UTF-8.
    void appendsTextAndUtf8_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("utf8");
        QTest::newRow("ascii") << QByteArray("K1ABC") << true;
        QTest::newRow("utf-8") << QByteArray("\xc8\x98tefan \xe5\x81\xa5\xe4\xb8\x80 \xf0\x9f\x91\x8d")
                               << true;
        QTest::newRow("windows-1252") << QByteArray("Jos\xe9 \x80") << false;
        QTest::newRow("mixed") << QByteArray("M\xc3\xbcller Jos\xe9") << false;
        QTest::newRow("cut short") << QByteArray("ab\xe2\x82") << false;
    }
    void appendsTextAndUtf8()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, utf8);
        QCOMPARE(TextFileDecoder::isUtf8(bytes), utf8);
        // The leading x shows that both functions append and keep what the target already holds.
        QString text = QStringLiteral("x");
        TextFileDecoder::appendText(text, bytes);
        QByteArray converted("x");
        TextFileDecoder::appendUtf8(converted, bytes);
        QCOMPARE(converted, text.toUtf8());
        QVERIFY(TextFileDecoder::isUtf8(converted));
        // Valid UTF-8 has to come through byte for byte; sliced(1) skips the x put in front.
        if (utf8)
            QCOMPARE(converted.sliced(1), bytes);
    }

    void everyWindows1252ByteIsOneCharacter()
    {
        QByteArray bytes;
        // In ascending order no lead byte is followed by a continuation byte, and the array does
        // not start with a mark, so all 256 bytes are decoded singly and a byte's value is also
        // its index in the text.
        for (int byte = 0; byte < 256; ++byte)
            bytes.append(char(byte));
        const QString text = TextFileDecoder::decode(bytes);
        QCOMPARE(text.size(), 256);
        QCOMPARE(text.at(0xE9), QChar(0x00E9));
        QCOMPARE(text.at(0x80), QChar(0x20AC));
        QCOMPARE(text.at(0x9F), QChar(0x0178));
    }

    void sequenceLengths_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("length");
        QTest::newRow("ascii") << QByteArray("A") << 1;
        QTest::newRow("two bytes") << QByteArray("\xc3\xa9") << 2;
        QTest::newRow("three bytes") << QByteArray("\xe2\x82\xac") << 3;
        QTest::newRow("four bytes") << QByteArray("\xf0\x9f\x91\x8d") << 4;
        // A length of 0 means that no valid sequence starts here, whether the bytes are misplaced,
        // cut off or forbidden.
        QTest::newRow("continuation byte") << QByteArray("\xa9") << 0;
        QTest::newRow("cut by the end") << QByteArray("\xe2\x82") << 0;
        QTest::newRow("surrogate") << QByteArray("\xed\xa0\x80") << 0;
        QTest::newRow("overlong") << QByteArray("\xe0\x80\x80") << 0;
    }
    void sequenceLengths()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, length);
        QCOMPARE(
            TextFileDecoder::sequenceLength(bytes.constData(), bytes.constData() + bytes.size()), length);
    }
};

QTEST_GUILESS_MAIN(TestTextFileDecoder)
#include "tst_textfiledecoder.moc"
