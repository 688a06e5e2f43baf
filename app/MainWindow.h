#pragma once

#include "About.h"
#include "Adif.h"
#include "AdifLoadThread.h"
#include "AdifSaveThread.h"
#include "ApplicationFiles.h"
#include "GeneralSettings.h"
#include "LayoutSettings.h"
#include "NamedSystemMutex.h"
#include "PrintDialogRunner.h"
#include "PrintingThread.h"
#include "Progress.h"
#include "Qrz.h"
#include "QslLayouts.h"
#include "SaveChangesPrompt.h"
#include "Worked.h"
#include "WorkerActivity.h"

#include <QMainWindow>
#include <QModelIndex>
#include <QSqlDatabase>
#include <QTranslator>

#include <functional>
#include <memory>

class LogTableModel;
class QPushButton;
class Updater;
class WorkedChartModel;

namespace Ui {
class MainWindow;
}

// The program's only main window. It owns everything that lives for the whole run: the working
// database connection, the ADIF engine, the entity lookup, the callbook client, the dialogs, the
// translator and the worker threads.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(const ApplicationFiles &files, QWidget *parent = nullptr);
    ~MainWindow() override;

    // A load, save or print is running or its end not yet handled: the commands that start one
    // do nothing meanwhile.
    bool isBusy() const;

    // The Load and Save As commands once their file dialog has named a file. A load asks first
    // when printed marks are unsaved.
    void loadAdifFile(const QString &fileName);
    void saveAdifFile(const QString &fileName);

    // Tests answer the print dialog in place of the user.
    void setPrintDialogRunner(std::unique_ptr<PrintDialogRunner> runner);
    void setSaveChangesPrompt(std::unique_ptr<SaveChangesPrompt> prompt);

public Q_SLOTS:
    void onPrintingThreadFinished();
    void onButtonClickedPrint();
    void onQsoLoaded(int loadProgress, int qsoCount);
    void onQsoSaved(int saveProgress, int qsoCount);
    void onQslLayoutsRequested(QslLayouts **qslLayouts);
    void onLayoutSettingsAccepted();
    void onQsoClicked(const QModelIndex &modelIndex);
    void onLoadAdifTriggered();
    void onSaveAdifTriggered();
    void onSaveAdifAsTriggered();
    bool onExitTriggered();
    void onGeneralSettingsTriggered();
    void onLayoutSettingsTriggered();
    void onLanguageEnglishTriggered();
    void onLanguageRomanianTriggered();
    void onUpdateApplicationTriggered();
    void onDocumentationTriggered();
    void onAboutTriggered();
    void onGeneralSettingsSaved();
    void onCallsignDataRetrieved(const QString &qsCall, const QString &qsFName, const QString &qsName,
        const QString &qsAddr1, const QString &qsAddr2, const QString &qsZip, const QString &qsCountry,
        const QString &qsEmail);
    void onCallsignNotFound(const QString &qsCall);

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private Q_SLOTS:
    void onLoadThreadFinished();
    void onSaveThreadFinished();
    void onPrintFinished(const QslPrintResult &result);

private:
    void initPanels();
    void fitPanelsHeight();
    void fitIntoScreen();
    void initUi();
    void initLogTable();
    void initWorkedChart();
    void setLogTableHeaders();
    void widenLogColumnsToHeaders();
    void refreshLogTable();
    void loadSettings();
    void installRomanianTranslation();
    void setWindowTitleWithVersion();
    // What runs once a save has succeeded: the exit or the load that waited for it.
    using AfterSave = std::function<void()>;
    bool settleUnsavedMarks(AfterSave next);
    bool saveCurrentFile(AfterSave afterSaved);
    bool saveWithDialog(AfterSave afterSaved);
    bool startSave(const QString &fileName, AfterSave afterSaved, const QString &backupFailure = QString());
    void startLoad(const QString &fileName);
    void startAdifThread(AdifThread &thread);
    void showProgress(int percent, const QString &description);
    void showQsoDetails(qint64 rowId);
    void clearCallbookPanel();
    void clearContactPanels();
    void showCallbookNotice(const QString &notice);

    std::unique_ptr<Ui::MainWindow> ui;
    ApplicationFiles m_files;
    NamedSystemMutex m_instanceMutex;
    QSqlDatabase db;
    Adif adif;
    Qrz qrz;
    QString adifFileName;
    Worked worked;
    LogTableModel *logModel = nullptr;
    WorkedChartModel *workedModel = nullptr;
    QPushButton *printButton = nullptr;
    LayoutSettings layoutSettings;
    About about;
    GeneralSettings generalSettings;
    Progress progress;
    Updater *updater = nullptr;
    QslLayouts qslLayouts;
    QTranslator translator;
    int lastLoadProgress = 0;
    int lastSaveProgress = 0;
    bool logModified = false; // printed marks not yet written to a file
    AfterSave m_afterSave; // set only while a save runs
    QString m_backupFailure; // why the running save's backup copy was not made
    QString m_callbookNotice; // what the status bar shows of the latest callbook lookup, if anything
    qint64 m_logContacts = 0; // contacts of the log as the table last showed them
    AdifLoadThread adifLoadThread;
    AdifSaveThread adifSaveThread;
    PrintingThread printingThread { adif };
    WorkerActivity m_loadActivity { adifLoadThread };
    WorkerActivity m_saveActivity { adifSaveThread };
    WorkerActivity m_printActivity { printingThread };
    std::unique_ptr<PrintDialogRunner> printDialogRunner = std::make_unique<PrintDialogRunner>();
    std::unique_ptr<SaveChangesPrompt> saveChangesPrompt = std::make_unique<SaveChangesPrompt>();
};
