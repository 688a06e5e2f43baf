/*
 * Drives a real main window for the tests and reads back what it did. The window works in the
 * database file that m_probe has open too, so contacts() sees what a load stored without going
 * through the window, while the row functions read the table model. Widgets and commands are found
 * by object name. Loads, sorts and the like end asynchronously, so the functions that start or
 * await them handle events until the window and its model are at rest, or a time limit passes.
 */
#include "MainWindowHarness.h"

#include "QslLayoutStore.h"
#include "SettingsStore.h"
#include "TestPaths.h"

#include <QAction>
#include <QFile>
#include <QHeaderView>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include <algorithm>

MainWindowHarness::MainWindowHarness()
{
    // The tests talk to no server: no update check at start-up.
    SettingsStore().setValue(QStringLiteral("General/AutomaticallyCheckForUpdates"), 0);
    // The window gets its files at construction, so the paths have to be complete before it is
    // made.
    ApplicationFiles files;
    files.workingDatabase = m_probe.path();
    files.ctyDat = TestPaths::ctyDat();
    m_window = std::make_unique<MainWindow>(files);
}

MainWindowHarness::~MainWindowHarness()
{
    // The window goes while the database and the folder it may still use exist.
    m_window.reset();
}

void MainWindowHarness::storeLayoutWithCall()
{
    QslLayout layout(QStringLiteral("Standard"), QslLayout::Landscape, 140, 90);
    // The store is given an item by its position among the keys, so the position of CALL is looked
    // up instead of being fixed here.
    const int callPosition = int(layout.availableItems().keys().indexOf(QStringLiteral("CALL")));
    layout.availableItem(callPosition)->setPosition(10, 10);
    layout.useAvailableItem(callPosition);
    QslLayouts layouts;
    layouts.append(layout);
    QslLayoutStore::save(layouts, 0);
}

QString MainWindowHarness::copyFixture(const QString &name) const
{
    const QString copy = m_dir.filePath(name);
    // QFile::copy does not overwrite, so a copy left by an earlier call with the same name has to
    // go first.
    QFile::remove(copy);
    QFile::copy(TestPaths::fixture(name), copy);
    // A copy takes over the permissions of its source; a fixture that is read-only would otherwise
    // give a log the program cannot save to.
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    return copy;
}

QTableView *MainWindowHarness::logView() const
{
    return m_window->findChild<QTableView *>(QStringLiteral("tableViewLog"));
}

QTableView *MainWindowHarness::chartView() const
{
    return m_window->findChild<QTableView *>(QStringLiteral("tableViewWorked"));
}

CallbookPanel *MainWindowHarness::callbookPanel() const
{
    return m_window->findChild<CallbookPanel *>(QStringLiteral("groupBoxQrz"));
}

QString MainWindowHarness::field(const char *objectName) const
{
    const auto *edit = m_window->findChild<QLineEdit *>(QLatin1String(objectName));
    // A missing field gives a text that names it, so the comparison in the test fails with the
    // reason in its message.
    return edit ? edit->text() : QStringLiteral("<no field %1>").arg(QLatin1String(objectName));
}

void MainWindowHarness::trigger(const char *actionName) const
{
    auto *action = m_window->findChild<QAction *>(QLatin1String(actionName));
    // On failure this returns from trigger() only: the test is marked as failed, but its caller
    // goes on.
    QVERIFY2(action, actionName);
    action->trigger();
}

bool MainWindowHarness::waitUntilIdle()
{
    // The window handles a worker's end through a queued signal after the thread has returned.
    const bool idle = QTest::qWaitFor(
        [this] { return !m_window->isBusy() && !logModel()->isWorking() && logView()->isEnabled(); }, 60000);
    QCoreApplication::processEvents();
    QTest::qWait(50);
    return idle;
}

bool MainWindowHarness::loadAndWait(const QString &fileName, int expectedRows)
{
    m_window->loadAdifFile(fileName);
    return waitUntilIdle() && QTest::qWaitFor([&] { return logModel()->rowCount() == expectedRows; }, 10000);
}

bool MainWindowHarness::clickHeader(int column)
{
    QHeaderView *header = logView()->horizontalHeader();
    // A section that starts at 100 and is 60 wide is clicked at 130, well away from its edges,
    // where a press would resize the column. The position is that in the viewport, so it follows
    // horizontal scrolling.
    const QPoint centre(
        header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    return QTest::qWaitFor([this] { return !logModel()->isWorking(); }, 10000);
}

QModelIndex MainWindowHarness::rowOf(const QString &call) const
{
    for (int row = 0; row < logModel()->rowCount(); ++row) {
        // Column 2, counted from 0, is the call sign.
        const QModelIndex index = logModel()->index(row, 2);
        if (index.data().toString() == call)
            return index;
    }
    return QModelIndex();
}

QList<QStringList> MainWindowHarness::contacts() const
{
    QList<QStringList> rows;
    QSqlQuery query(m_probe.database());
    query.exec(QStringLiteral("SELECT * FROM \"main\".\"qsos\" ORDER BY rowid"));
    while (query.next()) {
        QStringList row;
        // NULL becomes a text of its own, as toString() would make it look like an empty string.
        for (int i = 0; i < query.record().count(); ++i)
            row.append(query.isNull(i) ? QStringLiteral("<null>") : query.value(i).toString());
        rows.append(row);
    }
    return rows;
}

QList<qint64> MainWindowHarness::shownRowIds() const
{
    QList<qint64> rowIds;
    for (int row = 0; row < logModel()->rowCount(); ++row)
        rowIds.append(logModel()->rowId(row));
    return rowIds;
}

QList<qint64> MainWindowHarness::selectedRowIds() const
{
    QModelIndexList rows = logView()->selectionModel()->selectedRows();
    // The selection promises no order of its rows; indexes compare by row first, so sorting puts
    // them top to bottom.
    std::sort(rows.begin(), rows.end());
    QList<qint64> rowIds;
    for (const QModelIndex &row : rows)
        rowIds.append(logModel()->rowId(row.row()));
    return rowIds;
}
