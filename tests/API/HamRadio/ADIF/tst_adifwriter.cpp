/*
 * Checks what Adif::saveAdif makes of the qsos table: the exact bytes of the file, the progress
 * signal, the log lines and what stays on disk when a save fails. init() gives each data row a
 * database and an Adif of its own and a target path with no file behind it; cleanup() takes them
 * down again. The tests fill the table by SQL or by loading a fixture, save it, and then read the
 * file back as raw bytes or load it again and compare rows. Rows are compared as SQLite returns
 * them, or in hex where a QString would alter the bytes.
 */
#include "Adif.h"
#include "AdifTestSetup.h"
#include "LogCapture.h"
#include "SmallFilesystem.h"
#include "TestDatabase.h"
#include "TestPaths.h"
#include "Worked.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// The last literal is exactly nine bytes (two line feeds, the five of <EOH>, two line feeds).
// writesTheDefinitionsAndTypesBack() cuts them off with chopped(9) to put definitions in between,
// so a change to this ending must change that number too.
const QByteArray header("ADIF log written by Varnel 1.1.91\n"
                        "<ADIF_VER:5>3.0.2 \n"
                        "<PROGRAMID:6>Varnel \n"
                        "<PROGRAMVERSION:6>1.1.91 \n"
                        "\n\n<EOH>\n\n");

// Every row of qsos, every column, NULL told apart from an empty text.
QStringList allRows(const QSqlDatabase &db)
{
    QSqlQuery query(db);
    // The schema is named because SQLite would otherwise look for a temporary table qsos first.
    // Ordering by rowid makes two lists comparable cell by cell. A query that fails gives an empty
    // list, so callers must check for that themselves.
    query.exec(QStringLiteral("SELECT * FROM \"main\".\"qsos\" ORDER BY rowid"));
    QStringList rows;
    while (query.next())
        rows.append(AdifTestSetup::nonNullCells(query).join(QLatin1Char('|')));
    return rows;
}

} // namespace

class TestAdifWriter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this before every test function and before every row of its data, so no row
    // sees the contacts or the file of the one before.
    void init()
    {
        AdifTestSetup::openWorkingAdif(m_db, m_adif);
        m_target = m_files.filePath(QStringLiteral("saved.adi"));
        // m_files lives as long as the test object, so the file of the previous test is still
        // there. A failing removal is ignored, since at first there is no file.
        QFile::remove(m_target);
    }
    void cleanup()
    {
        // The Adif goes before the database it was opened with, so it never outlives it.
        m_adif.reset();
        m_db.reset();
    }

    void writesRecords_data()
    {
        QTest::addColumn<QString>("insert"); // SQL that fills qsos
        QTest::addColumn<QByteArray>("records"); // what follows the header

        QTest::newRow("empty table") << QString() << QByteArray();
        // A NULL column writes no tag at all, which leaves the end of record alone; an empty text,
        // as in the next row, is written with length 0.
        QTest::newRow("a row of NULLs")
            << "INSERT INTO \"qsos\" (\"CALL\") VALUES (NULL)" << QByteArray("<EOR>\n\n");
        // The INSERT names NAME first, but the tags come in the order of the table's columns:
        // CALL, COMMENT, NAME.
        QTest::newRow("table order, empty text kept")
            << "INSERT INTO \"qsos\" (\"NAME\", \"CALL\", \"COMMENT\") VALUES ('José', 'K1ABC', '')"
            << QByteArray("<CALL:5>K1ABC <COMMENT:0> <NAME:5>José <EOR>\n\n");
        // Lengths count the bytes of the value in UTF-8, so every program reads it whole.
        QTest::newRow("lengths in bytes")
            << "INSERT INTO \"qsos\" (\"NAME\", \"QTH\") VALUES ('José Müller', 'Brașov')"
            << QByteArray("<NAME:13>José Müller <QTH:7>Brașov <EOR>\n\n");
        // Exactly six columns are filled, so the line feed falls directly before <EOR>.
        QTest::newRow("a line break after six columns")
            << "INSERT INTO \"qsos\" (\"BAND\", \"CALL\", \"MODE\", \"NAME\", \"QSO_DATE\", \"TIME_ON\") "
               "VALUES ('20m', 'K1ABC', 'CW', 'Al', '20240101', '1200')"
            << QByteArray(
                   "<BAND:3>20m <CALL:5>K1ABC <MODE:2>CW <NAME:2>Al <QSO_DATE:8>20240101 <TIME_ON:4>1200 "
                   "\n<EOR>\n\n");
        // APP_DEFINED packs several fields into one text, each as name, ':', value and a closing
        // '|'. Each becomes a tag of its own, whether or not its name begins with APP_.
        QTest::newRow("application-defined fields count as one column")
            << "INSERT INTO \"qsos\" (\"CALL\", \"APP_DEFINED\") VALUES ('K1ABC', 'APP_A:1|SUBMODE:USB|')"
            << QByteArray("<CALL:5>K1ABC <APP_A:1>1 <SUBMODE:3>USB <EOR>\n\n");
        // After C++ unescaping the column holds C:\\x\|y, where a backslash protects the character
        // after it. The value is thus C:\x|y, six bytes. Only the first unescaped ':' ends a name;
        // the later ones belong to the value.
        QTest::newRow("escaped separators")
            << "INSERT INTO \"qsos\" (\"APP_DEFINED\") VALUES ('APP_PATH:C:\\\\x\\|y|APP_NOTE:a\nb:c|')"
            << QByteArray("<APP_PATH:6>C:\\x|y <APP_NOTE:5>a\nb:c <EOR>\n\n");
        // The first part has no ':' and the second nothing before it, so neither can make a tag.
        // APP_B has a name and an empty value, which is still written, with length 0.
        QTest::newRow("parts without a name are skipped")
            << "INSERT INTO \"qsos\" (\"APP_DEFINED\") VALUES ('nothing|:novalue|APP_B:|')"
            << QByteArray("<APP_B:0> <EOR>\n\n");
        QTest::newRow("line breaks count once")
            << "INSERT INTO \"qsos\" (\"NOTES\") VALUES ('one' || char(10) || 'two')"
            << QByteArray("<NOTES:7>one\ntwo <EOR>\n\n");
        // Three bytes for "73 " and four for the emoji make 7. Counting UTF-16 units would give 5,
        // counting characters 4.
        QTest::newRow("a character beyond the basic plane counts its four bytes")
            << QStringLiteral("INSERT INTO \"qsos\" (\"COMMENT\") VALUES ('73 %1')")
                   .arg(QString::fromUtf8("👍"))
            << QByteArray("<COMMENT:7>73 \xf0\x9f\x91\x8d <EOR>\n\n");
        // The ':' before the type is escaped in the column, so it counts as part of the name:
        // APP_A_B\:N:12 is split into APP_A_B:N and 12. In the tag the length goes between name
        // and type, as <APP_A_B:2:N>.
        QTest::newRow("type indicators of fields without a column")
            << "INSERT INTO \"qsos\" (\"APP_DEFINED\") VALUES ('APP_A_B\\:N:12|SWR\\:N:1.5|APP_C:x|')"
            << QByteArray("<APP_A_B:2:N>12 <SWR:3:N>1.5 <APP_C:1>x <EOR>\n\n");
    }
    void writesRecords()
    {
        QFETCH(QString, insert);
        QFETCH(QByteArray, records);
        // The row for the empty table has no SQL to run.
        if (!insert.isEmpty()) {
            QSqlQuery query(m_db->database());
            QVERIFY2(query.exec(insert), qPrintable(query.lastError().text()));
        }
        QVERIFY(m_adif->saveAdif(m_target, m_db->database()));
        QCOMPARE(contents(m_target), header + records);
    }

    // Percentages are cut off, not rounded: 2 of 3 contacts are 66.67 and reported as 66. The last
    // contact must bring exactly 100.
    void reportsProgressPerRecord()
    {
        QSqlQuery query(m_db->database());
        QVERIFY(query.exec(QStringLiteral("INSERT INTO \"qsos\" (\"CALL\") VALUES ('A'), ('B'), ('C')")));
        QSignalSpy progress(m_adif.get(), &Adif::qsoSaved);
        QVERIFY(m_adif->saveAdif(m_target, m_db->database()));
        QCOMPARE(progress.count(), 3);
        QCOMPARE(progress.at(0).at(0).toInt(), 33);
        QCOMPARE(progress.at(1).at(0).toInt(), 66);
        QCOMPARE(progress.at(2).at(0).toInt(), 100);
    }

    void whatIsWrittenLoadsAsTheSameRows_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::newRow("preamble and header") << "adif-preamble-header.adi";
        QTest::newRow("no header") << "adif-no-header.adi";
        QTest::newRow("windows line ends") << "adif-crlf.adi";
        QTest::newRow("utf-8") << "adif-utf8-bom.adi";
        QTest::newRow("windows-1252") << "adif-windows1252.adi";
        QTest::newRow("fields outside the catalogue") << "adif-extra-fields.adi";
        QTest::newRow("lower-case tags") << "adif-lowercase.adi";
        QTest::newRow("last record without end of record") << "adif-no-final-eor.adi";
        QTest::newRow("utf-8 counted in characters") << "adif-utf8-characters-no-blanks.adi";
        QTest::newRow("one value in windows-1252") << "adif-mixed-encodings.adi";
        QTest::newRow("user-defined fields and type indicators") << "adif-userdef-types.adi";
        QTest::newRow("fields of odd names beside values counted otherwise") << "adif-odd-field-names.adi";
    }
    // Loads a fixture, saves it, loads the saved file and compares the rows of both loads. This
    // holds only if the second load replaces the rows in the table instead of adding to them.
    void whatIsWrittenLoadsAsTheSameRows()
    {
        QFETCH(QString, fixture);
        Worked worked;
        QVERIFY(m_adif->loadAdif(TestPaths::fixture(fixture), m_db->database(), worked));
        const QStringList loaded = allRows(m_db->database());
        // Without this, two loads that both left nothing would compare equal and pass.
        QVERIFY(!loaded.isEmpty());

        QVERIFY(m_adif->saveAdif(m_target, m_db->database()));
        QVERIFY(m_adif->loadAdif(m_target, m_db->database(), worked));
        QCOMPARE(allRows(m_db->database()), loaded);

        // Written as UTF-8 without byte-order mark, with LF line ends.
        const QByteArray written = contents(m_target);
        // The fixtures include one with CRLF line ends and others in windows-1252, so the form of
        // the source must not carry over into the saved file.
        QVERIFY(!written.startsWith("\xef\xbb\xbf"));
        QVERIFY(!written.contains('\r'));
    }

    // Bytes that UTF-16 cannot carry through SQLite (U+FFFE and U+FFFF, which it reads as
    // U+FFFD) are kept: the file written holds them as the log did, and loads as the same bytes.
    void keepsTheBytesOfEveryValue_data()
    {
        // U+FFFF and U+FFFE take three bytes each in UTF-8, hence length 3 alone and 4 after the
        // letter a.
        QTest::addColumn<QByteArray>("log");
        QTest::addColumn<QByteArray>("kept"); // in the file written
        QTest::newRow("U+FFFF in a value") << QByteArray("<CALL:5>K1ABC <COMMENT:3>\xEF\xBF\xBF <EOR>")
                                           << QByteArray("<COMMENT:3>\xEF\xBF\xBF ");
        QTest::newRow("U+FFFE in a value") << QByteArray("<CALL:5>K1ABC <COMMENT:4>a\xEF\xBF\xBE <EOR>")
                                           << QByteArray("<COMMENT:4>a\xEF\xBF\xBE ");
        QTest::newRow("U+FFFF in the name of a field without a column")
            << QByteArray("<CALL:5>K1ABC <X\xEF\xBF\xBF:1>y <EOR>") << QByteArray("<X\xEF\xBF\xBF:1>y ");
    }
    void keepsTheBytesOfEveryValue()
    {
        QFETCH(QByteArray, log);
        QFETCH(QByteArray, kept);
        const QTemporaryDir sources;
        const QString source = sources.filePath(QStringLiteral("source.adi"));
        {
            // The inner block closes the file, which flushes its buffer before loadAdif() opens
            // the same path.
            QFile file(source);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(log) == log.size());
        }
        Worked worked;
        QVERIFY(m_adif->loadAdif(source, m_db->database(), worked));
        // Compared in hex, because as text both sides would read U+FFFD and a lost byte would go
        // unnoticed.
        const QStringList stored = storedBytes();
        QVERIFY(m_adif->saveAdif(m_target, m_db->database()));
        QVERIFY2(contents(m_target).contains(kept), contents(m_target).constData());
        QVERIFY(m_adif->loadAdif(m_target, m_db->database(), worked));
        QCOMPARE(storedBytes(), stored);
    }

    // The header defines the user-defined fields the records carry, as the log came; the fields
    // keep their type indicators.
    void writesTheDefinitionsAndTypesBack()
    {
        Worked worked;
        QVERIFY(m_adif->loadAdif(
            TestPaths::fixture(QStringLiteral("adif-userdef-types.adi")), m_db->database(), worked));
        QVERIFY(m_adif->saveAdif(m_target, m_db->database()));
        // A field defined in the header has its type there, so <SWR:3> carries none, while the
        // APP_ fields keep theirs in each record. Lengths are bytes again: the enumeration with
        // its list is 11 + 1 + 7 = 19, and the note is 17 because ü, ß and ö take two bytes each.
        QCOMPARE(contents(m_target),
            header.chopped(9)
                + "<USERDEF1:3:N>SWR \n"
                  "<USERDEF2:19:E>SweaterSize,{S,M,L} \n"
                  "\n\n<EOH>\n\n"
                  "<CALL:5>K1ABC <SWR:3>1.5 <SweaterSize:1>M <APP_LOGGER_SCORE:4:N>12.5 "
                  "<APP_LOGGER_NOTE:17:M>Grüße\naus Köln <EOR>\n\n"
                  "<CALL:4>W1AW <SWR:1>2 <APP_LOGGER_SCORE:1:N>3 <EOR>\n\n");
    }

    void aFailedSaveLeavesThePreviousFile_data()
    {
        QTest::addColumn<QString>("breakage"); // SQL that makes the save fail
        QTest::addColumn<QString>("report");
        QTest::newRow("no table") << "DROP TABLE \"qsos\""
                                  << "no such table";
        // The second row fails to read, after the first one was written.
        QTest::newRow("a row that cannot be read")
            << "CREATE TABLE \"qsos_old\" AS SELECT * FROM \"qsos\"; DROP VIEW \"qsos_gui\"; DROP TABLE "
               "\"qsos\"; "
               "CREATE VIEW \"qsos\" AS SELECT *, CASE WHEN \"CALL\" = 'B' THEN json('{') END AS \"X\" "
               "FROM \"qsos_old\""
            << "malformed JSON";
    }
    void aFailedSaveLeavesThePreviousFile()
    {
        QFETCH(QString, breakage);
        QFETCH(QString, report);
        writeTarget("the user's log\n");
        QSqlQuery query(m_db->database());
        QVERIFY(query.exec(QStringLiteral("INSERT INTO \"qsos\" (\"CALL\") VALUES ('A'), ('B'), ('C')")));
        // QSqlQuery runs one SQLite statement per call, so the script is split at "; ". No
        // statement may contain that sequence itself.
        for (const QString &statement : breakage.split(QStringLiteral("; ")))
            QVERIFY2(query.exec(statement), qPrintable(query.lastError().text()));

        // Created after the setup, so only lines logged by the save are counted.
        const LogCapture captured;
        QVERIFY(!m_adif->saveAdif(m_target, m_db->database()));
        // One line of the log, and nothing anywhere else.
        QVERIFY2(captured.lines().size() == 1, qPrintable(captured.all()));
        QCOMPARE(captured.linesAt(LogLevel::Error).filter(report).size(), 1);
        QCOMPARE(contents(m_target), QByteArray("the user's log\n"));
        // Also shows that no temporary file stays behind next to the target.
        QCOMPARE(QDir(m_files.path()).entryList(QDir::Files), QStringList { "saved.adi" });
    }

    void aTargetThatCannotBeWrittenFails()
    {
        // A directory that does not exist and an empty path each have to log one error, two lines
        // in all.
        const LogCapture captured;
        QVERIFY(!m_adif->saveAdif(QStringLiteral("/nonexistent/saved.adi"), m_db->database()));
        QVERIFY(!m_adif->saveAdif(QString(), m_db->database()));
        QVERIFY2(captured.lines().size() == 2, qPrintable(captured.all()));
        QCOMPARE(captured.linesAt(LogLevel::Error).size(), 2);
    }

    // The writer's last piece used to wait in the file's buffer until commit(), which ignored the
    // failure to write it on a full disk and put a short file, or an empty one, in the log's place.
    // Both sizes: a log that fits the writer's buffer, and one that fills it more than once.
    void aFullDiskLeavesTheLogAsItWas_data()
    {
        QTest::addColumn<int>("contacts");
        QTest::addColumn<qint64>("freeBytes");
        QTest::newRow("30 contacts, the disk full") << 30 << qint64(0);
        QTest::newRow("1,300 contacts, 262,144 bytes free") << 1300 << qint64(262144);
    }
    void aFullDiskLeavesTheLogAsItWas()
    {
        QFETCH(int, contacts);
        QFETCH(qint64, freeBytes);
        SmallFilesystem disk(4 * 1024 * 1024);
        // Where such a filesystem cannot be mounted the test is skipped with the reason, not
        // failed.
        if (!disk.isMounted())
            QSKIP(qPrintable(disk.unavailableReason()));
        insertContacts(contacts);
        const QString log = disk.filePath(QStringLiteral("log.adi"));
        QVERIFY(m_adif->saveAdif(log, m_db->database()));
        const QByteArray original = contents(log);
        // The new file is as long as this one, so it cannot fit into the free space. With 0 bytes
        // free this also proves that the first save wrote something, since contents() returns
        // nothing for a file it cannot open.
        QVERIFY(original.size() > freeBytes);

        // Each contact marked as sent: the file to write differs from the one on the disk.
        QSqlQuery query(m_db->database());
        // N becomes Y, one byte for one byte: the content changes, the size does not.
        QVERIFY(query.exec(QStringLiteral("UPDATE \"qsos\" SET \"QSL_SENT\" = 'Y'")));
        QVERIFY(disk.fill(freeBytes));
        AdifReport report;
        // Results are collected first and checked after the qInfo() line, because a failing
        // QVERIFY returns at once and the sizes would not be printed.
        bool saved = true;
        bool reported = false;
        {
            const LogCapture captured;
            saved = m_adif->saveAdif(log, m_db->database(), &report);
            reported = captured.lines().size() == 1
                && captured.linesAt(LogLevel::Error).filter(QStringLiteral("No space left on device")).size()
                    == 1;
        }
        const bool intact = contents(log) == original;
        qInfo("full disk, %d contacts (%lld bytes), %lld bytes free: original intact: %s", contacts,
            qint64(original.size()), freeBytes, intact ? "yes" : "no");
        QVERIFY(!saved);
        QVERIFY(intact);
        QCOMPARE(report.error, QStringLiteral("No space left on device"));
        // No contact counts as saved, even if many were written before the disk ran full.
        QCOMPARE(report.qsoCount, 0);
        QVERIFY(reported);
        QCOMPARE(QDir(disk.path()).entryList(QDir::Files), QStringList({ "filler", "log.adi" }));

        // With room again the same save goes through.
        QVERIFY(QFile::remove(disk.filePath(QStringLiteral("filler"))));
        // The report of the failed save is passed in again, so its count must be set anew.
        QVERIFY(m_adif->saveAdif(log, m_db->database(), &report));
        QCOMPARE(report.qsoCount, contacts);
        QCOMPARE(contents(log).count("<QSL_SENT:1>Y"), contacts);
    }

private:
    static QByteArray contents(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void insertContacts(int count)
    {
        // About 200 bytes a contact in the file: 1,300 of them fill the writer's buffer once and
        // leave less than QFileDevice's own buffer for the end.
        QSqlQuery query(m_db->database());
        // The recursive query yields 1 to count, so each contact has its own call: 7 gives DL7ABC.
        // At about 208 bytes a contact, 1,300 make some 269,000 bytes, just over the 262,144 left
        // free. A QVERIFY failing here leaves only this helper; the calling test goes on but is
        // marked as failed.
        QVERIFY(query.prepare(QStringLiteral(
            "WITH RECURSIVE \"n\"(\"i\") AS (SELECT 1 UNION ALL SELECT \"i\" + 1 FROM \"n\" WHERE \"i\" < ?) "
            "INSERT INTO \"qsos\" (\"CALL\", \"QSO_DATE\", \"TIME_ON\", \"BAND\", \"FREQ\", \"MODE\", "
            "\"RST_SENT\", \"RST_RCVD\", \"NAME\", \"QTH\", \"GRIDSQUARE\", \"QSL_SENT\", "
            "\"QSL_RCVD\") SELECT printf('DL%dABC', \"i\"), '20240315', printf('%04d', \"i\" % 2400), '20m', "
            "'14.074', 'FT8', '-10', '-12', 'Hans', 'Köln', 'JO30', 'N', "
            "'N' FROM \"n\"")));
        query.addBindValue(count);
        QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
    }
    // The bytes of the columns that hold what a log carries, as SQLite holds them.
    QStringList storedBytes() const
    {
        QSqlQuery query(m_db->database());
        // hex() gives an empty text for NULL as well, so this list does not tell NULL from empty;
        // allRows() does.
        query.exec(QStringLiteral("SELECT hex(\"CALL\"), hex(\"COMMENT\"), hex(\"APP_DEFINED\") FROM "
                                  "\"main\".\"qsos\" ORDER BY rowid"));
        QStringList rows;
        while (query.next())
            rows.append(query.value(0).toString() + QLatin1Char('|') + query.value(1).toString()
                + QLatin1Char('|') + query.value(2).toString());
        return rows;
    }
    void writeTarget(const QByteArray &bytes)
    {
        QFile file(m_target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    }

    // Declared before m_adif and therefore destroyed after it, the same order as in cleanup().
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<Adif> m_adif;
    QTemporaryDir m_files;
    QString m_target;
};

QTEST_GUILESS_MAIN(TestAdifWriter)
#include "tst_adifwriter.moc"
