// What a print records with its marks (the day and the route of the card), how the log's file
// carries them, and how the marks of a print are taken back.
#include "Adif.h"
#include "PrefixTable.h"
#include "QslLayout.h"
#include "QslPrintJob.h"
#include "QslPrinterSetup.h"
#include "TestDatabase.h"
#include "TestPaths.h"
#include "Worked.h"

#include <QDateTime>
#include <QFile>
#include <QPrinter>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

// The day that requestFor() puts into its requests, so the tests can expect the fixed text
// 20260305 whatever day they run on. theDayIsTodayInUtc() clears it again.
const QDate PrintDay(2026, 3, 5);

QslLayout callLayout()
{
    QslLayout layout(QStringLiteral("Call"), QslLayout::Landscape, 140, 90);
    // Items are reached by their index in availableItems(), so the index is looked up by key, not
    // written as a number that a new item could shift.
    const int call = int(layout.availableItems().keys().indexOf(QStringLiteral("CALL")));
    layout.availableItem(call)->setPosition(10, 10);
    layout.useAvailableItem(call);
    return layout;
}

// The three fields a print writes, NULL shown as "-".
QString marksOf(const TestDatabase &db, qint64 rowId)
{
    QSqlQuery query(db.database());
    query.exec(
        QStringLiteral("SELECT QSL_SENT, QSLSDATE, QSL_SENT_VIA FROM qsos WHERE rowid = %1").arg(rowId));
    // A missing row or a failed query ends here. The text has no bars, so it cannot be mistaken
    // for a set of marks.
    if (!query.next())
        return QStringLiteral("no contact");
    QStringList values;
    // isNull() is asked first because toString() gives an empty text for NULL as well. Kept apart,
    // "R|-|" means no date but an empty route, and the undo tests can tell whether NULL came back
    // as NULL.
    for (int i = 0; i < 3; ++i)
        values.append(query.isNull(i) ? QStringLiteral("-") : query.value(i).toString());
    return values.join(QLatin1Char('|'));
}

} // namespace

// Each test inserts contacts into a database of its own, prints them into a PDF file through
// print(), and then reads back the contact's fields with marksOf() and the chart's cells with
// cell(). Marks are written as one text in the order QSL_SENT|QSLSDATE|QSL_SENT_VIA, both for
// insert() and for the comparison, with "-" for NULL.
class TestQslSentMarks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        m_adif.initTables();
        // The contacts are inserted without a country, so their entity comes from the call through
        // this table: K1ABC counts for United States, DL1XYZ for Germany. The names must be
        // spelled as in the COUNTRY values that the tests insert and look up.
        m_prefixes.insert(QStringLiteral("K"), QStringLiteral("United States"));
        m_prefixes.insert(QStringLiteral("DL"), QStringLiteral("Fed. Rep. of Germany"));
    }

    // Qt Test runs this before each test and before each row of a data-driven one, so no row sees
    // the contacts or chart cells of the row before.
    void init()
    {
        m_db = std::make_unique<TestDatabase>();
        QVERIFY(m_db->isOpen());
    }

    // Destroys the database before the next init() opens another. The assignment there builds the
    // new object before it drops the old one, so without this two would be open at once.
    void cleanup() { m_db.reset(); }

    void aPrintRecordsTheDayAndTheRoute_data()
    {
        QTest::addColumn<int>("route");
        QTest::addColumn<QString>("before"); // QSL_SENT|QSLSDATE|QSL_SENT_VIA
        QTest::addColumn<QString>("after");
        QTest::newRow("bureau, the default") << int(QslPrintOptions::Bureau) << "N|-|-"
                                             << "Y|20260305|B";
        QTest::newRow("direct") << int(QslPrintOptions::Direct) << "-|-|-"
                                << "Y|20260305|D";
        QTest::newRow("electronic, an older date replaced")
            << int(QslPrintOptions::Electronic) << "R|20200101|-"
            << "Y|20260305|E";
        // The route here is an empty text, not NULL. Both count as no route and are filled in.
        QTest::newRow("manager, an empty route filled") << int(QslPrintOptions::Manager) << "N|-|"
                                                        << "Y|20260305|M";
        // The request asks for Direct, yet the contact's B stays: the chosen route only fills a
        // gap, while the date and the sent mark are written all the same.
        QTest::newRow("a route of the contact's own kept") << int(QslPrintOptions::Direct) << "N|-|B"
                                                           << "Y|20260305|B";
    }
    void aPrintRecordsTheDayAndTheRoute()
    {
        QFETCH(int, route);
        QFETCH(QString, before);
        QFETCH(QString, after);
        const qint64 rowId
            = insert(QStringLiteral("K1ABC"), QStringLiteral("20m"), QStringLiteral("CW"), before);
        QslPrintRequest request = requestFor({ rowId });
        request.options.route = QslPrintOptions::Route(route);
        const QslPrintResult result = print(request);
        QVERIFY2(result.succeeded(), qPrintable(result.errorMessage));
        QCOMPARE(marksOf(*m_db, rowId), after);
        QCOMPARE(result.markedRowIds, QList<qint64> { rowId });
        QCOMPARE(result.marks.rowIds(), QList<qint64> { rowId });
    }

    // Without a day given, the day of the print in UTC.
    void theDayIsTodayInUtc()
    {
        const qint64 rowId
            = insert(QStringLiteral("K1ABC"), QStringLiteral("20m"), QStringLiteral("CW"), "N|-|-");
        QslPrintRequest request = requestFor({ rowId });
        // requestFor() has set PrintDay. A null date makes the job take the day itself.
        request.printDate = QDate();
        // The day is read on both sides of the print, so a run across midnight UTC passes too:
        // with 5 March before and 6 March after, either is accepted.
        const QDate before = QDateTime::currentDateTimeUtc().date();
        QVERIFY(print(request).succeeded());
        const QDate after = QDateTime::currentDateTimeUtc().date();
        // Section 1 of the marks, counted from 0, is the date: 20260305 in "Y|20260305|B".
        const QString day = marksOf(*m_db, rowId).section(QLatin1Char('|'), 1, 1);
        QVERIFY2(day == before.toString(QStringLiteral("yyyyMMdd"))
                || day == after.toString(QStringLiteral("yyyyMMdd")),
            qPrintable(day));
    }

    // Taking a print back puts every field as it was, NULL as NULL, and the chart's sent bits
    // where no contact still marked sent holds them.
    void undoPutsEveryContactAndCellBack()
    {
        // The band is in capitals while the chart's row says 20m. The print has to find that row
        // all the same, which the 20m cell read after it shows.
        const qint64 fresh
            = insert(QStringLiteral("K1ABC"), QStringLiteral("20M"), QStringLiteral("CW"), "-|-|-");
        const qint64 older
            = insert(QStringLiteral("K2ABC"), QStringLiteral("17m"), QStringLiteral("CW"), "N|20200101|D");
        const qint64 german
            = insert(QStringLiteral("DL1XYZ"), QStringLiteral("40m"), QStringLiteral("SSB"), "R|-|");
        // Already sent before the print, with a date and route of its own. The print marks it
        // again, so the undo must bring back the old values and not just clear the fields.
        const qint64 sentBefore
            = insert(QStringLiteral("K3ABC"), QStringLiteral("15m"), QStringLiteral("CW"), "Y|20240101|B");
        // Not printed. It shares the 17m CW cell with K2ABC and is marked sent between the print
        // and the undo.
        const qint64 laterMarked
            = insert(QStringLiteral("K4ABC"), QStringLiteral("17m"), QStringLiteral("CW"), "N|-|-");
        // Not printed and never marked sent. It shares the 20m CW cell with K1ABC, and must not
        // keep that cell's sent bit alive after the undo.
        const qint64 unprinted
            = insert(QStringLiteral("K5ABC"), QStringLiteral("20m"), QStringLiteral("CW"), "N|-|-");
        // As a load leaves the chart: received on 40m SSB, sent on 15m CW, 20m CW not yet sent,
        // and no row at all for 17m.
        exec("INSERT INTO worked_country (COUNTRY, BAND, SSB) VALUES ('Fed. Rep. of Germany', '40m', 2)");
        exec("INSERT INTO worked_country (COUNTRY, BAND, CW) VALUES ('United States', '15m', 1)");
        exec("INSERT INTO worked_country (COUNTRY, BAND, CW) VALUES ('United States', '20m', 0)");

        QslPrintRequest request = requestFor({ fresh, older, german, sentBefore });
        request.options.route = QslPrintOptions::Manager;
        const QslPrintResult result = print(request);
        QVERIFY2(result.succeeded(), qPrintable(result.errorMessage));
        QCOMPARE(result.markedRowIds, (QList<qint64> { fresh, older, german, sentBefore }));
        // The cell is a set of bits: 2 for received, 1 for sent. The print adds its bit to the 2
        // that was there, which makes 3.
        QCOMPARE(cell("Fed. Rep. of Germany", "40m", "SSB"), QStringLiteral("3"));
        // There was no 17m row, so the print had to create one.
        QCOMPARE(cell("United States", "17m", "CW"), QStringLiteral("1"));
        QCOMPARE(cell("United States", "20m", "CW"), QStringLiteral("1"));
        // The 15m cell was sent before: the print did not set it, so the undo leaves it alone.
        QCOMPARE(result.marks.chartCells().size(), 3);

        // Meanwhile another contact of the 17m cell was marked sent by another road.
        exec(QStringLiteral("UPDATE qsos SET QSL_SENT = 'Y' WHERE rowid = %1").arg(laterMarked).toUtf8());

        QString error;
        // The prefix table is needed again here, to tell which of the contacts still marked sent
        // belong to a cell's entity.
        QVERIFY2(result.marks.restore(m_db->database(), m_prefixes, &error), qPrintable(error));
        QCOMPARE(marksOf(*m_db, fresh), QStringLiteral("-|-|-"));
        QCOMPARE(marksOf(*m_db, older), QStringLiteral("N|20200101|D"));
        QCOMPARE(marksOf(*m_db, german), QStringLiteral("R|-|"));
        QCOMPARE(marksOf(*m_db, sentBefore), QStringLiteral("Y|20240101|B"));
        QCOMPARE(marksOf(*m_db, unprinted), QStringLiteral("N|-|-"));
        // Only the sent bit goes: 3 becomes 2, and the received bit from before the print
        // survives.
        QCOMPARE(cell("Fed. Rep. of Germany", "40m", "SSB"), QStringLiteral("2"));
        QCOMPARE(cell("United States", "20m", "CW"), QStringLiteral("0"));
        QCOMPARE(cell("United States", "15m", "CW"), QStringLiteral("1"));
        QCOMPARE(cell("United States", "17m", "CW"), QStringLiteral("1")); // K4ABC is still marked
    }

    // Only a contact still marked sent of the cell's own entity, band and mode keeps its sent bit;
    // the band and the mode match in whatever case the log writes them.
    void aCellIsKeptOnlyByAContactOfItsOwn_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("band");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("cellAfterUndo");
        // In each row one property differs from the printed contact, K1ABC on 17m CW. Here it is
        // the call, whose prefix leads to Germany. The "-" expected after the undo is a NULL in a
        // row that still exists; a removed row would read "no row".
        QTest::newRow("another entity") << "DL1XYZ"
                                        << "17m"
                                        << "CW"
                                        << "-";
        QTest::newRow("another mode") << "K2ABC"
                                      << "17m"
                                      << "SSB"
                                      << "-";
        QTest::newRow("another band") << "K3ABC"
                                      << "20m"
                                      << "CW"
                                      << "-";
        QTest::newRow("its own, written otherwise") << "K4ABC"
                                                    << "17M"
                                                    << "cw"
                                                    << "1";
    }

    void aCellIsKeptOnlyByAContactOfItsOwn()
    {
        QFETCH(QString, call);
        QFETCH(QString, band);
        QFETCH(QString, mode);
        QFETCH(QString, cellAfterUndo);
        const qint64 printed
            = insert(QStringLiteral("K1ABC"), QStringLiteral("17m"), QStringLiteral("CW"), "N|-|-");
        // Marked sent straight in the table, without a print, so the chart knows nothing of this
        // contact. The 1 found below comes from the print alone.
        insert(call, band, mode, "Y|-|-");
        const QslPrintResult result = print(requestFor({ printed }));
        QVERIFY2(result.succeeded(), qPrintable(result.errorMessage));
        QCOMPARE(cell("United States", "17m", "CW"), QStringLiteral("1"));

        QString error;
        QVERIFY2(result.marks.restore(m_db->database(), m_prefixes, &error), qPrintable(error));
        QCOMPARE(cell("United States", "17m", "CW"), cellAfterUndo);
    }

    // Nothing is put back unless everything is.
    void anUndoThatFailsChangesNothing()
    {
        const qint64 rowId
            = insert(QStringLiteral("K1ABC"), QStringLiteral("20m"), QStringLiteral("CW"), "N|-|-");
        const QslPrintResult result = print(requestFor({ rowId }));
        QVERIFY(result.succeeded());
        // Created only after the print, which writes to the chart itself. From here on each update
        // of a chart row aborts, so the undo fails at the cell that it has to clear.
        exec("CREATE TRIGGER refuse BEFORE UPDATE ON worked_country BEGIN SELECT RAISE(ABORT, 'refused'); "
             "END");
        QString error;
        QVERIFY(!result.marks.restore(m_db->database(), m_prefixes, &error));
        QVERIFY2(error.contains(QStringLiteral("refused")), qPrintable(error));
        // The contact is checked as well as the cell: its fields must not stay restored when the
        // chart's part is refused.
        QCOMPARE(marksOf(*m_db, rowId), QStringLiteral("Y|20260305|B"));
        QCOMPARE(cell("United States", "20m", "CW"), QStringLiteral("1"));
    }

    // The log's file carries the three fields of the printed contacts, and nothing else changes:
    // field by field, byte for byte, the file saved after the print is the one saved before it
    // but for those fields.
    void saveWritesTheMarksAndNothingElse()
    {
        Worked worked;
        QVERIFY(m_adif.loadAdif(TestPaths::fixture(QStringLiteral("app-log.adi")), m_db->database(), worked));
        const QString before = m_files.filePath(QStringLiteral("before.adi"));
        const QString after = m_files.filePath(QStringLiteral("after.adi"));
        // The baseline is a save of the loaded log, not the fixture itself. What loading and
        // saving change in the text is then alike in both files, and only the print can make a
        // difference.
        QVERIFY(m_adif.saveAdif(before, m_db->database()));
        QslPrintRequest request
            = requestFor({ rowIdOf(QStringLiteral("DL2XYZ")), rowIdOf(QStringLiteral("YO3ABC")) });
        request.options.route = QslPrintOptions::Direct;
        QVERIFY(print(request).succeeded());
        QVERIFY(m_adif.saveAdif(after, m_db->database()));

        QList<QByteArrayList> expected = records(before);
        for (QByteArrayList &record : expected) {
            if (!record.contains("CALL=DL2XYZ") && !record.contains("CALL=YO3ABC"))
                continue;
            // The fixture must hold QSL_SENT=N for both contacts, since replace() needs a valid
            // index, and neither a QSLSDATE nor a QSL_SENT_VIA, since both are added as new
            // fields.
            record.replace(record.indexOf("QSL_SENT=N"), "QSL_SENT=Y");
            record.append({ "QSLSDATE=20260305", "QSL_SENT_VIA=D" });
        }
        QList<QByteArrayList> saved = records(after);
        // Fields are sorted within each record because the new ones were appended at the end,
        // wherever the save puts them. The order of the records themselves is still compared.
        for (QList<QByteArrayList> *file : { &expected, &saved }) {
            for (QByteArrayList &record : *file)
                std::sort(record.begin(), record.end());
        }
        QCOMPARE(saved, expected);
    }

private:
    qint64 insert(const QString &call, const QString &band, const QString &mode, const QString &marks)
    {
        // split() keeps empty parts, so "N|-|" gives N, - and an empty text: three values for the
        // last three placeholders. Marks must always be written with both bars.
        const QStringList values = marks.split(QLatin1Char('|'));
        QSqlQuery query(m_db->database());
        query.prepare(QStringLiteral("INSERT INTO qsos (CALL, BAND, MODE, QSL_SENT, QSLSDATE, QSL_SENT_VIA) "
                                     "VALUES (?, ?, ?, ?, ?, ?)"));
        query.addBindValue(call);
        query.addBindValue(band);
        query.addBindValue(mode);
        // An invalid QVariant is bound as NULL, while the empty text is stored as it is.
        for (const QString &value : values)
            query.addBindValue(value == QLatin1String("-") ? QVariant() : QVariant(value));
        if (!query.exec())
            qWarning() << query.lastError().text();
        return query.lastInsertId().toLongLong();
    }

    // Returns nothing because QVERIFY2 leaves a function with a plain return when it fails.
    void exec(const QByteArray &sql)
    {
        QSqlQuery query(m_db->database());
        QVERIFY2(query.exec(QString::fromUtf8(sql)), qPrintable(query.lastError().text()));
    }

    QString cell(const char *country, const char *band, const char *mode) const
    {
        QSqlQuery query(m_db->database());
        // A column name cannot be bound as a value, so the mode is put into the statement as a
        // quoted identifier. Country and band are bound.
        query.prepare(QStringLiteral("SELECT \"%1\" FROM worked_country WHERE COUNTRY = ? AND BAND = ?")
                          .arg(QLatin1String(mode)));
        query.addBindValue(QString::fromUtf8(country));
        query.addBindValue(QString::fromUtf8(band));
        if (!query.exec() || !query.next())
            return QStringLiteral("no row");
        return query.isNull(0) ? QStringLiteral("-") : query.value(0).toString();
    }

    qint64 rowIdOf(const QString &call) const
    {
        return m_db->scalar(QStringLiteral("SELECT rowid FROM qsos WHERE CALL = '%1'").arg(call))
            .toLongLong();
    }

    // The fields of each record of an ADIF file as NAME=value, values byte for byte as written,
    // the header as its own first record; what stands between fields is left out.
    static QList<QByteArrayList> records(const QString &path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QByteArray adif = file.readAll();
        // The list opens with the header's record, whose first entry is the free text before the
        // first tag.
        QList<QByteArrayList> records { { adif.left(adif.indexOf('<')) } };
        qsizetype at = adif.indexOf('<');
        while (at >= 0) {
            const qsizetype close = adif.indexOf('>', at);
            // A tag splits into name, length and perhaps a type. For "<CALL:5>K1ABC <EOR>", the
            // bracket closes at 7, the tag is CALL:5, and the five bytes from 8 on give
            // CALL=K1ABC.
            const QByteArrayList tag = adif.mid(at + 1, close - at - 1).split(':');
            // EOR and EOH carry no length and count as 0, so they appear as fields without a
            // value, such as "EOR=".
            const int length = tag.size() > 1 ? tag.at(1).toInt() : 0;
            records.last().append(tag.first().toUpper() + '=' + adif.mid(close + 1, length));
            // An end tag belongs to the record it closes, and the next record starts empty. After
            // the last EOR an empty record therefore remains at the end of the list.
            if (tag.first().compare("EOR", Qt::CaseInsensitive) == 0
                || tag.first().compare("EOH", Qt::CaseInsensitive) == 0)
                records.append(QByteArrayList());
            // The search goes on behind the value, by its stated length, so a "<" inside a value
            // is not taken for a tag.
            at = adif.indexOf('<', close + 1 + length);
        }
        return records;
    }

    QslPrintRequest requestFor(const QList<qint64> &rowIds) const
    {
        QslPrintRequest request { m_db->path(), rowIds, callLayout(), QString(), m_prefixes };
        request.printDate = PrintDay;
        return request;
    }

    // Runs the job directly in the calling thread, so the marks are in the database when it
    // returns. The result also holds what restore() needs to take them back.
    QslPrintResult print(const QslPrintRequest &request)
    {
        QPrinter printer(QPrinter::ScreenResolution);
        QslPrinterSetup::setPage(printer, request.layout);
        // The output name makes the printer write a PDF file, so no print queue is needed. The
        // counter gives each print a file of its own, as the folder is shared by all tests of the
        // run.
        printer.setOutputFileName(m_files.filePath(QStringLiteral("labels%1.pdf").arg(++m_prints)));
        return QslPrintJob(request, m_adif).run(printer);
    }

    Adif m_adif { QStringLiteral("Varnel"), QStringLiteral("1.1.91") };
    PrefixTable m_prefixes;
    QTemporaryDir m_files;
    int m_prints = 0;
    std::unique_ptr<TestDatabase> m_db;
};

QTEST_MAIN(TestQslSentMarks)
#include "tst_qslsentmarks.moc"
