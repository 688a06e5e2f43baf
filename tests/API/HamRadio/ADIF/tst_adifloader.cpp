/*
 * Exercises Adif::loadAdif() end to end: a log, either a fixture or bytes composed in the test, is
 * loaded into a SQLite database, and the test then looks at the stored rows, the header, the
 * report, the progress signals or the captured log lines. init() sets up the database and the Adif
 * for every data row and cleanup() drops both, so no contacts pass from one row to the next. Logs
 * composed in place go to disk through writeFile(); columnValues(), rowsOf() and workedRows() read
 * the results back as plain strings to compare. Tests of failing loads often load a good log
 * first, because what must be proved is that its contacts survive. The memory tests read Linux's
 * /proc and skip where that cannot be done.
 */
#include "Adif.h"
#include "AdifTestSetup.h"
#include "LogCapture.h"
#include "TestDatabase.h"
#include "TestPaths.h"
#include "Worked.h"

#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Stands in for SQL NULL in the lists of columnValues(), so that a field a contact lacks (NULL)
// and a field given with length 0 (an empty string) compare as different.
const QString null = QStringLiteral("<null>");

// Gives one entry per contact in rowid order, so comparing the list also checks the number and the
// order of the contacts. The column name goes into the SQL between double quotes and must not hold
// one itself.
QStringList columnValues(const QSqlDatabase &db, const QString &column)
{
    QSqlQuery query(db);
    // A statement that fails leaves nothing to step through, and the list comes back empty rather
    // than with an error.
    query.exec(QStringLiteral("SELECT \"%1\" FROM \"main\".\"qsos\" ORDER BY rowid").arg(column));
    QStringList values;
    while (query.next())
        values.append(query.isNull(0) ? null : query.value(0).toString());
    return values;
}

// The rows of qsos, each as its cells in the given columns joined by '|'.
QStringList rowsOf(const QSqlDatabase &db, const QStringList &columns)
{
    QSqlQuery query(db);
    // The format holds the outermost quotes and the join puts in the inner ones: CALL and NAME
    // give SELECT "CALL", "NAME". An empty list of columns would ask for a column without a name.
    query.exec(QStringLiteral("SELECT \"%1\" FROM \"main\".\"qsos\" ORDER BY rowid")
                   .arg(columns.join(QStringLiteral("\", \""))));
    QStringList rows;
    while (query.next()) {
        // NULL and an empty string both become an empty cell here, so "OK1XYZ|" only says that the
        // second column holds no text. A test that must tell the two apart uses columnValues().
        QStringList cells;
        for (int i = 0; i < columns.size(); ++i)
            cells.append(query.value(i).toString());
        // Cells are joined as they are. A value that holds a '|' of its own, as APP_DEFINED does
        // after each field, adds it to the row: a row with that column last ends in the bar of its
        // last packed field.
        rows.append(cells.join(QLatin1Char('|')));
    }
    return rows;
}

// Gives an empty array when the fixture cannot be opened. An empty log loads without error and
// without contacts, so a missing fixture shows up as rows that do not match.
QByteArray fixtureBytes(const QString &name)
{
    QFile file(TestPaths::fixture(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Lists the header as NAME=value in the order the Adif object keeps its fields. The header is read
// from that object, not from the database.
QStringList headerFields(const Adif &adif)
{
    QStringList fields;
    for (int i = 0; i < adif.header.getFieldCount(); ++i)
        fields.append(
            adif.header.getField(i)->getName() + QLatin1Char('=') + adif.header.getField(i)->getValue());
    return fields;
}

// A log written exactly to the standard: every length counts bytes, a Windows line end two of them.
// Each record carries one value of the given number of lines, first, in the middle or last among
// its fields. The rows are those the load must give: CALL|QSO_DATE|NOTES|BAND|MODE.
struct StandardLog
{
    QByteArray bytes;
    QStringList rows;
};

// The place of NOTES among the four other fields of a record: before CALL, between QSO_DATE and
// BAND, or after MODE. It passes through the test table as an int and is cast back by the test.
enum class Place { First, Middle, Last };

// Writes one record for each entry of lineCounts. The line count also makes the call and picks
// band and mode by remainder: 7 lines give K7ABC, bands[7 % 3] = 160m and modes[7 % 4] = FM.
// Distinct counts therefore give distinct calls, which tells from a failed comparison which record
// went wrong.
StandardLog standardLog(
    const QList<int> &lineCounts, const QByteArray &lineEnd, const QByteArray &separator, Place place)
{
    // The log opens with text instead of a '<', which in ADIF marks the start of a header.
    StandardLog log {
        "Written to the standard" + lineEnd + "<ADIF_VER:5>3.1.4" + separator + "<EOH>" + lineEnd, {}
    };
    // Three bands and four modes repeat together only after twelve line counts, and their texts
    // differ in length, so a value that slips into a neighbouring record or column does not easily
    // pass unseen.
    const QStringList bands = { "20m", "160m", "2m" };
    const QStringList modes = { "CW", "SSB", "RTTY", "FM" };
    for (const int lineCount : lineCounts) {
        QStringList lines;
        for (int line = 1; line <= lineCount; ++line)
            lines.append(
                QStringLiteral("Line %1, Grüße%2 <3").arg(line).arg(QString(line % 5, QLatin1Char('!'))));
        const QString call = QStringLiteral("K%1ABC").arg(lineCount);
        const QString band = bands.at(lineCount % bands.size());
        const QString mode = modes.at(lineCount % modes.size());
        QList<std::pair<QByteArray, QByteArray>> fields = { { "CALL", call.toUtf8() },
            { "QSO_DATE", "20240301" }, { "BAND", band.toUtf8() }, { "MODE", mode.toUtf8() } };
        // The line ends are put in after the conversion to UTF-8, so the length taken from this
        // array counts them as they stand in the file. The expected row keeps a bare line feed,
        // since the load drops the carriage return.
        const std::pair<QByteArray, QByteArray> notes { "NOTES",
            lines.join(QLatin1Char('\n')).toUtf8().replace("\n", lineEnd) };
        // The list holds four fields at this point: index 2 is the gap between QSO_DATE and BAND,
        // and fields.size() appends.
        fields.insert(place == Place::First ? 0 : place == Place::Middle ? 2 : fields.size(), notes);
        // The length is the size of the byte array and leaves out the separator, which follows the
        // value. Two lines with Windows line ends take 19 + 2 + 20 bytes and give <NOTES:41>; with
        // line feeds alone the tag reads <NOTES:40>.
        for (const auto &[name, value] : std::as_const(fields))
            log.bytes += '<' + name + ':' + QByteArray::number(value.size()) + '>' + value + separator;
        log.bytes += "<EOR>" + lineEnd;
        log.rows.append(
            QStringList { call, QStringLiteral("20240301"), lines.join(QLatin1Char('\n')), band, mode }.join(
                QLatin1Char('|')));
    }
    return log;
}

// Under AddressSanitizer every allocation costs memory of its own.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool sanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang tells of the sanitizer through __has_feature, where GCC defines a macro. The question has
// an #if of its own because a preprocessor without __has_feature cannot parse the call, not even
// behind a defined() on the same line.
constexpr bool sanitized = true;
#else
constexpr bool sanitized = false;
#endif
#else
constexpr bool sanitized = false;
#endif

// Linux keeps the peak resident memory of a process (VmHWM) and lets it start again from now.
bool resetPeakMemory()
{
    // QFile holds the byte back until it is closed at the end of the function, so the reset has
    // taken place when the caller next reads the peak. Where the file does not open the result is
    // false, and the memory tests skip.
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

// Gives the peak in bytes, or 0 when the status file cannot be read or has no such line.
qint64 peakMemory()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // The file is read in one go because files under /proc report a size of 0, and a loop that
    // asks atEnd() would stop before the first line.
    for (const QByteArray &line : status.readAll().split('\n')) {
        // A line such as "VmHWM:   12345 kB" loses its six-character label and the blanks around
        // it; the first word left is 12345, which times 1024 is 12641280 bytes.
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return 0;
}

} // namespace

// Qt Test runs each private slot as a test, except init(), cleanup() and the slots ending in
// _data, which fill the table of the slot they are named after. A test and its _data slot must be
// renamed together, or its QFETCH finds no data. Tests with a table run once per row, between an
// init() and a cleanup() of their own.
class TestAdifLoader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        AdifTestSetup::openWorkingAdif(m_db, m_adif);
        // A check that fails inside a called function returns from that function only. Without
        // this question init() would go on and dereference m_db although its setup had failed.
        if (QTest::currentTestFailed())
            return;
        // m_worked lives as long as the test object while the database is replaced for every row,
        // so the country data has to be loaded again together with the new database.
        QVERIFY(m_worked.loadCtyDat(TestPaths::fixture(QStringLiteral("cty-small.dat")), m_db->database()));
    }
    void cleanup()
    {
        // The Adif is released before the database it was set up with.
        m_adif.reset();
        m_db.reset();
    }

    void loadsTheShapesLoggersWrite_data()
    {
        // Values are streamed in the order of these columns and matched by type only at run time,
        // so a new column needs a value in every row below. A plain string literal is stored as a
        // QString, which is why the fixture names need no conversion.
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QStringList>("header");

        QTest::newRow("preamble and header")
            << "adif-preamble-header.adi" << QStringList { "DL1ABC", "K1ABC", "EA8/G3XYZ" }
            << QStringList { "ADIF_VER=3.1.4", "PROGRAMID=TestLogger", "PROGRAMVERSION=2.0" };
        QTest::newRow("header beginning with ADIF_VER")
            << "adif-adif-ver-first.adi" << QStringList { "YO3ABC", "DL1ABC" }
            << QStringList { "ADIF_VER=3.0.2", "PROGRAMID=Logger", "PROGRAMVERSION=1.0" };
        // An empty header list is expected here: the first tag already belongs to a record and
        // must not be taken for a header field.
        QTest::newRow("no header") << "adif-no-header.adi" << QStringList { "K1ABC", "DL1ABC", "JA1XYZ" }
                                   << QStringList();
        QTest::newRow("no header, records begin with an application field")
            << "adif-no-header-app-first.adi" << QStringList { "K1ABC", "DL1ABC" } << QStringList();
        // The tags are matched in any case, but values are not changed: the call stays "k1abc".
        QTest::newRow("lower-case tags") << "adif-lowercase.adi" << QStringList { "k1abc", "DL1ABC" }
                                         << QStringList { "ADIF_VER=3.0.2", "PROGRAMID=test" };
        QTest::newRow("windows line ends") << "adif-crlf.adi" << QStringList { "G4ABC", "F5XYZ" }
                                           << QStringList { "ADIF_VER=3.1.0", "PROGRAMID=WinLog1" };
        QTest::newRow("utf-8 with byte-order mark")
            << "adif-utf8-bom.adi" << QStringList { "F4ABC", "OH2XYZ" } << QStringList { "ADIF_VER=3.1.4" };
        QTest::newRow("windows-1252") << "adif-windows1252.adi" << QStringList { "EA1AB" } << QStringList();
        QTest::newRow("fields outside the catalogue")
            << "adif-extra-fields.adi" << QStringList { "ON4ABC" } << QStringList { "ADIF_VER=3.1.4" };
        QTest::newRow("last record without end of record")
            << "adif-no-final-eor.adi" << QStringList { "SP5ABC" } << QStringList();
    }
    void loadsTheShapesLoggersWrite()
    {
        QFETCH(QString, fixture);
        QFETCH(QStringList, calls);
        QFETCH(QStringList, header);

        QVERIFY(m_adif->loadAdif(TestPaths::fixture(fixture), m_db->database(), m_worked));
        QCOMPARE(columnValues(m_db->database(), QStringLiteral("CALL")), calls);
        QCOMPARE(headerFields(*m_adif), header);
    }

    void keepsValuesExactly_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QStringList>("values");

        // This row and the next read the same two contacts. One has a length that counts the
        // carriage return and the other has one that does not, and both values must come out with
        // a bare line feed. The null in each list is the contact that lacks that field.
        QTest::newRow("counted with carriage return")
            << "adif-crlf.adi"
            << "COMMENT" << QStringList { "line one\nline two", null };
        QTest::newRow("counted without carriage return")
            << "adif-crlf.adi"
            << "NOTES" << QStringList { null, "line one\nline two" };
        QTest::newRow("utf-8 name") << "adif-utf8-bom.adi"
                                    << "NAME" << QStringList { "José", "Øystein" };
        QTest::newRow("utf-8 town") << "adif-utf8-bom.adi"
                                    << "QTH" << QStringList { "München", null };
        // The emoji takes four bytes in UTF-8 and a pair of units in UTF-16, so this row fails if
        // either form is cut in the middle.
        QTest::newRow("utf-8 beyond the basic plane")
            << "adif-utf8-bom.adi"
            << "COMMENT" << QStringList { QString::fromUtf8("Ştefan, Кирилл, 健一 👍"), null };
        QTest::newRow("windows-1252 name") << "adif-windows1252.adi"
                                           << "NAME" << QStringList { "José" };
        // The euro sign and the curly quotes lie between 0x80 and 0x9F in Windows-1252, where
        // Latin-1 has control characters. Reading the bytes as Latin-1 would still give "José"
        // right and would fail only here.
        QTest::newRow("windows-1252 quotes and euro")
            << "adif-windows1252.adi"
            << "COMMENT" << QStringList { QString::fromUtf8("€ 5 “ok”") };
        QTest::newRow("lower-case values stay") << "adif-lowercase.adi"
                                                << "MODE" << QStringList { "cw", "Ssb" };
        QTest::newRow("the first of two fields of the same name") << "adif-extra-fields.adi"
                                                                  << "CALL" << QStringList { "ON4ABC" };
        // Fields without a column are packed as NAME:value| one after the other. A '|' or a
        // backslash inside a value gets a backslash before it, so C:\logs\a|b is stored as
        // C:\\logs\\a\|b, while a ':' in a value stays bare. The second CALL lands here too, since
        // its column is taken by the first.
        QTest::newRow("everything without a column, in file order")
            << "adif-extra-fields.adi"
            << "APP_DEFINED"
            << QStringList { "APP_N1MM_EXCHANGE:a\\|b:c\nd|SUBMODE:USB|POTA_REF:K-0001|SWR:1.5|CALLL:typo|"
                             "CALL:ON4XYZ|APP_X_PATH:C:\\\\logs\\\\a\\|b|APP_EMPTY:|" };
        // A type indicator is kept as part of the packed name, with its colon escaped:
        // APP_LOGGER_SCORE:N becomes APP_LOGGER_SCORE\:N. The first bare colon thus still ends the
        // name.
        QTest::newRow("type indicators of fields without a column")
            << "adif-userdef-types.adi"
            << "APP_DEFINED"
            << QStringList {
                   "SWR:1.5|SweaterSize:M|APP_LOGGER_SCORE\\:N:12.5|APP_LOGGER_NOTE\\:M:Grüße\naus Köln|",
                   "SWR:2|APP_LOGGER_SCORE\\:N:3|"
               };
        QTest::newRow("a header-less record keeps its application field")
            << "adif-no-header-app-first.adi"
            << "APP_DEFINED" << QStringList { "APP_LOGGER_ID:101|", "APP_LOGGER_ID:102|" };
        // The log starts with ADIF_VER instead of text. Had that field been read as part of the
        // first contact, it would stand in APP_DEFINED in place of the first null.
        QTest::newRow("the header's first field is not a record's")
            << "adif-adif-ver-first.adi"
            << "APP_DEFINED" << QStringList { null, null };
        QTest::newRow("the open last record is not stored") << "adif-no-final-eor.adi"
                                                            << "MODE" << QStringList { "CW" };
    }
    void keepsValuesExactly()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, column);
        QFETCH(QStringList, values);
        QVERIFY(m_adif->loadAdif(TestPaths::fixture(fixture), m_db->database(), m_worked));
        QCOMPARE(columnValues(m_db->database(), column), values);
    }

    void fieldsComeAndGoFromRecordToRecord()
    {
        // Each record leaves out a field of the one before or brings one no record before had:
        // a value never lingers into a record that does not have it.
        const QString path = writeFile(QByteArrayLiteral("<CALL:3>K1A<NAME:3>Ann<EOR>\n"
                                                         "<CALL:3>K1B<QTH:4>Oslo<EOR>\n"
                                                         "<name:3>Bob<EOR>\n"
                                                         "<CALL:3>K1D<QTH:0><RST_SENT:3>599<EOR>\n"
                                                         "<CALL:3>K1E<EOR>\n"));
        QVERIFY(m_adif->loadAdif(path, m_db->database(), m_worked));
        const QSqlDatabase db = m_db->database();
        // Record 3 has no CALL and must read null, not the K1B of the record before it.
        QCOMPARE(columnValues(db, QStringLiteral("CALL")), QStringList({ "K1A", "K1B", null, "K1D", "K1E" }));
        QCOMPARE(columnValues(db, QStringLiteral("NAME")), QStringList({ "Ann", null, "Bob", null, null }));
        // Record 4 names QTH with length 0 and stores an empty string; the records that leave the
        // field out store NULL.
        QCOMPARE(columnValues(db, QStringLiteral("QTH")), QStringList({ null, "Oslo", null, "", null }));
        QCOMPARE(
            columnValues(db, QStringLiteral("RST_SENT")), QStringList({ null, null, null, "599", null }));
    }

    void namesThatBeginAlikeAreToldApart()
    {
        // Names that differ from one met before by the case of a letter, by what follows where
        // they begin alike, or by a type indicator; names too long to be kept as known come and
        // go too.
        const QString path
            = writeFile(QByteArrayLiteral("<QSO_DATE:8>20240101<CALL:3>K1A<EOR>\n"
                                          "<QSO_DATE_OFF:8>20240102<call:3>K1B<EOR>\n"
                                          "<QSO_DATE:8>20240103<CALLX:3>K1C<CALL:3>K1c<EOR>\n"
                                          "<APP_Q:1>q<QSO_DATE:8>20240104<Call:3>K1D<EOR>\n"
                                          "<QSO_DATE:8:D>20240105<STATION_CALLSIGN:3>K1E<EOR>\n"
                                          "<QSO_DATE:8>20240106<STATION_CALLSIGN:3>K1F<EOR>\n"
                                          "<QSO_DATE:8>20240107<STATION_CALLSIGNX:3>K1G<EOR>\n"
                                          "<QSO_DATE:8>20240108<CALL:3>K1H<EOR>\n"));
        QVERIFY(m_adif->loadAdif(path, m_db->database(), m_worked));
        const QSqlDatabase db = m_db->database();
        // Record 2 has QSO_DATE_OFF where its neighbours have QSO_DATE, so its date belongs in the
        // other column and this one stays null. The ":D" of record 5 changes nothing, since the
        // column is found by the name alone.
        QCOMPARE(columnValues(db, QStringLiteral("QSO_DATE")),
            QStringList({ "20240101", null, "20240103", "20240104", "20240105", "20240106", "20240107",
                "20240108" }));
        QCOMPARE(columnValues(db, QStringLiteral("QSO_DATE_OFF")),
            QStringList({ null, "20240102", null, null, null, null, null, null }));
        // Record 3 carries CALLX with K1C just before CALL with K1c; only the case of the last
        // letter shows which of the two was stored. Records 5 to 7 have a longer name that merely
        // contains CALL, and so no call.
        QCOMPARE(columnValues(db, QStringLiteral("CALL")),
            QStringList({ "K1A", "K1B", "K1c", "K1D", null, null, null, "K1H" }));
        QCOMPARE(columnValues(db, QStringLiteral("STATION_CALLSIGN")),
            QStringList({ null, null, null, null, "K1E", "K1F", null, null }));
        // Names that only begin like a known one have no column and must be packed with their full
        // name: CALLX and STATION_CALLSIGNX.
        QCOMPARE(columnValues(db, QStringLiteral("APP_DEFINED")),
            QStringList(
                { null, null, "CALLX:K1C|", "APP_Q:q|", null, null, "STATION_CALLSIGNX:K1G|", null }));
    }

    // Tags near the shape most fields have, each read as the ADIF grammar says.
    void tagsNearTheCommonShape_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("extra");

        QTest::newRow("common") << QByteArray("<CALL:4>K1AB <EOR>") << "K1AB" << null;
        QTest::newRow("name in lower case") << QByteArray("<call:4>K1AB<eor>") << "K1AB" << null;
        QTest::newRow("type indicator") << QByteArray("<CALL:4:S>K1AB<Eor>") << "K1AB" << null;
        // The length is read as a number, so leading zeros do not matter, not even when they bring
        // it to ten digits, as many as the largest 32-bit int has.
        QTest::newRow("leading zeros") << QByteArray("<CALL:000000004>K1AB<EOR>") << "K1AB" << null;
        QTest::newRow("ten digits") << QByteArray("<CALL:0000000004>K1AB<EOR>") << "K1AB" << null;
        QTest::newRow("blank before the length") << QByteArray("<CALL: 4>K1AB<EOR>") << "K1AB" << null;
        // The NAME field is there so that the record holds some text: a record whose fields are
        // all empty is not stored, as theEndOfTheFile() shows.
        QTest::newRow("empty value") << QByteArray("<CALL:0><NAME:1>x<EOR>") << "" << null;
        // Three bytes and three characters are the same here, as the value is plain ASCII. The
        // count ends inside the text, cuts no tag, and the "B" left over is dropped.
        QTest::newRow("a length short of the value") << QByteArray("<CALL:3>K1AB <EOR>") << "K1A" << null;
        QTest::newRow("a second field of the name") << QByteArray("<CALL:4>K1AB<CALL:4>K2CD<EOR>") << "K1AB"
                                                    << "CALL:K2CD|";
        QTest::newRow("application-defined") << QByteArray("<APP_X_CALL:4>K3EF<CALL:4>K1AB<EOR>") << "K1AB"
                                             << "APP_X_CALL:K3EF|";
        QTest::newRow("a name that begins like an end of record")
            << QByteArray("<EORX:1>a<CALL:4>K1AB<EOR>") << "K1AB"
            << "EORX:a|";
        QTest::newRow("a value holding '<'") << QByteArray("<CALL:4>K<AB<EOR>") << "K<AB" << null;
        QTest::newRow("a value holding a line break") << QByteArray("<CALL:4>K\nAB<EOR>") << "K\nAB" << null;
        // The literal is split because a hexadecimal escape takes in every hexadecimal digit that
        // follows it: written together, "\xa9AB" would be read as one escape.
        QTest::newRow("a value past ASCII") << QByteArray("<CALL:5>K\xc3\xa9"
                                                          "AB<EOR>")
                                            << "KéAB" << null;
        QTest::newRow("a value past ASCII holding '<' and a line break, then a blank") << QByteArray(
            "<CALL:6>K<\n\xc3\xa9"
            "A <NAME:1>x<EOR>") << "K<\néA" << null;
        // Values whose bytes are not taken as they stand.
        QTest::newRow("a value of Windows-1252") << QByteArray("<CALL:3>K\xe9"
                                                               "A<EOR>")
                                                 << "KéA" << null;
        // K, carriage return, line feed and A make the four bytes counted; three characters are
        // stored, without the carriage return.
        QTest::newRow("a value holding a carriage return")
            << QByteArray("<CALL:4>K\r\nA<EOR>") << "K\nA" << null;
        // Read as bytes, the count of 4 takes in K, the line feed, A and the blank. With a
        // carriage return counted before the line feed, the text alone makes four as well. The
        // expected value is the one without the blank.
        QTest::newRow("a count that takes in the blank before the next tag")
            << QByteArray("<CALL:4>K\nA <EOR>") << "K\nA" << null;
        // The value has three characters in four bytes. Stopping after three bytes would lose the
        // "A"; the whole value is expected, unlike the ASCII value above whose length falls short.
        QTest::newRow("a count in characters") << QByteArray("<CALL:3>K\xc3\xa9"
                                                             "A<EOR>")
                                               << "KéA" << null;
        QTest::newRow("an end of record with a length")
            << QByteArray("<CALL:4>K1AB<EOR:0>") << "K1AB" << null;
        // Fields without a column of their own are kept as the tag wrote them.
        QTest::newRow("application-defined, with a type indicator, in lower case")
            << QByteArray("<app_x_n:2:N>42<CALL:4>K1AB<APP_X_S:1:s>z<EOR>") << "K1AB"
            << "app_x_n\\:N:42|APP_X_S\\:s:z|";
        // The second field keeps the name as its own tag wrote it, in lower case and with its type
        // indicator, although CALL was matched without regard to case.
        QTest::newRow("a second field of the name, with a type indicator")
            << QByteArray("<CALL:4>K1AB<call:4:S>K2CD<EOR>") << "K1AB"
            << "call\\:S:K2CD|";
        // The value is a|b\: in five bytes. The bar and the backslash are escaped and the colon is
        // not, since only the first bare colon of a packed field separates name and value.
        QTest::newRow("application-defined, holding the packing's marks")
            << QByteArray("<APP_X:5>a|b\\:<CALL:4>K1AB<EOR>") << "K1AB"
            << "APP_X:a\\|b\\\\:|";
        QTest::newRow("application-defined, empty")
            << QByteArray("<APP_X:0><CALL:4>K1AB<APP_Y:0:S><EOR>") << "K1AB"
            << "APP_X:|APP_Y\\:S:|";
        QTest::newRow("a name outside the catalogue, holding no letter")
            << QByteArray("<CALL:4>K1AB<_1:1>x<EOR>") << "K1AB"
            << "_1:x|";
    }
    void tagsNearTheCommonShape()
    {
        QFETCH(QByteArray, record);
        QFETCH(QString, call);
        QFETCH(QString, extra);
        // A first record of another shape, so that the one tested has the log's rhythm before it.
        QVERIFY(m_adif->loadAdif(
            writeFile("<CALL:3>K0A <EOR>\n" + record + "\n<CALL:3>K9Z<EOR>"), m_db->database(), m_worked));
        const QSqlDatabase db = m_db->database();
        // The contacts before and after frame the one tested: K9Z in its place shows that reading
        // went on at the right byte after the odd tag.
        QCOMPARE(columnValues(db, QStringLiteral("CALL")), QStringList({ "K0A", call, "K9Z" }));
        // For rows without a packed field, extra is the null marker: APP_DEFINED must then be
        // NULL, not an empty string.
        QCOMPARE(columnValues(db, QStringLiteral("APP_DEFINED")), QStringList({ null, extra, null }));
    }

    // Values are looked at by words of eight bytes where they can be: a carriage return, which
    // the value loses, or a byte of Windows-1252, which it keeps as UTF-8, is found at every place
    // of a value of any length, also where the value ends the file but for its end of record.
    void eachByteOfAValueCounts_data()
    {
        QTest::addColumn<int>("size");
        // Sizes 1 to 17 cover values shorter than a word of eight bytes, exactly one and two
        // words, and those with a rest of every size from 1 to 7 bytes.
        for (int size = 1; size <= 17; ++size)
            QTest::addRow("%d bytes", size) << size;
    }
    void eachByteOfAValueCounts()
    {
        QFETCH(int, size);
        QByteArray log;
        QStringList names;
        // 0xE9 is "é" in Windows-1252. What follows it here is an 'a' or the '<' of the next tag,
        // neither of which can continue a UTF-8 sequence, so the value cannot be taken for UTF-8.
        for (const char odd : { '\r', '\xe9' }) {
            // One record is written for each place of the odd byte, so size 17 gives 17 records
            // with a carriage return and 17 with 0xE9, each with its expected name in the same
            // order.
            for (int place = 0; place < size; ++place) {
                QByteArray value(size, 'a');
                value[place] = odd;
                log += "<CALL:3>K1A<NAME:" + QByteArray::number(size) + '>' + value + "<EOR>\n";
                if (odd == '\r') {
                    // The carriage return is counted in the tag but not stored, so the name is one
                    // shorter. At size 1 that leaves an empty string, which columnValues() keeps
                    // apart from NULL.
                    names.append(QString(size - 1, QLatin1Char('a')));
                } else {
                    names.append(QString(size, QLatin1Char('a')));
                    names.last()[place] = QChar(0x00E9);
                }
            }
        }
        // Drops the last line feed, so that the file ends with the '>' of the last end of record.
        log.chop(1);
        QVERIFY(m_adif->loadAdif(writeFile(log), m_db->database(), m_worked));
        QCOMPARE(columnValues(m_db->database(), QStringLiteral("NAME")), names);
    }

    void anEmptyValueIsNotNull()
    {
        // NAME has length 0 and yet an "x" after it: the count decides, and the stray text is
        // dropped.
        const QString path = writeFile(QByteArrayLiteral("<CALL:5>K1ABC <COMMENT:0><NAME:0>x<EOR>"));
        QVERIFY(m_adif->loadAdif(path, m_db->database(), m_worked));
        QCOMPARE(columnValues(m_db->database(), QStringLiteral("COMMENT")), QStringList { "" });
        QCOMPARE(columnValues(m_db->database(), QStringLiteral("NAME")), QStringList { "" });
    }

    void readsUtf16WithItsByteOrderMark()
    {
        const QString text = QStringLiteral("Log\n<EOH>\n<CALL:5>K1ABC <NAME:3>Zoë <EOR>\n");
        // The size is given because this is binary data: FF FE is the byte-order mark of
        // little-endian UTF-16, and the text after it has a zero byte in most of its characters.
        QByteArray bytes("\xff\xfe", 2);
        // utf16() gives the units in the byte order of the machine, which agrees with the mark
        // above on a little-endian one. The size is doubled because append() counts bytes, while
        // the lengths inside the text count characters: "Zoë" is 3.
        bytes.append(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
        QVERIFY(m_adif->loadAdif(writeFile(bytes), m_db->database(), m_worked));
        QCOMPARE(columnValues(m_db->database(), QStringLiteral("NAME")), QStringList { "Zoë" });
    }

    // Progress goes out when the percentage read grows, not for every record, and ends with the
    // whole file and every contact.
    void reportsProgressUpToTheWholeFile_data()
    {
        QTest::addColumn<int>("records");
        QTest::addColumn<QByteArray>("end");
        QTest::newRow("fewer records than per cent") << 50 << QByteArray();
        QTest::newRow("many records") << 5000 << QByteArray();
        // The 3000 line feeds after the last record are part of the file's size, so progress
        // measured in bytes read must still arrive at 100 once the last contact is done.
        QTest::newRow("text after the last record") << 5000 << QByteArray(3000, '\n');
    }
    void reportsProgressUpToTheWholeFile()
    {
        QFETCH(int, records);
        QFETCH(QByteArray, end);
        QSignalSpy progress(m_adif.get(), &Adif::qsoLoaded);
        QByteArray log("Log\n<EOH>\n");
        // The number is padded to four digits, so each call has the seven characters its tag
        // counts and the records are of equal size, spreading them evenly over the percentages.
        for (int i = 0; i < records; ++i)
            log += QStringLiteral("<CALL:7>K1A%1 <BAND:3>20m <MODE:2>CW <EOR>")
                       .arg(i, 4, 10, QLatin1Char('0'))
                       .toUtf8();
        QVERIFY(m_adif->loadAdif(writeFile(log + end), m_db->database(), m_worked));
        // The percentage must grow with each signal, and there are 101 whole values from 0 to 100.
        QVERIFY(progress.count() <= 101);
        // With 50 equal records each moves the percentage by about 2, so each must bring a signal
        // of its own. With 5000 the bound of 50 shows that progress comes in steps and not once at
        // the end.
        QVERIFY(progress.count() >= std::min(records, 50));
        // Starting below zero lets a first signal of 0 per cent pass the check that the percentage
        // has grown.
        int lastPercent = -1;
        int lastCount = 0;
        for (const QList<QVariant> &signal : std::as_const(progress)) {
            const int percent = signal.at(0).toInt();
            const int count = signal.at(1).toInt();
            QVERIFY(percent > lastPercent && percent <= 100);
            QVERIFY(count >= lastCount && count <= records);
            lastPercent = percent;
            lastCount = count;
        }
        QCOMPARE(lastPercent, 100);
        QCOMPARE(lastCount, records);
    }

    void anEmptyFileLoadsNoContact()
    {
        QSignalSpy progress(m_adif.get(), &Adif::qsoLoaded);
        // writeFile() gives a path for an empty array as well, because the zero bytes written
        // match its size. The load must succeed, with nothing to report as progress.
        QVERIFY(m_adif->loadAdif(writeFile(QByteArray()), m_db->database(), m_worked));
        QCOMPARE(progress.count(), 0);
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT count(*) FROM \"main\".\"qsos\"")).toInt(), 0);
    }

    void aLaterLoadReplacesTheContacts()
    {
        QVERIFY(m_adif->loadAdif(
            TestPaths::fixture(QStringLiteral("adif-preamble-header.adi")), m_db->database(), m_worked));
        QVERIFY(m_adif->loadAdif(
            TestPaths::fixture(QStringLiteral("adif-no-header.adi")), m_db->database(), m_worked));
        QCOMPARE(columnValues(m_db->database(), QStringLiteral("CALL")),
            QStringList({ "K1ABC", "DL1ABC", "JA1XYZ" }));
        // The rowids start at 1 again, so the contacts of the first log are gone and the new ones
        // are not numbered on after them.
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT min(rowid) FROM \"main\".\"qsos\"")).toInt(), 1);
        // The header grows with every load.
        QCOMPARE(m_adif->header.getFieldCount(), 3);
    }

    // A load that fails leaves the contacts of the one before and says so.
    void aFailedLoadKeepsThePreviousContacts_data()
    {
        // Triggers serve to make a chosen statement of the load fail; an empty setup leaves the
        // failure to the log itself.
        QTest::addColumn<QString>("setup"); // SQL run before the failing load
        QTest::addColumn<QByteArray>("log");
        QTest::addColumn<QString>("report");

        // One complete record on one line. The line numbers in the reports below follow from how
        // many of these come first.
        const QByteArray good("<CALL:6>OK1XYZ <BAND:3>20m <MODE:2>CW <EOR>\n");
        QFile misplaced(TestPaths::fixture(QStringLiteral("adif-misplaced-eoh.adi")));
        QVERIFY(misplaced.open(QIODevice::ReadOnly));
        QTest::newRow("end of header among the records")
            << QString() << misplaced.readAll() << "line 4: an end of header among the records";
        QTest::newRow("user-defined definition among the records")
            << QString() << QByteArray(good + "<USERDEF1:3>SWR\n")
            << "line 2: a user-defined field definition among the records";
        QTest::newRow("unreadable tag")
            << QString() << QByteArray(good + "\n\n<A:1:S:X>y\n") << "line 4: a tag with more than two ':'";
        QTest::newRow("unreadable tag in the header")
            << QString() << QByteArray("preamble\r\n<ADIF_VER:5>3.0.2 <EOR:a:b:c>")
            << "line 2: a tag with more than two ':'";
        QTest::newRow("tag without a name")
            << QString() << QByteArray(good + good + "<:5>K1ABC <EOR>\n") << "line 3: a tag without a name";
        // A '>' does follow, in the record after the 5000 bytes, but too far away to end this tag.
        QTest::newRow("no '>' within 1024 bytes")
            << QString() << QByteArray(good + "<CALL:5" + QByteArray(5000, 'x') + good)
            << "line 2: a '<' without its '>' within 1024 bytes";
        QTest::newRow("a length that runs over the next records")
            << QString() << QByteArray(good + "<CALL:6>OK1XYZ\n<COMMENT:9999>nice " + good.repeated(50))
            << "line 3: the length 9999 of field COMMENT runs past the end of record 2";
        // This is the largest value of a signed 32-bit int: adding any position to it in that type
        // would overflow.
        QTest::newRow("the largest length there is")
            << QString() << QByteArray(good + "<COMMENT:2147483647>nice " + good)
            << "line 2: the length 2147483647 of field COMMENT runs past the end of record 2";
        // The load has to clear the contacts of the previous log. The trigger aborts that DELETE,
        // and its text comes back as the reason.
        QTest::newRow("delete refused")
            << "CREATE TRIGGER \"keep\" BEFORE DELETE ON \"qsos\" BEGIN SELECT RAISE(ABORT, 'kept'); END"
            << good << "kept";
        // The trigger lets K1ABC through and refuses the second contact, so a row of the new log
        // has already been inserted when the load fails and has to be undone.
        QTest::newRow("insert refused")
            << "CREATE TRIGGER \"refuse\" BEFORE INSERT ON \"qsos\" WHEN NEW.\"CALL\" = 'OK1XYZ' "
               "BEGIN SELECT RAISE(ABORT, 'refused'); END"
            << QByteArray("<CALL:5>K1ABC <EOR>" + good) << "refused";
        // The file is read on another thread than the one that stores its records: a failure of
        // either stops both, and the first failure in the file is the one told.
        QTest::newRow("insert refused early in a long log")
            << "CREATE TRIGGER \"refuse\" BEFORE INSERT ON \"qsos\" WHEN NEW.\"CALL\" = 'OK1XYZ' "
               "BEGIN SELECT RAISE(ABORT, 'refused'); END"
            << QByteArray("<CALL:5>K1ABC <EOR>" + good.repeated(20000)) << "refused";
        QTest::newRow("insert refused before an unreadable tag")
            << "CREATE TRIGGER \"refuse\" BEFORE INSERT ON \"qsos\" WHEN NEW.\"CALL\" = 'OK1XYZ' "
               "BEGIN SELECT RAISE(ABORT, 'refused'); END"
            << QByteArray("<CALL:5>K1ABC <EOR>" + good.repeated(2000) + "<A:1:S:X>y\n") << "refused";
        QTest::newRow("unreadable tag after many records")
            << QString() << QByteArray(good.repeated(5000) + "<A:1:S:X>y\n")
            << "line 5001: a tag with more than two ':'";
        // The contact itself is accepted here; it is the worked status that cannot be stored. The
        // contacts must still go back to those of the log before, which ties both tables to one
        // outcome.
        QTest::newRow("worked status refused")
            << "CREATE TRIGGER \"refuse\" BEFORE INSERT ON \"worked_country\" "
               "BEGIN SELECT RAISE(ABORT, 'refused'); END"
            << good << "refused";
    }
    void aFailedLoadKeepsThePreviousContacts()
    {
        QFETCH(QString, setup);
        QFETCH(QByteArray, log);
        QFETCH(QString, report);

        // The good load runs before the triggers are set up, so they can only strike the load
        // under test.
        QVERIFY(m_adif->loadAdif(
            TestPaths::fixture(QStringLiteral("adif-preamble-header.adi")), m_db->database(), m_worked));
        const QStringList before = columnValues(m_db->database(), QStringLiteral("CALL"));
        const QStringList workedBefore = workedRows();
        // Without any worked status before the failure, the comparison at the end would prove
        // nothing.
        QVERIFY(!workedBefore.isEmpty());
        if (!setup.isEmpty()) {
            QSqlQuery query(m_db->database());
            QVERIFY2(query.exec(setup), qPrintable(query.lastError().text()));
        }

        AdifReport loadReport;
        {
            const LogCapture captured;
            // The report is filled in on failure too, so it is checked against the same text as
            // the log line.
            QVERIFY(!m_adif->loadAdif(writeFile(log), m_db->database(), m_worked, &loadReport));
            // Told once, in one line of the log, as the user is told.
            QVERIFY2(captured.lines().size() == 1, qPrintable(captured.all()));
            QVERIFY2(captured.lines().first().startsWith(QLatin1String("ERROR "))
                    && captured.lines().first().contains(QStringLiteral("could not be loaded: \"") + report),
                qPrintable(captured.all()));
        }
        QVERIFY2(
            loadReport.error.startsWith(report), qPrintable(loadReport.error)); // a driver adds its own words
        // The count is 0 even where records were inserted before the failure, since none of them
        // is kept.
        QCOMPARE(loadReport.qsoCount, 0);
        QCOMPARE(columnValues(m_db->database(), QStringLiteral("CALL")), before);
        QCOMPARE(workedRows(), workedBefore);
    }

    void aFailedCommitKeepsThePreviousContacts()
    {
        QVERIFY(m_adif->loadAdif(
            TestPaths::fixture(QStringLiteral("adif-no-header.adi")), m_db->database(), m_worked));
        // A deferred foreign key is checked at COMMIT, which then fails.
        QSqlQuery query(m_db->database());
        QVERIFY(query.exec(QStringLiteral("PRAGMA foreign_keys = ON")));
        QVERIFY(query.exec(QStringLiteral("CREATE TABLE \"parent\" (\"id\" INTEGER PRIMARY KEY)")));
        QVERIFY(query.exec(QStringLiteral("CREATE TABLE \"child\" (\"parent\" INTEGER REFERENCES \"parent\" "
                                          "(\"id\") DEFERRABLE INITIALLY DEFERRED)")));
        // The table "parent" stays empty, so 42 refers to no row. Each inserted contact leaves
        // such an orphan behind, and no INSERT is refused for it because the key is deferred.
        QVERIFY(query.exec(QStringLiteral("CREATE TRIGGER \"orphan\" AFTER INSERT ON \"qsos\" BEGIN INSERT "
                                          "INTO \"child\" VALUES (42); END")));

        const LogCapture captured(LogLevel::Debug);
        QVERIFY(!m_adif->loadAdif(
            TestPaths::fixture(QStringLiteral("adif-preamble-header.adi")), m_db->database(), m_worked));
        // One error line says why; the statement refused follows at the debug level, and nothing
        // goes anywhere else.
        const QStringList errors = captured.linesAt(LogLevel::Error);
        QVERIFY2(
            errors.size() == 1 && errors.first().contains(QStringLiteral("FOREIGN KEY constraint failed")),
            qPrintable(captured.all()));
        QCOMPARE(captured.linesAt(LogLevel::Debug).filter(QStringLiteral("COMMIT")).size(), 1);
        // Lines at the error and debug levels must add up to all captured lines, which rules out a
        // warning or a message of any other level.
        QCOMPARE(captured.lines().size(),
            captured.linesAt(LogLevel::Error).size() + captured.linesAt(LogLevel::Debug).size());
        // SQLite keeps the transaction open when a COMMIT fails on a deferred key. The old
        // contacts are seen again only after a rollback.
        QCOMPARE(columnValues(m_db->database(), QStringLiteral("CALL")),
            QStringList({ "K1ABC", "DL1ABC", "JA1XYZ" }));
    }

    void aFileThatDoesNotOpenTouchesNothing()
    {
        QVERIFY(m_adif->loadAdif(
            TestPaths::fixture(QStringLiteral("adif-no-header.adi")), m_db->database(), m_worked));
        const LogCapture captured;
        QVERIFY(!m_adif->loadAdif(QStringLiteral("/nonexistent/log.adi"), m_db->database(), m_worked));
        QCOMPARE(captured.lines().size(), 1);
        // The reason is the operating system's own text for a missing file, so the path must be
        // one that does not exist on the machine running the test.
        QCOMPARE(
            captured.linesAt(LogLevel::Error).filter(QStringLiteral("No such file or directory")).size(), 1);
        QCOMPARE(columnValues(m_db->database(), QStringLiteral("CALL")).size(), 3);
    }

    // A record that the end of the file leaves open may miss any of its fields: it is not stored,
    // and the report says so. A tag without value after the last record is no record.
    void theEndOfTheFile_data()
    {
        QTest::addColumn<QByteArray>("log");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<bool>("cutShort");
        const QByteArray first("<CALL:5>K1ABC <EOR>");
        // COMMENT promises 20 bytes and the file ends after 3. This is told as a record cut short,
        // not as an error.
        QTest::newRow("in a value") << QByteArray(first + "<CALL:6>DL1ABC <COMMENT:20>cut")
                                    << QStringList { "K1ABC" } << true;
        QTest::newRow("in a tag") << QByteArray(first + "<CALL:6>DL1ABC <COMM") << QStringList { "K1ABC" }
                                  << true;
        QTest::newRow("after a field")
            << QByteArray(first + "<CALL:6>DL1ABC ") << QStringList { "K1ABC" } << true;
        // The tag lacks only its '>'. It is taken as the end of the record, so DL1ABC is stored
        // and nothing counts as cut short.
        QTest::newRow("in the end of record tag")
            << QByteArray(first + "<CALL:6>DL1ABC <EOR") << QStringList { "K1ABC", "DL1ABC" } << false;
        QTest::newRow("a marker tag")
            << QByteArray(first + "\n<APP_X_EOF>\n") << QStringList { "K1ABC" } << false;
        // A field with an empty value opens no record, so nothing is missing when the file ends
        // after it.
        QTest::newRow("an empty field")
            << QByteArray(first + "<COMMENT:0>") << QStringList { "K1ABC" } << false;
        // The same holds when an end of record follows: fields without text make no contact, and
        // qsoCount stays at 1.
        QTest::newRow("a record of empty fields")
            << QByteArray(first + "<APP_X_EOF:0><COMMENT:0> <EOR>\n") << QStringList { "K1ABC" } << false;
    }
    void theEndOfTheFile()
    {
        QFETCH(QByteArray, log);
        QFETCH(QStringList, calls);
        QFETCH(bool, cutShort);
        AdifReport report;
        QVERIFY(m_adif->loadAdif(writeFile(log), m_db->database(), m_worked, &report));
        QCOMPARE(columnValues(m_db->database(), QStringLiteral("CALL")), calls);
        QCOMPARE(report.lastRecordCutShort, cutShort);
        QCOMPARE(report.qsoCount, calls.size());
        // A last record left open does not fail the load; it is told through lastRecordCutShort
        // alone.
        QVERIFY(report.error.isEmpty());
    }

    // Logs as other programs and services write them: each loads exactly, or fails and says
    // why and where.
    void loadsRealShapesExactlyOrFailsLoudly_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QStringList>("rows"); // CALL|NAME|QTH|COMMENT per contact
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("cutShort");

        // The four fixtures below count in bytes or in characters, with or without blanks between
        // the fields, and must all give these same rows. The bar at the end of the first two
        // stands before an empty COMMENT.
        const QStringList utf8 = { "F4ABCD|Hélène|Paris|", "DL1AB|José Müller|München|",
            QString::fromUtf8("JA1XYZ|健一||73 👍 Ştefan") };
        QTest::newRow("utf-8 counted in bytes") << "adif-utf8-bytes.adi" << utf8 << QString() << false;
        QTest::newRow("utf-8 counted in bytes, no blanks")
            << "adif-utf8-bytes-no-blanks.adi" << utf8 << QString() << false;
        QTest::newRow("utf-8 counted in characters")
            << "adif-utf8-characters.adi" << utf8 << QString() << false;
        QTest::newRow("utf-8 counted in characters, no blanks")
            << "adif-utf8-characters-no-blanks.adi" << utf8 << QString() << false;
        // The encoding has to be chosen for each value: "Ş" does not exist in Windows-1252, so no
        // single choice of encoding gives all three rows.
        QTest::newRow("one value in windows-1252")
            << "adif-mixed-encodings.adi"
            << QStringList { "DL1AB|Müller|Köln|", "EA1AB|José||€ 5 “ok”", "YO3AB|Ştefan||" } << QString()
            << false;
        QTest::newRow("a marker tag after the last record")
            << "adif-trailing-marker.adi" << QStringList { "K1ABC|||", "W1AW|||" } << QString() << false;
        QTest::newRow("a truncated download")
            << "adif-truncated.adi" << QStringList { "K1ABC|Al||", "W1AW|Hiram||" } << QString() << true;
        // No log was loaded before, so a failed load leaves the table empty. The records ahead of
        // the faulty one are not kept either.
        QTest::newRow("a length that runs over the next records")
            << "adif-overlong-length.adi" << QStringList()
            << "line 6: the length 9999 of field COMMENT runs past the end of record 4" << false;
    }
    void loadsRealShapesExactlyOrFailsLoudly()
    {
        QFETCH(QString, fixture);
        QFETCH(QStringList, rows);
        QFETCH(QString, error);
        QFETCH(bool, cutShort);

        const LogCapture captured;
        AdifReport report;
        // The load must succeed exactly when no error text is expected.
        QCOMPARE(m_adif->loadAdif(TestPaths::fixture(fixture), m_db->database(), m_worked, &report),
            error.isEmpty());
        QCOMPARE(report.error, error);
        QCOMPARE(captured.lines().size(), error.isEmpty() ? 0 : 1);
        // When no error is expected the log has been checked to be empty, so the search for an
        // empty text finds no line.
        QCOMPARE(captured.linesWith(error).size(), error.isEmpty() ? 0 : 1);
        QCOMPARE(report.lastRecordCutShort, cutShort);
        QCOMPARE(rowsOf(m_db->database(), { "CALL", "NAME", "QTH", "COMMENT" }), rows);
    }

    // Lengths that other programs count otherwise than in bytes: a count that ends cleanly is
    // taken, whatever its value holds. A length that no count fits and that cuts into a tag, or
    // that is no number, fails the load there, and the contacts before stay.
    void lengthsThatDoNotFit_data()
    {
        QTest::addColumn<QByteArray>("log");
        QTest::addColumn<QString>("columns"); // compared, joined by '|'
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("error");

        const QByteArray good("<CALL:6>OK1XYZ <BAND:3>20m <MODE:2>CW <EOR>\n");
        // A byte count that ends cleanly is taken, and no other count ever runs on past it.
        const StandardLog windows = standardLog({ 6, 7, 20, 21, 39 }, "\r\n", " ", Place::Last);
        QTest::newRow("a Windows log written to the standard, with values of many lines")
            << windows.bytes << "CALL|QSO_DATE|NOTES|BAND|MODE" << windows.rows << QString();
        // The value has 21 characters with its last blank, five of them two bytes long, which
        // makes 26. The byte count ends right at the '<' of the end of record, so the blank
        // belongs to the value and is kept.
        QTest::newRow("a value in bytes that ends in a blank right before the end of record")
            << QByteArray("<CALL:5>K1ABC <NAME:26>Zoë Ångström Ødegård <EOR>\n" + good) << "CALL|NAME"
            << QStringList { QString::fromUtf8("K1ABC|Zoë Ångström Ødegård "), "OK1XYZ|" } << QString();
        // Counted in characters, with a '<' that starts no tag where the byte count stops.
        QTest::newRow("characters over '<3'")
            << QByteArray("<CALL:5>K1ABC <COMMENT:17>Grüße aus Köln <3 <EOR>\n" + good) << "CALL|COMMENT"
            << QStringList { QString::fromUtf8("K1ABC|Grüße aus Köln <3"), "OK1XYZ|" } << QString();
        // "Zoë Grüße öfter, pwr <5W" has 24 characters in 28 bytes. Taken as bytes, 24 would stop
        // after "pwr" and lose " <5W", which is no tag since its '<' meets another '<' before any
        // '>'.
        QTest::newRow("characters over '<5W '")
            << QByteArray("<CALL:5>K1ABC <COMMENT:24>Zoë Grüße öfter, pwr <5W <QSL_SENT:1>Y <EOR>\n" + good)
            << "CALL|COMMENT|QSL_SENT|APP_DEFINED"
            << QStringList { QString::fromUtf8("K1ABC|Zoë Grüße öfter, pwr <5W|Y|"), "OK1XYZ|||" }
            << QString();
        // The text has 31 characters in 36 bytes, and 31 bytes would stop after "73". What is
        // left, " <SK>", looks like a tag without a length, yet it must stay in the comment and
        // not turn up in APP_DEFINED.
        QTest::newRow("characters over '<SK>'")
            << QByteArray("<CALL:5>K1ABC <COMMENT:31>Ødegård, Grüße aus Köln 73 <SK> <EOR>\n" + good)
            << "CALL|COMMENT|APP_DEFINED"
            << QStringList { QString::fromUtf8("K1ABC|Ødegård, Grüße aus Köln 73 <SK>|"), "OK1XYZ||" }
            << QString();
        // A '<' that another '<' follows before its '>' begins no tag: it is text, and so is all
        // that follows a length that fits nowhere up to the next tag.
        QTest::newRow("text that begins with '<' after a length that fits nowhere")
            << QByteArray("<CALL:5>Grüße aus Köln <3 <EOR>\n" + good) << "CALL|APP_DEFINED"
            << QStringList { QString::fromUtf8("GrüÃ|"), "OK1XYZ|" } << QString();
        // Nor does another count take in a field whose name is no tag's: the log keeps it.
        QTest::newRow("another count over a field of an odd name")
            << QByteArray("<CALL:4>W1AW <NAME:30>ÆØÅæøåÆØÅæøåÆØÅ <CALL :4>K1AB <EOR>\n" + good)
            << "CALL|NAME|APP_DEFINED"
            << QStringList { QString::fromUtf8("W1AW|ÆØÅæøåÆØÅæøåÆØÅ|CALL :K1AB|"), "OK1XYZ||" } << QString();
        // Each line break makes the length one more than the bytes in the file: the address of
        // three lines has 34 bytes with line feeds and 36 with Windows line ends. Taken as plain
        // bytes, such a length would reach past the value.
        QTest::newRow("Windows line ends counted in a file of line feeds")
            << fixtureBytes(QStringLiteral("adif-crlf-counted-lf-only.adi"))
            << "CALL|QSO_DATE|ADDRESS|NOTES|QSLMSG|APP_DEFINED"
            << QStringList { "K1ABC|20240301|1 Elm Street\nAnytown, CT 06111\nUSA|||",
                   "DL1ABC|20240302||Worked him on 20m long path\nGood signal all through\nthe "
                   "morning, QSB at the end||",
                   "G3ABC|20240303|||Thanks for the QSO\nHope to meet again|",
                   "JA1XYZ|20240304||||QSO_TRANSCRIPT:K1ABC DE JA1XYZ\nGM OM\nTNX FER CALL.|MY_AMP:1 kW|" }
            << QString();
        // The three ways to count differ here: "Hi 😀 73" has 7 characters, 8 UTF-16 units and 10
        // bytes, since the emoji is a pair of units and four bytes.
        QTest::newRow("UTF-16 units")
            << fixtureBytes(QStringLiteral("adif-utf16-counted.adi")) << "CALL|QSO_DATE|NAME|QTH|COMMENT"
            << QStringList { QString::fromUtf8("K1ABC|20240301|||Hi 😀 73"),
                   QString::fromUtf8("DL1ABC|20240302|Ann||Hi 😀 73"),
                   QString::fromUtf8("F4ABCD|20240303|Hélène|Paris|73 👍👍") }
            << QString();
        // The 13 bytes end right before the NAME tag. A count that fits so cleanly decides, and
        // the <EOR> inside it is text.
        QTest::newRow("a value that holds an end of record")
            << QByteArray("<CALL:5>K1ABC <COMMENT:13>the <EOR> tag<NAME:3>Ann <EOR>\n" + good)
            << "CALL|NAME|COMMENT" << QStringList { "K1ABC|Ann|the <EOR> tag", "OK1XYZ||" } << QString();
        // The count ends after "Rob". The rest, "ert", is dropped, and the QTH tag is read whole.
        QTest::newRow("text after the value that cuts no tag")
            << QByteArray("<CALL:5>K1ABC <NAME:3>Robert<QTH:5>Paris <EOR>\n") << "CALL|NAME|QTH"
            << QStringList { "K1ABC|Rob|Paris" } << QString();
        // Six bytes are "Bob <Q", which ends inside the next tag. The text is plain ASCII without
        // line breaks, so no other way of counting gives a different place.
        QTest::newRow("a length into the next field's tag")
            << QByteArray(good + "<CALL:5>K1ABC <NAME:6>Bob <QTH:5>Paris <EOR>\n") << "CALL" << QStringList()
            << "line 2: the length 6 of field NAME runs into the next tag in record 2";
        // The value is missing, so the one byte counted is the '<' of the end of record.
        QTest::newRow("one past the value, into the end of record")
            << QByteArray("<CALL:4>W1AW<QSL_SENT:1><EOR>\n" + good) << "CALL" << QStringList()
            << "line 1: the length 1 of field QSL_SENT runs past the end of record 1";
        QTest::newRow("a negative length")
            << QByteArray(good + "<CALL:5>K1ABC\n<NAME:-4>John <EOR>\n") << "CALL" << QStringList()
            << "line 3: the length -4 of field NAME is not a number of bytes";
        QTest::newRow("a length that is no number")
            << QByteArray(good + "<CALL:5>K1ABC <NAME:x4>John <EOR>\n") << "CALL" << QStringList()
            << "line 2: the length x4 of field NAME is not a number of bytes";
        // The number has eleven digits and does not fit an int. It is reported as it was written,
        // not as some other number left over from an overflow.
        QTest::newRow("a length beyond an int")
            << QByteArray(good + "<CALL:5>K1ABC <COMMENT:99999999999>short <EOR>\n") << "CALL"
            << QStringList() << "line 2: the length 99999999999 of field COMMENT is not a number of bytes";
    }
    void lengthsThatDoNotFit()
    {
        QFETCH(QByteArray, log);
        QFETCH(QString, columns);
        QFETCH(QStringList, rows);
        QFETCH(QString, error);

        // Puts three contacts in place, so that a failing load has something to leave untouched
        // and a good one something to replace.
        QVERIFY(m_adif->loadAdif(
            TestPaths::fixture(QStringLiteral("adif-no-header.adi")), m_db->database(), m_worked));
        // For a log that must fail, the rows expected are the calls loaded above. This works only
        // because those table rows name CALL as their single column; one that expects an error
        // must do the same.
        if (!error.isEmpty())
            rows = columnValues(m_db->database(), QStringLiteral("CALL"));

        const LogCapture captured;
        AdifReport report;
        QCOMPARE(m_adif->loadAdif(writeFile(log), m_db->database(), m_worked, &report), error.isEmpty());
        QCOMPARE(report.error, error);
        QCOMPARE(captured.lines().size(), error.isEmpty() ? 0 : 1);
        QCOMPARE(captured.linesWith(error).size(), error.isEmpty() ? 0 : 1);
        QVERIFY(!report.lastRecordCutShort);
        QCOMPARE(rowsOf(m_db->database(), columns.split(QLatin1Char('|'))), rows);
    }

    // Logs written to the standard, with one value of 1 to 40 lines in each record: every contact
    // and every value comes back exactly, whatever the line ends, separators and place.
    void aValueOfManyLinesComesBackExactly_data()
    {
        QTest::addColumn<QByteArray>("lineEnd");
        QTest::addColumn<QByteArray>("separator");
        QTest::addColumn<int>("place");
        // Two line ends, two separators and three places make twelve rows.
        for (const QByteArray &lineEnd : { QByteArray("\r\n"), QByteArray("\n") }) {
            for (const bool blank : { true, false }) {
                for (const Place place : { Place::First, Place::Middle, Place::Last }) {
                    const char *where = place == Place::First ? "first"
                        : place == Place::Middle              ? "middle"
                                                              : "last";
                    // With blank set, the fields of a record are parted by a blank; otherwise by
                    // the line end itself, so that a count off by one or two runs into a line
                    // break instead of a tag.
                    QTest::addRow("%s, %s, %s", lineEnd.size() == 2 ? "CR LF" : "LF",
                        blank ? "blank-separated" : "one field per line", where)
                        << lineEnd << (blank ? QByteArray(" ") : lineEnd) << int(place);
                }
            }
        }
    }
    void aValueOfManyLinesComesBackExactly()
    {
        QFETCH(QByteArray, lineEnd);
        QFETCH(QByteArray, separator);
        QFETCH(int, place);
        QList<int> lineCounts;
        for (int lines = 1; lines <= 40; ++lines)
            lineCounts.append(lines);
        const StandardLog log = standardLog(lineCounts, lineEnd, separator, Place(place));
        const LogCapture captured(LogLevel::Warn);
        QVERIFY(m_adif->loadAdif(writeFile(log.bytes), m_db->database(), m_worked));
        QCOMPARE(rowsOf(m_db->database(), { "CALL", "QSO_DATE", "NOTES", "BAND", "MODE" }), log.rows);
        // A piece of a value mistaken for a field would be packed here, so all 40 contacts must
        // have NULL.
        QCOMPARE(columnValues(m_db->database(), QStringLiteral("APP_DEFINED")), QStringList(40, null));
        QVERIFY2(captured.lines().isEmpty(), qPrintable(captured.all()));
    }

    // A header field whose length fits no value is left out, with one warning that names it; the
    // contacts load, and no header field ever becomes a field of the first contact.
    void aHeaderFieldWithAWrongLengthIsLeftOut_data()
    {
        QTest::addColumn<QByteArray>("log");
        QTest::addColumn<QStringList>("header");
        QTest::addColumn<QString>("leftOut");
        QTest::addColumn<QStringList>("contacts"); // CALL|APP_DEFINED

        const QByteArray records("<CALL:6>OK1XYZ <BAND:3>20m <MODE:2>CW <EOR>\n"
                                 "<CALL:5>K1ABC <BAND:3>40m <MODE:3>SSB <EOR>\n");
        // The bar after each call stands before an empty APP_DEFINED: nothing of the header has
        // moved into a contact.
        const QStringList contacts = { "OK1XYZ|", "K1ABC|" };
        // The value has 8 bytes, so a length of 14 takes in "<PROGR" of the next tag. Only the
        // field with the wrong length is lost; PROGRAMVERSION is still read.
        QTest::newRow("a length that runs into the next header field")
            << QByteArray("Cloudlog backup\n<ADIF_VER:5>3.1.4 <PROGRAMID:14>Cloudlog<PROGRAMVERSION:5>2.6.1 "
                          "<EOH>\n"
                   + records)
            << QStringList { "ADIF_VER=3.1.4", "PROGRAMVERSION=2.6.1" } << "PROGRAMID" << contacts;
        QTest::newRow("without a preamble")
            << QByteArray("<ADIF_VER:5>3.1.4 <PROGRAMID:14>Cloudlog<PROGRAMVERSION:5>2.6.1 <EOH>\n" + records)
            << QStringList { "ADIF_VER=3.1.4", "PROGRAMVERSION=2.6.1" } << "PROGRAMID" << contacts;
        // Only 96 bytes follow the tag, end of header and both records included, so a length of
        // 100 runs even past the end of the file. The same mistake in a record would fail the
        // load.
        QTest::newRow("a length that runs over the end of header and the records")
            << QByteArray("preamble <PROGRAMID:100>x <EOH>\n" + records) << QStringList() << "PROGRAMID"
            << contacts;
        // "Varnel <EOH>" is exactly 12 bytes, so the count does end cleanly, but it swallows the
        // end of header. A header field may not reach that far, however well its length fits.
        QTest::newRow("a byte count that ends cleanly after the end of header")
            << QByteArray("Log\n<PROGRAMID:12>Varnel <EOH>\n" + records) << QStringList() << "PROGRAMID"
            << contacts;
        QTest::newRow("a user-defined field in the shape of the standard's sample")
            << fixtureBytes(QStringLiteral("adif-header-wrong-length.adi"))
            << QStringList { "ADIF_VER=3.0.5", "PROGRAMID=monolog" } << "USERDEF1"
            << QStringList { "VK9NS|sweatersize:M|qrp_arci:12345|",
                   "ON4UN|submode:PSK63|shoesize:11|app_monolog_compression:off|" };
    }
    void aHeaderFieldWithAWrongLengthIsLeftOut()
    {
        QFETCH(QByteArray, log);
        QFETCH(QStringList, header);
        QFETCH(QString, leftOut);
        QFETCH(QStringList, contacts);

        const LogCapture captured(LogLevel::Warn);
        AdifReport report;
        QVERIFY(m_adif->loadAdif(writeFile(log), m_db->database(), m_worked, &report));
        QCOMPARE(report.qsoCount, contacts.size());
        QCOMPARE(rowsOf(m_db->database(), { "CALL", "APP_DEFINED" }), contacts);
        QCOMPARE(headerFields(*m_adif), header);
        QVERIFY2(captured.lines().size() == 1, qPrintable(captured.all()));
        // The warning gives the field's name in double quotes, so the name is searched for
        // together with them.
        QVERIFY2(captured.linesAt(LogLevel::Warn).filter(QLatin1Char('"') + leftOut + QLatin1Char('"')).size()
                == 1,
            qPrintable(captured.all()));
    }

    // What looked like a header and turns out to be records is read again as records: its fields
    // were never header fields, and no warning says so.
    void recordsThatLookedLikeAHeaderWarnOfNothing()
    {
        // A file without a header whose first field has no column: the blank after it opens a header.
        const QByteArray log("<APP_LOGGER_ID:3>101 <NAME:9>Zoë <X:1>y <EOR>\n<CALL:4>W1AW <EOR>\n");
        const LogCapture captured(LogLevel::Warn);
        AdifReport report;
        QVERIFY(!m_adif->loadAdif(writeFile(log), m_db->database(), m_worked, &report));
        // Nine bytes from the value end at "<X:1", inside the next tag. For a header field that
        // would mean a warning and a field left out; here the field belongs to a record, so the
        // load fails.
        QCOMPARE(report.error,
            QStringLiteral("line 1: the length 9 of field NAME runs into the next tag in record 1"));
        QVERIFY2(captured.linesAt(LogLevel::Warn).isEmpty(), qPrintable(captured.all()));
    }

    void readsUserDefinitionsOfTheHeader()
    {
        QVERIFY(m_adif->loadAdif(
            TestPaths::fixture(QStringLiteral("adif-userdef-types.adi")), m_db->database(), m_worked));
        QCOMPARE(m_adif->userDefinitions.size(), 2);
        QCOMPARE(m_adif->userDefinitions.at(0).name, QStringLiteral("USERDEF1"));
        QCOMPARE(m_adif->userDefinitions.at(0).typeIndicator, QStringLiteral("N"));
        QCOMPARE(m_adif->userDefinitions.at(0).value, QStringLiteral("SWR"));
        // The list of allowed values stays part of the text and is not split off.
        QCOMPARE(m_adif->userDefinitions.at(1).value, QStringLiteral("SweaterSize,{S,M,L}"));

        // A failed load keeps those of the contacts before it; a later load has its own.
        const LogCapture captured;
        // The end of header after a record makes this load fail. Its own definition "X" has been
        // read by then and must not replace the two kept from before.
        QVERIFY(!m_adif->loadAdif(
            writeFile("<USERDEF1:1>X <EOH><CALL:1>A <EOR><EOH>"), m_db->database(), m_worked));
        QCOMPARE(m_adif->userDefinitions.size(), 2);
        QVERIFY(m_adif->loadAdif(
            TestPaths::fixture(QStringLiteral("adif-no-header.adi")), m_db->database(), m_worked));
        QVERIFY(m_adif->userDefinitions.isEmpty());
    }

    void aTagCutOffByTheEndOfTheFileAddsNothing()
    {
        QVERIFY(m_adif->loadAdif(
            writeFile(QByteArrayLiteral("<CALL:5>K1ABC <EOR>\n<APP_X")), m_db->database(), m_worked));
        QCOMPARE(columnValues(m_db->database(), QStringLiteral("CALL")), QStringList { "K1ABC" });
        // The half-written tag must not be packed into the contact that was closed before it.
        QCOMPARE(columnValues(m_db->database(), QStringLiteral("APP_DEFINED")), QStringList { null });
    }

    // Whatever a file holds, a load needs at most the file's size and 50 MB more.
    void memoryStaysBoundedOnAnyInput_data()
    {
        QTest::addColumn<QByteArray>("start");
        QTest::addColumn<QByteArray>("repeated"); // up to the size of the file
        QTest::addColumn<QByteArray>("end");
        QTest::addColumn<bool>("loads");
        const QByteArray record("<CALL:6>DL1ABC <BAND:3>20m <MODE:2>CW <COMMENT:12>a long day  <EOR>\n");
        QTest::newRow("a '<' and no '>'") << QByteArray("<") << QByteArray("x") << QByteArray() << false;
        // Without a %1 the length stays as written and promises far more than the file holds. The
        // load has to give up without gathering records until the end.
        QTest::newRow("the largest length there is")
            << QByteArray("<CALL:5>K1ABC <COMMENT:2147483647>") << record << QByteArray() << false;
        QTest::newRow("one long value")
            << QByteArray("<CALL:5>K1ABC <COMMENT:%1>") << QByteArray("x") << QByteArray(" <EOR>\n") << true;
        QTest::newRow("one long value without a column") << QByteArray("<CALL:5>K1ABC <APP_X_NOTE:%1>")
                                                         << QByteArray("x") << QByteArray(" <EOR>\n") << true;
    }
    void memoryStaysBoundedOnAnyInput()
    {
        QFETCH(QByteArray, start);
        QFETCH(QByteArray, repeated);
        QFETCH(QByteArray, end);
        QFETCH(bool, loads);
        // 32 << 20 is 32 MB. The two long values are nearly that large, so the bound allows the
        // loader about one copy of the value and 50 MB besides.
        constexpr qint64 size = 32 << 20;
        constexpr qint64 allowance = 50 << 20;

        const QString path = m_files.filePath(QStringLiteral("large.adi"));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The number of whole repeats that fit between start and end. The %1 becomes their
            // size in bytes, so the length of the long values is exact.
            const qint64 count = (size - start.size() - end.size()) / repeated.size();
            file.write(QByteArray(start).replace("%1", QByteArray::number(count * repeated.size())));
            // Pieces of about 1 MB keep the test from holding the whole file itself: memory still
            // resident from that would raise the starting figure and hide what the load takes.
            const QByteArray piece = repeated.repeated(qMax<qint64>(1, (1 << 20) / repeated.size()));
            // The loop counts repeats, not bytes; the last piece is cut so that exactly count of
            // them are written.
            for (qint64 written = 0; written < count; written += piece.size() / repeated.size())
                file.write(
                    piece.left(qMin(count - written, piece.size() / repeated.size()) * repeated.size()));
            file.write(end);
        }
        // The peak is reset after the file is written and closed, so that only the load shows in
        // the difference.
        if (sanitized || !resetPeakMemory())
            QSKIP("The peak memory of the load cannot be measured here");
        const qint64 before = peakMemory();
        const LogCapture captured;
        QCOMPARE(m_adif->loadAdif(path, m_db->database(), m_worked), loads);
        const qint64 used = peakMemory() - before;
        // Both figures are in bytes; the shift by 20 turns the one in the message into MB.
        QVERIFY2(used < QFileInfo(path).size() + allowance, qPrintable(QString::number(used >> 20) + " MB"));
    }

    // A length that runs far past its record fails at that record, having read little of the file.
    void aLengthPastItsRecordReadsLittleOfTheFile()
    {
        const QString path = m_files.filePath(QStringLiteral("wrong-length.adi"));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("<CALL:5>K1ABC <NAME:999999999>Jo <EOR>\n");
            // 16384 records of 44 bytes make a block of 720896 bytes, and 47 of these pass the 32
            // MB mark.
            const QByteArray records
                = QByteArray("<CALL:6>DL1ABC <BAND:3>20m <MODE:2>CW <EOR>\n").repeated(1 << 14);
            for (qint64 written = 0; written < (32 << 20); written += records.size())
                file.write(records);
        }
        if (sanitized || !resetPeakMemory())
            QSKIP("The peak memory of the load cannot be measured here");
        const qint64 before = peakMemory();
        const LogCapture captured;
        AdifReport report;
        QVERIFY(!m_adif->loadAdif(path, m_db->database(), m_worked, &report));
        const qint64 used = peakMemory() - before;
        QCOMPARE(report.error,
            QStringLiteral("line 1: the length 999999999 of field NAME runs past the end of record 1"));
        // The bound of 8 MB is a quarter of the file, so a loader that read to the end of the file
        // in search of the value would not stay below it.
        QVERIFY2(used < (8 << 20), qPrintable(QString::number(used >> 20) + " MB"));
    }

    // In the expected rows the number after a mode adds up two things: 1 for QSL_SENT Y and 2 for
    // QSL_RCVD Y. Contacts with the same country, band and mode are joined bit by bit, so a later
    // contact can add to a status but not lower it.
    void workedStatusIsTheUnionOfTheContacts()
    {
        const QByteArray log(
            "<CALL:6>DL1ABC <BAND:3>20m <MODE:2>CW <QSL_SENT:1>Y <QSL_RCVD:1>Y <EOR>\n"
            "<CALL:6>DK2XYZ <BAND:3>20m <MODE:2>CW <QSL_SENT:1>N <QSL_RCVD:1>N <EOR>\n" // confirmed stays
            "<CALL:6>DL1ABC <BAND:3>20m <MODE:3>SSB <QSL_SENT:1>y <QSL_RCVD:1>N <EOR>\n" // lower-case y
            "<CALL:6>DL1ABC <BAND:3>40m <MODE:2>cw <QSL_SENT:1>Y <EOR>\n" // a column matches in any case
            "<CALL:6>DL1ABC <BAND:3>40m <MODE:3>FT8 <QSL_SENT:1>Y <EOR>\n" // no column for the mode
            "<CALL:6>DL1ABC <MODE:2>CW <QSL_RCVD:1>Y <EOR>\n" // no band
            "<CALL:5>ZZ9ZZ <BAND:3>20m <MODE:2>AM <QSL_RCVD:1>Y <EOR>\n" // no entity
            "<CALL:6>EA8ABC <BAND:3>20m <MODE:4>RTTY <EOR>\n"
            "<CALL:6>DL2XYZ <BAND:3>20M <MODE:3>SSB <QSL_SENT:1>N <EOR>\n"); // one band whatever its case
        QVERIFY(m_adif->loadAdif(writeFile(log), m_db->database(), m_worked));
        // The first contact gives CW on 20m the status 3, and the N of the second takes nothing
        // away. SSB stays 0: a lower-case "y" does not count, and "20M" falls into the same row as
        // "20m". The contact without a band, and the one with a mode that has no column, leave no
        // trace. The call without an entity gets a row whose country is empty.
        QCOMPARE(workedRows(),
            QStringList({ "|20m|AM=2", "Canary Islands|20m|RTTY=0", "Fed. Rep. of Germany|20m|CW=3,SSB=0",
                "Fed. Rep. of Germany|40m|CW=1" }));
    }

    // The chart shows the log that is loaded: a load replaces the worked statuses of the log
    // before, and a load that fails keeps them with that log's contacts.
    void aLoadReplacesTheWorkedStatusesOfTheLogBefore()
    {
        const QByteArray first("<CALL:5>K1ABC <BAND:2>2m <MODE:2>FM <QSL_RCVD:1>Y <EOR>\n"
                               "<CALL:6>DL1ABC <BAND:3>40m <MODE:3>SSB <QSL_SENT:1>Y <EOR>\n");
        const QByteArray second("<CALL:4>W1AW <BAND:3>20m <MODE:2>CW <EOR>\n");
        // One contact has only a card received (2), the other only one sent (1).
        const QStringList firstRows = { "Fed. Rep. of Germany|40m|SSB=1", "United States|2m|FM=2" };
        QVERIFY(m_adif->loadAdif(writeFile(first), m_db->database(), m_worked));
        QCOMPARE(workedRows(), firstRows);

        {
            const LogCapture captured;
            // The new log has a complete record before the bad tag, so there is a status to store
            // when the load fails, and it must not appear.
            QVERIFY(!m_adif->loadAdif(writeFile(second + "<A:1:S:X>y\n"), m_db->database(), m_worked));
        }
        QCOMPARE(workedRows(), firstRows);
        QCOMPARE(columnValues(m_db->database(), QStringLiteral("CALL")), QStringList({ "K1ABC", "DL1ABC" }));

        QVERIFY(m_adif->loadAdif(writeFile(second), m_db->database(), m_worked));
        QCOMPARE(workedRows(), QStringList { "United States|20m|CW=0" });
    }

    // A mode column matches in any case of ASCII letters, as SQL matches column names, and of no
    // other letter: "\u017FSB" is no SSB, though Unicode folds its first letter to "s".
    void aModeMatchesItsColumnInAsciiCaseOnly()
    {
        // The bytes C5 BF are U+017F in UTF-8, which with "SB" makes the four bytes counted. Had
        // this mode matched SSB, its QSL_SENT Y would turn the status into 1; the 0 expected comes
        // from the second contact alone.
        const QByteArray log("<CALL:6>DL1ABC <BAND:3>20m <MODE:4>\xC5\xBFSB <QSL_SENT:1>Y <EOR>\n"
                             "<CALL:6>DL1ABC <BAND:3>20m <MODE:3>sSb <EOR>\n");
        QVERIFY(m_adif->loadAdif(writeFile(log), m_db->database(), m_worked));
        QCOMPARE(workedRows(), QStringList({ "Fed. Rep. of Germany|20m|SSB=0" }));
    }

    void unknownHeaderFieldsAreSkipped()
    {
        const QByteArray log("Log\n<ADIF_VER:5>3.1.4 <CREATED_TIMESTAMP:15>20240101 120000 <PROGRAMID:1>x "
                             "<APP_LOGGER_HEADER:1>y <USERDEF1:3>SWR <EOH>\n<CALL:5>K1ABC <EOR>");
        QVERIFY(m_adif->loadAdif(writeFile(log), m_db->database(), m_worked));
        // Fields the header does not know are passed over by their length, so PROGRAMID after the
        // unknown timestamp is still found. USERDEF1 is not a header field in this list either;
        // such fields go to userDefinitions.
        QCOMPARE(headerFields(*m_adif), QStringList({ "ADIF_VER=3.1.4", "PROGRAMID=x" }));
        QCOMPARE(columnValues(m_db->database(), QStringLiteral("CALL")), QStringList { "K1ABC" });
    }

    void aHeaderWithoutBlanks()
    {
        const QByteArray log("<ADIF_VER:5>3.0.2<PROGRAMID:1>x<EOH><CALL:5>K1ABC <EOR>");
        QVERIFY(m_adif->loadAdif(writeFile(log), m_db->database(), m_worked));
        QCOMPARE(headerFields(*m_adif), QStringList({ "ADIF_VER=3.0.2", "PROGRAMID=x" }));
        QCOMPARE(columnValues(m_db->database(), QStringLiteral("CALL")), QStringList { "K1ABC" });
        QCOMPARE(columnValues(m_db->database(), QStringLiteral("APP_DEFINED")), QStringList { null });
    }

    void aLargeLogAcrossManyPiecesOfTheFile()
    {
        QByteArray log("Big log\n<EOH>\n");
        QStringList names;
        for (int i = 0; i < 5000; ++i) {
            // The name ends in 0 to 96 times "é", so the record sizes keep changing and the
            // borders between pieces of the file fall at varying places, also inside characters of
            // several bytes.
            const QString name
                = QStringLiteral("Ştefan Müller 健一 %1").arg(i) + QString(i % 97, QChar(0x00E9));
            names.append(name);
            // The length is name.size(), a count in characters, since no character here needs two
            // UTF-16 units. It falls short of the bytes in every record, so each value has to be
            // recognised as counted that way.
            log += QStringLiteral("<CALL:6>DL%1 <NAME:%2>%3 <BAND:3>20m\r\n<MODE:2>CW <EOR>\r\n")
                       .arg(i % 10000, 4, 10, QLatin1Char('0'))
                       .arg(name.size())
                       .arg(name)
                       .toUtf8();
        }
        // Makes sure that the log still spans more than five blocks of 65536 bytes if its records
        // are ever made shorter.
        QVERIFY(log.size() > 5 * 65536);
        QVERIFY(m_adif->loadAdif(writeFile(log), m_db->database(), m_worked));
        QCOMPARE(columnValues(m_db->database(), QStringLiteral("NAME")), names);
    }

private:
    // Each call writes a new file, log1.adi, log2.adi and so on, which is closed before the caller
    // gets the path. If it cannot be written in full the path is empty.
    QString writeFile(const QByteArray &bytes)
    {
        const QString path = m_files.filePath(QStringLiteral("log%1.adi").arg(++m_fileCount));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return QString();
        return path;
    }

    // "country|band|MODE=status,..." per row of worked_country, the worked modes only.
    QStringList workedRows() const
    {
        QSqlQuery query(m_db->database());
        // Cells are read by position below: country first, band second, the modes from the third
        // column on. Another column put before the modes would shift them.
        query.exec(
            QStringLiteral("SELECT * FROM \"main\".\"worked_country\" ORDER BY \"COUNTRY\", \"BAND\""));
        QStringList rows;
        while (query.next()) {
            // A mode that was not worked is NULL and left out, while one worked without any card
            // has the status 0 and is listed.
            const QStringList modes = AdifTestSetup::nonNullCells(query, 2);
            rows.append(query.value(0).toString() + QLatin1Char('|') + query.value(1).toString()
                + QLatin1Char('|') + modes.join(QLatin1Char(',')));
        }
        return rows;
    }

    // Declared before m_adif, so that on destruction too the Adif goes first.
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<Adif> m_adif;
    Worked m_worked;
    // Holds the files of every test until the test object is destroyed, which removes the
    // directory with all its contents.
    QTemporaryDir m_files;
    // Counts on through all tests and is not reset by init(), so no test overwrites a file of an
    // earlier one.
    int m_fileCount = 0;
};

// Starts a QCoreApplication only, so the tests run without a display. The moc output is included
// below because the class with Q_OBJECT is defined in this source and not in a header.
QTEST_GUILESS_MAIN(TestAdifLoader)
#include "tst_adifloader.moc"
