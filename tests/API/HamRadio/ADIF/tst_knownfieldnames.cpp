/*
 * Checks the lookup that recognises a field name from the raw bytes of a tag, without being told
 * where the name ends. Names are put in with remember(), along with a column and an
 * application-defined flag, and find() is then given a pointer to tag text. One test covers
 * matching and the limits of length, the other what happens when far more names come in than are
 * kept.
 */
#include "KnownFieldNames.h"

#include <QTest>

namespace {

// A tag's text as the loader finds it: the name, its ':' and what follows, with room to spare.
QByteArray tagText(const QByteArray &text)
{
    // find() gets a pointer without a length, so the buffer must reach beyond the name. Padding
    // with '>' adds no ':' that could end a name by accident.
    return text + QByteArray(KnownFieldNames::lookedAt, '>');
}

} // namespace

class TestKnownFieldNames : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void findsANameByItsBytesUpToTheColon_data()
    {
        QTest::addColumn<QByteArray>("text");
        // The size tells whether a name is known; the column cannot, since a known
        // application-defined name has column -1 too.
        QTest::addColumn<int>("size"); // 0: not known
        QTest::addColumn<int>("column");

        QTest::newRow("known") << QByteArray("CALL:6>DL1ABC") << 4 << 3;
        QTest::newRow("with a type indicator") << QByteArray("CALL:6:S>DL1ABC") << 4 << 3;
        // Matching is by exact bytes, so call is not found although CALL was remembered.
        QTest::newRow("in another case") << QByteArray("call:6>DL1ABC") << 0 << -1;
        QTest::newRow("a longer name that begins alike") << QByteArray("CALLX:1>x") << 0 << -1;
        QTest::newRow("a shorter name that begins alike") << QByteArray("CAL:1>x") << 0 << -1;
        QTest::newRow("no colon within the words") << QByteArray("CALLCALLCALLCALL") << 0 << -1;
        QTest::newRow("seven bytes") << QByteArray("TIME_ON:4>1200") << 7 << 10;
        QTest::newRow("eight bytes") << QByteArray("QSO_DATE:8>20240101") << 8 << 11;
        QTest::newRow("eight bytes, then more") << QByteArray("QSO_DATE_OFF:8>20240101") << 12 << 12;
        // Fifteen bytes is the longest name kept here. One byte more, as in STATION_CALLSIGN, and
        // remember() has no effect that find() shows.
        QTest::newRow("fifteen bytes") << QByteArray("MY_POSTAL_CODEX:1>x") << 15 << 13;
        QTest::newRow("sixteen bytes are not kept") << QByteArray("STATION_CALLSIGN:3>K1A") << 0 << -1;
        QTest::newRow("application-defined") << QByteArray("APP_N1MM_ID:1>7") << 11 << -1;
        QTest::newRow("a colon first") << QByteArray(":1>x") << 0 << -1;
    }
    void findsANameByItsBytesUpToTheColon()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, size);
        QFETCH(int, column);
        KnownFieldNames names;
        names.remember("CALL", 3, false);
        names.remember("TIME_ON", 10, false);
        names.remember("QSO_DATE", 11, false);
        names.remember("QSO_DATE_OFF", 12, false);
        names.remember("MY_POSTAL_CODEX", 13, false);
        names.remember("STATION_CALLSIGN", 14, false);
        names.remember("APP_N1MM_ID", -1, true);
        // Held in a variable so that the bytes outlive the call to find().
        const QByteArray bytes = tagText(text);
        const KnownFieldNames::Name name = names.find(bytes.constData());
        QCOMPARE(int(name.size), size);
        // For an unknown name only the size is defined by this test; the column in its data row is
        // not compared.
        if (size > 0) {
            QCOMPARE(name.column, column);
            QCOMPARE(name.applicationDefined, text.startsWith("APP_"));
        }
    }

    void aNameIsKnownUntilAnotherTakesItsPlace()
    {
        // However many names a log writes, each found is the one remembered for its bytes.
        KnownFieldNames names;
        for (int i = 0; i < 2000; ++i)
            names.remember(QByteArray("F") + QByteArray::number(i), i, false);
        int known = 0;
        for (int i = 0; i < 2000; ++i) {
            const QByteArray bytes = tagText(QByteArray("F") + QByteArray::number(i) + ":1>x");
            const KnownFieldNames::Name name = names.find(bytes.constData());
            // A name pushed out by a later one may be reported as unknown, but never with the
            // column of another: each name F0 to F1999 has its own number as column, so a mix-up
            // shows below.
            if (name.size == 0)
                continue;
            QCOMPARE(name.column, i);
            ++known;
        }
        QVERIFY(known > 0);
        // Some names must have been displaced, or the loop would not have tested displacement at
        // all.
        QVERIFY(known < 2000);
    }
};

QTEST_GUILESS_MAIN(TestKnownFieldNames)
#include "tst_knownfieldnames.moc"
