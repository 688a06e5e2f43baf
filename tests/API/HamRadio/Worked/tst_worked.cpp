#include "CallsignSearch.h"
#include "CountryPrefixFile.h"
#include "TestDatabase.h"
#include "TestPaths.h"
#include "Worked.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QTest>

#include <memory>

class TestWorked : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_db = std::make_unique<TestDatabase>();
        QVERIFY(m_db->isOpen());
    }
    void cleanup() { m_db.reset(); }

    void cleaningAPrefixItem_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("prefix");
        QTest::newRow("plain") << "DL"
                               << "DL";
        QTest::newRow("full call sign") << "=K1ABC"
                                        << "K1ABC";
        QTest::newRow("blanks") << "  D A "
                                << "DA";
        QTest::newRow("zones") << "=K1ABC(4)[8]"
                               << "K1ABC";
        QTest::newRow("all overrides") << "TT<7.5/5.8>{AF}~0.0~"
                                       << "TT";
        QTest::newRow("end of record") << "DY;"
                                       << "DY";
        QTest::newRow("greedy to the last mark") << "A(1)B(2)C"
                                                 << "AC";
        QTest::newRow("empty override stays") << "X()"
                                              << "X()";
        QTest::newRow("no closing mark") << "X(4"
                                         << "X(4";
        QTest::newRow("time offset marks only") << "X~~"
                                                << "X~~";
        QTest::newRow("only blanks") << "   "
                                     << "";
        QTest::newRow("case kept") << "lw"
                                   << "lw";
    }
    void cleaningAPrefixItem()
    {
        QFETCH(QString, item);
        QFETCH(QString, prefix);
        QCOMPARE(CountryPrefixFile::cleanPrefix(item), prefix);
    }

    void readingTheFileKeepsEveryPrefixInFileOrder()
    {
        QVERIFY(Worked().loadCtyDat(TestPaths::fixture(QStringLiteral("cty-small.dat")), m_db->database()));
        QSqlQuery query(m_db->database());
        QVERIFY(query.exec(
            QStringLiteral("SELECT \"PREFIX\", \"COUNTRY\" FROM \"main\".\"prefixes\" ORDER BY rowid")));
        QStringList rows;
        while (query.next())
            rows.append(query.value(0).toString() + QLatin1Char('=') + query.value(1).toString());
        const QStringList expected = {
            "K=United States",
            "W=United States",
            "N=United States",
            "AA=United States",
            "K1ABC=United States",
            "DL=Fed. Rep. of Germany",
            "DA=Fed. Rep. of Germany",
            "DJ=Fed. Rep. of Germany",
            "DK=Fed. Rep. of Germany",
            "KH6=Hawaii",
            "W1AW/KH6=Hawaii",
            "TU=Cote d'Ivoire",
            "TT=Cote d'Ivoire",
            "EA8=Canary Islands",
            "EH8=Canary Islands",
            // "DL ; " does not end its record: the blank after ';' is its last character.
            "DX=Second Listing",
            "DL=Second Listing",
            "DY=Second Listing",
            // The record without an entity name is skipped.
            "lw=lower case",
            // A record cut off by the end of the file keeps what it has; blanks make an empty prefix.
            "TR=Unfinished",
            "=Unfinished",
            "TQ=Unfinished",
        };
        QCOMPARE(rows, expected);
    }

    void aFileThatDoesNotOpenStoresNothing()
    {
        QTest::ignoreMessage(
            QtCriticalMsg, QRegularExpression(QStringLiteral("A critical error has occured:")));
        QVERIFY(!Worked().loadCtyDat(QStringLiteral("/nonexistent/cty.dat"), m_db->database()));
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT count(*) FROM \"main\".\"prefixes\"")).toInt(), 0);
    }

    void searchText_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << "W1AW"
                               << "W1AW";
        QTest::newRow("prefix before the call") << "DL/W1AW"
                                                << "DL";
        QTest::newRow("call area") << "W1AW/4"
                                   << "W4AW";
        QTest::newRow("call area keeps a leading digit") << "3DA0XYZ/4"
                                                         << "3DA4XYZ";
        QTest::newRow("every run of digits") << "KH6AB1/7"
                                             << "KH7AB7";
        QTest::newRow("leading zeros") << "W1AW/04"
                                       << "W4AW";
        QTest::newRow("portable") << "W1AW/P"
                                  << "W1AW/P";
        QTest::newRow("mobile in lower case") << "W1AW/m"
                                              << "W1AW/m";
        QTest::newRow("qrp") << "W1AW/QRP"
                             << "W1AW/QRP";
        QTest::newRow("maritime mobile") << "W1AW/MM"
                                         << "W1AW/MM";
        QTest::newRow("suffix entity") << "W1AW/KH6"
                                       << "W1AW";
        QTest::newRow("two slashes") << "EA8/DL1ABC/P"
                                     << "EA8/DL1ABC/P";
        QTest::newRow("leading slash") << "/W1AW"
                                       << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void searchText()
    {
        QFETCH(QString, call);
        QFETCH(QString, text);
        QCOMPARE(CallsignSearch::searchText(call), text);
    }

    void countryFromCall_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("country");
        QTest::newRow("longest prefix") << "DL1ABC"
                                        << "Fed. Rep. of Germany";
        QTest::newRow("prefix before the call") << "DL/W1AW"
                                                << "Fed. Rep. of Germany";
        QTest::newRow("call area") << "W1AW/4"
                                   << "United States";
        QTest::newRow("portable shortened away") << "W1AW/P"
                                                 << "United States";
        QTest::newRow("full call sign matches longer ones too") << "K1ABCD"
                                                                << "United States";
        QTest::newRow("suffix entity is not looked at") << "W1AW/KH6"
                                                        << "United States";
        QTest::newRow("portable prefix") << "EA8/DL1ABC"
                                         << "Canary Islands";
        QTest::newRow("apostrophe") << "TU2XY"
                                    << "Cote d'Ivoire";
        QTest::newRow("first listing wins") << "DL0XX"
                                            << "Fed. Rep. of Germany";
        QTest::newRow("later listing") << "DX1A"
                                       << "Second Listing";
        QTest::newRow("lower case matches lower case") << "lw1abc"
                                                       << "lower case";
        QTest::newRow("lower case only") << "LW1ABC"
                                         << "";
        QTest::newRow("exact comparison") << "dl1abc"
                                          << "";
        QTest::newRow("no prefix") << "ZZ9ZZ"
                                   << "";
        QTest::newRow("skipped record") << "XX1A"
                                        << "";
        QTest::newRow("leading slash") << "/P"
                                       << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void countryFromCall()
    {
        QFETCH(QString, call);
        QFETCH(QString, country);
        const Worked worked;
        QVERIFY(worked.loadCtyDat(TestPaths::fixture(QStringLiteral("cty-small.dat")), m_db->database()));
        QCOMPARE(worked.countryFromCall(call, m_db->database()), country);
        // The table a load holds in memory answers the same.
        QCOMPARE(worked.prefixTable(m_db->database()).countryFromCall(call), country);
    }

    void countryFromPrefixIsExact()
    {
        const Worked worked;
        QVERIFY(worked.loadCtyDat(TestPaths::fixture(QStringLiteral("cty-small.dat")), m_db->database()));
        QCOMPARE(worked.countryFromPrefix(QStringLiteral("KH6"), m_db->database()), QStringLiteral("Hawaii"));
        QCOMPARE(worked.countryFromPrefix(QStringLiteral("DL"), m_db->database()),
            QStringLiteral("Fed. Rep. of Germany"));
        QCOMPARE(worked.countryFromPrefix(QStringLiteral("KH"), m_db->database()), QString());
    }

    void theRealCountryFile()
    {
        const Worked worked;
        QVERIFY(worked.loadCtyDat(TestPaths::ctyDat(), m_db->database()));
        QVERIFY(m_db->scalar(QStringLiteral("SELECT count(*) FROM \"main\".\"prefixes\"")).toInt() > 20000);
        const QSqlDatabase db = m_db->database();
        QCOMPARE(
            worked.countryFromCall(QStringLiteral("DL1ABC"), db), QStringLiteral("Fed. Rep. of Germany"));
        QCOMPARE(worked.countryFromCall(QStringLiteral("K1ABC/P"), db),
            QStringLiteral("United States of America"));
        QCOMPARE(worked.countryFromCall(QStringLiteral("EA8/DL1ABC"), db), QStringLiteral("Canary Islands"));
        QCOMPARE(worked.countryFromCall(QStringLiteral("YO3ABC"), db), QStringLiteral("Romania"));
        // Listed under Vienna Intl Ctr first and under Austria later.
        QCOMPARE(worked.countryFromCall(QStringLiteral("4U1A"), db), QStringLiteral("Vienna Intl Ctr"));

        // The in-memory table of a load agrees with the database on every kind of call sign.
        const PrefixTable table = worked.prefixTable(db);
        const QStringList calls = { "JA1XYZ", "VK2ABC", "W1AW/4", "F/G3XYZ", "KH6ABC", "KL7/K1ABC", "4U1ITU",
            "3DA0XYZ", "ZS6ABC/9", "VP2MAA", "RA9ABC", "UA0XYZ", "OH0ABC", "G4ABC/M", "9A1AA", "KG4AB",
            "KG4ABC", "BY1AB", "XE1/K1ABC" };
        for (const QString &call : calls)
            QCOMPARE(table.countryFromCall(call), worked.countryFromCall(call, db));
    }

private:
    std::unique_ptr<TestDatabase> m_db;
};

QTEST_GUILESS_MAIN(TestWorked)
#include "tst_worked.moc"
