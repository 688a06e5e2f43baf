/*
 * Tests how a country file is read into the prefixes table and how a call sign is then placed in a
 * DXCC entity. Most tests load a file with Worked::loadCtyDat() into the TestDatabase made by
 * init(), and the load has to come before any lookup. The same call is then looked up in the
 * database with countryFromCall() and in the PrefixTable held in memory, there both by name and by
 * number, and the answers must agree. Small fixtures pin down single rules, the full country file
 * checks them at scale, and the last test follows an ADIF load through to worked_country.
 */
#include "Adif.h"
#include "CountryPrefixFile.h"
#include "LogCapture.h"
#include "TestDatabase.h"
#include "TestPaths.h"
#include "Worked.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include <memory>
#include <utility>

namespace {

// The entity as a load finds it: by the number of its name, from the call sign's UTF-8.
QString numberedCountry(const PrefixTable &table, const QString &call)
{
    // A negative number means that no entity was found. It becomes an empty name here, before
    // countryName() is asked, so that it compares equal to the QString() the tests expect for a
    // call without an entity.
    const int country = table.countryOfCall(call.toUtf8());
    return country < 0 ? QString() : table.countryName(country);
}

} // namespace

class TestWorked : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each data row as well as before each plain test, so a load never meets prefixes
    // left by another row. If the check fails, QTest skips the test function, and m_db is not used
    // unopened.
    void init()
    {
        m_db = std::make_unique<TestDatabase>();
        QVERIFY(m_db->isOpen());
    }
    // QTest calls this after a failed test too, so the database is released even when a QVERIFY
    // has left the test function early.
    void cleanup() { m_db.reset(); }

    void cleaningAPrefixItem_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("prefix");
        QTest::newRow("plain") << "DL"
                               << "DL";
        QTest::newRow("whole call sign keeps its mark") << "=K1ABC"
                                                        << "=K1ABC";
        QTest::newRow("blank before the mark") << " =K1ABC"
                                               << "=K1ABC";
        // The mark counts only at the front, where it says that the entry is a whole call sign.
        // Anywhere else it is removed like a blank, and the entry stays an ordinary prefix.
        QTest::newRow("a mark inside is dropped") << "K1=ABC"
                                                  << "K1ABC";
        // A mark with nothing behind it must not survive as "=", which would be a whole call entry
        // without a call.
        QTest::newRow("the mark alone") << "="
                                        << "";
        QTest::newRow("blanks") << "  D A "
                                << "DA";
        QTest::newRow("zones") << "=K1ABC(4)[8]"
                               << "=K1ABC";
        QTest::newRow("whole call with a suffix") << "=KG4IJS/0(4)[7]"
                                                  << "=KG4IJS/0";
        // Each kind of override has its own pair of marks, and all of them are cut together with
        // what they enclose, in whatever number they follow the prefix.
        QTest::newRow("all overrides") << "TT<7.5/5.8>{AF}~0.0~"
                                       << "TT";
        QTest::newRow("end of record") << "DY;"
                                       << "DY";
        // The cut runs from the first "(" to the last ")", so "(1)B(2)" goes in one piece and "AC"
        // is left. A cut to the nearest closing mark would give "ABC" instead.
        QTest::newRow("greedy to the last mark") << "A(1)B(2)C"
                                                 << "AC";
        // An override needs at least one character between its marks to be cut. The same rule
        // leaves "X~~" alone further down.
        QTest::newRow("empty override stays") << "X()"
                                              << "X()";
        QTest::newRow("no closing mark") << "X(4"
                                         << "X(4";
        QTest::newRow("time offset marks only") << "X~~"
                                                << "X~~";
        QTest::newRow("only blanks") << "   "
                                     << "";
        QTest::newRow("upper case") << "lw"
                                    << "LW";
        QTest::newRow("whole call in upper case") << "=kl7ab(3)[6]"
                                                  << "=KL7AB";
    }
    void cleaningAPrefixItem()
    {
        QFETCH(QString, item);
        QFETCH(QString, prefix);
        QCOMPARE(CountryPrefixFile::cleanPrefix(item), prefix);
    }

    void readingTheFileKeepsEveryPrefixInFileOrder()
    {
        // The fixture is read into a table that is empty at this point, so the rows compared below
        // are those of this one file. Ordering by rowid gives them back in the order they were
        // inserted.
        QVERIFY(Worked().loadCtyDat(TestPaths::fixture(QStringLiteral("cty-small.dat")), m_db->database()));
        QSqlQuery query(m_db->database());
        QVERIFY(query.exec(
            QStringLiteral("SELECT \"PREFIX\", \"COUNTRY\" FROM \"main\".\"prefixes\" ORDER BY rowid")));
        QStringList rows;
        // The joining "=" comes after the prefix and is not the file's mark. "=K1ABC=United
        // States" is the whole call entry "=K1ABC", while "=Unfinished" is an empty prefix of the
        // entity Unfinished.
        while (query.next())
            rows.append(query.value(0).toString() + QLatin1Char('=') + query.value(1).toString());
        // DL is expected twice, under Germany and under Second Listing: the reader stores both
        // rows, and it is left to the lookup to prefer the earlier one. The apostrophe in "Cote
        // d'Ivoire" also has to reach the table unchanged.
        const QStringList expected = {
            "K=United States",
            "W=United States",
            "N=United States",
            "AA=United States",
            "=K1ABC=United States",
            "DL=Fed. Rep. of Germany",
            "DA=Fed. Rep. of Germany",
            "DJ=Fed. Rep. of Germany",
            "DK=Fed. Rep. of Germany",
            "KH6=Hawaii",
            "=W1AW/KH6=Hawaii",
            "TU=Cote d'Ivoire",
            "TT=Cote d'Ivoire",
            "EA8=Canary Islands",
            "EH8=Canary Islands",
            // Sicily, no DXCC entity, is left out.
            // "DL ; " does not end its record: the blank after ';' is its last character.
            "DX=Second Listing",
            "DL=Second Listing",
            "DY=Second Listing",
            // The record without an entity name is skipped.
            "LW=lower case",
            // A record cut off by the end of the file keeps what it has; blanks make an empty prefix.
            "TR=Unfinished",
            "=Unfinished",
            "TQ=Unfinished",
        };
        QCOMPARE(rows, expected);
    }

    void aFileThatDoesNotOpenStoresNothing()
    {
        // The capture starts before the load, so the failed load has to account for everything in
        // it: one line in all, at the error level, with the system's reason for not opening the
        // file.
        const LogCapture captured;
        QVERIFY(!Worked().loadCtyDat(QStringLiteral("/nonexistent/cty.dat"), m_db->database()));
        QVERIFY2(captured.lines().size() == 1, qPrintable(captured.all()));
        QCOMPARE(
            captured.linesAt(LogLevel::Error).filter(QStringLiteral("No such file or directory")).size(), 1);
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT count(*) FROM \"main\".\"prefixes\"")).toInt(), 0);
    }

    // A database that refuses the prefixes refuses every one: the first refusal ends the reading,
    // with one line in the log instead of one per prefix.
    void aDatabaseThatRefusesThePrefixesStopsTheReadingAtOnce()
    {
        const QString readOnly = QStringLiteral("read-only");
        {
            // A connection of its own to the file that m_db has open. SQLite lets it read but
            // refuses each INSERT, which makes the refusal certain without touching the table. The
            // block ends the life of db before removeDatabase() below, since Qt warns that a
            // connection is still in use while a copy of it exists.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), readOnly);
            db.setDatabaseName(m_db->path());
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
            QVERIFY(db.open());
            // Declared outside the capture's block, because the captured lines have to be copied
            // out before the capture ends. The checks come after it, once the connection is
            // closed.
            QString error;
            bool read = true;
            QStringList errors;
            QStringList statements;
            {
                // The debug level is asked for because the refused statement is logged there and
                // not in the error line.
                const LogCapture captured(LogLevel::Debug);
                read = Worked().loadCtyDat(TestPaths::ctyDat(), db, &error);
                errors = captured.linesAt(LogLevel::Error);
                statements
                    = captured.linesAt(LogLevel::Debug).filter(QStringLiteral("The statement refused:"));
            }
            db.close();
            QVERIFY(!read);
            // Only the start is compared, so the driver may add more text after SQLite's own
            // message. If the check fails, the whole message is printed.
            QVERIFY2(
                error.startsWith(QStringLiteral(
                    "the working database did not take its prefixes: attempt to write a readonly database")),
                qPrintable(error));
            // One error line says why; the statement refused, which the database does not name, is
            // told at the debug level.
            QCOMPARE(errors.size(), 1);
            QVERIFY(errors.first().contains(QStringLiteral("readonly")));
            QCOMPARE(statements.size(), 1);
            QVERIFY2(
                statements.first().contains(QStringLiteral("INSERT INTO")), qPrintable(statements.first()));
        }
        QSqlDatabase::removeDatabase(readOnly);
        // Counted through the first connection, which can write, to show that the refused load
        // left no row behind.
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT count(*) FROM \"main\".\"prefixes\"")).toInt(), 0);
    }

    void countryFromCall_data()
    {
        // The fixture is a column of its own because the rows run on two files. These spell one
        // entity differently: the extract has "United States of America", the small file "United
        // States".
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("country");
        // How operators expect a call sign to be placed, against an extract of the real file.
        const QString extract = QStringLiteral("cty-extract.dat");
        const QString usa = QStringLiteral("United States of America");
        // Each entry is the row's name, the call and the expected entity. A whole call entry
        // matches that call only: KL7AB is placed in the United States, while the longer KL7ABC
        // falls to its prefix, Alaska. An entry that includes the mark goes before the call
        // without it, so NH7RO/M is the United States although NH7RO is Hawaii. K1ER/M has no
        // entry of its own, so the mark is dropped and K1ER decides. A mark counts as one only
        // after the call: M/DL1ABC is England. An empty expected name means that nothing may
        // match.
        const QList<std::pair<const char *, std::pair<const char *, QString>>> calls = {
            { "longest prefix", { "KL7ABC", QStringLiteral("Alaska") } },
            { "whole call", { "KL7AB", usa } },
            { "whole call does not match longer calls", { "K1ERA", usa } },
            { "whole call in another entity", { "K1ER", QStringLiteral("Hawaii") } },
            { "prefix of another entity", { "KH6ABC", QStringLiteral("Hawaii") } },
            { "whole call with a suffix", { "W1AW/KG4", QStringLiteral("Guantanamo Bay") } },
            { "whole call with a call area", { "KH2AR/4", usa } },
            { "whole call with a mobile mark", { "NH7RO/M", usa } },
            { "same call without the mark", { "NH7RO", QStringLiteral("Hawaii") } },
            { "lower case", { "kl7abc", QStringLiteral("Alaska") } },
            { "whole call in lower case", { "k1er", QStringLiteral("Hawaii") } },
            { "blanks around", { " KH6ABC ", QStringLiteral("Hawaii") } },
            { "prefix with overrides", { "AA0XYZ", usa } },
            { "location after the call", { "W1AW/KH6", QStringLiteral("Hawaii") } },
            { "location before the call", { "KH6/W1AW", QStringLiteral("Hawaii") } },
            { "Falkland Islands after", { "G3ABC/VP8", QStringLiteral("Falkland Islands") } },
            { "Falkland Islands before", { "VP8/G3ABC", QStringLiteral("Falkland Islands") } },
            { "location in lower case", { "vp8/g3abc", QStringLiteral("Falkland Islands") } },
            { "one letter location", { "F/G3XYZ", QStringLiteral("France") } },
            { "location before a call of that place", { "DL/W1AW", QStringLiteral("Fed. Rep. of Germany") } },
            { "location and portable", { "EA8/DL1ABC/P", QStringLiteral("Canary Islands") } },
            { "M before the call is a place", { "M/DL1ABC", QStringLiteral("England") } },
            { "MM before the call is a place", { "MM/K6DF/P", QStringLiteral("Scotland") } },
            { "AM before the call is a place", { "AM/K1ABC", QStringLiteral("Spain") } },
            { "maritime mobile after a place", { "EA8/G3ABC/MM", QStringLiteral("Canary Islands") } },
            { "location after and portable", { "DL1ABC/EA8/P", QStringLiteral("Canary Islands") } },
            { "call area", { "W1AW/4", usa } },
            { "call area with leading zeros", { "W1AW/04", usa } },
            { "suffix that is no prefix", { "W1AW/QRPP", usa } },
            { "suffix that is no prefix keeps a whole call", { "K1ER/A", QStringLiteral("Hawaii") } },
            { "portable", { "W1AW/P", usa } },
            { "portable whole call", { "K1ER/P", QStringLiteral("Hawaii") } },
            { "mobile", { "K1ER/M", QStringLiteral("Hawaii") } },
            { "qrp", { "K1ER/QRP", QStringLiteral("Hawaii") } },
            { "aeronautical mobile", { "K1ER/AM", QStringLiteral("Hawaii") } },
            { "maritime mobile", { "K1ER/MM", QStringLiteral("Hawaii") } },
            { "mark in lower case", { "k1er/p", QStringLiteral("Hawaii") } },
            { "whole call of another entity", { "VP8CA", QStringLiteral("South Georgia Island") } },
            { "longer than the whole call", { "VP8CAB", QStringLiteral("Falkland Islands") } },
            { "whole call and portable", { "VP8CA/P", QStringLiteral("South Georgia Island") } },
            { "slash at the end", { "K1ER/", QStringLiteral("Hawaii") } },
            { "leading slash", { "/W1AW", QString() } },
            { "marks only", { "/P", QString() } },
            { "the file's mark is no part of a call", { "=K1ER", QString() } },
            { "no prefix", { "ZZ9ZZ", QString() } },
            { "empty", { "", QString() } },
            // Places that are no DXCC entity fall to the entity they belong to.
            { "a prefix of Sicily", { "IT9ABC", QStringLiteral("Italy") } },
            { "a whole call of the Shetland Islands", { "GM0AVR", QStringLiteral("Scotland") } },
            { "listed under Vienna Intl Ctr first", { "4U1VIC", QStringLiteral("Austria") } },
            // KG4 is Guantanamo Bay's only before a suffix of two letters.
            { "KG4 and two letters", { "KG4AB", QStringLiteral("Guantanamo Bay") } },
            { "KG4 and three letters", { "KG4NXT", usa } },
            { "KG4 and one letter", { "KG4A", usa } },
            { "KG4 and two letters, portable", { "KG4AB/P", QStringLiteral("Guantanamo Bay") } },
            { "KG4 and three letters, portable", { "KG4NXT/P", usa } },
            { "KG4 and three letters in a call area", { "KG4NXT/4", usa } },
            { "KG4 in lower case", { "kg4nxt", usa } },
            { "KG4 as a place", { "KG4/W1AW", QStringLiteral("Guantanamo Bay") } },
            { "a whole call of KG4", { "KG44WW", QStringLiteral("Guantanamo Bay") } },
        };
        // The rows above all run on the extract; those added below name the small fixture instead.
        for (const auto &[name, row] : calls)
            QTest::newRow(name) << extract << QString::fromLatin1(row.first) << row.second;

        // What the reader makes of the file's odd corners.
        const QString small = QStringLiteral("cty-small.dat");
        QTest::newRow("override inside a prefix") << small << "TU2XY"
                                                  << "Cote d'Ivoire";
        // DL is stored for both Germany and Second Listing in this file, and the row that was
        // stored first has to win.
        QTest::newRow("first listing wins") << small << "DL0XX"
                                            << "Fed. Rep. of Germany";
        // DX is stored under Second Listing alone, so this shows that the later record is in use
        // and gives way only where a prefix is listed twice.
        QTest::newRow("later listing") << small << "DX1A"
                                       << "Second Listing";
        // The file has this prefix in lower case. It is stored as LW, and so a call in upper case
        // finds it.
        QTest::newRow("lower case in the file") << small << "LW1ABC"
                                                << "lower case";
        QTest::newRow("skipped record") << small << "XX1A" << QString();
        // The blank call is trimmed to nothing, and this file does store an empty prefix, under
        // Unfinished. The two must not meet, or a contact without a call would be given an entity.
        QTest::newRow("empty prefix never matches") << small << " " << QString();
    }
    void countryFromCall()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, call);
        QFETCH(QString, country);
        const Worked worked;
        // loadCtyDat() has to succeed before the lookups mean anything: many rows expect an empty
        // answer, which an empty table would give as well.
        QVERIFY(worked.loadCtyDat(TestPaths::fixture(fixture), m_db->database()));
        QCOMPARE(worked.countryFromCall(call, m_db->database()), country);
        // The table a load holds in memory answers the same, by name and by number.
        const PrefixTable table = worked.prefixTable(m_db->database());
        QCOMPARE(table.countryFromCall(call), country);
        QCOMPARE(numberedCountry(table, call), country);
    }

    void countryFromPrefixIsExact()
    {
        const Worked worked;
        QVERIFY(worked.loadCtyDat(TestPaths::fixture(QStringLiteral("cty-small.dat")), m_db->database()));
        // KH6 is stored and found, but KH is only the beginning of it and finds nothing: this
        // lookup neither shortens nor extends its key, unlike countryFromCall(). For DL, which is
        // stored twice, it also returns the first listing.
        QCOMPARE(worked.countryFromPrefix(QStringLiteral("KH6"), m_db->database()), QStringLiteral("Hawaii"));
        QCOMPARE(worked.countryFromPrefix(QStringLiteral("DL"), m_db->database()),
            QStringLiteral("Fed. Rep. of Germany"));
        QCOMPARE(worked.countryFromPrefix(QStringLiteral("KH"), m_db->database()), QString());
    }

    void aLookupWithoutThePrefixTableFindsNothing()
    {
        const Worked worked;
        QSqlQuery drop(m_db->database());
        // No file is loaded in this test. The table itself is missing, so the lookup fails with an
        // SQL error and not merely for want of a matching row.
        QVERIFY(drop.exec(QStringLiteral("DROP TABLE \"main\".\"prefixes\"")));
        const LogCapture captured;
        QCOMPARE(worked.countryFromCall(QStringLiteral("DL1ABC"), m_db->database()), QString());
        QCOMPARE(captured.linesWith(QStringLiteral("cannot be looked up: \"no such table")).size(), 1);
        // A failed read gives an empty table, not an error the caller has to handle; only the log
        // tells it from a database without prefixes.
        QCOMPARE(worked.prefixTable(m_db->database()).size(), 0);
        QCOMPARE(captured.linesWith(QStringLiteral("could not be read from the working database")).size(), 1);
        // One line from the lookup and one from reading the table, and nothing besides. A line for
        // each key tried for DL1ABC would raise the count.
        QVERIFY2(captured.lines().size() == 2, qPrintable(captured.all()));
    }

    // A search asks for many keys, and a database that refuses one refuses them all: one line in
    // the log says so, not one per key.
    void aRefusedLookupIsToldOnce()
    {
        // Refused at once rather than after the usual wait for the lock, at every key.
        QSqlDatabase db = m_db->database();
        // Connect options take effect only when a connection is opened, hence the close and the
        // second open. db is a handle to the same connection that m_db->database() returns, so the
        // lookups below run with the new timeout.
        db.close();
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
        QVERIFY(db.open());
        const Worked worked;
        QVERIFY(worked.loadCtyDat(TestPaths::fixture(QStringLiteral("cty-small.dat")), m_db->database()));
        // Shows that the entity is found while nothing holds the database, so the empty answer
        // further down can be put down to the lock.
        QCOMPARE(worked.countryFromCall(QStringLiteral("DL1ABC"), m_db->database()),
            QStringLiteral("Fed. Rep. of Germany"));
        const QString locking = QStringLiteral("locking");
        QStringList told;
        {
            QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), locking);
            other.setDatabaseName(m_db->path());
            QVERIFY(other.open());
            QSqlQuery lock(other);
            // A plain BEGIN takes no lock until its first statement. The exclusive one takes it at
            // once and keeps the other connection from reading too, as long as the database is not
            // in WAL mode.
            QVERIFY(lock.exec(QStringLiteral("BEGIN EXCLUSIVE")));
            {
                // Covers the lookup alone, so that told holds nothing from the load or from the
                // handling of the lock. The empty answer is the one an unknown call would get; the
                // log line is what sets a refusal apart.
                const LogCapture captured;
                QCOMPARE(worked.countryFromCall(QStringLiteral("DL1ABC/P"), m_db->database()), QString());
                told = captured.lines();
            }
            // The lock is given up before the connection closes. The query and the connection
            // handle then go out of scope with the block, which has to happen before
            // removeDatabase().
            QVERIFY(lock.exec(QStringLiteral("ROLLBACK")));
            other.close();
        }
        QSqlDatabase::removeDatabase(locking);
        // Has to come before first() is used below, which needs a line to be there. On failure all
        // the lines are printed, so that repeated ones can be seen.
        QVERIFY2(told.size() == 1, qPrintable(told.join(QLatin1Char('\n'))));
        QVERIFY2(told.first().startsWith(QLatin1String("ERROR "))
                && told.first().contains(QStringLiteral("could not be looked up: \"database is locked")),
            qPrintable(told.first()));
    }

    void theRealCountryFile_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("country");
        // The full file uses the same name for this entity as the extract does. The rows are named
        // after their calls, so a failure names the call at once.
        const QString usa = QStringLiteral("United States of America");
        QTest::newRow("KL7ABC") << "KL7ABC"
                                << "Alaska";
        QTest::newRow("KL7AB") << "KL7AB" << usa;
        QTest::newRow("KH6ABC") << "KH6ABC"
                                << "Hawaii";
        QTest::newRow("K1ERA") << "K1ERA" << usa;
        QTest::newRow("K1ER") << "K1ER"
                              << "Hawaii";
        QTest::newRow("W1AW/KG4") << "W1AW/KG4"
                                  << "Guantanamo Bay";
        QTest::newRow("kl7abc") << "kl7abc"
                                << "Alaska";
        QTest::newRow("W1AW/KH6") << "W1AW/KH6"
                                  << "Hawaii";
        QTest::newRow("G3ABC/VP8") << "G3ABC/VP8"
                                   << "Falkland Islands";
        QTest::newRow("VP8/G3ABC") << "VP8/G3ABC"
                                   << "Falkland Islands";
        // A digit after the slash is a call area and not a place, so the entity is still the one
        // of W1AW.
        QTest::newRow("W1AW/4") << "W1AW/4" << usa;
        QTest::newRow("K1ABC/P") << "K1ABC/P" << usa;
        // R, B and LH are prefixes of Russia, China and Norway; after a call they mark a rover, a
        // beacon and a lighthouse. Before a call, a single letter is the place.
        QTest::newRow("W1AW/R") << "W1AW/R" << usa;
        QTest::newRow("W1AW/B") << "W1AW/B" << usa;
        QTest::newRow("G3ABC/LH") << "G3ABC/LH"
                                  << "England";
        // A place as long as the call: the part listed as a prefix is the place, wherever it stands.
        QTest::newRow("VK9X/K1AB") << "VK9X/K1AB"
                                   << "Christmas Island";
        QTest::newRow("K1AB/VK9X") << "K1AB/VK9X"
                                   << "Christmas Island";
        QTest::newRow("VP2E/W1AB") << "VP2E/W1AB"
                                   << "Anguilla";
        QTest::newRow("R/DL1ABC") << "R/DL1ABC"
                                  << "European Russia";
        // M, MM and AM before a call are the prefixes of England, Scotland and Spain; after it they
        // say how the station operates.
        QTest::newRow("MM/K6DF/P") << "MM/K6DF/P"
                                   << "Scotland";
        QTest::newRow("M/DL1ABC") << "M/DL1ABC"
                                  << "England";
        QTest::newRow("AM/K1ABC") << "AM/K1ABC"
                                  << "Spain";
        QTest::newRow("G3ABC/MM") << "G3ABC/MM"
                                  << "England";
        QTest::newRow("K1ABC/AM") << "K1ABC/AM" << usa;
        QTest::newRow("DL1ABC/M") << "DL1ABC/M"
                                  << "Fed. Rep. of Germany";
        QTest::newRow("DL1ABC") << "DL1ABC"
                                << "Fed. Rep. of Germany";
        QTest::newRow("EA8/DL1ABC") << "EA8/DL1ABC"
                                    << "Canary Islands";
        QTest::newRow("YO3ABC") << "YO3ABC"
                                << "Romania";
        // Listed under Vienna Intl Ctr first, which is no DXCC entity, and under Austria later.
        QTest::newRow("4U1A") << "4U1A"
                              << "Austria";
        // The places the file marks as no DXCC entity fall to the entity they belong to.
        QTest::newRow("IT9ABC") << "IT9ABC"
                                << "Italy";
        QTest::newRow("IG9ABC") << "IG9ABC"
                                << "Italy";
        QTest::newRow("GM0AVR") << "GM0AVR"
                                << "Scotland";
        QTest::newRow("KG4NXT") << "KG4NXT" << usa;
        QTest::newRow("KG4AB") << "KG4AB"
                               << "Guantanamo Bay";
    }
    void theRealCountryFile()
    {
        QFETCH(QString, call);
        QFETCH(QString, country);
        const Worked worked;
        // Every row reads the full file again, since init() has given it a new database.
        QVERIFY(worked.loadCtyDat(TestPaths::ctyDat(), m_db->database()));
        QCOMPARE(worked.countryFromCall(call, m_db->database()), country);
        const PrefixTable table = worked.prefixTable(m_db->database());
        QCOMPARE(table.countryFromCall(call), country);
        QCOMPARE(numberedCountry(table, call), country);
    }

    // The chart counts DXCC entities: the places that count only for the CQ WAE award are none.
    void theRealCountryFileGivesDxccEntitiesOnly()
    {
        const Worked worked;
        QVERIFY(worked.loadCtyDat(TestPaths::ctyDat(), m_db->database()));
        QSqlQuery query(m_db->database());
        QVERIFY(query.exec(QStringLiteral("SELECT DISTINCT \"COUNTRY\" FROM \"main\".\"prefixes\"")));
        QStringList countries;
        while (query.next())
            countries.append(query.value(0).toString());
        // A floor for the number of entities. Without it the checks below, which look for names
        // that must be absent, would pass on an empty or half-read table.
        QVERIFY2(countries.size() > 300, qPrintable(QString::number(countries.size())));
        for (const char *place : { "Sicily", "African Italy", "European Turkey", "Shetland Islands",
                 "Bear Island", "Vienna Intl Ctr" })
            QVERIFY2(!countries.contains(QLatin1String(place)), place);
        // Leaving out Sicily and African Italy must not take Italy along, as their prefixes are
        // placed there.
        QVERIFY(countries.contains(QStringLiteral("Italy")));
    }

    void theRealCountryFileInMemoryAgreesWithTheDatabase()
    {
        const Worked worked;
        const QSqlDatabase db = m_db->database();
        QVERIFY(worked.loadCtyDat(TestPaths::ctyDat(), db));
        // Guards against a read that stopped early: both sides would then agree on a short table,
        // and the comparison would say little.
        QVERIFY(m_db->scalar(QStringLiteral("SELECT count(*) FROM \"main\".\"prefixes\"")).toInt() > 20000);
        const PrefixTable table = worked.prefixTable(db);
        // No entities are written down for these calls, because the test asks only whether memory
        // and database agree. They mix places before and after the call, call areas, marks, two
        // slashes and lower case.
        const QStringList calls = { "JA1XYZ", "VK2ABC", "W1AW/4", "F/G3XYZ", "KH6ABC", "KL7/K1ABC", "4U1ITU",
            "3DA0XYZ", "ZS6ABC/9", "VP2MAA", "RA9ABC", "UA0XYZ", "OH0ABC", "G4ABC/M", "9A1AA", "KG4AB",
            "KG4ABC", "BY1AB", "XE1/K1ABC", "G0IBN/LH", "NQ4I/AM", "3D2AG/P", "W1AW/PR", "KG4IJS/0",
            "UF/UA6GG/FF", "ve3/kh6abc/qrp" };
        for (const QString &call : calls) {
            QCOMPARE(table.countryFromCall(call), worked.countryFromCall(call, db));
            QCOMPARE(numberedCountry(table, call), worked.countryFromCall(call, db));
        }
    }

    // Calls made from the file's own prefixes and whole calls, cut short and carried on, so that
    // the longest prefix of each is found among many of every length.
    void theRealCountryFileInMemoryAgreesForCallsOfItsPrefixes()
    {
        const Worked worked;
        const QSqlDatabase db = m_db->database();
        QVERIFY(worked.loadCtyDat(TestPaths::ctyDat(), db));
        const PrefixTable table = worked.prefixTable(db);
        QSqlQuery prefixes(db);
        // File order makes the sample below the same on each run with the same file.
        QVERIFY(prefixes.exec(QStringLiteral("SELECT \"PREFIX\" FROM \"main\".\"prefixes\" ORDER BY rowid")));
        int compared = 0;
        for (int row = 0; prefixes.next(); ++row) {
            // Takes rows 0, 97, 194 and so on. The count goes up for skipped rows too, as it
            // belongs to the loop and not to the comparisons.
            if (row % 97 != 0)
                continue;
            // The file's mark is taken off because it is no part of a call: a call that begins
            // with it finds no entity, and the comparison would be of two empty names.
            const QString prefix = prefixes.value(0).toString().remove(QLatin1Char('='));
            // For the prefix DL these are DL, DL1ABC, D7Q, DLZ/P and W1AW/DL: the prefix alone,
            // carried on, cut short, with a mark, and as a place after another call. chopped(1)
            // needs a prefix of at least one character.
            for (const QString &call :
                { prefix, prefix + QStringLiteral("1ABC"), prefix.chopped(1) + QStringLiteral("7Q"),
                    prefix + QStringLiteral("Z/P"), QStringLiteral("W1AW/") + prefix }) {
                QCOMPARE(table.countryFromCall(call), worked.countryFromCall(call, db));
                QCOMPARE(numberedCountry(table, call), worked.countryFromCall(call, db));
                ++compared;
            }
        }
        // Shows that the loop had enough to work on. A file of 20001 prefixes gives 207 sampled
        // rows, and with five calls each that makes 1035 comparisons.
        QVERIFY(compared > 1000);
    }

    // The prefixes are kept in memory from the reading of the file on, and follow the file read
    // last: the table that loads use is that of the database, not one read once and for all.
    void theTableInMemoryFollowsTheFileReadLast()
    {
        const Worked worked;
        const QSqlDatabase db = m_db->database();
        QVERIFY(worked.loadCtyDat(TestPaths::fixture(QStringLiteral("cty-small.dat")), db));
        QCOMPARE(
            worked.prefixTable(db).countryFromCall(QStringLiteral("DX1A")), QStringLiteral("Second Listing"));

        // The rows are deleted by plain SQL, behind the back of worked. The first file's prefixes
        // must be gone from its memory all the same after the next load, so DX1A finds nothing
        // below.
        QSqlQuery clear(db);
        QVERIFY(clear.exec(QStringLiteral("DELETE FROM \"main\".\"prefixes\"")));
        QVERIFY(worked.loadCtyDat(TestPaths::fixture(QStringLiteral("cty-extract.dat")), db));
        const PrefixTable table = worked.prefixTable(db);
        QCOMPARE(table.countryFromCall(QStringLiteral("DX1A")), QString());
        QCOMPARE(table.countryFromCall(QStringLiteral("KL7ABC")), QStringLiteral("Alaska"));
        // Distinct prefixes are counted because one listed twice has two rows in the database but
        // a single entry in memory.
        QCOMPARE(table.size(),
            m_db->scalar(QStringLiteral("SELECT count(DISTINCT \"PREFIX\") FROM \"main\".\"prefixes\""))
                .toInt());

        // A file that cannot be read changes nothing, in the database or in memory.
        QVERIFY(!worked.loadCtyDat(QStringLiteral("/nonexistent/cty.dat"), db));
        QCOMPARE(worked.prefixTable(db).countryFromCall(QStringLiteral("KL7ABC")), QStringLiteral("Alaska"));
    }

    // A load through the real loader gives every contact the entity the details panel shows, and the
    // one the logger that wrote the file put in its COUNTRY field.
    void theLoadAndTheDetailsPanelAgree()
    {
        const QSqlDatabase db = m_db->database();
        Worked worked;
        // The prefixes have to be in place before loadAdif() runs, since it is handed worked to
        // find the entity of each contact.
        QVERIFY(worked.loadCtyDat(TestPaths::ctyDat(), db));
        Adif adif(QStringLiteral("Varnel"), QStringLiteral("1.1.91"));
        adif.initTables();
        QVERIFY(adif.loadAdif(TestPaths::fixture(QStringLiteral("adif-entities.adi")), db, worked));

        QSqlQuery contacts(db);
        QVERIFY(contacts.exec(QStringLiteral(
            "SELECT \"CALL\", \"BAND\", \"MODE\", \"COUNTRY\" FROM \"main\".\"qsos\" ORDER BY rowid")));
        int count = 0;
        while (contacts.next()) {
            ++count;
            const QString call = contacts.value(0).toString();
            const QString mode = contacts.value(2).toString();
            // Each contact of the file has a band and mode of its own, so its row of worked_country
            // tells which entity the load gave it.
            QSqlQuery loaded(db);
            // The mode is the name of a column, which cannot be bound as a value, so it is put
            // into the text; the band is bound. A contact on 20m in CW looks for the 20m row whose
            // CW column is filled. lower() on both sides lets the two tables differ in the case of
            // the band.
            QVERIFY(loaded.prepare(QStringLiteral("SELECT \"COUNTRY\" FROM \"main\".\"worked_country\" "
                                                  "WHERE lower(\"BAND\") = lower(?) AND \"%1\" IS NOT NULL")
                                       .arg(mode)));
            loaded.addBindValue(contacts.value(1));
            QVERIFY(loaded.exec());
            QVERIFY2(loaded.next(), qPrintable(call));
            const QString entity = loaded.value(0).toString();
            // Exactly one row may match. A second one would mean that two entities share this band
            // and mode, and the row could no longer be tied to the contact.
            QVERIFY2(!loaded.next(), qPrintable(call));
            QCOMPARE(entity, worked.countryFromCall(call, db));
            QCOMPARE(entity, contacts.value(3).toString());
        }
        // The fixture has 20 contacts. If the load dropped some, or all, the loop would simply run
        // fewer times and its checks would still pass.
        QCOMPARE(count, 20);
    }

private:
    std::unique_ptr<TestDatabase> m_db;
};

QTEST_GUILESS_MAIN(TestWorked)
#include "tst_worked.moc"
