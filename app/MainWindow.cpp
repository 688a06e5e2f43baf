#include "MainWindow.h"

#include "About.h"
#include "AfterFirstPaint.h"
#include "BandOrder.h"
#include "CallbookLookup.h"
#include "ContactCountLabel.h"
#include "GeneralSettings.h"
#include "HoverHighlightDelegate.h"
#include "LanguageSwitcher.h"
#include "LastPrintUndoCommand.h"
#include "LayoutSettings.h"
#include "LogFilterBar.h"
#include "LogMessage.h"
#include "LogNotices.h"
#include "LogProgress.h"
#include "LogTableModel.h"
#include "NoticeBar.h"
#include "QslLayoutStore.h"
#include "QslPrintJob.h"
#include "RecentLogsMenu.h"
#include "StopLoadPrompt.h"
#include "Updater.h"
#include "VarnelConfig.h"
#include "WindowArrangement.h"
#include "WorkedChartModel.h"
#include "WorkedCountryTally.h"
#include "ui_MainWindow.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QSplitter>
#include <QUrl>

#include <algorithm>
#include <numeric>
#include <utility>

namespace {

const int statusMessageTimeout = 0; // failures stay in the status bar until the next message

} // namespace

MainWindow::MainWindow(const ApplicationFiles &files, QWidget *parent)
    : QMainWindow(parent)
    , ui(std::make_unique<Ui::MainWindow>())
    , m_files(files)
    , m_instanceMutex(VarnelConfig::applicationName)
    , adif(QLatin1String(VarnelConfig::applicationName), QLatin1String(VarnelConfig::version))
    , qrz(QLatin1String(VarnelConfig::applicationName), QLatin1String(VarnelConfig::applicationName),
          QLatin1String(VarnelConfig::version), VarnelConfig::versionMajor, VarnelConfig::versionMinor,
          QLatin1String(VarnelConfig::organisationName))
{
    ui->setupUi(this);
    initPanels();
    setMinimumSize(700, 450);
    WindowArrangement::fitIntoScreen(*this);
    // The window's child: it applies the stored language before anything below has a word to say,
    // and switches it for the whole run.
    new LanguageSwitcher(ui->actionEnglish, ui->actionRomana, m_settingsWriter, this);
    // Also the window without a working database ends the program, when it is closed or by Exit.
    connect(&m_log, &LogDocument::closed, this, [] { QCoreApplication::exit(0); });
    connect(ui->actionExit, &QAction::triggered, this, &MainWindow::onExitTriggered);
    ui->actionExit->setShortcuts(QKeySequence::Quit);
    if (ui->actionExit->shortcuts().isEmpty())
        ui->actionExit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

    // The window's child: what can wait until the user sees the window.
    new AfterFirstPaint(this, [this] { afterFirstPaint(); });

    m_notices = new NoticeBar(this);
    m_notices->addSource([this] { return m_database.notice(); });
    m_notices->addSource([this] { return m_database.prefixNotice(); });
    m_database.start(worked);
    db = m_database.database();
    m_notices->refresh();
    if (!m_database.isUsable()) {
        // Every statement would fail on it, each failure reading as if an ADIF file were at fault;
        // the notice says what went wrong and what the user can do.
        for (QAction *action : { ui->actionLoad_ADIF, ui->menuRecentLogs->menuAction(), ui->actionSave_ADIF,
                 ui->actionSave_ADIF_As })
            action->setEnabled(false);
        restoreArrangement();
        return;
    }

    qslLayouts = QslLayoutStore::load();
    initUi();
    restoreArrangement();
    adif.initTables();
    logModel->setBandOrder(BandOrder(adif.bands));
    qrz.setCredentials(generalSettings.qrzUsername, generalSettings.qrzPassword);
    m_log.setBackupEnabled(generalSettings.backupAdifEnabled);
    m_log.setPrintActivity(&m_printing.activity());
    m_log.setUndoActivity(&m_lastPrintUndo.activity());
}

void MainWindow::afterFirstPaint()
{
    // The icon file holds every size, each of which the window manager is handed: the frame can
    // take it a moment after the window shows.
    setWindowIcon(QIcon(m_files.windowIcon));
    if (m_database.isUsable() && generalSettings.autoUpdateCheckEnabled)
        updateChecker().checkForUpdates();
}

MainWindow::~MainWindow()
{
    // The next start opens the window as the user leaves it.
    if (m_shown)
        WindowArrangement::store(m_settingsWriter, *this, *ui->splitterLog, *ui->tableViewLog);
    // No worker may still be writing when the contacts are cleared.
    m_log.waitForWorkers();
    m_printing.waitForPrint();
    m_lastPrintUndo.waitForUndo();
    // The contacts are cleared as the working database closes, once the models are gone.
    ui->tableViewLog->setModel(nullptr);
    ui->tableViewWorked->setModel(nullptr);
    delete workedModel;
    delete logModel;
    delete m_updater;
}

void MainWindow::initPanels()
{
    // The log takes what the window gains or loses in height; the panels keep theirs until the
    // user moves the split. A strip narrower or lower than its panels scrolls them.
    ui->splitterLog->setStretchFactor(0, 0);
    ui->splitterLog->setStretchFactor(1, 1);
}

void MainWindow::restoreArrangement()
{
    m_splitRestored = WindowArrangement::restore(*this, *ui->splitterLog, *ui->tableViewLog);
}

void MainWindow::splitByDefault()
{
    // The panels get the height their contents ask for, the log the rest; but the log is what the
    // user works in, and keeps ten rows where the window has the room for them.
    const QTableView *log = ui->tableViewLog;
    const bool logScrollsSideways = log->horizontalHeader()->length() > log->viewport()->width();
    const int tenRows = log->horizontalHeader()->sizeHint().height()
        + 10 * log->verticalHeader()->defaultSectionSize() + 2 * log->frameWidth()
        + (logScrollsSideways ? log->horizontalScrollBar()->sizeHint().height() : 0);
    const QScrollBar *bar = ui->scrollAreaPanels->horizontalScrollBar();
    const int panelsWanted = ui->widgetPanels->minimumSizeHint().height()
        + (ui->widgetPanels->minimumSizeHint().width() > ui->scrollAreaPanels->width()
                ? bar->sizeHint().height()
                : 0);
    const QList<int> sizes = ui->splitterLog->sizes();
    const int total = std::accumulate(sizes.cbegin(), sizes.cend(), 0);
    const int panels = std::max(0, std::min(panelsWanted, total - tenRows));
    ui->splitterLog->setSizes({ panels, total - panels });
}

void MainWindow::initUi()
{
    initLogTable();
    initWorkedChart();
    updateWindowTitle();

    initCommands();
    // The tool bar's buttons are those of the menus' commands: each does what its command does,
    // and is enabled as its command is.
    const auto button = [this](QAction *action) {
        // The form's icon of the command, read once for both.
        auto *pushButton = new QPushButton(action->icon(), QString(), this);
        // Copied once, as the form's own tool tips are.
        pushButton->setToolTip(action->toolTip());
        pushButton->setEnabled(action->isEnabled());
        connect(pushButton, &QPushButton::clicked, action, &QAction::trigger);
        connect(action, &QAction::enabledChanged, pushButton, &QWidget::setEnabled);
        return pushButton;
    };
    ui->toolBar->setMovable(false);
    ui->toolBar->addWidget(button(ui->actionLoad_ADIF));
    ui->toolBar->addWidget(button(ui->actionSave_ADIF));
    ui->toolBar->addWidget(button(ui->actionSave_ADIF_As));
    ui->toolBar->addSeparator();
    ui->toolBar->addWidget(button(ui->actionGeneral_Settings));
    ui->toolBar->addWidget(button(ui->actionLayout_Settings));
    ui->toolBar->addSeparator();
    ui->toolBar->addWidget(button(ui->actionPrint));
    // The filter of the log table takes the rest of the tool bar, as a search field does in most
    // desktop programs: the table keeps every row of height the window has.
    auto *spacer = new QWidget(ui->toolBar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    ui->toolBar->addWidget(spacer);
    ui->toolBar->addWidget(m_logFilter);

    // The window's child: it shows the progress of every load and save for the whole run.
    new LogProgress(
        adif, m_log, progress,
        [](int records) { return tr("ADIF log loading in progress. Found %n records.", nullptr, records); },
        [](int records) { return tr("ADIF log saving in progress. Saved %n records.", nullptr, records); },
        this);
    // The window's child: it shows the callbook's answers about the contact chosen.
    m_callbook = new CallbookLookup(qrz, *ui->groupBoxQrz, this);
    connect(ui->groupBoxQrz, &CallbookPanel::noticeShown, this,
        [this](const QString &notice) { statusBar()->showMessage(notice, statusMessageTimeout); });
    connect(ui->groupBoxQrz, &CallbookPanel::noticeOutdated, this, [this](const QString &notice) {
        if (statusBar()->currentMessage() == notice)
            statusBar()->clearMessage();
    });

    connect(&m_log, &LogDocument::loaded, this, &MainWindow::updateWindowTitle);
    connect(&m_log, &LogDocument::saved, this, &MainWindow::updateWindowTitle);
    connect(&m_log, &LogDocument::unsavedMarksChanged, this, &MainWindow::updateWindowTitle);
    connect(&m_log, &LogDocument::loadStarted, this, &MainWindow::onLoadStarted);
    connect(&m_log, &LogDocument::loaded, this, &MainWindow::onLogLoaded);
    connect(&m_log, &LogDocument::loadFailed, this, &MainWindow::onLoadFailed);
    // The window's child, connected after the handlers above: a load's notice follows the clearing
    // of the contact panels, as the last word on the status bar of how the load ended.
    new LogNotices(m_log, m_files.workingDatabase, statusBar(), this);
    // A print that went well clears the failure an earlier command left in the status bar; a
    // print's own failure is reported after it.
    connect(&m_printing, &LabelPrinting::printFinished, this, [this](const QslPrintResult &result) {
        if (result.succeeded())
            statusBar()->clearMessage();
    });
    connect(&m_printing, &LabelPrinting::printStarted, this, &MainWindow::onPrintStarted);
    connect(&m_printing, &LabelPrinting::printFinished, this, &MainWindow::onPrintFinished);
    connect(&m_printing, &LabelPrinting::printEnded, this, &MainWindow::onPrintEnded);

    // The marks of the last print can be taken back until the next print or load.
    m_undoCommand = new LastPrintUndoCommand(ui->actionUndo_Last_Print, statusBar(), this);
    connect(&m_lastPrintUndo, &LastPrintUndo::offerChanged, m_undoCommand, &LastPrintUndoCommand::setOffered);
    connect(m_undoCommand, &LastPrintUndoCommand::undoRequested, this, &MainWindow::onUndoLastPrintTriggered);
    connect(&m_printing, &LabelPrinting::printStarted, &m_lastPrintUndo, &LastPrintUndo::withdraw);
    connect(&m_log, &LogDocument::loaded, &m_lastPrintUndo, &LastPrintUndo::withdraw);
    connect(&m_log, &LogDocument::saved, &m_lastPrintUndo, &LastPrintUndo::logSaved);
    connect(&m_lastPrintUndo, &LastPrintUndo::undone, this, &MainWindow::onPrintUndone);
    connect(&m_lastPrintUndo, &LastPrintUndo::undoFailed, this, [this](const QString &reason) {
        statusBar()->showMessage(
            tr("The marks of the last print could not be taken back (%1); they are all still there.")
                .arg(reason),
            statusMessageTimeout);
    });
    connect(&m_lastPrintUndo, &LastPrintUndo::undoEnded, &m_log, &LogDocument::undoEnded);
}

void MainWindow::initCommands()
{
    // Each command with the desktop's standard shortcut; where a desktop binds none, the one most
    // desktops use.
    struct Command
    {
        QAction *action;
        void (MainWindow::*slot)();
        QKeySequence::StandardKey shortcut;
        QKeySequence fallback;
    };
    const Command commands[] = {
        { ui->actionLoad_ADIF, &MainWindow::onLoadAdifTriggered, QKeySequence::Open, {} },
        { ui->actionSave_ADIF, &MainWindow::onSaveAdifTriggered, QKeySequence::Save, {} },
        { ui->actionSave_ADIF_As, &MainWindow::onSaveAdifAsTriggered, QKeySequence::SaveAs,
            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S) },
        { ui->actionPrint, &MainWindow::onButtonClickedPrint, QKeySequence::Print, {} },
        // Beside the print command, it shows what Print would send.
        { ui->actionPrint_Preview, &MainWindow::onPrintPreviewTriggered, QKeySequence::UnknownKey, {} },
        { ui->actionGeneral_Settings, &MainWindow::onGeneralSettingsTriggered, QKeySequence::UnknownKey, {} },
        { ui->actionLayout_Settings, &MainWindow::onLayoutSettingsTriggered, QKeySequence::UnknownKey, {} },
        { ui->actionUpdate_application, &MainWindow::onUpdateApplicationTriggered, QKeySequence::UnknownKey,
            {} },
        { ui->actionDocumentation, &MainWindow::onDocumentationTriggered, QKeySequence::HelpContents, {} },
        { ui->actionAbout, &MainWindow::onAboutTriggered, QKeySequence::UnknownKey, {} },
    };
    for (const Command &command : commands) {
        connect(command.action, &QAction::triggered, this, command.slot);
        command.action->setShortcuts(command.shortcut);
        if (command.action->shortcuts().isEmpty())
            command.action->setShortcut(command.fallback);
    }

    // The window's child: the logs opened last, for the File menu.
    auto *recentLogsMenu = new RecentLogsMenu(m_recentLogs, ui->menuRecentLogs, this);
    connect(recentLogsMenu, &RecentLogsMenu::logChosen, this, &MainWindow::loadAdifFile);
    connect(recentLogsMenu, &RecentLogsMenu::missingLogDropped, this, [this](const QString &fileName) {
        statusBar()->showMessage(tr("The log %1 is no longer there; it was taken off the recent logs.")
                                     .arg(QDir::toNativeSeparators(fileName)),
            statusMessageTimeout);
    });
    connect(&m_log, &LogDocument::loaded, &m_recentLogs,
        [this](const QString &fileName) { m_recentLogs.add(fileName); });
    connect(&m_log, &LogDocument::saved, &m_recentLogs,
        [this](const QString &fileName) { m_recentLogs.add(fileName); });

    connect(&m_recentLogs, &RecentLogs::changed, this, &MainWindow::updateCommands);
    // While a load, a save or a print runs, no command that would start another is offered.
    for (void (LogDocument::*signal)() : { &LogDocument::loadStarted, &LogDocument::saveStarted })
        connect(&m_log, signal, this, &MainWindow::updateCommands);
    connect(&m_log, &LogDocument::loaded, this, &MainWindow::updateCommands);
    connect(&m_log, &LogDocument::loadFailed, this, &MainWindow::updateCommands);
    connect(&m_log, &LogDocument::saved, this, &MainWindow::updateCommands);
    connect(&m_log, &LogDocument::saveFailed, this, &MainWindow::updateCommands);
    connect(&m_log, &LogDocument::saveRefused, this, &MainWindow::updateCommands);
    connect(&m_printing, &LabelPrinting::printStarted, this, &MainWindow::updateCommands);
    // The print lets go of the log only once the handlers of its end have run.
    connect(&m_printing, &LabelPrinting::printEnded, this, &MainWindow::updateCommands, Qt::QueuedConnection);
    updateCommands();
}

void MainWindow::updateCommands()
{
    const bool idle = !isBusy();
    for (QAction *action :
        { ui->actionLoad_ADIF, ui->actionSave_ADIF, ui->actionSave_ADIF_As, ui->actionLayout_Settings })
        action->setEnabled(idle);
    ui->menuRecentLogs->setEnabled(idle && !m_recentLogs.files().isEmpty());
    updatePrintEnabled();
}

void MainWindow::updateWindowTitle()
{
    // Before a log is open the title names the program and its version; then the log's file, with
    // Qt's mark for printed marks not yet saved.
    const QString fileName = m_log.fileName();
    if (fileName.isEmpty())
        setWindowTitle(QLatin1String(VarnelConfig::applicationName) + QLatin1Char(' ')
            + QLatin1String(VarnelConfig::version));
    else
        setWindowTitle(QFileInfo(fileName).fileName() + QStringLiteral(u"[*] \u2014 ")
            + QLatin1String(VarnelConfig::applicationName));
    setWindowModified(m_log.hasUnsavedMarks());
}

void MainWindow::initLogTable()
{
    m_logFilter = new LogFilterBar(this);
    m_logFilter->setObjectName(QStringLiteral("widgetLogFilter"));
    logModel = new LogTableModel(m_files.workingDatabase, this);
    ui->tableViewLog->setLogModel(logModel);
    new HoverHighlightDelegate(ui->tableViewLog, QColor(185, 210, 235));
    logModel->setFilter(m_logFilter->filter());
    connect(m_logFilter, &LogFilterBar::filterChanged, logModel, &LogTableModel::setFilter);
    auto *contactCount = new ContactCountLabel(statusBar());
    statusBar()->addPermanentWidget(contactCount);
    connect(logModel, &LogTableModel::countsChanged, contactCount, &ContactCountLabel::setCounts);
    // The panels follow the current contact, and Print the selection, however they were chosen.
    connect(
        ui->tableViewLog, &LogTableView::currentContactChanged, this, &MainWindow::onCurrentContactChanged);
    connect(ui->tableViewLog, &LogTableView::contactSelectionChanged, this, &MainWindow::updatePrintEnabled);
    connect(ui->tableViewLog, &LogTableView::rowsRefilled, this,
        [this](int rowCount) { m_log.setContactCount(rowCount); });
    connect(ui->tableViewLog, &LogTableView::refillFailed, this, [this](const QString &reason) {
        statusBar()->showMessage(
            tr("The contacts of the log could not be shown: %1").arg(reason), statusMessageTimeout);
    });
}

void MainWindow::initWorkedChart()
{
    workedModel = new WorkedChartModel(db, adif, this);
    ui->tableViewWorked->setModel(workedModel);
    new HoverHighlightDelegate(ui->tableViewWorked, QColor(255, 255, 127));
    // The legend wears the chart's own colours; a mode not worked shows the chart's background.
    const std::pair<QLabel *, int> legend[] = {
        { ui->labelWorkedNot, -1 },
        { ui->labelWorkedQslNone, 0 },
        { ui->labelWorkedQslSent, WorkedCountryTally::QslSent },
        { ui->labelWorkedQslReceived, WorkedCountryTally::QslReceived },
    };
    for (const auto &[swatch, status] : legend) {
        const QColor colour = WorkedChartModel::statusColour(status);
        QPalette palette = swatch->palette();
        palette.setColor(QPalette::Window,
            colour.isValid() ? colour : ui->tableViewWorked->palette().color(QPalette::Base));
        swatch->setPalette(palette);
        swatch->setAutoFillBackground(true);
    }
    // A mode's name is never cut, however long it is.
    connect(workedModel, &QAbstractItemModel::modelReset, this, [this] {
        QHeaderView *header = ui->tableViewWorked->horizontalHeader();
        for (int column = 0; column < header->count(); ++column)
            header->resizeSection(column, std::max(50, header->sectionSizeHint(column)));
    });
}

// The contacts are read and sorted on a worker; the table shows them once they are ready.
void MainWindow::refreshLogTable()
{
    logModel->refill();
}

void MainWindow::onLoadAdifTriggered()
{
    if (isBusy())
        return;
    const QString fileName = m_fileDialogs.askLogToLoad(m_log.fileName());
    if (!fileName.isEmpty())
        loadAdifFile(fileName);
}

void MainWindow::loadAdifFile(const QString &fileName)
{
    // A working database that another program held, or that could not be written, is tried again.
    if (!m_database.isReady()) {
        m_database.retry(worked);
        m_notices->refresh();
        if (!m_database.isReady())
            return;
    }
    m_log.load(fileName);
}

void MainWindow::onSaveAdifTriggered()
{
    m_log.save();
}

void MainWindow::onSaveAdifAsTriggered()
{
    if (isBusy())
        return;
    const QString fileName = askFileToSaveTo();
    if (!fileName.isEmpty())
        saveAdifFile(fileName);
}

void MainWindow::saveAdifFile(const QString &fileName)
{
    m_log.saveAs(fileName);
}

LogQuestions::UnsavedMarksAnswer MainWindow::askAboutUnsavedMarks()
{
    switch (saveChangesPrompt->ask(this, m_log.fileName())) {
    case QMessageBox::Save:
        return UnsavedMarksAnswer::Save;
    case QMessageBox::Discard:
        return UnsavedMarksAnswer::Discard;
    default:
        return UnsavedMarksAnswer::Cancel;
    }
}

QString MainWindow::askFileToSaveTo()
{
    return m_fileDialogs.askFileToSaveTo(m_log.fileName());
}

bool MainWindow::askToStopLoad(const QString &fileName)
{
    return StopLoadPrompt::ask(this, fileName);
}

void MainWindow::onLoadStarted()
{
    ui->tableViewLog->setLoadRunning(true);
    updatePrintEnabled();
}

void MainWindow::onLogLoaded()
{
    ui->tableViewLog->setLoadRunning(false);
    // Nothing of the contact shown before belongs to the new log.
    clearContactPanels();
    // The new log keeps the choice of cards shown, but not a search for a call of the log before.
    m_logFilter->clearSearch();
    // The table's copy of the log before goes first: the working database no longer holds it,
    // and two copies of a large log at once would double the window's memory.
    logModel->clear();
    refreshLogTable();
}

void MainWindow::onLoadFailed()
{
    ui->tableViewLog->setLoadRunning(false);
    refreshLogTable();
}

void MainWindow::onQsoClicked(const QModelIndex &modelIndex)
{
    if (isBusy() || !ui->tableViewLog->isEnabled() || !modelIndex.isValid())
        return;
    showContact(logModel->rowId(modelIndex.row()));
}

void MainWindow::onCurrentContactChanged(qint64 rowId)
{
    if (isBusy() || !ui->tableViewLog->isEnabled())
        return;
    if (rowId > 0)
        showContact(rowId);
    else
        clearContactPanels();
}

void MainWindow::updatePrintEnabled()
{
    const bool printable
        = !isBusy() && ui->tableViewLog->isEnabled() && ui->tableViewLog->hasSelectedContacts();
    ui->actionPrint->setEnabled(printable);
    ui->actionPrint_Preview->setEnabled(printable);
}

void MainWindow::showContact(qint64 rowId)
{
    const std::optional<QString> call = ui->groupBoxQsoDetails->showContact(db, rowId);
    if (!call)
        return;
    if (generalSettings.qrzEnabled)
        m_callbook->lookUp(*call);
    else
        m_callbook->clear();

    const QString entity = worked.countryFromCall(*call, db);
    ui->labelEntity_Text->setText(entity);
    workedModel->showEntity(entity);
}

void MainWindow::clearContactPanels()
{
    ui->groupBoxQsoDetails->clear();
    // An answer still on its way is about a contact of the log before.
    m_callbook->clear();
    ui->labelEntity_Text->clear();
    workedModel->clear();
}

void MainWindow::onLayoutSettingsTriggered()
{
    if (!isBusy())
        layoutDesigner().edit(qslLayouts);
}

LayoutSettings &MainWindow::layoutDesigner()
{
    // Made when first opened: its form is the largest of the program's, and most starts never open
    // it. The window's child from then on.
    if (!m_layoutSettings) {
        m_layoutSettings = new LayoutSettings(this);
        connect(m_layoutSettings, &LayoutSettings::layoutSettingsAccepted, this,
            [this](const QslLayouts &layouts) { qslLayouts = layouts; });
    }
    return *m_layoutSettings;
}

void MainWindow::onGeneralSettingsTriggered()
{
    // Made when first opened, like the layout designer: the window itself needs only the stored
    // values, and building the form would cost every start. The window's child from then on.
    if (!m_generalSettings) {
        m_generalSettings = new GeneralSettings(this);
        connect(m_generalSettings, &GeneralSettings::generalSettingsSaved, this,
            &MainWindow::onGeneralSettingsSaved);
        connect(m_generalSettings, &GeneralSettings::generalSettingsSaveFailed, this,
            [this](const QString &reason) { statusBar()->showMessage(reason, statusMessageTimeout); });
    }
    m_generalSettings->show();
}

void MainWindow::onAboutTriggered()
{
    // Made when first asked for, like the layout designer: most starts never show it.
    if (!m_about)
        m_about = new About(this);
    m_about->show();
}

void MainWindow::onGeneralSettingsSaved()
{
    generalSettings = m_generalSettings->values();
    qrz.setCredentials(generalSettings.qrzUsername, generalSettings.qrzPassword);
    m_log.setBackupEnabled(generalSettings.backupAdifEnabled);
}

void MainWindow::onUpdateApplicationTriggered()
{
    Updater &updater = updateChecker();
    updater.checkForUpdates();
    updater.showChecking();
}

Updater &MainWindow::updateChecker()
{
    // Made when first asked for, like the layout designer: a start without an automatic check
    // never needs its form. The window's child from then on.
    if (!m_updater) {
        m_updater = new Updater(this);
        if (m_updateUrl.isValid())
            m_updater->setUpdateUrl(m_updateUrl);
    }
    return *m_updater;
}

void MainWindow::setUpdateUrl(const QUrl &url)
{
    m_updateUrl = url;
    if (m_updater)
        m_updater->setUpdateUrl(url);
}

void MainWindow::onDocumentationTriggered()
{
    QDesktopServices::openUrl(QUrl(QLatin1String(VarnelConfig::documentationUrl)));
}

void MainWindow::setSaveChangesPrompt(std::unique_ptr<SaveChangesPrompt> prompt)
{
    saveChangesPrompt = std::move(prompt);
}

void MainWindow::setPrintDialogRunner(std::unique_ptr<PrintDialogRunner> runner)
{
    m_printing.setPrintDialogRunner(std::move(runner));
}

const QslLayout *MainWindow::layoutToPrint()
{
    const QslLayout *layout = qslLayouts.firstCurrent();
    if (!layout) {
        statusBar()->showMessage(
            tr("There is no current layout to print with: create one in Layout Settings."),
            statusMessageTimeout);
        return nullptr;
    }
    const QString refused = QslPrintJob::refusal(*layout);
    if (!refused.isEmpty()) {
        statusBar()->showMessage(refused, statusMessageTimeout);
        return nullptr;
    }
    return layout;
}

std::optional<MainWindow::PrintChoice> MainWindow::printChoice(const QString &noContactSelected)
{
    // The table of a log being replaced no longer names the contacts it shows.
    if (isBusy() || !ui->tableViewLog->isEnabled())
        return std::nullopt;
    const QslLayout *layout = layoutToPrint();
    if (!layout)
        return std::nullopt;
    QList<qint64> rowIds = ui->tableViewLog->selectedRowIds();
    if (rowIds.isEmpty()) {
        statusBar()->showMessage(noContactSelected, statusMessageTimeout);
        updatePrintEnabled();
        return std::nullopt;
    }
    return PrintChoice { layout, std::move(rowIds) };
}

void MainWindow::onButtonClickedPrint()
{
    const auto choice
        = printChoice(tr("No contact is selected: select the contacts to print in the log table."));
    if (!choice)
        return;
    // The contacts in the order the selection gives them, the prefixes read at start-up. The
    // contacts stay selected after the print, or after a cancelled dialog, ready to be printed
    // again.
    if (m_printing.print(
            *choice->layout, choice->rowIds, generalSettings.stationCallsign, worked.prefixTable(db), this))
        ui->actionPrint->setEnabled(false);
}

void MainWindow::onPrintPreviewTriggered()
{
    const auto choice
        = printChoice(tr("No contact is selected: select the contacts to preview in the log table."));
    if (!choice)
        return;
    if (!m_printing.preview(
            *choice->layout, choice->rowIds, generalSettings.stationCallsign, worked.prefixTable(db), this))
        statusBar()->showMessage(m_printing.previewError(), statusMessageTimeout);
}

void MainWindow::onPrintStarted()
{
    progress.setMarqueeMode(true);
    progress.showStarted();
    progress.setDescription(tr("Preparing to print..."));
}

void MainWindow::onPrintFinished(const QslPrintResult &result)
{
    // Before the marks count: whether the log was unsaved without them.
    m_lastPrintUndo.offer(result.marks, m_log.hasUnsavedMarks());
    m_log.addPrintedMarks(result.markedCount);
    m_markedRowIds = result.markedRowIds;
    if (!result.succeeded())
        statusBar()->showMessage(result.errorMessage, statusMessageTimeout);
}

void MainWindow::onPrintEnded()
{
    progress.hide();
    // Only the contacts the print marked changed; the rows keep their place and the selection
    // stays, ready for a reprint.
    logModel->reread(std::exchange(m_markedRowIds, {}));
    // The chart on screen shows the cards just marked as sent.
    workedModel->refresh();
    // The print is over once this handler has returned.
    QMetaObject::invokeMethod(this, &MainWindow::updatePrintEnabled, Qt::QueuedConnection);
    m_log.printEnded();
}

void MainWindow::onUndoLastPrintTriggered()
{
    if (isBusy())
        return;
    if (m_lastPrintUndo.undo(worked.prefixTable(db)))
        statusBar()->showMessage(tr("Taking back the marks of the last print..."), statusMessageTimeout);
}

void MainWindow::onPrintUndone(const QList<qint64> &rowIds, bool unsaved)
{
    m_log.printedMarksTakenBack(unsaved);
    logModel->reread(rowIds);
    workedModel->refresh();
    const int count = int(rowIds.size());
    statusBar()->showMessage(count == 1
            ? tr("The marks of the last print were taken back from 1 contact.")
            : tr("The marks of the last print were taken back from %Ln contacts.", nullptr, count),
        statusMessageTimeout);
}

void MainWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::LanguageChange)
        return;
    VLOG_DEBUG() << "Language change event -> updating GUI";
    ui->retranslateUi(this);
    if (!m_database.isUsable())
        return;
    updateWindowTitle();
}

bool MainWindow::onExitTriggered()
{
    // The program ends when the log is closed, which may wait for a save, a print or a stopped load.
    if (m_log.close())
        return true;
    if (m_log.isClosing())
        statusBar()->showMessage(tr("Varnel closes as soon as the work in progress has ended."));
    return false;
}

void MainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (std::exchange(m_shown, true) || m_splitRestored)
        return;
    splitByDefault();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (!onExitTriggered())
        event->ignore();
}
