#pragma once

#include <optional>

#include "Adif.h"
#include "ApplicationFiles.h"
#include "GeneralSettingsValues.h"
#include "LabelPrinting.h"
#include "LastPrintUndo.h"
#include "LogDocument.h"
#include "LogFileDialogs.h"
#include "LogQuestions.h"
#include "NamedSystemMutex.h"
#include "PrintDialogRunner.h"
#include "Progress.h"
#include "Qrz.h"
#include "QslLayouts.h"
#include "RecentLogs.h"
#include "SaveChangesPrompt.h"
#include "SettingsWriter.h"
#include "Worked.h"
#include "WorkingDatabaseSession.h"

#include <QMainWindow>
#include <QModelIndex>
#include <QSqlDatabase>
#include <QUrl>

#include <memory>

class About;
class CallbookLookup;
class GeneralSettings;
class LastPrintUndoCommand;
class LayoutSettings;
class QAction;
class LogFilterBar;
class LogTableModel;
class NoticeBar;
class QPushButton;
class Updater;
class WorkedChartModel;

namespace Ui {
class MainWindow;
}

// The program's only main window. It owns everything that lives for the whole run: the working
// database connection, the ADIF engine, the entity lookup, the callbook client, the dialogs, the
// language switch, the log with its load and save, and the print command. Of the log it only shows
// what happens and asks the user what the log needs to know.
class MainWindow : public QMainWindow, private LogQuestions
{
    Q_OBJECT

public:
    explicit MainWindow(const ApplicationFiles &files, QWidget *parent = nullptr);
    ~MainWindow() override;

    // A load, save or print is running or its end not yet handled: the commands that start one
    // do nothing meanwhile.
    bool isBusy() const { return m_log.isBusy(); }

    // The Load and Save As commands once their file dialog has named a file. A load asks first
    // when printed marks are unsaved.
    void loadAdifFile(const QString &fileName);
    void saveAdifFile(const QString &fileName);

    // The ADIF engine whose loads and saves the window shows; tests hold a load back on its
    // progress reports.
    const Adif &adifEngine() const { return adif; }

    // Tests answer the print dialog in place of the user.
    void setPrintDialogRunner(std::unique_ptr<PrintDialogRunner> runner);
    void setSaveChangesPrompt(std::unique_ptr<SaveChangesPrompt> prompt);
    // Tests point the update check, the automatic one included, at a server of their own.
    void setUpdateUrl(const QUrl &url);

public Q_SLOTS:
    void onButtonClickedPrint();
    void onPrintPreviewTriggered();
    void onQsoClicked(const QModelIndex &modelIndex);
    void onLoadAdifTriggered();
    void onSaveAdifTriggered();
    void onSaveAdifAsTriggered();
    bool onExitTriggered();
    void onGeneralSettingsTriggered();
    void onLayoutSettingsTriggered();
    void onUpdateApplicationTriggered();
    void onDocumentationTriggered();
    void onAboutTriggered();
    void onGeneralSettingsSaved();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private Q_SLOTS:
    void onLoadStarted();
    void onLogLoaded();
    void onLoadFailed();
    void onPrintStarted();
    void onPrintFinished(const QslPrintResult &result);
    void onPrintEnded();
    void onUndoLastPrintTriggered();
    void onPrintUndone(const QList<qint64> &rowIds, bool unsaved);
    void onCurrentContactChanged(qint64 rowId);
    void updatePrintEnabled();
    void updateCommands();

private:
    void initPanels();
    void afterFirstPaint();
    void restoreArrangement();
    void splitByDefault();
    void initUi();
    void initCommands();
    void initLogTable();
    void initWorkedChart();
    void refreshLogTable();
    void updateWindowTitle();
    UnsavedMarksAnswer askAboutUnsavedMarks() override;
    QString askFileToSaveTo() override;
    bool askToStopLoad(const QString &fileName) override;
    void clearContactPanels();
    // The current layout when it can print, else null, with the reason in the status bar.
    const QslLayout *layoutToPrint();
    // What a print or its preview takes: the current layout and the selected contacts, or
    // nothing once the status bar has said why.
    struct PrintChoice
    {
        const QslLayout *layout = nullptr;
        QList<qint64> rowIds;
    };
    std::optional<PrintChoice> printChoice(const QString &noContactSelected);
    LayoutSettings &layoutDesigner();
    Updater &updateChecker();
    void showContact(qint64 rowId);

    std::unique_ptr<Ui::MainWindow> ui;
    // Goes last, once every write asked for has run.
    SettingsWriter m_settingsWriter;
    ApplicationFiles m_files;
    NamedSystemMutex m_instanceMutex;
    // Opened at the start and cleared at the end; db is the window's handle on it, let go first.
    WorkingDatabaseSession m_database { m_files };
    QSqlDatabase db; // once m_database has started
    Adif adif;
    Qrz qrz;
    CallbookLookup *m_callbook = nullptr;
    Worked worked;
    LogTableModel *logModel = nullptr;
    LogFilterBar *m_logFilter = nullptr;
    WorkedChartModel *workedModel = nullptr;
    NoticeBar *m_notices = nullptr;
    LayoutSettings *m_layoutSettings = nullptr; // made by layoutDesigner()
    About *m_about = nullptr; // made when first shown
    GeneralSettingsValues generalSettings = GeneralSettingsValues::load();
    GeneralSettings *m_generalSettings = nullptr; // made when first opened
    Progress progress { this };
    Updater *m_updater = nullptr; // made by updateChecker()
    QUrl m_updateUrl; // the build's own while invalid
    QslLayouts qslLayouts;
    LabelPrinting m_printing { adif, m_files.workingDatabase, m_files.ctyDat };
    LogDocument m_log { adif, worked, m_files.workingDatabase, *this };
    bool m_shown = false; // once: the arrangement to keep is one the user has seen
    bool m_splitRestored = false;
    LastPrintUndo m_lastPrintUndo { m_files.workingDatabase };
    LastPrintUndoCommand *m_undoCommand = nullptr;
    QList<qint64> m_markedRowIds; // by the print that ends
    std::unique_ptr<SaveChangesPrompt> saveChangesPrompt = std::make_unique<SaveChangesPrompt>();
    LogFileDialogs m_fileDialogs { this, m_settingsWriter };
    RecentLogs m_recentLogs { m_settingsWriter };
};
