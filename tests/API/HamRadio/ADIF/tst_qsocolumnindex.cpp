#include "AdifCatalogue.h"
#include "QsoColumnIndex.h"

#include <QTest>

namespace {

QStringList columnNames()
{
    QStringList names = AdifCatalogue::qsoFieldNames();
    names.append(AdifCatalogue::extraFieldsColumn());
    return names;
}

QByteArray lowerCase(QByteArray name)
{
    for (char &c : name)
        c = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
    return name;
}

// Every other letter in lower case.
QByteArray mixedCase(QByteArray name)
{
    for (qsizetype i = 0; i < name.size(); i += 2)
        name[i] = lowerCase(QByteArray(1, name[i]))[0];
    return name;
}

} // namespace

class TestQsoColumnIndex : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void findsEveryColumnInAnyCaseOfItsLetters()
    {
        const QStringList names = columnNames();
        const QsoColumnIndex index(names);
        QVERIFY(names.size() > 50);
        for (int column = 0; column < names.size(); ++column) {
            const QByteArray name = names.at(column).toLatin1();
            for (const QByteArray &written : { name, lowerCase(name), mixedCase(name) }) {
                QCOMPARE(index.columnOf(written), column);
                QVERIFY(index.isNameOf(column, QsoColumnIndex::keyOf(written), written));
            }
        }
    }

    // Names one byte away from a column's, at every place of every name: bytes that differ from a
    // letter, a digit or '_' in bit 5 or 7 alone, which a comparison that folds case by clearing
    // bit 5 or by dropping bit 7 would take for them, and bytes just outside the ranges of letters.
    void findsNoNameOneByteAway()
    {
        const QStringList names = columnNames();
        const QsoColumnIndex index(names);
        const auto isColumnName = [&names](const QByteArray &name) {
            return names.contains(QString::fromLatin1(name), Qt::CaseInsensitive);
        };
        int tried = 0;
        for (int column = 0; column < names.size(); ++column) {
            const QByteArray name = names.at(column).toLatin1();
            for (qsizetype place = 0; place < name.size(); ++place) {
                const char c = name.at(place);
                for (const char other :
                    { char(c ^ 0x20), char(c ^ 0x80), char(c ^ 0xA0), '@', '[', '`', '{', '\x7f', '\0' }) {
                    QByteArray changed = name;
                    changed[place] = other;
                    if (other == c || isColumnName(changed))
                        continue;
                    ++tried;
                    QVERIFY2(index.columnOf(changed) == -1, changed.toPercentEncoding().constData());
                    QVERIFY(!index.isNameOf(column, QsoColumnIndex::keyOf(changed), changed));
                }
            }
        }
        QVERIFY(tried > 1000);
    }

    // The key holds the first and last eight bytes: a name longer than sixteen that differs only
    // in between is told apart all the same.
    void findsNoLongNameThatDiffersInItsMiddle()
    {
        const QsoColumnIndex index({ QStringLiteral("ABCDEFGH_MIDDLE_STUVWXYZ"), QStringLiteral("CALL") });
        QCOMPARE(index.columnOf("abcdefgh_middle_stuvwxyz"), 0);
        QCOMPARE(index.columnOf("ABCDEFGH_MIDDLX_STUVWXYZ"), -1);
        QCOMPARE(index.columnOf("ABCDEFGH_STUVWXYZ"), -1);
        QCOMPARE(index.columnOf(""), -1);
        QCOMPARE(index.columnOf("CAL"), -1);
        QCOMPARE(index.columnOf("CALLS"), -1);
    }
};

QTEST_GUILESS_MAIN(TestQsoColumnIndex)
#include "tst_qsocolumnindex.moc"
