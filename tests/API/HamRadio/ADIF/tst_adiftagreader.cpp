#include "Adif.h"
#include "AdifTextReader.h"
#include "TagKind.h"

#include <QBuffer>
#include <QRegularExpression>
#include <QTest>

class TestAdifTagReader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsOneTag_data()
    {
        QTest::addColumn<QString>("text"); // from just after the '<'
        QTest::addColumn<bool>("result");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("rest"); // what the reader has not taken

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
        QTest::newRow("no length") << "CALL>K1AB" << true << int(FieldTag) << "CALL"
                                   << ""
                                   << "K1AB";
        QTest::newRow("length not a number") << "CALL:x>K1AB" << true << int(FieldTag) << "CALL"
                                             << ""
                                             << "K1AB";
        QTest::newRow("negative length") << "CALL:-4>K1AB" << true << int(FieldTag) << "CALL"
                                         << ""
                                         << "K1AB";
        QTest::newRow("length beyond an int") << "CALL:2147483648>K1AB" << true << int(FieldTag) << "CALL"
                                              << ""
                                              << "K1AB";
        QTest::newRow("zero length") << "CALL:0>K1AB" << true << int(FieldTag) << "CALL"
                                     << ""
                                     << "K1AB";
        QTest::newRow("blank in the name") << "CALL :4>K1AB" << true << int(FieldTag) << "CALL "
                                           << "K1AB"
                                           << "";
        QTest::newRow("value with tags and line breaks")
            << "COMMENT:11>a<b>\nc<EOR>d" << true << int(FieldTag) << "COMMENT"
            << "a<b>\nc<EOR>"
            << "d";
        QTest::newRow("surrogate pair is one character")
            << QString::fromUtf8("NAME:3>a👍b<") << true << int(FieldTag) << "NAME" << QString::fromUtf8("a👍b")
            << "<";
        QTest::newRow("third separator") << "CALL:4:S:X>K1AB" << false << int(NoTag) << "CALL"
                                         << ""
                                         << "X>K1AB";
        QTest::newRow("value cut short") << "CALL:6>K1AB" << false << int(FieldTag) << "CALL"
                                         << "K1AB"
                                         << "";
        QTest::newRow("huge length cut short") << "CALL:2147483647>K1AB" << false << int(FieldTag) << "CALL"
                                               << "K1AB"
                                               << "";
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
        QTest::newRow("crlf not counted") << "C:3>a\r\nb <X:1>y" << true << int(FieldTag) << "C"
                                          << "a\nb"
                                          << " <X:1>y";
        QTest::newRow("crlf not counted at the end") << "C:3>a\r\nb" << true << int(FieldTag) << "C"
                                                     << "a\nb"
                                                     << "";
        QTest::newRow("crlf counted at the end") << "C:4>a\r\nb" << true << int(FieldTag) << "C"
                                                 << "a\nb"
                                                 << "";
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

        if (!result)
            QTest::ignoreMessage(
                QtCriticalMsg, QRegularExpression(QStringLiteral("A critical error has occured:")));
        AdifTextReader reader(text);
        int readKind = -1;
        QString readName;
        QString readValue;
        qint64 charsRead = 0;
        QCOMPARE(Adif::readTag(reader, readKind, readName, readValue, charsRead), result);
        QCOMPARE(readKind, kind);
        QCOMPARE(readName, name);
        QCOMPARE(readValue, value);
        QCOMPARE(QString(reader.current(), reader.buffered()), rest);
        QVERIFY(charsRead > 0);
    }

    void reportsTheFailures_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("third separator") << "A:1:S:X>a"
                                         << "Invalid ADIF format.";
        QTest::newRow("end of file") << "A:5>ab"
                                     << "Unexpected end of file.";
    }
    void reportsTheFailures()
    {
        QFETCH(QString, text);
        QFETCH(QString, message);
        QTest::ignoreMessage(QtCriticalMsg,
            QRegularExpression(QStringLiteral("^A critical error has occured:\nFile: .*\nLine: "
                                              "\\d+\nMessage: %1\n$")
                                   .arg(QRegularExpression::escape(message))));
        AdifTextReader reader(text);
        int kind = 0;
        QString name;
        QString value;
        qint64 charsRead = 0;
        QVERIFY(!Adif::readTag(reader, kind, name, value, charsRead));
    }

    void appendsToWhatTheCallerPassesAndCountsCharacters()
    {
        AdifTextReader reader(QStringLiteral("NAME:4>José<"));
        int kind = 0;
        QString name = QStringLiteral("x");
        QString value = QStringLiteral("y");
        qint64 charsRead = 10;
        QVERIFY(Adif::readTag(reader, kind, name, value, charsRead));
        QCOMPARE(name, QStringLiteral("xNAME"));
        QCOMPARE(value, QStringLiteral("yJosé"));
        QCOMPARE(charsRead, qint64(10 + 7 + 4));
    }

    // A file is decoded a piece at a time: tags and values that straddle two pieces, and values
    // longer than a piece, read as a whole.
    void readsAcrossPiecesOfTheFile()
    {
        QString text;
        QStringList values;
        for (int i = 0; i < 3000; ++i) {
            const QString value = QStringLiteral("Ştefan %1 ").arg(i).repeated(1 + i % 7)
                + (i % 500 == 0 ? QString(70000 + i, QLatin1Char('x')) : QString());
            values.append(value);
            text += QStringLiteral("<COMMENT:%1>%2 ").arg(value.size()).arg(value);
        }
        QByteArray bytes = text.toUtf8();
        QBuffer device(&bytes);
        QVERIFY(device.open(QIODevice::ReadOnly));
        AdifTextReader reader(device, TextFileDecoder::forDevice(device));
        int lastPercent = 0;
        for (const QString &expected : std::as_const(values)) {
            while (!reader.atEnd() && reader.take() != QLatin1Char('<')) { }
            int kind = 0;
            QString name;
            QString value;
            qint64 charsRead = 0;
            QVERIFY(Adif::readTag(reader, kind, name, value, charsRead));
            QCOMPARE(name, QStringLiteral("COMMENT"));
            QCOMPARE(value, expected);
            QVERIFY(reader.percentRead() >= lastPercent);
            lastPercent = reader.percentRead();
        }
        QVERIFY(reader.fill(1));
        reader.advance(1);
        QVERIFY(reader.atEnd());
        QCOMPARE(reader.percentRead(), 100);

        reader.rewind();
        QCOMPARE(reader.percentRead(), 0);
        QVERIFY(!reader.atEnd());
        QCOMPARE(reader.take(), QLatin1Char('<'));
    }
};

QTEST_GUILESS_MAIN(TestAdifTagReader)
#include "tst_adiftagreader.moc"
