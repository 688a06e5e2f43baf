#pragma once

#include "ApplicationFiles.h"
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

    // Copies a fixture into the temporary folder, so no test writes into the source tree.
    QString copyFixture(const QString &name) const;

    QTableView *logView() const;
    QAbstractItemModel *logModel() const { return logView()->model(); }
    QTableView *chartView() const;
    QString field(const char *objectName) const;
    QString statusMessage() const { return m_window->statusBar()->currentMessage(); }

    // Loads a file through the load command and waits until the table shows expectedRows.
    bool loadAndWait(const QString &fileName, int expectedRows);
    // Waits for the running worker and the window's handling of its end.
    bool waitUntilIdle();
    // The proxy index of the first row whose Call column reads call.
    QModelIndex rowOf(const QString &call) const;

    // Every column of every contact, in rowid order: what a load stored.
    QList<QStringList> contacts() const;

private:
    QTemporaryDir m_dir;
    TestDatabase m_probe { QStringLiteral("probe") };
    std::unique_ptr<MainWindow> m_window;
};
