/*
 * Exercises the ADIF value types one at a time, on small objects each test builds for itself, so
 * no catalogue has to be loaded and the tests can run in any order. Together they pin down how
 * fields are looked up, how a field's value list grows, and that copies are independent.
 */
#include "AdifBand.h"
#include "AdifHeader.h"
#include "AdifQsoField.h"
#include "Qso.h"

#include <QMap>
#include <QTest>

class TestAdifRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fieldFindsTheFirstOfExactlyThatName()
    {
        Qso qso;
        AdifQsoField call(QStringLiteral("CALL"), QStringLiteral("String"));
        call.setValue(QStringLiteral("K1ABC"));
        AdifQsoField second = call;
        second.setValue(QStringLiteral("W1AW"));
        qso.append(call);
        qso.append(AdifQsoField(QStringLiteral("BAND"), QStringLiteral("Enumeration"), 4));
        qso.append(second);

        // Checked first because the next line dereferences the pointer; QVERIFY leaves the test on
        // failure.
        QVERIFY(qso.field(QStringLiteral("CALL")));
        QCOMPARE(qso.field(QStringLiteral("CALL"))->getValue(), QStringLiteral("K1ABC"));
        QCOMPARE(qso.field(QStringLiteral("BAND"))->enumeration, 4);
        // Case matters in the lookup, and a miss gives a null pointer, so callers must test before
        // use.
        QCOMPARE(qso.field(QStringLiteral("call")), nullptr);
        QCOMPARE(qso.field(QStringLiteral("MODE")), nullptr);
    }

    void headerFieldIndexBounds()
    {
        AdifHeader header;
        header.append(AdifHeaderField(QStringLiteral("ADIF_VER"), QStringLiteral("String")));
        QCOMPARE(header.getFieldCount(), 1);
        QVERIFY(header.getField(0));
        QCOMPARE(header.getField(-1), nullptr);
        QCOMPARE(header.getField(1), nullptr);
    }

    void addValueKeepsEachValueOnceAndMarksOwnList()
    {
        AdifQsoField field(QStringLiteral("QSL_SENT"), QStringLiteral("Enumeration"), 6);
        field.addValue(QStringLiteral("Y"));
        field.addValue(QStringLiteral("N"));
        // The repeated Y is dropped and insertion order kept; adding values also replaces the
        // number 6 given above with OwnValues.
        field.addValue(QStringLiteral("Y"));
        QCOMPARE(field.values, QStringList({ QStringLiteral("Y"), QStringLiteral("N") }));
        QCOMPARE(field.enumeration, int(AdifQsoField::OwnValues));
    }

    void importOnlyConstructorAndDefaults()
    {
        const AdifQsoField guest(QStringLiteral("GUEST_OP"), QStringLiteral("String"), true);
        QVERIFY(guest.isImportOnly());
        // The bool must not land in the number parameter: true converted to int would show up here
        // as 1.
        QCOMPARE(guest.enumeration, 0);
        const AdifQsoField plain(QStringLiteral("CALL"), QStringLiteral("String"));
        QVERIFY(!plain.isImportOnly());
    }

    void bandKeepsItsEdgeTextsAsWritten()
    {
        const AdifBand band(QStringLiteral("12m"), QStringLiteral("24.890"), QStringLiteral("24.99"));
        QCOMPARE(band.getLowerText(), QStringLiteral("24.890"));
        QVERIFY(!band.importOnly);
    }

    void copyOutOfATableLeavesTheEntryUntouched()
    {
        QMap<QString, AdifQsoField> table;
        table.insert(QStringLiteral("CALL"), AdifQsoField(QStringLiteral("CALL"), QStringLiteral("String")));
        // value() returns a copy, so filling it for one contact leaves the shared definition
        // blank.
        AdifQsoField copy = table.value(QStringLiteral("CALL"));
        copy.setValue(QStringLiteral("K1ABC"));
        QVERIFY(table.value(QStringLiteral("CALL")).getValue().isEmpty());
    }

    void qsoIsAMetaType()
    {
        Qso qso;
        qso.append(AdifQsoField(QStringLiteral("CALL"), QStringLiteral("String")));
        const QVariant variant = QVariant::fromValue(qso);
        QCOMPARE(QString::fromLatin1(QMetaType::fromType<Qso>().name()), QStringLiteral("Qso"));
        // The field list must survive the trip through QVariant.
        QCOMPARE(variant.value<Qso>().fields.size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestAdifRecords)
#include "tst_adifrecords.moc"
