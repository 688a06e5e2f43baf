#pragma once

#include "ApplicationFiles.h"
#include "CallbookPanel.h"
#include "LogTableModel.h"
#include "MainWindow.h"
#include "TestDatabase.h"

#include <QAbstractItemModel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>

#include <memory>

// A main window on a fresh copy of the working database, with what the tests read of it.
class MainWindowHarness
{
public:
    MainWindowHarness();
    ~MainWindowHarness();

    MainWindow &window() { return *m_window; }
    TestDatabase &probe() { return m_probe; } // a second connection on the same file
    QString folder() const { return m_dir.path(); }

    // Stores one layout, current, that prints the call sign of each contact.
    static void storeLayoutWithCall();

    // Copies a fixture into the temporary folder, so no test writes into the source tree.
    QString copyFixture(const QString &name) const;

    QTableView *logView() const;
    LogTableModel *logModel() const { return qobject_cast<LogTableModel *>(logView()->model()); }
    QTableView *chartView() const;
    // The panel the window shows the callbook's answers in; a test answers in place of the service.
    CallbookPanel *callbookPanel() const;
    QString field(const char *objectName) const;
    QString statusMessage() const { return m_window->statusBar()->currentMessage(); }
    // Chooses a command of the window's menus, as a click on it would.
    void trigger(const char *actionName) const;

    // Loads a file through the load command and waits until the table shows expectedRows.
    bool loadAndWait(const QString &fileName, int expectedRows);
    // Waits for the running worker and the window's handling of its end, and for the table to
    // show what it was last asked to show.
    bool waitUntilIdle();
    // Clicks the header of the log table's column and waits until the rows are sorted.
    bool clickHeader(int column);
    // The index of the first row whose Call column reads call.
    QModelIndex rowOf(const QString &call) const;

    // Every column of every contact, in rowid order: what a load stored.
    QList<QStringList> contacts() const;
    // The rowid of the contact of each row of the log table, top to bottom.
    QList<qint64> shownRowIds() const;
    // The rowid of the contact each selected row of the log table stands for, top to bottom.
    QList<qint64> selectedRowIds() const;

private:
    QTemporaryDir m_dir;
    TestDatabase m_probe { QStringLiteral("probe") };
    std::unique_ptr<MainWindow> m_window;
};
