#include "AdifCatalogue.h"
#include "QsoRowReader.h"
#include "TestDatabase.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

class TestQsoRowReader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Every field a contact is read with is a column of table qsos.
    void everyFieldIsAColumnOfTheLog()
    {
        for (const QString &field : QsoRow::fields())
            QVERIFY2(AdifCatalogue::qsoFieldNames().contains(field), qPrintable(field));
        QCOMPARE(QsoRow::fields().size(), 18);
    }

    // Each field by its name, as stored: a field the contact leaves NULL is a null string, one
    // stored empty an empty one, and a field the reader does not read is null too.
    void readsAContactByRowIdAndItsFieldsByName()
    {
        const TestDatabase db;
        QVERIFY(db.isOpen());
        QSqlQuery insert(db.database());
        QVERIFY(insert.exec(QStringLiteral("INSERT INTO qsos (CALL) VALUES ('FIRST')")));
        QVERIFY(insert.prepare(
            QStringLiteral("INSERT INTO qsos (CALL, QSO_DATE, TIME_OFF, GRIDSQUARE, "
                           "STATION_CALLSIGN, QSL_RCVD, NAME, COMMENT) "
                           "VALUES ('DL1ABC', '20240315', '143512', 'JO62', ?, 'Y', '', 'x')")));
        insert.addBindValue(QStringLiteral("YO3ABC/P"));
        QVERIFY2(insert.exec(), qPrintable(insert.lastError().text()));

        QsoRowReader reader(db.database());
        QVERIFY(reader.isValid());
        const std::optional<QsoRow> contact = reader.read(2);
        QVERIFY(contact);
        QCOMPARE(contact->rowId(), 2);
        const std::pair<const char *, const char *> expected[]
            = { { "CALL", "DL1ABC" }, { "QSO_DATE", "20240315" }, { "TIME_OFF", "143512" },
                  { "GRIDSQUARE", "JO62" }, { "STATION_CALLSIGN", "YO3ABC/P" }, { "QSL_RCVD", "Y" } };
        for (const auto &[field, value] : expected)
            QCOMPARE(contact->value(QLatin1String(field)), QLatin1String(value));
        QVERIFY(contact->value(QStringLiteral("NAME")).isEmpty());
        QVERIFY(!contact->value(QStringLiteral("NAME")).isNull());
        QVERIFY(contact->value(QStringLiteral("BAND")).isNull());
        QVERIFY(contact->value(QStringLiteral("COMMENT")).isNull());

        QCOMPARE(reader.read(1)->value(QStringLiteral("CALL")), QStringLiteral("FIRST"));
        QVERIFY(!reader.read(3));
        QVERIFY(reader.lastError().isEmpty());
    }

    // A read leaves nothing open: another connection writes at once, without waiting.
    void aReadHoldsNoWriterBack()
    {
        const TestDatabase db;
        QVERIFY(db.isOpen());
        QVERIFY(db.scalar(QStringLiteral("INSERT INTO qsos (CALL) VALUES ('K1ABC'), ('K2ABC') RETURNING 1"))
                    .isValid());
        QsoRowReader reader(db.database());
        QVERIFY(reader.read(1));
        {
            // No busy timeout: a lock still held fails the write at once.
            QSqlDatabase writer
                = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("writer"));
            writer.setDatabaseName(db.path());
            QVERIFY(writer.open());
            QSqlQuery update(writer);
            QVERIFY2(update.exec(QStringLiteral("UPDATE qsos SET QSL_SENT = 'Y'")),
                qPrintable(update.lastError().text()));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("writer"));
    }

    // What cannot be read says why; a missing row is no failure.
    void aFailureIsTold()
    {
        const TestDatabase db;
        QVERIFY(db.isOpen());
        QVERIFY(db.database()
                    .exec(QStringLiteral("ALTER TABLE qsos RENAME TO gone"))
                    .lastError()
                    .text()
                    .isEmpty());
        QsoRowReader unprepared(db.database());
        QVERIFY(!unprepared.isValid());
        QVERIFY2(unprepared.lastError().contains(QStringLiteral("qsos")), qPrintable(unprepared.lastError()));
        QVERIFY(!unprepared.read(1));
    }
};

QTEST_GUILESS_MAIN(TestQsoRowReader)
#include "tst_qsorowreader.moc"
