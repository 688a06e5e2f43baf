#pragma once

#include "PrefixTable.h"
#include "QslSentMarks.h"

#include <QString>
#include <QThread>

// Puts back on a worker what a print's marks replaced. On a large log the chart's cells are checked
// against every contact still marked sent, which would freeze the window on the GUI thread. The
// worker opens a connection of its own; its outcome is read once the thread has finished.
class SentMarksRestoreThread : public QThread
{
public:
    using QThread::QThread;
    ~SentMarksRestoreThread() override;

    // What the next run restores: the marks, on the working database at databasePath, the
    // entities of call signs found through prefixes.
    void prepare(const QString &databasePath, const QslSentMarks &marks, const PrefixTable &prefixes);

    // After the run: whether everything was put back; else nothing was changed, and reason says why.
    bool succeeded() const { return m_succeeded; }
    QString reason() const { return m_reason; }

protected:
    void run() override;

private:
    QString m_databasePath;
    QslSentMarks m_marks;
    PrefixTable m_prefixes;
    bool m_succeeded = false;
    QString m_reason;
};
