/*
 * Checks how an XML reply, given as raw bytes, becomes a session record and a callsign record, and
 * how session records are merged and cleared. Most tests pass bytes to QrzAnswer::fromDocument,
 * then look at isComplete and at single field values. Completeness and content are judged apart,
 * because a reply that breaks off still hands over the fields read before the break. The test
 * class has no data members, so the tests can run alone or in another order.
 */
#include "BoundedXmlReader.h"
#include "QrzAnswer.h"

#include <QTest>

namespace {

// Wraps ready-made XML fragments in the declaration and a root element with a default namespace.
// The fragments go in unescaped and unchecked, so a caller must pass well-formed markup if it
// expects a complete answer. Either fragment may be empty.
QByteArray document(const QByteArray &session, const QByteArray &callsign = QByteArray())
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<QRZDatabase version=\"1.34\" "
           "xmlns=\"http://xmldata.qrz.com\">\n"
        + session + callsign + "</QRZDatabase>\n";
}

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data is paired by name with
// the test it feeds, which then runs once for each row, so both must be renamed together.
class TestQrzAnswer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyFieldAnswersToItsElement()
    {
        QByteArray session = "<Session>";
        // Counting up to FieldCount brings a newly added enumerator into the test without an edit
        // here. This relies on the enumerators running from zero without gaps. The field Key, for
        // example, yields <Key>Key-text</Key>, so its text differs from that of a field with
        // another name.
        for (int i = 0; i < QrzSession::FieldCount; ++i) {
            const QByteArray name = QrzSession::elementName(QrzSession::Field(i)).latin1();
            session += '<' + name + '>' + name + "-text</" + name + '>';
        }
        session += "</Session>";
        QByteArray callsign = "<Callsign>";
        for (int i = 0; i < QrzCallsignData::FieldCount; ++i) {
            const QByteArray name = QrzCallsignData::elementName(QrzCallsignData::Field(i)).latin1();
            callsign += '<' + name + '>' + name + "-text</" + name + '>';
        }
        callsign += "</Callsign>";

        const QrzAnswer answer = QrzAnswer::fromDocument(document(session, callsign));
        QVERIFY(answer.isComplete());
        for (int i = 0; i < QrzSession::FieldCount; ++i) {
            const auto field = QrzSession::Field(i);
            // The expected text comes from elementName, as the input did, so a misspelt element
            // name would agree with itself here. The comparisons with literal names further down
            // are what pin the spelling.
            QCOMPARE(answer.session().value(field), QrzSession::elementName(field) + QLatin1String("-text"));
        }
        for (int i = 0; i < QrzCallsignData::FieldCount; ++i) {
            const auto field = QrzCallsignData::Field(i);
            QCOMPARE(answer.callsignData().value(field),
                QrzCallsignData::elementName(field) + QLatin1String("-text"));
        }
        // The fields the client hands on, and the ones whose names are not plain lower case.
        QCOMPARE(QrzSession::elementName(QrzSession::Key), QLatin1String("Key"));
        QCOMPARE(QrzSession::elementName(QrzSession::GMTime), QLatin1String("GMTime"));
        QCOMPARE(QrzCallsignData::elementName(QrzCallsignData::Call), QLatin1String("call"));
        QCOMPARE(QrzCallsignData::elementName(QrzCallsignData::FName), QLatin1String("fname"));
        QCOMPARE(QrzCallsignData::elementName(QrzCallsignData::Name), QLatin1String("name"));
        QCOMPARE(QrzCallsignData::elementName(QrzCallsignData::Addr1), QLatin1String("addr1"));
        QCOMPARE(QrzCallsignData::elementName(QrzCallsignData::Addr2), QLatin1String("addr2"));
        QCOMPARE(QrzCallsignData::elementName(QrzCallsignData::Zip), QLatin1String("zip"));
        QCOMPARE(QrzCallsignData::elementName(QrzCallsignData::Country), QLatin1String("country"));
        QCOMPARE(QrzCallsignData::elementName(QrzCallsignData::Email), QLatin1String("email"));
        // The element name can't be derived from the enumerator by a rule: PCall gains an
        // underscore, Msa is all capitals and Class is all lower case.
        QCOMPARE(QrzCallsignData::elementName(QrzCallsignData::PCall), QLatin1String("p_call"));
        QCOMPARE(QrzCallsignData::elementName(QrzCallsignData::Class), QLatin1String("class"));
        QCOMPARE(QrzCallsignData::elementName(QrzCallsignData::Msa), QLatin1String("MSA"));
        QCOMPARE(QrzCallsignData::elementName(QrzCallsignData::GmtOffset), QLatin1String("GMTOffset"));
        QCOMPARE(QrzCallsignData::elementName(QrzCallsignData::GeoLoc), QLatin1String("geoloc"));
    }

    void onlyTheCarriedFieldsAreSet()
    {
        const QrzAnswer answer = QrzAnswer::fromDocument(
            document("<Session><Key>2331uf894c4bd29f3923f3bacf02c532d7bd9</Key><Count>123</Count></Session>",
                "<Callsign><call>AA7BQ</call><fname>FRED L</fname><email>aa7bq@example.net</email>"
                "</Callsign>"));
        QVERIFY(answer.isComplete());
        QVERIFY(answer.hasCallsign());
        // The expected record starts out empty and gets just the two values in the document, so
        // comparing whole records also shows up a field that was filled by mistake.
        QrzSession session;
        session.setValue(QrzSession::Key, QStringLiteral("2331uf894c4bd29f3923f3bacf02c532d7bd9"));
        session.setValue(QrzSession::Count, QStringLiteral("123"));
        QCOMPARE(answer.session(), session);
        QrzCallsignData data;
        data.setValue(QrzCallsignData::Call, QStringLiteral("AA7BQ"));
        data.setValue(QrzCallsignData::FName, QStringLiteral("FRED L"));
        data.setValue(QrzCallsignData::Email, QStringLiteral("aa7bq@example.net"));
        QCOMPARE(answer.callsignData(), data);
        // A field the document doesn't carry reads as a null string, not merely an empty one.
        QVERIFY(answer.callsignData().value(QrzCallsignData::Name).isNull());
    }

    void childTexts_data()
    {
        QTest::addColumn<QByteArray>("callsign");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("isNull");
        QTest::newRow("plain") << QByteArray("<name>Smith</name>") << "Smith" << false;
        // An element without text gives the same null value as a missing element, so a caller
        // can't tell the two apart.
        QTest::newRow("empty element") << QByteArray("<name/>") << QString() << true;
        QTest::newRow("empty pair") << QByteArray("<name></name>") << QString() << true;
        QTest::newRow("blanks kept") << QByteArray("<name>   </name>") << "   " << false;
        QTest::newRow("not trimmed") << QByteArray("<name> Smith\n</name>") << " Smith\n" << false;
        // The escaped characters must not split the value or end it early: the text on both sides
        // of &amp; and &lt; has to arrive as one string.
        QTest::newRow("entities joined")
            << QByteArray("<name>Smith &amp; Sons &lt;QSL&gt;</name>") << "Smith & Sons <QSL>" << false;
        // Character 252 is ü. Qt Test reads the plain literal on the expected side as UTF-8, so
        // this source file has to stay saved in that encoding.
        QTest::newRow("character reference") << QByteArray("<name>M&#252;ller</name>") << "Müller" << false;
        QTest::newRow("cdata") << QByteArray("<name><![CDATA[a<b]]></name>") << "a<b" << false;
        // Only text that directly follows the start tag counts. A comment in front of it leaves
        // the field null, although Smith comes right after.
        QTest::newRow("comment first") << QByteArray("<name><!-- x -->Smith</name>") << QString() << true;
        QTest::newRow("nested element first") << QByteArray("<name><b>Smith</b></name>") << QString() << true;
        QTest::newRow("later element wins")
            << QByteArray("<name>First</name><name>Second</name>") << "Second" << false;
        QTest::newRow("other letter case") << QByteArray("<Name>Smith</Name>") << QString() << true;
        // Elements are matched by local name, so a foreign prefix and namespace don't prevent a
        // match.
        QTest::newRow("own namespace")
            << QByteArray("<q:name xmlns:q=\"urn:other\">Smith</q:name>") << "Smith" << false;
        QTest::newRow("session child ignored") << QByteArray("<Key>k</Key>") << QString() << true;
    }
    void childTexts()
    {
        QFETCH(QByteArray, callsign);
        QFETCH(QString, name);
        QFETCH(bool, isNull);
        // The session fragment is empty here, and the answer must still be complete: completeness
        // concerns the XML, not which records it contains.
        const QrzAnswer answer
            = QrzAnswer::fromDocument(document("", "<Callsign>" + callsign + "</Callsign>"));
        QVERIFY2(answer.isComplete(), qPrintable(answer.errorString()));
        QCOMPARE(answer.callsignData().value(QrzCallsignData::Name), name);
        // QCOMPARE treats a null and an empty QString as equal, so the line above can't tell them
        // apart and nullness needs its own check.
        QCOMPARE(answer.callsignData().value(QrzCallsignData::Name).isNull(), isNull);
        // This matters for the row that puts Key inside Callsign: a session field found there must
        // not leak into the session record.
        QVERIFY(answer.session().value(QrzSession::Key).isNull());
    }

    void keyMatchesOnlyWithItsLetterCase()
    {
        const QrzAnswer lower = QrzAnswer::fromDocument(document("<Session><key>abc</key></Session>"));
        QVERIFY(lower.session().value(QrzSession::Key).isNull());
        const QrzAnswer ns = QrzAnswer::fromDocument(
            document("<Session><s:Key xmlns:s=\"urn:session\">abc</s:Key></Session>"));
        QCOMPARE(ns.session().value(QrzSession::Key), QStringLiteral("abc"));
    }

    void recordsAreFoundAtAnyDepth()
    {
        // The root is neither QRZDatabase nor in a namespace, and Session sits one level deeper
        // than Callsign. The second Callsign has no call element, so K1ABC from the first one must
        // survive beside Jo from the second.
        const QrzAnswer answer = QrzAnswer::fromDocument(
            "<Outer><Inner><Session><Key>k1</Key></Session></Inner>"
            "<Callsign><call>K1ABC</call></Callsign><Callsign><fname>Jo</fname></Callsign></Outer>");
        QVERIFY(answer.isComplete());
        QCOMPARE(answer.session().value(QrzSession::Key), QStringLiteral("k1"));
        // A second Callsign overwrites field by field.
        QCOMPARE(answer.callsignData().value(QrzCallsignData::Call), QStringLiteral("K1ABC"));
        QCOMPARE(answer.callsignData().value(QrzCallsignData::FName), QStringLiteral("Jo"));
    }

    void recordsNestedAsDeepAsTheBoundAreRead()
    {
        // Key is then the element at depth outer + 2, which is exactly maxDepth. The bound is
        // therefore inclusive, and a reader that stopped one level earlier would fail here.
        const int outer = BoundedXmlReader::maxDepth - 2; // Session and Key inside them
        const QrzAnswer answer = QrzAnswer::fromDocument(QByteArray("<a>").repeated(outer)
            + "<Session><Key>k1</Key></Session>" + QByteArray("</a>").repeated(outer));
        QVERIFY2(answer.isComplete(), qPrintable(answer.errorString()));
        QCOMPARE(answer.session().value(QrzSession::Key), QStringLiteral("k1"));
    }

    void noCallsignElement()
    {
        const QrzAnswer answer = QrzAnswer::fromDocument(
            document("<Session><Error>Not found: XX1XX</Error><Key>k</Key></Session>"));
        // A lookup the service refuses is still a complete document. Callers have to look at Error
        // and hasCallsign to learn whether there is a result.
        QVERIFY(answer.isComplete());
        QVERIFY(!answer.hasCallsign());
        QCOMPARE(answer.session().value(QrzSession::Error), QStringLiteral("Not found: XX1XX"));
    }

    void decodesAsTheDocumentDeclares_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // Ł doesn't exist in Latin-1 or Windows-1252, so decoding the bytes with either of those
        // can't produce this text by luck.
        const QString expected = QStringLiteral("Jürgen Łukasz Ñoño");
        QTest::newRow("utf-8 declared") << "<?xml version=\"1.0\" encoding=\"utf-8\"?><Callsign><name>"
                + expected.toUtf8() + "</name></Callsign>";
        // Without a declared encoding or a byte order mark, XML is read as UTF-8, so this row and
        // the next expect the same text as the declared one.
        QTest::newRow("nothing declared")
            << "<?xml version=\"1.0\"?><Callsign><name>" + expected.toUtf8() + "</name></Callsign>";
        QTest::newRow("no declaration") << "<Callsign><name>" + expected.toUtf8() + "</name></Callsign>";
    }
    void decodesAsTheDocumentDeclares()
    {
        QFETCH(QByteArray, bytes);
        const QrzAnswer answer = QrzAnswer::fromDocument(bytes);
        QVERIFY2(answer.isComplete(), qPrintable(answer.errorString()));
        QCOMPARE(answer.callsignData().value(QrzCallsignData::Name), QStringLiteral("Jürgen Łukasz Ñoño"));
    }

    void singleByteEncodingsDeclared()
    {
        // A lone byte FC is not valid UTF-8, so the name comes out right only if the declared
        // encoding is used. A \x escape takes in all hex digits that follow it; here r and l end
        // it, but a letter from a to f would need a split literal.
        const QrzAnswer answer = QrzAnswer::fromDocument(
            "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><Callsign><name>J\xfcrgen "
            "M\xfcller</name></Callsign>");
        QVERIFY2(answer.isComplete(), qPrintable(answer.errorString()));
        QCOMPARE(answer.callsignData().value(QrzCallsignData::Name), QStringLiteral("Jürgen Müller"));
        // Byte 80 tells the two encodings apart: it is the euro sign in windows-1252 but a control
        // character in iso-8859-1.
        const QrzAnswer windows = QrzAnswer::fromDocument(
            "<?xml version=\"1.0\" encoding=\"windows-1252\"?><Callsign><name>J\xfcrgen "
            "\x80</name></Callsign>");
        QVERIFY2(windows.isComplete(), qPrintable(windows.errorString()));
        QCOMPARE(windows.callsignData().value(QrzCallsignData::Name), QStringLiteral("Jürgen €"));
    }

    void readsUpToTheFirstZeroByte()
    {
        QByteArray bytes = document("<Session><Key>k1</Key></Session>");
        // The length must be given, since a QByteArray built from a plain literal would end at the
        // leading zero and be empty. The 40 bytes are the zero plus 39 characters of markup, so
        // adjust the number when the text changes.
        bytes += QByteArray("\0<Callsign><call>K1ABC</call></Callsign>", 40);
        QVERIFY(bytes.contains('\0'));
        const QrzAnswer answer = QrzAnswer::fromDocument(bytes);
        QVERIFY2(answer.isComplete(), qPrintable(answer.errorString()));
        QCOMPARE(answer.session().value(QrzSession::Key), QStringLiteral("k1"));
        QVERIFY(!answer.hasCallsign());

        // A zero byte inside the document cuts it short: what came before it is kept.
        const QrzAnswer cut = QrzAnswer::fromDocument(QByteArray("<Session><Key>k1</Key>\0</Session>", 33));
        // The zero follows the 22 bytes that end with </Key>, so Session is never closed, yet Key
        // was already read in full.
        QVERIFY(!cut.isComplete());
        QCOMPARE(cut.session().value(QrzSession::Key), QStringLiteral("k1"));
    }

    void brokenDocuments_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("key");
        QTest::newRow("empty") << QByteArray() << QString();
        QTest::newRow("plain text") << QByteArray("Service temporarily unavailable") << QString();
        // The unclosed hr is what makes this page fail, because </body> then doesn't match it. The
        // root name alone wouldn't, as the test with Outer as its root shows.
        QTest::newRow("html error page")
            << QByteArray("<html><head><title>502 Bad Gateway</title></head><body><hr></body></html>")
            << QString();
        QTest::newRow("ends after Session start tag") << document("").left(90) + "<Session>" << QString();
        // The input stops within the text of Count. Only Key, whose end tag was seen, is checked
        // afterwards.
        QTest::newRow("ends inside Session")
            << QByteArray("<QRZDatabase><Session><Key>k1</Key><Count>1") << QStringLiteral("k1");
        QTest::newRow("mismatched tags")
            << QByteArray("<QRZDatabase><Session><Key>k1</Key></Callsign>") << QStringLiteral("k1");
        // Each open element costs the reader memory: a megabyte of them would cost tens of megabytes.
        QTest::newRow("nested deeper than any answer") << QByteArray(
                                                              "<QRZDatabase><Session><Key>k1</Key></Session>")
                + QByteArray("<a>").repeated(300000) << QStringLiteral("k1");
    }
    void brokenDocuments()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, key);
        const QrzAnswer answer = QrzAnswer::fromDocument(bytes);
        // Each row must report failure with a message and still keep the key read before the
        // break, so a key being present doesn't prove that the document was whole.
        QVERIFY(!answer.isComplete());
        QVERIFY(!answer.errorString().isEmpty());
        QCOMPARE(answer.session().value(QrzSession::Key), key);
    }

    void clearAndMerge()
    {
        QrzSession held;
        held.setValue(QrzSession::Key, QStringLiteral("old"));
        held.setValue(QrzSession::Count, QStringLiteral("1"));
        QrzSession answered;
        answered.setValue(QrzSession::Count, QStringLiteral("2"));
        answered.setValue(QrzSession::GMTime, QStringLiteral("Sun Aug 16 03:51:47 2026"));
        // Merging copies only the fields set in the argument: Count goes from 1 to 2, GMTime is
        // added, and Key stays "old" because the newer record has none.
        held.mergeFrom(answered);
        QCOMPARE(held.value(QrzSession::Key), QStringLiteral("old"));
        QCOMPARE(held.value(QrzSession::Count), QStringLiteral("2"));
        QCOMPARE(held.value(QrzSession::GMTime), QStringLiteral("Sun Aug 16 03:51:47 2026"));

        held.clear();
        QCOMPARE(held, QrzSession());
        // Clearing brings fields back to null, the same state as a field that was never set.
        QVERIFY(held.value(QrzSession::Key).isNull());
    }
};

// The guiless variant creates a QCoreApplication, so no display is needed. The moc output has to
// be included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestQrzAnswer)
#include "tst_qrzanswer.moc"
