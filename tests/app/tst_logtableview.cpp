#include "LogTableModel.h"
#include "LogTableView.h"
#include "RomanianCatalogue.h"
#include "TestDatabase.h"
#include "TestFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScrollBar>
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

    // What prints is what is highlighted. A click on a row while a sort is on its way would choose
    // the contact shown there before the rows move, which then stands far out of sight: it is not
    // taken. A Shift click after the rows moved starts a range of its own rather than reaching
    // back to where an earlier click's contact went. The sort's outcome reaches the table only
    // through the event loop, so the test holds it back by not running the loop between clicks.
    void aClickBeforeASortLandsIsNotTaken()
    {
        QStringList calls;
        for (int i = 59; i >= 0; --i)
            calls.append(QStringLiteral("C%1").arg(i, 2, 10, QLatin1Char('0')));
        QVERIFY(insertCalls(m_db, calls)); // C59 first, C00 last
        m_model->refill();
        QVERIFY(settle(*m_model));
        // As the window's form sets the table up.
        m_view.setSortingEnabled(true);
        m_view.setSelectionBehavior(QAbstractItemView::SelectRows);
        m_view.resize(500, 400);
        m_view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_view));
        QWidget *rows = m_view.viewport();
        const auto rowCentre = [this](int row) { return m_view.visualRect(m_model->index(row, 2)).center(); };
        const auto clickHeader = [this] {
            QHeaderView *header = m_view.horizontalHeader();
            QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                QPoint(header->sectionViewportPosition(2) + 5, header->height() / 2));
        };
        const auto rowIdsOfRows = [this](int first, int last) {
            QList<qint64> rowIds;
            for (int row = first; row <= last; ++row)
                rowIds.append(m_model->rowId(row));
            return rowIds;
        };

        clickHeader();
        QVERIFY(m_model->isReordering());
        QTest::mouseClick(rows, Qt::LeftButton, Qt::NoModifier, rowCentre(1)); // C58, before the sort
        QVERIFY(m_view.selectedRowIds().isEmpty());
        QVERIFY(settle(*m_model));
        QCOMPARE(m_model->index(0, 2).data().toString(), QStringLiteral("C00"));
        QTest::mouseClick(rows, Qt::LeftButton, Qt::ShiftModifier, rowCentre(5));
        QCOMPARE(m_view.selectedRowIds(), rowIdsOfRows(5, 5));
        // Once the rows stay, a range is what it always was.
        QTest::mouseClick(rows, Qt::LeftButton, Qt::ShiftModifier, rowCentre(8));
        QList<qint64> selected = m_view.selectedRowIds();
        std::sort(selected.begin(), selected.end());
        QList<qint64> range = rowIdsOfRows(5, 8);
        std::sort(range.begin(), range.end());
        QCOMPARE(selected, range);

        // The selected contacts move with a sort, out of sight; a Shift click then chooses its row
        // alone, and so does a Shift key.
        clickHeader();
        QVERIFY(settle(*m_model));
        QCOMPARE(m_model->index(0, 2).data().toString(), QStringLiteral("C59"));
        QTest::mouseClick(rows, Qt::LeftButton, Qt::ShiftModifier, rowCentre(2));
        QCOMPARE(m_view.selectedRowIds(), rowIdsOfRows(2, 2));
        clickHeader();
        QVERIFY(settle(*m_model));
        QTest::keyClick(&m_view, Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(m_view.selectedRowIds().size(), 1);
        QCOMPARE(
            m_view.selectedRowIds(), rowIdsOfRows(m_view.currentIndex().row(), m_view.currentIndex().row()));

        // Keys are not taken while the rows are about to move either.
        clickHeader();
        QTest::keyClick(&m_view, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(m_view.selectedRowIds().size(), 1);
        QVERIFY(settle(*m_model));
        m_view.setSortingEnabled(false);
    }

    // A log read afresh, as after a load, shows from its top.
    void aRefillShowsTheTop()
    {
        QStringList calls;
        for (int i = 0; i < 300; ++i)
            calls.append(QStringLiteral("K%1").arg(i));
        QVERIFY(insertCalls(m_db, calls));
        m_model->refill();
        QVERIFY(settle(*m_model));
        m_view.resize(400, 300);
        m_view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_view));
        m_view.scrollToBottom();
        QVERIFY(m_view.verticalScrollBar()->value() > 0);
        m_model->refill();
        QVERIFY(settle(*m_model));
        QCOMPARE(m_view.verticalScrollBar()->value(), 0);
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
