#include "TextFileDecoder.h"

#include <QBuffer>
#include <QTest>

namespace {

// Decodes through a device, a piece at a time, as a large file is read.
QString decodeDevice(QByteArray bytes)
{
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    TextFileDecoder decoder = TextFileDecoder::forDevice(device);
    QString text;
    while (!device.atEnd()) {
        const QByteArray piece = device.read(1000);
        const qsizetype size = text.size();
        text.resize(size + decoder.requiredSpace(piece.size()));
        const QChar *end = decoder.decode(text.data() + size, piece);
        text.truncate(end - text.constData());
    }
    return text;
}

} // namespace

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
        QTest::newRow("utf-8 with mark") << QByteArray("\xef\xbb\xbfZo\xc3\xab") << QString::fromUtf8("Zoë");
        QTest::newRow("utf-16 little endian")
            << QByteArray("\xff\xfeZ\0o\0\xeb\0", 8) << QString::fromUtf8("Zoë");
        QTest::newRow("utf-16 big endian")
            << QByteArray("\xfe\xff\0Z\0o\0\xeb", 8) << QString::fromUtf8("Zoë");
        QTest::newRow("utf-32 little endian") << QByteArray("\xff\xfe\0\0Z\0\0\0", 8) << "Z";
        QTest::newRow("windows-1252")
            << QByteArray("Jos\xe9 \x80 \x93ok\x94") << QString::fromUtf8("José € “ok”");
        QTest::newRow("undefined windows-1252 bytes keep their code")
            << QByteArray("\x81\x8d\x8f\x90\x9d") << QString::fromUtf8("\u0081\u008d\u008f\u0090\u009d");
        QTest::newRow("utf-8 cut at the end") << QByteArray("abc\xc3") << QString::fromUtf8("abcÃ");
        QTest::newRow("encoded surrogate") << QByteArray("\xed\xa0\x80") << QString::fromUtf8("í\u00a0€");
        QTest::newRow("empty") << QByteArray() << "";
    }
    void decodes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(TextFileDecoder::decode(bytes), text);
        QCOMPARE(decodeDevice(bytes), text);
    }

    void everyWindows1252ByteIsOneCharacter()
    {
        QByteArray bytes;
        for (int byte = 0; byte < 256; ++byte)
            bytes.append(char(byte));
        const QString text = TextFileDecoder::decode(bytes);
        QCOMPARE(text.size(), 256);
        QCOMPARE(text.at(0xE9), QChar(0x00E9));
        QCOMPARE(text.at(0x80), QChar(0x20AC));
        QCOMPARE(text.at(0x9F), QChar(0x0178));
    }

    void aLargeFileIsCheckedWhole_data()
    {
        QTest::addColumn<QByteArray>("tail");
        QTest::addColumn<bool>("utf8");
        QTest::newRow("valid") << QByteArray("\xc3\xa9") << true;
        QTest::newRow("invalid far from the start") << QByteArray("\xe9") << false;
    }
    void aLargeFileIsCheckedWhole()
    {
        QFETCH(QByteArray, tail);
        QFETCH(bool, utf8);
        // A two-byte character straddles the first piece's end.
        QByteArray bytes(65535, 'a');
        bytes.append("\xc3\xa9");
        bytes.append(QByteArray(100000, 'b'));
        bytes.append(tail);
        const QString text = decodeDevice(bytes);
        // Either way the last character is an é; as Windows-1252 the first one is two characters.
        QVERIFY(text.endsWith(QChar(0x00E9)));
        QCOMPARE(text.mid(65535, 2), utf8 ? QString::fromUtf8("éb") : QString::fromUtf8("Ã©"));
        QCOMPARE(text.size(), 65535 + (utf8 ? 1 : 2) + 100000 + 1);
    }
};

QTEST_GUILESS_MAIN(TestTextFileDecoder)
#include "tst_textfiledecoder.moc"
