/*
 * Checks the columns, the uniqueness rules and the starting contents of the working database, with
 * the expected column names taken largely from AdifCatalogue. init() opens a TestDatabase before
 * each test and cleanup() drops it, so rows inserted by one test must not reach the next: the last
 * test expects empty tables although earlier ones filled them. The layout tests go through
 * columnsOf(), the others run SQL on the connection that m_db hands out.
 */
#include "AdifCatalogue.h"
#include "TestDatabase.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

namespace {

// The list keeps the order of the record, so comparing it fails on a column out of place as well
// as on a missing one. A table or view that does not exist gives an empty list.
QStringList columnsOf(const QSqlDatabase &db, const QString &table)
{
    QStringList names;
    const QSqlRecord record = db.record(table);
    for (int i = 0; i < record.count(); ++i)
        names.append(record.fieldName(i));
    return names;
}

} // namespace

class TestWorkingDatabase : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_db = std::make_unique<TestDatabase>();
        QVERIFY(m_db->isOpen());
    }
    void cleanup() { m_db.reset(); }

    void qsosHasOneColumnPerCatalogueField()
    {
        QStringList expected = AdifCatalogue::qsoFieldNames();
        // APP_DEFINED is no catalogue field, so it is added by hand, and it has to be the last
        // column.
        expected.append(QStringLiteral("APP_DEFINED"));
        QCOMPARE(columnsOf(m_db->database(), QStringLiteral("qsos")), expected);
    }

    void logTableViewHasItsTenColumns()
    {
        QCOMPARE(columnsOf(m_db->database(), QStringLiteral("qsos_gui")), AdifCatalogue::logTableColumns());
    }

    void workedCountryHasTheModeColumnsInChartOrder()
    {
        QStringList expected = { QStringLiteral("COUNTRY"), QStringLiteral("BAND") };
        expected += AdifCatalogue::modeNames();
        QCOMPARE(columnsOf(m_db->database(), QStringLiteral("worked_country")), expected);
    }

    void prefixesTable()
    {
        QCOMPARE(columnsOf(m_db->database(), QStringLiteral("prefixes")),
                 QStringList({ QStringLiteral("PREFIX"), QStringLiteral("COUNTRY") }));
        // The same prefix may be stored twice: the index is not unique.
        QSqlQuery query(m_db->database());
        QVERIFY(query.exec(QStringLiteral("INSERT INTO \"main\".\"prefixes\" VALUES ('K', 'United States'), ('K', 'X')")));
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT count(*) FROM \"main\".\"prefixes\"")).toInt(), 2);
    }

    void entityAndBandAreUnique()
    {
        QSqlQuery query(m_db->database());
        QVERIFY(query.exec(QStringLiteral("INSERT INTO \"main\".\"worked_country\" (\"COUNTRY\", \"BAND\", \"CW\") "
                                          "VALUES ('Germany', '20m', 1)")));
        // The mode column differs from the first insert and the row is still refused: COUNTRY and
        // BAND alone make the key. A further mode for Germany on 20m therefore has to go into the
        // row that is there.
        QVERIFY(!query.exec(QStringLiteral("INSERT INTO \"main\".\"worked_country\" (\"COUNTRY\", \"BAND\", \"SSB\") "
                                           "VALUES ('Germany', '20m', 2)")));
        // Qt 6 reports SQLite's extended code for a UNIQUE violation.
        QCOMPARE(query.lastError().nativeErrorCode(), QStringLiteral("2067"));
    }

    void rowidStartsAgainAtOneAfterTheTableIsEmptied()
    {
        QSqlQuery query(m_db->database());
        // The first round starts on an empty table and would give 1 to 3 in any case. Only the
        // second, after three rows were deleted, shows that numbering starts again; if it carried
        // on, the rows would be 4 to 6.
        for (int round = 0; round < 2; ++round) {
            QVERIFY(query.exec(QStringLiteral("DELETE FROM \"main\".\"qsos\"")));
            for (const char *call : { "K1ABC", "DL1XYZ", "YO3ABC" }) {
                query.prepare(QStringLiteral("INSERT INTO \"main\".\"qsos\" (\"CALL\") VALUES (?)"));
                query.addBindValue(QString::fromLatin1(call));
                QVERIFY(query.exec());
            }
        }
        QVERIFY(query.exec(QStringLiteral("SELECT rowid, \"CALL\" FROM \"main\".\"qsos\"")));
        QStringList rows;
        while (query.next())
            rows.append(query.value(0).toString() + QLatin1Char(':') + query.value(1).toString());
        QCOMPARE(rows, QStringList({ "1:K1ABC", "2:DL1XYZ", "3:YO3ABC" }));
        QVERIFY(query.exec(QStringLiteral("SELECT \"CALL\" FROM \"main\".\"qsos_gui\"")));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toString(), QStringLiteral("K1ABC"));
    }

    void shippedFileHoldsNoContacts()
    {
        for (const char *table : { "qsos", "prefixes", "worked_country" })
            QCOMPARE(m_db->scalar(QStringLiteral("SELECT count(*) FROM \"main\".\"%1\"").arg(QLatin1String(table))).toInt(), 0);
    }

private:
    std::unique_ptr<TestDatabase> m_db;
};

QTEST_GUILESS_MAIN(TestWorkingDatabase)
#include "tst_workingdatabase.moc"
