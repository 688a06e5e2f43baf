#pragma once

#include "PrefixTable.h"
#include "QslSentMarks.h"
#include "SentMarksRestoreThread.h"
#include "WorkerActivity.h"

#include <QList>
#include <QObject>
#include <QString>

// The undo of the last print's marks. A print that marked contacts leaves what they held before
// (QSL_SENT, QSLSDATE, QSL_SENT_VIA, and the chart cells it set); that is offered to be put back
// until the next print or load. The restore runs on a worker, and while it runs the log is busy:
// through activity(), nothing loads, saves or prints over it.
//
// It also tells whether the log differs from its file once the marks are gone: not when the log
// was saved before the print and no save came between the print and the undo.
//
// It shows nothing: the window shows what its signals tell.
class LastPrintUndo : public QObject
{
    Q_OBJECT

public:
    explicit LastPrintUndo(const QString &workingDatabase, QObject *parent = nullptr);

    // From the start of an undo until the handlers of undoEnded() have run.
    const WorkerActivity &activity() const { return m_activity; }
    // How many contacts an undo would put back; 0 while none is offered or one runs.
    int offeredCount() const { return m_offered ? m_marks.count() : 0; }

    // A print marked contacts; marks holds what they held before. unsavedBefore: whether the log
    // held unsaved changes before the print.
    void offer(const QslSentMarks &marks, bool unsavedBefore);
    // The next print, or a load, leaves nothing to undo.
    void withdraw();
    // The log went into a file: the marks are in it, so taking them back leaves the log unsaved.
    void logSaved();

    // Starts putting the marks back, the entities of call signs found through prefixes. False when
    // nothing is offered or an undo runs.
    bool undo(const PrefixTable &prefixes);
    // Returns once no undo runs any more.
    void waitForUndo();

Q_SIGNALS:
    // The number of contacts an undo would put back changed; 0 when none is offered.
    void offerChanged(int contactCount);
    // Every contact of rowIds holds what it held before the print again. unsaved: whether the log
    // now differs from its file.
    void undone(const QList<qint64> &rowIds, bool unsaved);
    // Nothing was changed, and the undo stays offered.
    void undoFailed(const QString &reason);
    // After undone() or undoFailed(); activity() turns idle right after.
    void undoEnded();

private:
    void onThreadFinished();
    void setOffered(bool offered);

    QString m_workingDatabase;
    QslSentMarks m_marks;
    bool m_offered = false;
    bool m_unsavedWithout = false; // whether the log differs from its file without the marks
    SentMarksRestoreThread m_thread;
    WorkerActivity m_activity { m_thread };
};
