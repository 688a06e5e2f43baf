#pragma once

#include "QslPrintResult.h"

#include <QList>
#include <QObject>
#include <QPair>

class PrintingThread;

// What a printing thread told, received as the print command receives it: queued to the thread
// that made the watcher, so the worker never writes what the test reads.
class PrintingThreadWatcher : public QObject
{
    Q_OBJECT

public:
    explicit PrintingThreadWatcher(PrintingThread &thread);

    // Waits until the thread has ended count prints; false when it had not after timeoutMs.
    bool waitForEnds(int count, int timeoutMs = 30000);
    // The result of the next print to end, or one that says the print did not end in time.
    QslPrintResult waitForResult(int timeoutMs = 30000);

    const QList<QslPrintResult> &results() const { return m_results; }
    const QList<QPair<int, int>> &progress() const { return m_progress; }
    int ends() const { return m_ends; }

private:
    QList<QslPrintResult> m_results;
    QList<QPair<int, int>> m_progress;
    int m_ends = 0;
};
