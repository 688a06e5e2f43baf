#include "LogTableModel.h"
#include "TestDatabase.h"

#include <QSqlQuery>
#include <QTest>

class TestLogTableModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cellsComeBackAsStored_data()
    {
        QTest::addColumn<QVariant>("name");
        QTest::addColumn<QString>("shown");
        QTest::newRow("ascii") << QVariant(QStringLiteral("John")) << QStringLiteral("John");
        QTest::newRow("latin") << QVariant(QStringLiteral("Jürgen Weiß")) << QStringLiteral("Jürgen Weiß");
        QTest::newRow("cjk") << QVariant(QStringLiteral("李小龍")) << QStringLiteral("李小龍");
        QTest::newRow("outside the basic plane")
            << QVariant(QStringLiteral("Ana \U0001F4FB")) << QStringLiteral("Ana \U0001F4FB");
        QTest::newRow("empty") << QVariant(QStringLiteral("")) << QString();
        QTest::newRow("null") << QVariant() << QString();
    }
    void cellsComeBackAsStored()
    {
        QFETCH(QVariant, name);
        QFETCH(QString, shown);
        TestDatabase db;
        QSqlQuery insert(db.database());
        QVERIFY(
            insert.prepare(QStringLiteral("INSERT INTO \"main\".\"qsos\" (\"CALL\", \"NAME\", \"QSL_RCVD\") "
                                          "VALUES (?, ?, ?)")));
        for (const QString &call : { QStringLiteral("DL1ABC"), QStringLiteral("YO3ABC") }) {
            insert.addBindValue(call);
            insert.addBindValue(name.isValid() ? name : QVariant(QMetaType::fromType<QString>()));
            insert.addBindValue(QStringLiteral("Y"));
            QVERIFY(insert.exec());
        }

        LogTableModel model(db.database());
        QVERIFY(model.select());
        QCOMPARE(model.rowCount(), 2);
        // Row r is the contact of rowid r + 1; the cells on each side of the name keep their own text.
        QCOMPARE(model.index(0, 2).data().toString(), QStringLiteral("DL1ABC"));
        QCOMPARE(model.index(1, 2).data().toString(), QStringLiteral("YO3ABC"));
        QCOMPARE(model.index(1, 3).data().toString(), shown);
        QCOMPARE(model.cell(1, 3), QStringView(shown));
        QCOMPARE(model.index(1, 4).data().toString(), QString());
        QCOMPARE(model.index(1, 9).data().toString(), QStringLiteral("Y"));

        // A second select reads the log again rather than adding to it.
        QVERIFY(model.select());
        QCOMPARE(model.rowCount(), 2);
        model.clear();
        QCOMPARE(model.rowCount(), 0);
    }

    void anEmptyLogHasNoRows()
    {
        TestDatabase db;
        LogTableModel model(db.database());
        QVERIFY(model.select());
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(model.columnCount(), 10);
    }
};

QTEST_GUILESS_MAIN(TestLogTableModel)
#include "tst_logtablemodel.moc"
