/*
 * Prints labels on a worker thread, or previews them in a modal dialog on the caller's thread.
 * Both ways build their job in request(), from the options last confirmed in the print dialog.
 * Those options and the primary prefixes, once read, are kept from one call to the next.
 */
#include "LabelPrinting.h"

#include "CountryPrefixFile.h"
#include "LogMessage.h"
#include "QslLabelPlacement.h"
#include "QslPrintJob.h"
#include "QslPrintOptionsWidget.h"
#include "QslPrinterSetup.h"
#include "TextFileDecoder.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QToolBar>

#include <utility>

namespace {

// The preview shows; printing is the print command's, which marks what it printed.
void hidePrinting(QPrintPreviewDialog &dialog)
{
    // The dialog's own texts, in whatever language it speaks; not texts of this program.
    static const char *const printText = "Print";
    static const char *const pageSetupText = "Page setup";
    // The dialog gives no access to its actions, so they are recognised by their texts, translated
    // in the dialog's own context.
    const QString print = QCoreApplication::translate("QPrintPreviewDialog", printText);
    const QString pageSetup = QCoreApplication::translate("QPrintPreviewDialog", pageSetupText);
    for (QToolBar *toolBar : dialog.findChildren<QToolBar *>()) {
        for (QAction *action : toolBar->actions()) {
            if (action->text() == print || action->text() == pageSetup)
                action->setVisible(false);
        }
    }
}

} // namespace

LabelPrinting::LabelPrinting(
    const Adif &adif, const QString &workingDatabase, const QString &countryPrefixFile, QObject *parent)
    : QObject(parent)
    , m_adif(adif)
    , m_workingDatabase(workingDatabase)
    , m_countryPrefixFile(countryPrefixFile)
    , m_thread(adif)
{
    connect(&m_thread, &PrintingThread::printFinished, this, &LabelPrinting::printFinished);
    // Comes at the end of the thread whether the print succeeded or not.
    connect(&m_thread, &QThread::finished, this, [this] {
        emit printEnded();
        m_activity.release();
    });
}

void LabelPrinting::setPrintDialogRunner(std::unique_ptr<PrintDialogRunner> runner)
{
    m_dialogRunner = std::move(runner);
}

QslPrintRequest LabelPrinting::request(const QslLayout &layout, const QList<qint64> &rowIds,
    const QString &stationCallsign, const PrefixTable &prefixes)
{
    // Read only when the bureau order first needs it, then kept. After a failed reading the list
    // is still empty, so the next request tries again.
    if (m_options.order == QslPrintOptions::BureauOrder && m_primaryPrefixes.isEmpty()
        && !m_countryPrefixFile.isEmpty()) {
        QFile file(m_countryPrefixFile);
        if (file.open(QIODevice::ReadOnly))
            m_primaryPrefixes = CountryPrefixFile::primaryPrefixes(TextFileDecoder::decode(file.readAll()));
        else
            VLOG_WARN() << "The bureau order sorts by call sign only:" << m_countryPrefixFile
                        << "could not be read:" << file.errorString();
    }
    // The worker gets values: a copy of the layout, the own call sign and the prefixes.
    QslPrintRequest request(m_workingDatabase, rowIds, layout, stationCallsign, prefixes);
    request.options = m_options;
    request.primaryPrefixes = m_primaryPrefixes;
    return request;
}

bool LabelPrinting::print(const QslLayout &layout, const QList<qint64> &rowIds,
    const QString &stationCallsign, const PrefixTable &prefixes, QWidget *dialogParent)
{
    const QslLabelPlacement placement(layout);
    // 0 stands for one label per page; a sheet of 24 labels passes 24.
    QslPrintOptionsWidget optionsTab(placement.isSheet() ? int(placement.cells().size()) : 0);
    optionsTab.setOptions(m_options);
    m_dialogRunner->setOptionsTab(&optionsTab);
    std::unique_ptr<QPrinter> printer = QslPrinterSetup::choosePrinter(layout, *m_dialogRunner, dialogParent);
    // The tab lives on this stack, so the runner must let go of it before any return, a cancelled
    // dialog's included.
    m_dialogRunner->setOptionsTab(nullptr);
    if (!printer)
        return false;
    // Taken over before request() is called, which reads m_options.
    m_options = optionsTab.options();
    m_options.remember();

    // The printer now belongs to the thread. The true below says only that the dialog was
    // confirmed; printStarted() tells that the print began.
    if (m_thread.startPrint(request(layout, rowIds, stationCallsign, prefixes), std::move(printer)))
        emit printStarted();
    return true;
}

bool LabelPrinting::preview(const QslLayout &layout, const QList<qint64> &rowIds,
    const QString &stationCallsign, const PrefixTable &prefixes, QWidget *parent)
{
    QslPrintRequest previewed = request(layout, rowIds, stationCallsign, prefixes);
    // Drawing a preview must not mark contacts as sent.
    previewed.markSent = false;
    m_previewError.clear();
    std::unique_ptr<QPrinter> printer = QslPrinterSetup::createPrinter(layout);
    QPrintPreviewDialog dialog(printer.get(), parent);
    hidePrinting(dialog);
    // The dialog can ask for painting more than once, and each time the whole job runs. Capturing
    // previewed by reference holds because it outlives the dialog.
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [this, &previewed](QPrinter *target) {
        const QslPrintResult result = QslPrintJob(previewed, m_adif).run(*target);
        if (!result.succeeded())
            m_previewError = result.errorMessage;
    });
    dialog.exec();
    return m_previewError.isEmpty();
}

void LabelPrinting::waitForPrint()
{
    // Blocks without a time limit. finished() is queued from the worker, so printEnded() follows
    // only when events are processed again.
    m_thread.wait();
}
