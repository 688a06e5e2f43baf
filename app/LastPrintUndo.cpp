#include "LastPrintUndo.h"

LastPrintUndo::LastPrintUndo(const QString &workingDatabase, QObject *parent)
    : QObject(parent)
    , m_workingDatabase(workingDatabase)
{
    connect(&m_thread, &QThread::finished, this, &LastPrintUndo::onThreadFinished);
}

void LastPrintUndo::offer(const QslSentMarks &marks, bool unsavedBefore)
{
    m_marks = marks;
    m_unsavedWithout = unsavedBefore;
    setOffered(!m_marks.isEmpty());
}

void LastPrintUndo::withdraw()
{
    m_marks = QslSentMarks();
    setOffered(false);
}

void LastPrintUndo::logSaved()
{
    m_unsavedWithout = true;
}

bool LastPrintUndo::undo(const PrefixTable &prefixes)
{
    if (!m_offered || m_activity.isActive())
        return false;
    m_thread.prepare(m_workingDatabase, m_marks, prefixes);
    setOffered(false);
    m_thread.start();
    return true;
}

void LastPrintUndo::waitForUndo()
{
    m_thread.wait();
}

void LastPrintUndo::onThreadFinished()
{
    m_thread.wait();
    if (m_thread.succeeded()) {
        const QList<qint64> rowIds = m_marks.rowIds();
        m_marks = QslSentMarks();
        emit undone(rowIds, m_unsavedWithout);
    } else {
        // The restore is one transaction: the marks are all still there, and so is the offer.
        setOffered(true);
        emit undoFailed(m_thread.reason());
    }
    emit undoEnded();
    m_activity.release();
}

void LastPrintUndo::setOffered(bool offered)
{
    // An offer that replaces another may name another count: only "still nothing" goes untold.
    if (!offered && !m_offered)
        return;
    m_offered = offered;
    emit offerChanged(offeredCount());
}
