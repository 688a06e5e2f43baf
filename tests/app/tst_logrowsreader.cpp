#include "LogRowsReader.h"
#include "LogTableContacts.h"
#include "TestDatabase.h"

#include <QFile>
#include <QSqlQuery>
#include <QTest>

namespace {

// Contacts whose every cell tells which contact it belongs to; some names are long enough for a
// length of two bytes, some are empty or NULL, some are not ASCII.
bool insertContacts(TestDatabase &db, int count)
{
    QList<LogTableContacts::Contact> contacts;
    for (int i = 1; i <= count; ++i) {
        QVariant name = QStringLiteral("Jürgen %1").arg(i);
        if (i % 7 == 0)
            name = QString(200, QLatin1Char('x')) + QString::number(i);
        if (i % 11 == 0)
            name = QVariant();
        contacts.append({ QStringLiteral("2024%1").arg(i, 4, 10, QLatin1Char('0')),
            QStringLiteral("%1").arg(i % 2400, 4, 10, QLatin1Char('0')), QStringLiteral("DL%1ABC").arg(i),
            name, i % 3 ? QStringLiteral("20m") : QString(), QStringLiteral("SSB"),
            QString::number(50 + i % 10), QString::number(59 - i % 3),
            i % 2 ? QStringLiteral("Y") : QStringLiteral("N"), QStringLiteral("N") });
    }
    return LogTableContacts::insert(db, contacts);
}

QString describe(const LogRows &rows, int record)
{
    QStringList cells { QString::number(rows.rowId(record)) };
    for (int column = 0; column < LogRows::columnCount; ++column)
        cells.append(QString::fromUtf8(rows.cell(record, column)));
    return cells.join(QLatin1Char('|'));
}

QStringList describe(const LogRows &rows)
{
    QStringList records;
    for (int record = 0; record < rows.count(); ++record)
        records.append(describe(rows, record));
    return records;
}

} // namespace

class TestLogRowsReader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Read in parts side by side, the rows are those a read in one go gives, wherever the gaps in
    // the row ids fall.
    void partsJoinAsOneRead_data()
    {
        QTest::addColumn<int>("contacts");
        QTest::addColumn<QString>("gone"); // rowids deleted, as a condition on rowid
        QTest::addColumn<int>("smallestPart");
        QTest::newRow("one part") << 9 << QString() << 100;
        QTest::newRow("four parts") << 200 << QString() << 10;
        QTest::newRow("gaps, the first contact gone")
            << 200 << QStringLiteral("rowid IN (1, 50, 51, 57, 199)") << 10;
        QTest::newRow("a part without contacts") << 200 << QStringLiteral("rowid BETWEEN 51 AND 100") << 10;
        QTest::newRow("the last part without contacts")
            << 200 << QStringLiteral("rowid BETWEEN 151 AND 199") << 10;
        QTest::newRow("a contact per part") << 3 << QString() << 1;
        QTest::newRow("no contact") << 0 << QString() << 1;
    }
    void partsJoinAsOneRead()
    {
        QFETCH(int, contacts);
        QFETCH(QString, gone);
        QFETCH(int, smallestPart);
        TestDatabase db;
        QVERIFY(insertContacts(db, contacts));
        if (!gone.isEmpty())
            QVERIFY(
                db.database().exec(QStringLiteral("DELETE FROM \"main\".\"qsos\" WHERE ") + gone).isActive());

        QString error;
        const std::unique_ptr<LogRows> whole = LogRows::read(db.database(), &error);
        QVERIFY2(whole, qPrintable(error));
        const std::unique_ptr<LogRows> parts
            = LogRowsReader(db.database(), db.path(), { smallestPart, 4 }).read(&error);
        QVERIFY2(parts, qPrintable(error));
        QCOMPARE(parts->count(), db.scalar(QStringLiteral("SELECT count(*) FROM \"main\".\"qsos\"")).toInt());
        QCOMPARE(describe(*parts), describe(*whole));
        QList<qint64> stored;
        QSqlQuery rowIds(QStringLiteral("SELECT rowid FROM \"main\".\"qsos\" ORDER BY rowid"), db.database());
        while (rowIds.next())
            stored.append(rowIds.value(0).toLongLong());
        for (qint64 rowId = 0; rowId <= contacts + 1; ++rowId) {
            QCOMPARE(parts->recordOf(rowId), int(stored.indexOf(rowId)));
            QCOMPARE(whole->recordOf(rowId), int(stored.indexOf(rowId)));
        }
        for (int record = 0; record < parts->count(); ++record)
            QCOMPARE(parts->rowId(record), stored.at(record));

        // A contact read again, in the first part and in the last, shows its new texts there only.
        if (parts->count() < 2)
            return;
        const QStringList before = describe(*parts);
        LogRows::Contact marked;
        marked[LogRows::CallColumn] = QByteArrayLiteral("YO3ÄBC");
        marked[LogRows::QslSentColumn] = QByteArrayLiteral("Y");
        const int last = parts->count() - 1;
        parts->replace(0, marked);
        parts->replace(last, marked);
        QStringList after = describe(*parts);
        for (const int record : { 0, last }) {
            QCOMPARE(QString::fromUtf8(parts->cell(record, LogRows::CallColumn)), QStringLiteral("YO3ÄBC"));
            QCOMPARE(parts->cell(record, LogRows::QslSentColumn), QByteArrayView("Y"));
            QCOMPARE(parts->cell(record, 3), QByteArrayView());
            after[record] = before[record];
        }
        QCOMPARE(after, before);
    }

    // A part whose connection cannot open makes the whole read fail, with its reason, rather than
    // leave out its contacts.
    void aPartThatCannotOpenFailsTheRead()
    {
        TestDatabase db;
        QVERIFY(insertContacts(db, 100));
        // The open connection still reads the file it opened; the others find no file any more.
        QVERIFY(QFile::rename(db.path(), db.path() + QStringLiteral(".moved")));
        QString error;
        const std::unique_ptr<LogRows> rows = LogRowsReader(db.database(), db.path(), { 10, 4 }).read(&error);
        QVERIFY(!rows);
        QCOMPARE(error, QStringLiteral("the file does not exist"));
        QVERIFY(QFile::rename(db.path() + QStringLiteral(".moved"), db.path()));
    }
};

QTEST_GUILESS_MAIN(TestLogRowsReader)
#include "tst_logrowsreader.moc"
