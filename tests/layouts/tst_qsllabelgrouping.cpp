// What a print prints: which contacts share a label, and in which order the labels come.
#include "CountryPrefixFile.h"
#include "QslLabelGrouping.h"

#include <QTest>

namespace {

// The optional pairs add fields such as QSL_VIA or SAT_NAME, which change the group or the
// destination of a contact. Date and time may be left empty where a test does not depend on them.
QsoRow contact(qint64 rowId, const QString &call, const QString &date, const QString &time,
    const QList<QPair<QString, QString>> &more = {})
{
    QsoRow row(rowId);
    row.setValue(QStringLiteral("CALL"), call);
    row.setValue(QStringLiteral("QSO_DATE"), date);
    row.setValue(QStringLiteral("TIME_ON"), time);
    for (const auto &field : more)
        row.setValue(field.first, field.second);
    return row;
}

// Each label as the row ids of its contacts, "1,3 4".
QString describe(const QList<QslLabel> &labels)
{
    // Commas join the contacts of a label and blanks join the labels, so one string checks the
    // grouping, the order within a label and the order of the labels at once.
    QStringList described;
    for (const QslLabel &label : labels) {
        QStringList ids;
        for (const QsoRow &row : label.contacts)
            ids.append(QString::number(row.rowId()));
        described.append(ids.join(QLatin1Char(',')));
    }
    return described.join(QLatin1Char(' '));
}

// A log where one station has 7 contacts on 4 bands, another 2, and a third 1 through a manager
// in another country, in the table's order.
QList<QsoRow> log()
{
    // Neither the row order nor a plain comparison of the calls gives the expected groups, as
    // dates are mixed and row 3 is in lower case. By date and time K1ABC's rows are 6, 10, 3, 4,
    // 1, 8, 9. Row 4 at 115959 comes before row 1 at 1200, which means 120000; compared as numbers
    // the two would swap.
    return {
        contact(1, QStringLiteral("K1ABC"), QStringLiteral("20240105"), QStringLiteral("1200")),
        contact(2, QStringLiteral("DL1XYZ"), QStringLiteral("20240301"), QStringLiteral("0800")),
        contact(3, QStringLiteral("k1abc"), QStringLiteral("20240102"), QStringLiteral("0930")),
        contact(4, QStringLiteral("K1ABC"), QStringLiteral("20240105"), QStringLiteral("115959")),
        contact(5, QStringLiteral("VP8XYZ"), QStringLiteral("20240210"), QStringLiteral("2100"),
            { { QStringLiteral("QSL_VIA"), QStringLiteral("G4ABC") } }),
        contact(6, QStringLiteral("K1ABC"), QStringLiteral("20231224"), QStringLiteral("1800")),
        contact(7, QStringLiteral("DL1XYZ"), QStringLiteral("20240201"), QStringLiteral("0800")),
        contact(8, QStringLiteral("K1ABC"), QStringLiteral("20240110"), QStringLiteral("0000")),
        contact(9, QStringLiteral("K1ABC"), QStringLiteral("20240111"), QStringLiteral("0000")),
        contact(10, QStringLiteral("K1ABC"), QStringLiteral("20240102"), QStringLiteral("0900")),
    };
}

// An entity's line ends with its primary prefix, and the indented line below lists the prefixes
// that lead to it, up to the semicolon. W and N thus lead to K, and M to G. The star before TA1 is
// not part of the prefix.
const char *const Cty = "United States:            05:  08:  NA:   37.60:    91.87:     5.0:  K:\n"
                        "    K,W,N;\n"
                        "Fed. Rep. of Germany:     14:  28:  EU:   51.00:   -10.00:    -1.0:  DL:\n"
                        "    DA,DL;\n"
                        "England:                  14:  27:  EU:   52.77:     1.47:     0.0:  G:\n"
                        "    G,M;\n"
                        "Falkland Islands:         13:  16:  SA:  -51.63:    58.72:     4.0:  VP8:\n"
                        "    VP8;\n"
                        "European Turkey:          20:  39:  EU:   41.02:   -28.97:    -2.0:  *TA1:\n"
                        "    TA1;\n"
                        "Asiatic Turkey:           20:  39:  AS:   39.18:   -35.65:    -2.0:  TA:\n"
                        "    TA;\n";

// A call reaches its place in bureau order in two steps: the prefix table gives its country, and
// the primary prefix of that country is what the entities are sorted by. M0ABC goes through M to
// England and so to G. Both tables are read from the same text, so their country names agree.
QslLabelGrouping bureauGrouping(int perLabel)
{
    QslLabelGrouping grouping(perLabel, QslPrintOptions::BureauOrder, QStringLiteral("YO3ABC"));
    PrefixTable prefixes;
    for (const CountryPrefixFile::Entry &entry : CountryPrefixFile::parse(QString::fromLatin1(Cty)))
        prefixes.insert(entry.prefix, entry.country);
    grouping.setEntities(prefixes, CountryPrefixFile::primaryPrefixes(QString::fromLatin1(Cty)));
    return grouping;
}

} // namespace

// A slot whose name ends in _data fills the table for the slot of the same name, which Qt Test
// then runs once for each row.
class TestQslLabelGrouping : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The program's first behaviour: a label per contact, in the table's order, whatever the
    // calls and dates.
    void onePerLabelInTheTablesOrderKeepsEveryContactInPlace()
    {
        // With one contact per label in table order nothing is gathered by station: row 1 stays
        // first, where larger labels put K1ABC's earliest contact, row 6, there.
        const QslLabelGrouping grouping(1, QslPrintOptions::AsInTheTable, QString());
        QCOMPARE(describe(grouping.labels(log())), QStringLiteral("1 2 3 4 5 6 7 8 9 10"));
    }

    void contactsWithOneStationShareLabels_data()
    {
        QTest::addColumn<int>("perLabel");
        QTest::addColumn<QString>("labels");
        // K1ABC leads because its row 1 opens the log, and its seven contacts make a label of four
        // and one of three. The place left free is not given to DL1XYZ, whose rows 7 and 2 begin a
        // new label.
        QTest::newRow("4 per label") << 4 << "6,10,3,4 1,8,9 7,2 5";
        QTest::newRow("10 per label") << 10 << "6,10,3,4,1,8,9 7,2 5";
        QTest::newRow("3 per label") << 3 << "6,10,3 4,1,8 9 7,2 5";
    }
    // Groups in the order of their first contact, each in date and time order (HHMM is HHMM00),
    // the worked call compared without case.
    void contactsWithOneStationShareLabels()
    {
        QFETCH(int, perLabel);
        const QslLabelGrouping grouping(perLabel, QslPrintOptions::AsInTheTable, QString());
        QTEST(describe(grouping.labels(log())), "labels");
    }

    // The own call sign and the satellite part stations: a card goes to one station from one.
    void ownCallsAndSatellitesMakeGroupsOfTheirOwn()
    {
        // All six contacts are with K1ABC, so only the other fields can part them. Row 1 names no
        // own call and row 4 has yo3abc as OPERATOR; both go with the grouping's own YO3ABC. Row 2
        // was made as YO3ABC/P and stands alone. Rows 3 and 5 share a satellite despite case and a
        // trailing blank.
        const QList<QsoRow> contacts {
            contact(1, QStringLiteral("K1ABC"), QStringLiteral("20240101"), QStringLiteral("1000")),
            contact(2, QStringLiteral("K1ABC"), QStringLiteral("20240102"), QStringLiteral("1000"),
                { { QStringLiteral("STATION_CALLSIGN"), QStringLiteral("YO3ABC/P") } }),
            contact(3, QStringLiteral("K1ABC"), QStringLiteral("20240103"), QStringLiteral("1000"),
                { { QStringLiteral("SAT_NAME"), QStringLiteral("AO-91") } }),
            contact(4, QStringLiteral("K1ABC"), QStringLiteral("20240104"), QStringLiteral("1000"),
                { { QStringLiteral("OPERATOR"), QStringLiteral("yo3abc") } }),
            contact(5, QStringLiteral("K1ABC"), QStringLiteral("20240105"), QStringLiteral("1000"),
                { { QStringLiteral("SAT_NAME"), QStringLiteral("ao-91 ") } }),
            contact(6, QStringLiteral("K1ABC"), QStringLiteral("20240106"), QStringLiteral("1000"),
                { { QStringLiteral("SAT_NAME"), QStringLiteral("SO-50") } }),
        };
        // No group reaches four contacts, so every break between labels comes from the grouping
        // and none from a full label.
        const QslLabelGrouping grouping(4, QslPrintOptions::AsInTheTable, QStringLiteral("YO3ABC"));
        QCOMPARE(describe(grouping.labels(contacts)), QStringLiteral("1,4 2 3,5 6"));
    }

    // By the entity of the card's destination (a manager in QSL_VIA counts), entities by their
    // primary prefix, then by the destination's call.
    void bureauOrderFollowsTheDestinations()
    {
        // Row 5 comes second because its manager G4ABC files it under G. By its worked call it
        // would belong to VP8 and come last.
        QCOMPARE(describe(bureauGrouping(4).labels(log())), QStringLiteral("7,2 5 6,10,3,4 1,8,9"));
        // Even at one contact per label bureau order sorts, unlike table order. N1AB and W9XX file
        // under K, and M0ABC under G before them. The text in row 8's QSL_VIA is no call sign, so
        // DL1AA itself decides.
        QList<QsoRow> contacts {
            contact(1, QStringLiteral("TA1ZZ"), QStringLiteral("20240101"), QString()),
            contact(2, QStringLiteral("N1AB"), QStringLiteral("20240101"), QString()),
            contact(3, QStringLiteral("W9XX"), QStringLiteral("20240101"), QString()),
            contact(4, QStringLiteral("Q0Q"), QStringLiteral("20240101"), QString()),
            contact(5, QStringLiteral("K9A"), QStringLiteral("20240101"), QString()),
            contact(6, QStringLiteral("KA1A"), QStringLiteral("20240101"), QString()),
            contact(7, QStringLiteral("M0ABC"), QStringLiteral("20240101"), QString()),
            contact(8, QStringLiteral("DL1AA"), QStringLiteral("20240101"), QString(),
                { { QStringLiteral("QSL_VIA"), QStringLiteral("via bureau") } }),
        };
        // DL, G, K (KA1A before K9A before N1AB before W9XX), TA, then no known entity.
        QCOMPARE(describe(bureauGrouping(1).labels(contacts)), QStringLiteral("8 7 6 5 2 3 1 4"));
    }

    // QSL_VIA counts as the destination when the whole value, blanks around it removed, has the
    // form of a call sign. A blank inside, letters alone or digits alone make the worked call the
    // destination.
    void destination_data()
    {
        QTest::addColumn<QString>("via");
        QTest::addColumn<QString>("destination");
        QTest::newRow("no manager") << QString() << "EA8XYZ";
        QTest::newRow("a call sign") << "g4abc"
                                     << "G4ABC";
        QTest::newRow("a call sign with blanks around") << " G4ABC "
                                                        << "G4ABC";
        QTest::newRow("a call sign with its area") << "VP8/G4ABC"
                                                   << "VP8/G4ABC";
        QTest::newRow("a sentence") << "via G4ABC"
                                    << "EA8XYZ";
        QTest::newRow("the bureau") << "BUREAU"
                                    << "EA8XYZ";
        QTest::newRow("digits alone") << "1234"
                                      << "EA8XYZ";
    }
    void destination()
    {
        QFETCH(QString, via);
        // The worked call is in lower case and EA8XYZ is expected, so the fallback has to be put
        // in upper case as well.
        QsoRow row = contact(1, QStringLiteral("ea8xyz"), QString(), QString());
        row.setValue(QStringLiteral("QSL_VIA"), via);
        QTEST(QslLabelGrouping::destination(row), "destination");
    }

    // Plain character order would put digits before letters and the slash before digits, which
    // reverses the rows DL and 9A, KA1A and K9A, and G4A and G/A.
    void filingPutsLettersBeforeDigits_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("letter before digit") << "DL"
                                             << "9A";
        QTest::newRow("shorter first") << "K"
                                       << "KH6";
        QTest::newRow("KA before K9") << "KA1A"
                                      << "K9A";
        QTest::newRow("without case") << "g4abc"
                                      << "G4ABD";
        QTest::newRow("digits in order") << "DL1A"
                                         << "DL2A";
        QTest::newRow("slash after digits") << "G4A"
                                            << "G/A";
    }
    void filingPutsLettersBeforeDigits()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        // Checking both directions shows that the comparison is antisymmetric, which a sort relies
        // on; the last check shows that case alone makes no difference.
        QVERIFY(QslLabelGrouping::compareFiling(first, second) < 0);
        QVERIFY(QslLabelGrouping::compareFiling(second, first) > 0);
        QCOMPARE(QslLabelGrouping::compareFiling(first, first.toLower()), 0);
    }

    void primaryPrefixesComeFromTheEntityLines()
    {
        const QHash<QString, QString> prefixes = CountryPrefixFile::primaryPrefixes(QString::fromLatin1(Cty));
        // One primary prefix per entity, however many prefixes its second line lists.
        QCOMPARE(prefixes.size(), 6);
        QCOMPARE(prefixes.value(QStringLiteral("Fed. Rep. of Germany")), QStringLiteral("DL"));
        QCOMPARE(prefixes.value(QStringLiteral("European Turkey")), QStringLiteral("TA1"));
    }
};

// No GUI application is created, as grouping needs no fonts or painting. The moc file is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestQslLabelGrouping)
#include "tst_qsllabelgrouping.moc"
