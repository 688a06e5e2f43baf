#include "LogTableModel.h"
#include "LogTableView.h"
#include "RomanianCatalogue.h"
#include "TestDatabase.h"
#include "TestFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

namespace {

// Contacts that differ only by call sign, stored in this order.
bool insertCalls(TestDatabase &db, const QStringList &calls)
{
    QSqlQuery query(db.database());
    if (!query.prepare(QStringLiteral("INSERT INTO \"main\".\"qsos\" (\"CALL\") VALUES (?)")))
        return false;
    for (const QString &call : calls) {
        query.addBindValue(call);
        if (!query.exec())
            return false;
    }
    return true;
}

bool settle(const LogTableModel &model)
{
    return QTest::qWaitFor([&model] { return !model.isWorking(); }, 20000);
}

QStringList headerTexts(const LogTableView &view)
{
    QStringList texts;
    for (int column = 0; column < view.model()->columnCount(); ++column)
        texts.append(view.model()->headerData(column, Qt::Horizontal).toString());
    return texts;
}

} // namespace

class TestLogTableView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_db.isOpen());
        m_model = new LogTableModel(m_db.path(), &m_view);
        m_view.setLogModel(m_model);
    }
    void cleanup()
    {
        m_view.setModel(nullptr);
        delete m_model;
        QSqlQuery(m_db.database()).exec(QStringLiteral("DELETE FROM \"main\".\"qsos\""));
    }

    // Print takes the contacts in the order they were chosen, whatever the rows show after a sort.
    void selectedRowIdsFollowTheSelectionOrderAfterASort()
    {
        QVERIFY(insertCalls(m_db, { "K1ABC", "DL1ABC", "YO3ABC", "DK0AA" }));
        m_model->refill();
        QVERIFY(settle(*m_model));
        m_model->sort(2, Qt::AscendingOrder); // DK0AA, DL1ABC, K1ABC, YO3ABC
        QVERIFY(settle(*m_model));
        QCOMPARE(m_model->rowId(0), qint64(4));

        const auto select = [this](int row) {
            m_view.selectionModel()->select(
                m_model->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        };
        select(3); // YO3ABC
        select(0); // DK0AA
        select(2); // K1ABC
        QCOMPARE(m_view.selectedRowIds(), QList<qint64>({ 3, 4, 1 }));
        m_view.clearSelection();
        QVERIFY(m_view.selectedRowIds().isEmpty());
    }

    // The headers follow the language chosen, each column wide enough for its new header.
    void theHeadersFollowALanguageChange()
    {
        const QStringList english = { "Date", "Time", "Call", "Name", "Band", "Mode", "RST Sent",
            "RST Received", "QSL Sent", "QSL Received" };
        QCOMPARE(headerTexts(m_view), english);

        QTranslator translator;
        QVERIFY(RomanianCatalogue::loadInto(translator));
        QCoreApplication::installTranslator(&translator);
        QCoreApplication::processEvents();
        QCOMPARE(headerTexts(m_view),
            QStringList({ "Data", "Ora", "Indicativ", "Nume", "Bandă", "Mod", "RST trimis", "RST primit",
                "QSL trimis", "QSL primit" }));
        const QHeaderView *header = m_view.horizontalHeader();
        for (int column = 0; column < header->count(); ++column)
            QVERIFY2(header->sectionSize(column) >= header->sectionSizeHint(column),
                qPrintable(QString::number(column)));

        QCoreApplication::removeTranslator(&translator);
        QCoreApplication::processEvents();
        QCOMPARE(headerTexts(m_view), english);
    }

    // Rows refilled while a load still runs stand for the log before it: the table stays closed to
    // clicks until the rows refilled after the load's end.
    void theTableTakesNoClicksWhileALoadRuns()
    {
        QVERIFY(insertCalls(m_db, { "K1ABC", "DL1ABC" }));
        QSignalSpy refilled(&m_view, &LogTableView::rowsRefilled);
        m_view.setLoadRunning(true);
        QVERIFY(!m_view.isEnabled());
        m_model->refill();
        QVERIFY(settle(*m_model));
        QCOMPARE(refilled.size(), 1);
        QVERIFY(!m_view.isEnabled());

        m_view.setLoadRunning(false);
        QVERIFY(!m_view.isEnabled());
        QVERIFY(insertCalls(m_db, { "YO3ABC" }));
        m_model->refill();
        QVERIFY(settle(*m_model));
        QCOMPARE(refilled.size(), 2);
        QCOMPARE(refilled.last().first().toInt(), 3);
        QVERIFY(m_view.isEnabled());
    }

    // A refill that fails says why and leaves the table usable, empty.
    void aFailedRefillIsToldAndTheTableTakesClicksAgain()
    {
        QTemporaryDir folder;
        const QString broken = QDir(folder.path()).filePath(QStringLiteral("varnel.sqlite"));
        QVERIFY(TestFiles::write(broken, "not a database"));
        LogTableView view;
        LogTableModel model(broken);
        view.setLogModel(&model);
        QSignalSpy failed(&view, &LogTableView::refillFailed);
        QSignalSpy refilled(&view, &LogTableView::rowsRefilled);

        view.setLoadRunning(true);
        view.setLoadRunning(false);
        model.refill();
        QVERIFY(settle(model));
        QCOMPARE(failed.size(), 1);
        QVERIFY(!failed.first().first().toString().isEmpty());
        QCOMPARE(refilled.size(), 0);
        QVERIFY(view.isEnabled());
        view.setModel(nullptr);
    }

private:
    TestDatabase m_db;
    LogTableView m_view;
    LogTableModel *m_model = nullptr;
};

QTEST_MAIN(TestLogTableView)
#include "tst_logtableview.moc"
