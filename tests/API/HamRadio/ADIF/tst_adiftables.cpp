/*
 * Checks the lookup tables that one Adif object loads, and the ordered name lists that
 * AdifCatalogue returns. The tables are filled once, before the first test, and the later tests
 * only read them, so they share a single object. Lookups and field definitions are driven by rows
 * from the matching _data functions, while totals and order checks catch entries that were lost,
 * added or moved.
 */
#include "Adif.h"
#include "AdifCatalogue.h"

#include <QTest>

class TestAdifTables : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before any other test function. Without it the shared tables would still
    // be empty, as the next test shows for a new object.
    void initTestCase() { m_adif.initTables(); }

    void freshObjectHasEmptyTables()
    {
        const Adif fresh(QStringLiteral("Varnel"), QStringLiteral("1.1.91"));
        QVERIFY(fresh.dataTypes.isEmpty() && fresh.bands.isEmpty() && fresh.headerFields.isEmpty()
                && fresh.qsoFields.isEmpty() && fresh.modes.isEmpty() && fresh.dxccEntities.isEmpty());
        // With no bands loaded the lookup misses, and the result is a null string rather than
        // merely an empty one.
        QVERIFY(fresh.bandFrequency(QStringLiteral("20m")).isNull());
    }

    void dataTypes()
    {
        QCOMPARE(m_adif.dataTypes.size(), 14);
        // Several type names share one indicator, so an indicator can't be mapped back to a single
        // type: N stands for both Digit and Number.
        QCOMPARE(m_adif.dataTypes.value(QStringLiteral("Digit")), QStringLiteral("N"));
        QCOMPARE(m_adif.dataTypes.value(QStringLiteral("Number")), QStringLiteral("N"));
        QCOMPARE(m_adif.dataTypes.value(QStringLiteral("Character")), QStringLiteral("S"));
        QCOMPARE(m_adif.dataTypes.value(QStringLiteral("String")), QStringLiteral("S"));
        QCOMPARE(m_adif.dataTypes.value(QStringLiteral("IntlCharacter")), QStringLiteral("I"));
        QCOMPARE(m_adif.dataTypes.value(QStringLiteral("IntlString")), QStringLiteral("I"));
        QCOMPARE(m_adif.dataTypes.value(QStringLiteral("IntlMultilineString")), QStringLiteral("G"));
        // Enumeration has no letter; the table holds this literal text instead, so not every entry
        // is a one-letter code.
        QCOMPARE(m_adif.dataTypes.value(QStringLiteral("Enumeration")), QStringLiteral("(not applicable)"));
        QVERIFY(!m_adif.dataTypes.contains(QStringLiteral("string")));
        // Every type the catalogues use is known to the writer.
        for (const AdifQsoField &field : std::as_const(m_adif.qsoFields))
            QVERIFY2(m_adif.dataTypes.contains(field.type), qPrintable(field.name));
        for (const AdifHeaderField &field : std::as_const(m_adif.headerFields))
            QVERIFY(m_adif.dataTypes.contains(field.type));
    }

    void headerFieldLookup_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("definition");
        // The old tag is a key of its own whose definition carries the current name, so key and
        // getName() may differ.
        QTest::newRow("old spelling, lower case") << "adif_vers" << "ADIF_VER";
        QTest::newRow("old spelling") << "ADIF_VERS" << "ADIF_VER";
        QTest::newRow("version") << "ADIF_VER" << "ADIF_VER";
        QTest::newRow("mixed case program id") << "ProgramId" << "PROGRAMID";
        QTest::newRow("program version") << "programversion" << "PROGRAMVERSION";
        // The tag is looked up as USERDEFN, but the definition keeps its lower-case n, so its name
        // can't be used as the key.
        QTest::newRow("user field definition") << "userdefn" << "USERDEFn";
        QTest::newRow("checksum with blank") << "data checksum" << "DATA CHECKSUM";
        // An empty definition means the lookup must miss: underscores, blanks and digits are not
        // forgiven, only case is.
        QTest::newRow("added underscore") << "PROGRAM_ID" << "";
        QTest::newRow("trailing blank") << "PROGRAMID " << "";
        QTest::newRow("numbered user field") << "USERDEF1" << "";
    }
    void headerFieldLookup()
    {
        QFETCH(QString, tag);
        QFETCH(QString, definition);
        // Six counts keys, not distinct names: ADIF_VERS and ADIF_VER are separate entries for the
        // same definition name.
        QCOMPARE(m_adif.headerFields.size(), 6);
        // The keys are upper case and the table does no folding itself, so the caller has to
        // convert the tag first.
        const auto found = m_adif.headerFields.constFind(tag.toUpper());
        QCOMPARE(found == m_adif.headerFields.constEnd() ? QString() : found->getName(), definition);
    }

    void bandFrequency_data()
    {
        QTest::addColumn<QString>("band");
        QTest::addColumn<QString>("frequency");
        QTest::newRow("20m") << "20m" << "14.0";
        QTest::newRow("upper case") << "20M" << "14.0";
        QTest::newRow("cut, not rounded") << "17m" << "18.0";
        // Only the first decimal of the lower edge is kept: 24.890 gives 24.8, where rounding
        // would give 24.9.
        QTest::newRow("trailing zero edge") << "12m" << "24.8";
        // The edge is stored as .136, and cutting the text leaves .1 without a zero in front;
        // going through a number would lose that form.
        QTest::newRow("no leading zero") << "2190m" << ".1";
        QTest::newRow("560m") << "560m" << ".5";
        QTest::newRow("60m") << "60m" << "5.1";
        // An edge without a decimal point comes back whole, with no .0 added.
        QTest::newRow("no point") << "6m" << "50";
        QTest::newRow("point in the band name") << "1.25m" << "222";
        QTest::newRow("1.25cm") << "1.25cm" << "24000";
        QTest::newRow("last band") << "1mm" << "241000";
        // Case is folded but blanks are not trimmed, so a padded name counts as unknown and gives
        // an empty result.
        QTest::newRow("blank before") << " 20m" << "";
        QTest::newRow("blank after") << "20m " << "";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("unknown") << "11m" << "";
    }
    void bandFrequency()
    {
        QFETCH(QString, band);
        QFETCH(QString, frequency);
        QCOMPARE(m_adif.bands.size(), 29);
        QCOMPARE(m_adif.bandFrequency(band), frequency);
    }

    void bandEntriesKeyedByTheirOwnName()
    {
        for (auto it = m_adif.bands.cbegin(); it != m_adif.bands.cend(); ++it)
            QCOMPARE(it.key(), it->band);
        QCOMPARE(m_adif.bands.value(QStringLiteral("2190m")).getLowerText(), QStringLiteral(".136"));
        QCOMPARE(m_adif.bands.value(QStringLiteral("2m")).upperText, QStringLiteral("148"));
    }

    void qsoFieldCatalogueOrder()
    {
        const QStringList names = AdifCatalogue::qsoFieldNames();
        QCOMPARE(names.size(), 128);
        // A keyed table holds one entry per name, so a name repeated in the list would make these
        // two totals differ.
        QCOMPARE(m_adif.qsoFields.size(), 128);
        QCOMPARE(names.first(), QStringLiteral("ADDRESS"));
        QCOMPARE(names.last(), QStringLiteral("WEB"));
        // Catalogue order is not alphabetical in a few places; a sorted list would break the schema.
        QVERIFY(names.indexOf(QStringLiteral("AGE")) < names.indexOf(QStringLiteral("A_INDEX")));
        // This pair and the MY_SIG pair fail under a plain sort, as S comes after G and T after F.
        // The AGE and QSLSDATE pairs would pass one, because capitals sort before the underscore.
        QVERIFY(names.indexOf(QStringLiteral("CREDIT_SUBMITTED")) < names.indexOf(QStringLiteral("CREDIT_GRANTED")));
        QVERIFY(names.indexOf(QStringLiteral("MY_SIG_INTL")) < names.indexOf(QStringLiteral("MY_SIG_INFO")));
        QVERIFY(names.indexOf(QStringLiteral("QSLSDATE")) < names.indexOf(QStringLiteral("QSL_RCVD")));
    }

    void qsoFieldDefinitions_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("enumeration");
        QTest::addColumn<bool>("importOnly");
        QTest::addColumn<QStringList>("values");
        // The number 0 means that no enumeration number is recorded, and the last column is the
        // field's own value list.
        QTest::newRow("CALL") << "CALL" << "String" << 0 << false << QStringList();
        QTest::newRow("ADDRESS_INTL") << "ADDRESS_INTL" << "IntlMultilineString" << 0 << false << QStringList();
        QTest::newRow("ANT_PATH") << "ANT_PATH" << "Enumeration" << 1 << false << QStringList();
        QTest::newRow("ARRL_SECT") << "ARRL_SECT" << "Enumeration" << 2 << false << QStringList();
        QTest::newRow("BAND_RX") << "BAND_RX" << "Enumeration" << 4 << false << QStringList();
        QTest::newRow("MODE") << "MODE" << "Enumeration" << 6 << false << QStringList();
        QTest::newRow("PROP_MODE") << "PROP_MODE" << "Enumeration" << 7 << false << QStringList();
        QTest::newRow("MY_DXCC") << "MY_DXCC" << "Enumeration" << 10 << false << QStringList();
        // The type alone doesn't promise a number: this field is an Enumeration and still has 0.
        QTest::newRow("STATE without number") << "STATE" << "Enumeration" << 0 << false << QStringList();
        QTest::newRow("CONTEST_ID") << "CONTEST_ID" << "String" << 0 << false << QStringList();
        QTest::newRow("CREDIT_GRANTED") << "CREDIT_GRANTED" << "AwardList" << 0 << false << QStringList();
        QTest::newRow("GUEST_OP") << "GUEST_OP" << "String" << 0 << true << QStringList();
        QTest::newRow("VE_PROV") << "VE_PROV" << "String" << 0 << true << QStringList();
        QTest::newRow("TIME_ON") << "TIME_ON" << "Time" << 0 << false << QStringList();
        QTest::newRow("QSO_DATE_OFF") << "QSO_DATE_OFF" << "Date" << 0 << false << QStringList();
        QTest::newRow("MY_LAT") << "MY_LAT" << "Location" << 0 << false << QStringList();
        QTest::newRow("SWL") << "SWL" << "Boolean" << 0 << false << QStringList();
        QTest::newRow("TEN_TEN") << "TEN_TEN" << "Number" << 0 << false << QStringList();
        // Fields with their own list expect 11 here. Lists are compared in order, so reordering
        // the values fails too.
        QTest::newRow("CONT") << "CONT" << "Enumeration" << 11 << false
                              << QStringList({ "NA", "SA", "EU", "AF", "OC", "AS", "AN" });
        QTest::newRow("QSL_RCVD") << "QSL_RCVD" << "Enumeration" << 11 << false
                                  << QStringList({ "Y", "N", "R", "I", "V" });
        QTest::newRow("LOTW_QSL_SENT") << "LOTW_QSL_SENT" << "Enumeration" << 11 << false
                                       << QStringList({ "Y", "N", "R", "Q", "I" });
        QTest::newRow("QSL_SENT_VIA") << "QSL_SENT_VIA" << "Enumeration" << 11 << false
                                      << QStringList({ "B", "D", "E", "M" });
        QTest::newRow("QSO_COMPLETE") << "QSO_COMPLETE" << "Enumeration" << 11 << false
                                      << QStringList({ "Y", "N", "NIL", "?" });
    }
    void qsoFieldDefinitions()
    {
        QFETCH(QString, name);
        QFETCH(QString, type);
        QFETCH(int, enumeration);
        QFETCH(bool, importOnly);
        QFETCH(QStringList, values);
        // Needed before value(), which would return a default-constructed field for a missing name
        // and hide the real cause.
        QVERIFY(m_adif.qsoFields.contains(name));
        const AdifQsoField field = m_adif.qsoFields.value(name);
        QCOMPARE(field.name, name);
        QCOMPARE(field.type, type);
        QCOMPARE(field.enumeration, enumeration);
        QCOMPARE(field.isImportOnly(), importOnly);
        QCOMPARE(field.values, values);
        // Entries are definitions only; a value appearing here would be copied into every field
        // taken from the table.
        QVERIFY(field.getValue().isEmpty());
    }

    void qsoFieldTotals()
    {
        QMap<QString, int> perType;
        int withNumber = 0, importOnly = 0, values = 0;
        for (const AdifQsoField &field : std::as_const(m_adif.qsoFields)) {
            // operator[] starts an unseen type at zero, so the map ends up with just the types in
            // use.
            ++perType[field.type];
            withNumber += field.enumeration != 0;
            importOnly += field.isImportOnly();
            values += int(field.values.size());
        }
        // These counts add up to 128, the size of the field table, so a field whose type changes
        // shifts two of them.
        const QMap<QString, int> expected = { { "String", 44 },         { "IntlString", 14 }, { "MultilineString", 4 },
                                              { "IntlMultilineString", 4 }, { "Number", 21 },  { "Enumeration", 22 },
                                              { "Date", 8 },            { "Time", 2 },        { "Boolean", 3 },
                                              { "Location", 4 },        { "AwardList", 2 } };
        QCOMPARE(perType, expected);
        // Set against 22 Enumeration fields, 18 numbers leave at least four without one, STATE
        // among them.
        QCOMPARE(withNumber, 18);
        QCOMPARE(importOnly, 2);
        // Sum of the lengths of all own lists; the five spelled out in the rows above supply 7 + 5
        // + 5 + 4 + 4 = 25.
        QCOMPARE(values, 49);
    }

    void modeList()
    {
        const QStringList modes = AdifCatalogue::modeNames();
        QCOMPARE(modes.size(), 73);
        // A set drops repeats, so an equal size proves that each mode is listed once.
        QCOMPARE(QSet<QString>(modes.cbegin(), modes.cend()).size(), 73);
        QCOMPARE(modes.first(), QStringLiteral("AM"));
        QCOMPARE(modes.last(), QStringLiteral("WSPR"));
        // A text sort would put CHIP128 first, since 1 sorts before 6; the next two pairs break
        // alphabetical order as well.
        QVERIFY(modes.indexOf(QStringLiteral("CHIP64")) < modes.indexOf(QStringLiteral("CHIP128")));
        QVERIFY(modes.indexOf(QStringLiteral("DSTAR")) < modes.indexOf(QStringLiteral("DOMINO")));
        QVERIFY(modes.indexOf(QStringLiteral("THRB")) < modes.indexOf(QStringLiteral("THOR")));
        // Positions count from zero, so a mode inserted or removed earlier in the list shifts them
        // even if the pairs above still hold.
        QCOMPARE(modes.indexOf(QStringLiteral("PSK125")), 50);
        QCOMPARE(modes.indexOf(QStringLiteral("SSB")), 63);
    }

private:
    // Construction leaves the tables empty; initTestCase() loads them, and the one test object
    // keeps them for the whole run.
    Adif m_adif { QStringLiteral("Varnel"), QStringLiteral("1.1.91") };
};

// Runs without a GUI application, so no display is needed. The moc include below is required
// because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestAdifTables)
#include "tst_adiftables.moc"
