#include "LabelPrinting.h"

#include "QslPrinterSetup.h"

#include <QPrinter>

#include <utility>

LabelPrinting::LabelPrinting(const Adif &adif, const QString &workingDatabase, QObject *parent)
    : QObject(parent)
    , m_workingDatabase(workingDatabase)
    , m_thread(adif)
{
    connect(&m_thread, &PrintingThread::printFinished, this, &LabelPrinting::printFinished);
    connect(&m_thread, &QThread::finished, this, [this] {
        emit printEnded();
        m_activity.release();
    });
}

void LabelPrinting::setPrintDialogRunner(std::unique_ptr<PrintDialogRunner> runner)
{
    m_dialogRunner = std::move(runner);
}

bool LabelPrinting::print(const QslLayout &layout, const QList<qint64> &rowIds,
    const QString &stationCallsign, const PrefixTable &prefixes, QWidget *dialogParent)
{
    std::unique_ptr<QPrinter> printer = QslPrinterSetup::choosePrinter(layout, *m_dialogRunner, dialogParent);
    if (!printer)
        return false;

    // The worker gets values: a copy of the layout, the own call sign and the prefixes.
    QslPrintRequest request;
    request.databasePath = m_workingDatabase;
    request.layout = layout;
    request.stationCallsign = stationCallsign;
    request.prefixes = prefixes;
    request.rowIds = rowIds;
    request.options = QslPrintOptions::remembered();
    if (m_thread.startPrint(request, std::move(printer)))
        emit printStarted();
    return true;
}

void LabelPrinting::waitForPrint()
{
    m_thread.wait();
}
