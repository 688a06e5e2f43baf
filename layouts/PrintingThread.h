#pragma once

#include "QslPrintRequest.h"
#include "QslPrintResult.h"

#include <QThread>

#include <memory>

class Adif;
class QPrinter;

// Runs prints in the background, one at a time. The window hands over a request of values and
// the printer its print dialog set up; labels are drawn and contacts marked on this thread, and
// the outcome comes back as signals, queued to the receiver's thread. The marks are written at the
// end of a print on the thread's own connection and wait at most five seconds for the database,
// so the window's models must not keep a read statement open on it meanwhile.
class PrintingThread : public QThread
{
    Q_OBJECT

public:
    // The band table of adif is read while printing; adif must outlive this object.
    explicit PrintingThread(const Adif &adif, QObject *parent = nullptr);
    // Waits for a running print to end.
    ~PrintingThread() override;

    // Starts printing the request on the printer, which the thread keeps until the print ends.
    // Starts nothing and returns false while a print runs or when the request names no contact.
    bool startPrint(const QslPrintRequest &request, std::unique_ptr<QPrinter> printer);

Q_SIGNALS:
    void labelPrinted(int printed, int total);
    // Emitted once per started print, before finished().
    void printFinished(const QslPrintResult &result);

protected:
    void run() override;

private:
    const Adif &m_adif;
    QslPrintRequest m_request;
    std::unique_ptr<QPrinter> m_printer;
};
