/*
 * Checks the seven enumeration tables that Adif::initTables() fills: their sizes, keys, walking
 * order, texts and flags. One object is filled before the first test and the tests then only read
 * it; those that need an unfilled or a twice filled object make their own. dump() turns the tables
 * into text lines for checks across tables, while keysOf() gives one table's keys in the map's
 * order. The data-driven tests look at chosen rows, and the tests over whole tables catch what
 * such samples would miss.
 */
#include "Adif.h"
#include "AdifCatalogue.h"

#include <QTest>

#include <algorithm>

namespace {

QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// Every entry of the seven enumerations as one line "table|key|fields...|flags", in map order, so
// that whole tables can be compared.
QStringList dump(const Adif &adif)
{
    QStringList lines;
    // The bar separates the fields, so a test can split a line and pick by position: 0 is the
    // table, 1 the key, 2 the entry's first text. The antenna path G becomes
    // "antPaths|G|G|grayline|0".
    const auto line = [&lines](const char *table, const QString &key, const QStringList &fields) {
        lines.append(QString::fromLatin1(table) + u'|' + key + u'|' + fields.join(u'|'));
    };
    for (auto it = adif.antPaths.cbegin(); it != adif.antPaths.cend(); ++it)
        line("antPaths", it.key(), { it->code, it->meaning, flag(it->importOnly) });
    for (auto it = adif.arrlSections.cbegin(); it != adif.arrlSections.cend(); ++it)
        line("arrlSections", it.key(), { it->abbreviation, it->name, flag(it->importOnly) });
    for (auto it = adif.awards.cbegin(); it != adif.awards.cend(); ++it)
        line("awards", it.key(), { it->name, flag(it->importOnly) });
    for (auto it = adif.contestIds.cbegin(); it != adif.contestIds.cend(); ++it)
        line("contestIds", it.key(), { it->id, it->description, flag(it->importOnly) });
    for (auto it = adif.modes.cbegin(); it != adif.modes.cend(); ++it)
        line("modes", it.key(), { it->name, flag(it->importOnly) });
    for (auto it = adif.propagationModes.cbegin(); it != adif.propagationModes.cend(); ++it)
        line("propagationModes", it.key(), { it->code, it->description, flag(it->importOnly) });
    // Entities carry two more fields after importOnly, so that flag stands third from the end here
    // and last in the other tables. Of the zones only their number is written, so a comparison of
    // dumps does not see which zones they are.
    for (auto it = adif.dxccEntities.cbegin(); it != adif.dxccEntities.cend(); ++it)
        line("dxccEntities", it.key(),
            { it->code, it->name, flag(it->importOnly), flag(it->deleted),
                QString::number(it->zones.size()) });
    return lines;
}

template<typename Map> QStringList keysOf(const Map &map)
{
    // Nothing is sorted here: the order is the map's own walk, which the tests of key order depend
    // on.
    return QStringList(map.keyBegin(), map.keyEnd());
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and a slot ending in _data runs
// before its namesake to supply the rows. A failed check returns from the slot it stands in, so a
// loop stops at its first bad entry, which the QVERIFY2 message names.
class TestAdifEnumerations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this once before the test slots, also when a single test is chosen on the
    // command line, so each of them finds m_adif filled.
    void initTestCase() { m_adif.initTables(); }

    void freshObjectHoldsNoEnumeration()
    {
        // The constructor alone must leave the tables empty; an object read before its
        // initTables() call has no entries to give.
        const Adif fresh(QStringLiteral("Varnel"), QStringLiteral("1.1.91"));
        QVERIFY(dump(fresh).isEmpty());
    }

    void tableSizes()
    {
        // secondRunChangesNothing() adds up the same seven numbers, so a table that grows or
        // shrinks needs the change in both places.
        QCOMPARE(m_adif.antPaths.size(), 4);
        QCOMPARE(m_adif.arrlSections.size(), 81);
        QCOMPARE(m_adif.awards.size(), 29);
        QCOMPARE(m_adif.contestIds.size(), 116);
        QCOMPARE(m_adif.modes.size(), 73);
        QCOMPARE(m_adif.propagationModes.size(), 17);
        QCOMPARE(m_adif.dxccEntities.size(), 401);
    }

    void everyKeyIsTheEntrysFirstText()
    {
        for (const QString &line : dump(m_adif)) {
            const QStringList parts = line.split(u'|');
            // Field 1 is the map key and field 2 the entry's own code, name, id or abbreviation.
            // They must agree, so that an entry taken out of its map still tells the key it is
            // found under.
            QVERIFY2(parts.at(1) == parts.at(2), qPrintable(line));
        }
    }

    void onlyOneEntryIsImportOnly()
    {
        QStringList importOnly;
        for (const QString &line : dump(m_adif)) {
            const QStringList parts = line.split(u'|');
            const bool deletable = parts.first() == QLatin1String("dxccEntities");
            // Counting from the end finds importOnly however many texts go before it. A
            // dxccEntities line splits into 7 parts, so index 4 is read; an awards line splits
            // into 4, so index 3 is.
            if (parts.at(parts.size() - (deletable ? 3 : 1)) == QLatin1String("1"))
                importOnly.append(parts.first() + u'|' + parts.at(1));
        }
        QCOMPARE(importOnly, QStringList { QStringLiteral("arrlSections|NWT") });
    }

    void antPaths()
    {
        const QStringList expected = {
            QStringLiteral("antPaths|G|G|grayline|0"),
            QStringLiteral("antPaths|L|L|long path|0"),
            QStringLiteral("antPaths|O|O|other|0"),
            QStringLiteral("antPaths|S|S|short path|0"),
        };
        // The anchor and the bar keep the filter to lines of this table; the bare word could also
        // match inside a text of another one.
        QCOMPARE(dump(m_adif).filter(QRegularExpression(QStringLiteral("^antPaths\\|"))), expected);
        // Lookups go by exact case: G is a key, g is not.
        QVERIFY(!m_adif.antPaths.contains(QStringLiteral("g")));
    }

    void propagationModes()
    {
        const QStringList keys = { "AUE", "AUR", "BS", "ECH", "EME", "ES", "F2", "FAI", "INTERNET", "ION",
            "IRL", "MS", "RPT", "RS", "SAT", "TEP", "TR" };
        QCOMPARE(keysOf(m_adif.propagationModes), keys);
        // IRL is the code and IRLP only its description, so a swap of the two fails here and at
        // the last check.
        QCOMPARE(m_adif.propagationModes.value(QStringLiteral("IRL")).description, QStringLiteral("IRLP"));
        QCOMPARE(m_adif.propagationModes.value(QStringLiteral("INTERNET")).description,
            QStringLiteral("Internet-assisted"));
        QCOMPARE(m_adif.propagationModes.value(QStringLiteral("RPT")).description,
            QStringLiteral("Terrestrial or atmospheric repeater or transponder"));
        QCOMPARE(m_adif.propagationModes.value(QStringLiteral("FAI")).description,
            QStringLiteral("Field Aligned Irregularities"));
        QCOMPARE(
            m_adif.propagationModes.value(QStringLiteral("AUE")).description, QStringLiteral("Aurora-E"));
        QVERIFY(!m_adif.propagationModes.contains(QStringLiteral("IRLP")));
    }

    void awards()
    {
        // Map order, not the order the awards are listed in: USACA and VUCC come before WAB.
        const QStringList keys = { "AJA", "CQDX", "CQDXFIELD", "CQWAZ_160m", "CQWAZ_CW", "CQWAZ_MIXED",
            "CQWAZ_PHONE", "CQWAZ_RTTY", "CQWPX", "DARC_DOK", "DXCC", "DXCC_CW", "DXCC_MIXED", "DXCC_PHONE",
            "DXCC_RTTY", "IOTA", "JCC", "JCG", "MARATHON", "RDA", "USACA", "VUCC", "WAB", "WAC", "WAE",
            "WAIP", "WAJA", "WAS", "WAZ" };
        QCOMPARE(keysOf(m_adif.awards), keys);
        // The m in CQWAZ_160m is lower case although the other letters are capitals, and a lookup
        // with a capital M must find nothing.
        QVERIFY(!m_adif.awards.contains(QStringLiteral("CQWAZ_160M")));
        QVERIFY(!m_adif.awards.contains(QStringLiteral("cqdx")));
    }

    void modesAreTheChartList()
    {
        QStringList sorted = AdifCatalogue::modeNames();
        // The catalogue's names are sorted in a local copy because the map walks by key. Both
        // sides then follow QString's own order, so equal lists mean that no mode is missing,
        // added or listed twice.
        std::sort(sorted.begin(), sorted.end());
        QCOMPARE(keysOf(m_adif.modes), sorted);
        // as_const makes the loop use the const begin(), which cannot detach the map from data it
        // shares.
        for (const AdifMode &mode : std::as_const(m_adif.modes))
            QVERIFY(!mode.importOnly);
    }

    void modesWalkInKeyOrder()
    {
        const QStringList keys = keysOf(m_adif.modes);
        // Digits compare as characters, not as numbers: CHIP128 goes before CHIP64 because 1 is
        // below 6, and PSK125 before PSK31 for the same reason. A name that is the start of a
        // longer one goes first, as PSK63 before PSK63F.
        const auto runs = { QStringList { "CHIP128", "CHIP64" }, QStringList { "DOMINO", "DOMINOF", "DSTAR" },
            QStringList { "MFSK16", "MFSK8" }, QStringList { "PSK10", "PSK125", "PSK31", "PSK63", "PSK63F" },
            QStringList { "QPSK125", "QPSK31", "QPSK63" }, QStringList { "THOR", "THRB", "THRBX" } };
        for (const QStringList &run : runs) {
            const qsizetype first = keys.indexOf(run.first());
            QVERIFY2(first >= 0, qPrintable(run.first()));
            // mid() takes as many keys as the run has, starting at its first, so a key that
            // slipped in between would fail the comparison.
            QCOMPARE(keys.mid(first, run.size()), run);
        }
    }

    void arrlSections_data()
    {
        // The values streamed into a row must follow the columns in order and type, and QFETCH in
        // arrlSections() finds the columns by these names, so a renamed column has to be renamed
        // there too.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("importOnly");
        QTest::newRow("first") << "AB"
                               << "Alberta" << false;
        // LA and LAX, like NT and NTX or OR and ORG further down, begin alike and must still lead
        // to different sections.
        QTest::newRow("LA") << "LA"
                            << "Louisiana" << false;
        QTest::newRow("LAX") << "LAX"
                             << "Los Angeles" << false;
        QTest::newRow("hyphen") << "MDC"
                                << "Maryland-DC" << false;
        QTest::newRow("slash") << "NL"
                               << "Newfoundland/Labrador" << false;
        QTest::newRow("NLI") << "NLI"
                             << "New York City-Long Island" << false;
        QTest::newRow("NT") << "NT"
                            << "Northwest Territories/Yukon/Nunavut" << false;
        QTest::newRow("NTX") << "NTX"
                             << "North Texas" << false;
        // NT and NWT have the same name and differ only in key and flag, so a name does not
        // identify a section.
        QTest::newRow("import-only NWT") << "NWT"
                                         << "Northwest Territories/Yukon/Nunavut" << true;
        QTest::newRow("OR") << "OR"
                            << "Oregon" << false;
        QTest::newRow("ORG") << "ORG"
                             << "Orange" << false;
        QTest::newRow("VI") << "VI"
                            << "US Virgin Islands" << false;
        QTest::newRow("last") << "WY"
                              << "Wyoming" << false;
    }
    void arrlSections()
    {
        QFETCH(QString, key);
        QFETCH(QString, name);
        QFETCH(bool, importOnly);
        // value() gives a default entry for an absent key, so this check comes first to tell a
        // missing section from a wrong one.
        QVERIFY(m_adif.arrlSections.contains(key));
        const AdifArrlSection section = m_adif.arrlSections.value(key);
        QCOMPARE(section.name, name);
        QCOMPARE(section.importOnly, importOnly);
    }

    void arrlSectionKeys()
    {
        const QStringList keys = keysOf(m_adif.arrlSections);
        QCOMPARE(keys.first(), QStringLiteral("AB"));
        QCOMPARE(keys.last(), QStringLiteral("WY"));
        // 54 keys of two characters and 27 of three make 81, the size in tableSizes(), so no key
        // has another length.
        QCOMPARE(
            std::count_if(keys.cbegin(), keys.cend(), [](const QString &key) { return key.size() == 2; }),
            54);
        QCOMPARE(
            std::count_if(keys.cbegin(), keys.cend(), [](const QString &key) { return key.size() == 3; }),
            27);
        QVERIFY(!m_adif.arrlSections.contains(QStringLiteral("al")));
        // Section names must have no blank at either end, unlike the DXCC names, some of which end
        // in one.
        for (const AdifArrlSection &section : std::as_const(m_adif.arrlSections))
            QVERIFY2(
                section.name == section.name.trimmed() && !section.name.isEmpty(), qPrintable(section.name));
    }

    void contestIds_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("description");
        QTest::newRow("digit first") << "7QP"
                                     << "7th-Area QSO Party";
        QTest::newRow("slash") << "RSGB-21/28-SSB"
                               << "21/28 MHz Contest (SSB)";
        QTest::newRow("odd unit") << "RSGB-160"
                                  << "1.8Mhz Contest";
        QTest::newRow("lower case letters") << "SPDXContest"
                                            << "SP DX Contest";
        QTest::newRow("blank, own name") << "Virginia QSO Party"
                                         << "Virginia QSO Party";
        QTest::newRow("blank") << "Fall Sprint"
                               << "FISTS Fall Sprint";
        // CANADA WINTER, RAC and CANADA DAY share one description, and SMP-AUG and SMP-MAY
        // another. The count in contestDescriptionsDistinct() rests on these repeats.
        QTest::newRow("blank, upper case") << "CANADA WINTER"
                                           << "Canada Day, RAC Winter contests";
        QTest::newRow("shared 1") << "RAC"
                                  << "Canada Day, RAC Winter contests";
        QTest::newRow("shared 2") << "CANADA DAY"
                                  << "Canada Day, RAC Winter contests";
        QTest::newRow("shared 3") << "SMP-AUG"
                                  << "SSA Portabeltest";
        QTest::newRow("shared 4") << "SMP-MAY"
                                  << "SSA Portabeltest";
        QTest::newRow("parenthesis") << "ARRL-DX-SSB"
                                     << "ARRL International DX Contest (Phone)";
        QTest::newRow("long description") << "STEW-PERRY"
                                          << "Stew Perry Topband Distance Challenge";
        // The literal is split after \xa9 because a hex escape takes in every hex digit that
        // follows, and the next letter, e, is one. fromUtf8() then makes one character of the two
        // bytes c3 a9.
        QTest::newRow("accent") << "TARA-RTTY"
                                << QString::fromUtf8("TARA RTTY Mel\xc3\xa9"
                                                     "e");
        QTest::newRow("last") << "YUDXC"
                              << "YU DX Contest";
    }
    void contestIds()
    {
        QFETCH(QString, id);
        QFETCH(QString, description);
        QVERIFY(m_adif.contestIds.contains(id));
        QCOMPARE(m_adif.contestIds.value(id).description, description);
    }

    void contestDescriptionWithAccent()
    {
        const QString description = m_adif.contestIds.value(QStringLiteral("TARA-RTTY")).description;
        // The 13 characters before the accent, the accented letter and the final e make 15. Had
        // the UTF-8 bytes been read as Latin-1, the accented letter would be two characters and
        // the size 16.
        QCOMPARE(description.size(), 15);
        QCOMPARE(description.at(13), QChar(0xE9));
        QCOMPARE(description.left(13), QStringLiteral("TARA RTTY Mel"));
        QCOMPARE(description.at(14), u'e');
    }

    void emptyContestDescriptions()
    {
        QStringList empty;
        for (const AdifContest &contest : std::as_const(m_adif.contestIds)) {
            if (contest.description.isEmpty()) {
                // isEmpty() is true for a null QString as well, so this separate check demands a
                // text that is empty but not null.
                QVERIFY2(!contest.description.isNull(), qPrintable(contest.id));
                empty.append(contest.id);
            }
        }
        // The ids are gathered while walking the map, so this list has to be in key order.
        const QStringList expected = { "EA-RTTY", "EA-WW-RTTY", "EUCW160M", "OK-DX-RTTY", "PACC", "REF-160M",
            "REF-CW", "REF-SSB", "RUSSIAN-RTTY", "URE-DX" };
        QCOMPARE(empty, expected);
    }

    void contestIdsAreExact()
    {
        // Each of these differs from a real id only in case or in a hyphen for a blank: the keys
        // are Fall Sprint, EU Sprint, PACC and Virginia QSO Party.
        QVERIFY(!m_adif.contestIds.contains(QStringLiteral("FALL SPRINT")));
        QVERIFY(!m_adif.contestIds.contains(QStringLiteral("EU-Sprint")));
        QVERIFY(!m_adif.contestIds.contains(QStringLiteral("pacc")));
        QVERIFY(!m_adif.contestIds.contains(QStringLiteral("VIRGINIA QSO PARTY")));
    }

    void contestIdsWalkInKeyOrder()
    {
        const QStringList keys = keysOf(m_adif.contestIds);
        QCOMPARE(keys.first(), QStringLiteral("7QP"));
        QCOMPARE(keys.last(), QStringLiteral("YUDXC"));
        const qsizetype california = keys.indexOf(QStringLiteral("CA-QSO-PARTY"));
        // A blank sorts before a hyphen, and a hyphen before the letters. So CA-QSO-PARTY precedes
        // CANADA DAY, and below EU Sprint precedes EU-HF, which precedes EUCW160M.
        QCOMPARE(keys.mid(california, 3), QStringList({ "CA-QSO-PARTY", "CANADA DAY", "CANADA WINTER" }));
        const qsizetype eu = keys.indexOf(QStringLiteral("EU Sprint"));
        QCOMPARE(keys.mid(eu, 4), QStringList({ "EU Sprint", "EU-HF", "EU-PSK-DX", "EUCW160M" }));
        // Capitals sort before lower case letters: the second character decides, L before a here
        // and T before p in the next check. An order that ignored case would turn both pairs
        // round.
        QVERIFY(keys.indexOf(QStringLiteral("FL-QSO-PARTY")) < keys.indexOf(QStringLiteral("Fall Sprint")));
        QVERIFY(keys.indexOf(QStringLiteral("STEW-PERRY")) < keys.indexOf(QStringLiteral("Spring Sprint")));
    }

    void contestDescriptionsDistinct()
    {
        QSet<QString> distinct;
        for (const AdifContest &contest : std::as_const(m_adif.contestIds))
            if (!contest.description.isEmpty())
                distinct.insert(contest.description);
        // Of 116 contests 10 have no description, which leaves 106. Three contests share one text
        // and two share another, which takes away 2 and 1 and gives 103, so no other description
        // may repeat.
        QCOMPARE(distinct.size(), 103);
    }

    void dxccEntities_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("first") << "1"
                               << "CANADA" << false;
        QTest::newRow("first deleted") << "2"
                                       << "ABU AIL IS" << true;
        // The blank at the end belongs to the expected name; trimming it in the table or here
        // would fail the comparison.
        QTest::newRow("trailing blank") << "70"
                                        << "CUBA " << false;
        QTest::newRow("trailing blank 2") << "117"
                                          << "ITU HQ " << false;
        QTest::newRow("trailing blank 3") << "213"
                                          << "SAINT MARTIN " << false;
        QTest::newRow("comma") << "20"
                               << "BAKER, HOWLAND IS" << false;
        QTest::newRow("comma, no blank, deleted") << "85"
                                                  << "BONAIRE,CURACAO" << true;
        QTest::newRow("slash, points") << "68"
                                       << "SAUDI/KUWAIT N.Z." << true;
        // COMOROS is there twice, deleted under 39 and current under 411, and PALESTINE likewise
        // under 196 and 510. The code alone identifies an entity, and a search by name has to look
        // at the deleted flag too.
        QTest::newRow("COMOROS deleted") << "39"
                                         << "COMOROS" << true;
        QTest::newRow("COMOROS") << "411"
                                 << "COMOROS" << false;
        QTest::newRow("PALESTINE deleted") << "196"
                                           << "PALESTINE" << true;
        QTest::newRow("PALESTINE") << "510"
                                   << "PALESTINE" << false;
        QTest::newRow("apostrophe") << "344"
                                    << "DEMOCRATIC PEOPLE'S REPUBLIC OF KOREA" << false;
        QTest::newRow("GERMANY deleted") << "81"
                                         << "GERMANY" << true;
        QTest::newRow("FED REP") << "230"
                                 << "FED REP OF GERMANY" << false;
        QTest::newRow("long deleted") << "255"
                                      << "SINT MAARTEN, SABA, ST EUSTATIUS" << true;
        QTest::newRow("UNITED STATES") << "291"
                                       << "UNITED STATES" << false;
        QTest::newRow("last deleted") << "493"
                                      << "PENGUIN ISLANDS" << true;
        QTest::newRow("last") << "521"
                              << "SOUTH SUDAN" << false;
    }
    void dxccEntities()
    {
        QFETCH(QString, key);
        QFETCH(QString, name);
        QFETCH(bool, deleted);
        QVERIFY(m_adif.dxccEntities.contains(key));
        const AdifDxccEntity entity = m_adif.dxccEntities.value(key);
        QCOMPARE(entity.name, name);
        QCOMPARE(entity.deleted, deleted);
        QVERIFY(!entity.importOnly);
        // initTables() leaves the zones of these entities empty.
        QVERIFY(entity.zones.isEmpty());
    }

    void dxccDeletedEntities()
    {
        QList<int> deleted;
        for (const AdifDxccEntity &entity : std::as_const(m_adif.dxccEntities))
            if (entity.deleted)
                deleted.append(entity.code.toInt());
        // The map walks its codes as text, with 102 before 2, so they are sorted as numbers to
        // match the list below.
        std::sort(deleted.begin(), deleted.end());
        // These are 60 codes, which leaves 341 of the 401 entities current.
        const QList<int> expected = { 2, 8, 19, 23, 25, 26, 28, 30, 39, 42, 44, 55, 57, 58, 59, 67, 68, 81,
            85, 93, 101, 102, 113, 115, 119, 127, 128, 139, 154, 155, 164, 178, 183, 184, 186, 193, 194, 196,
            198, 200, 208, 210, 218, 220, 226, 228, 229, 231, 243, 244, 255, 258, 261, 264, 267, 268, 271,
            307, 488, 493 };
        QCOMPARE(deleted, expected);
    }

    void dxccCodes()
    {
        QList<int> codes;
        for (const QString &key : keysOf(m_adif.dxccEntities)) {
            bool number = false;
            const int code = key.toInt(&number);
            // Writing the number back must give the same text, which rules out leading zeros and
            // signs: "01" converts to 1 and comes back as "1". Since each key is plain decimal,
            // the numeric checks below speak for the keys themselves.
            QVERIFY2(number && QString::number(code) == key, qPrintable(key));
            codes.append(code);
        }
        std::sort(codes.begin(), codes.end());
        QCOMPARE(codes.first(), 1);
        QCOMPARE(codes.last(), 521);
        QList<int> gapsBelow300;
        for (int code = 1; code < 300; ++code)
            if (!codes.contains(code))
                gapsBelow300.append(code);
        // Seven of the numbers 1 to 299 are unused, so 292 entities lie below 300 and the other
        // 109 of the 401 above it.
        QCOMPARE(gapsBelow300, QList<int>({ 73, 83, 87, 92, 121, 156, 290 }));
        // The absent keys include both neighbours of the range, 0 and 522, a gap, 73, and a code
        // written with a leading zero.
        for (const char *absent : { "0", "01", "73", "300", "522", "" })
            QVERIFY2(!m_adif.dxccEntities.contains(QString::fromLatin1(absent)), absent);
    }

    void dxccNamesKeepTheirTrailingBlank()
    {
        QStringList trailing;
        for (const AdifDxccEntity &entity : std::as_const(m_adif.dxccEntities)) {
            // One blank at the end is allowed, two are not, nor is one at the start.
            QVERIFY2(!entity.name.startsWith(u' ') && !entity.name.endsWith(QLatin1String("  ")),
                qPrintable(entity.name));
            if (entity.name.endsWith(u' '))
                trailing.append(entity.code);
        }
        // The codes are texts, so the comparison converts them; as text, 117 would come before 70.
        std::sort(trailing.begin(), trailing.end(),
            [](const QString &a, const QString &b) { return a.toInt() < b.toInt(); });
        // This is the full list of names ending in a blank, so one that is lost or added anywhere
        // in the table shows here, not just in the rows of dxccEntities_data().
        QCOMPARE(trailing, QStringList({ "70", "117", "137", "151", "180", "204", "213" }));
    }

    void dxccWalksInKeyOrder()
    {
        const QStringList keys = keysOf(m_adif.dxccEntities);
        // The keys are numbers held as text, so the walk goes 1, 10, 100 and ends at 99, though
        // the highest code is 521. Code that needs numeric order has to sort for itself.
        QCOMPARE(keys.mid(0, 3), QStringList({ "1", "10", "100" }));
        QCOMPARE(keys.last(), QStringLiteral("99"));
    }

    void secondRunChangesNothing()
    {
        // A separate object is used, so that a second run that did add or change entries would not
        // spoil m_adif for other tests.
        Adif adif(QStringLiteral("Varnel"), QStringLiteral("1.1.91"));
        adif.initTables();
        const QStringList once = dump(adif);
        // The sum is 721 lines. Checking it first makes sure that the comparison after the second
        // run is not between two empty or partly filled dumps.
        QCOMPARE(once.size(), 4 + 81 + 29 + 116 + 73 + 17 + 401);
        adif.initTables();
        // Comparing whole lines also shows a changed text or flag, which equal sizes would hide.
        QCOMPARE(dump(adif), once);
    }

private:
    // All the slots share this object and it is filled only once, so a test that altered it would
    // affect those that run later.
    Adif m_adif { QStringLiteral("Varnel"), QStringLiteral("1.1.91") };
};

// The guiless form runs the tests under a QCoreApplication, so they need no display.
QTEST_GUILESS_MAIN(TestAdifEnumerations)
#include "tst_adifenumerations.moc"
