/*
 * Prints in the background: startPrint stores the request and printer, then run works through them
 * on the new thread.
 */
#include "PrintingThread.h"

#include "QslPrintJob.h"

#include <QPrinter>

PrintingThread::PrintingThread(const Adif &adif, QObject *parent)
    : QThread(parent)
    , m_adif(adif)
{
    qRegisterMetaType<QslPrintResult>();
}

PrintingThread::~PrintingThread()
{
    wait();
}

bool PrintingThread::startPrint(const QslPrintRequest &request, std::unique_ptr<QPrinter> printer)
{
    if (isRunning() || request.rowIds.isEmpty() || !printer)
        return false;
    // Set before start, because run uses both members without a lock.
    m_request = request;
    m_printer = std::move(printer);
    start();
    return true;
}

void PrintingThread::run()
{
    QslPrintJob job(m_request, m_adif);
    const QslPrintResult result
        = job.run(*m_printer, [this](int printed, int total) { Q_EMIT labelPrinted(printed, total); });
    // The print system has the job; the printer is of no further use.
    m_printer.reset();
    // isRunning still holds here, so startPrint can refuse an immediate next print.
    Q_EMIT printFinished(result);
}
