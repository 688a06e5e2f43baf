/*
 * Records what a printing thread emits and lets a test wait for it. The three connections fill the
 * lists and the count, and the waiting methods run the event loop until enough has arrived;
 * without that loop nothing queued is delivered.
 */
#include "PrintingThreadWatcher.h"

#include "PrintingThread.h"

#include <QTest>

PrintingThreadWatcher::PrintingThreadWatcher(PrintingThread &thread)
{
    // With this object as context, and the signals emitted on the worker, every call is queued.
    connect(&thread, &PrintingThread::labelPrinted, this, [this](int printed, int total) {
        m_progress.append({ printed, total });
    });
    connect(&thread, &PrintingThread::printFinished, this,
        [this](const QslPrintResult &result) { m_results.append(result); });
    connect(&thread, &QThread::finished, this, [this] { ++m_ends; });
}

bool PrintingThreadWatcher::waitForEnds(int count, int timeoutMs)
{
    return QTest::qWaitFor([this, count] { return m_ends >= count; }, timeoutMs);
}

QslPrintResult PrintingThreadWatcher::waitForResult(int timeoutMs)
{
    // Counted at the call, so a result already received is not returned again.
    const int before = int(m_results.size());
    if (!QTest::qWaitFor([this, before] { return m_results.size() > before; }, timeoutMs)) {
        QslPrintResult late;
        late.errorMessage = QStringLiteral("the print did not end in time");
        return late;
    }
    return m_results.at(before);
}
