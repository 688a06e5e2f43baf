#include "LogDocument.h"

#include "BackupCopy.h"
#include "LogQuestions.h"

#include <utility>

LogDocument::LogDocument(
    Adif &adif, Worked &worked, const QString &workingDatabase, LogQuestions &questions, QObject *parent)
    : QObject(parent)
    , m_adif(adif)
    , m_worked(worked)
    , m_workingDatabase(workingDatabase)
    , m_questions(questions)
{
    // The outcome of a load or a save is known only once its thread has returned.
    connect(&m_loadThread, &QThread::finished, this, &LogDocument::onLoadThreadFinished);
    connect(&m_saveThread, &QThread::finished, this, &LogDocument::onSaveThreadFinished);
}

LogDocument::~LogDocument()
{
    waitForWorkers();
}

void LogDocument::waitForWorkers()
{
    m_loadThread.wait();
    m_saveThread.wait();
}

bool LogDocument::isBusy() const
{
    return m_loading.isActive() || m_saving.isActive() || (m_printing && m_printing->isActive())
        || (m_undoing && m_undoing->isActive());
}

void LogDocument::load(const QString &fileName)
{
    if (!isBusy())
        settleUnsavedMarks([this, fileName] { startLoad(fileName); });
}

void LogDocument::save()
{
    saveToCurrentFile({});
}

void LogDocument::saveAs(const QString &fileName)
{
    startSave(fileName, {});
}

bool LogDocument::close()
{
    m_closeWanted = false;
    if (m_loading.isActive()) {
        // The question waits for the user while the load goes on; it may have ended meanwhile.
        if (!m_questions.askToStopLoad(m_loadThread.fileName()))
            return false;
        if (m_loading.isActive()) {
            m_loadThread.requestInterruption();
            m_closeWanted = true;
            return false;
        }
    }
    if (isBusy()) {
        m_closeWanted = true;
        return false;
    }
    // After Save the log stays until the save has succeeded: a failed save must not lose the marks.
    return settleUnsavedMarks([this] { finishClose(); });
}

void LogDocument::finishClose()
{
    m_closeWanted = false;
    emit closed();
}

void LogDocument::setUnsavedMarks(bool unsaved)
{
    if (unsaved == m_unsavedMarks)
        return;
    m_unsavedMarks = unsaved;
    emit unsavedMarksChanged(unsaved);
}

void LogDocument::printEnded()
{
    resumeCloseWhenIdle();
}

void LogDocument::resumeCloseWhenIdle()
{
    if (!m_closeWanted)
        return;
    // The print's activity lets go only after the handlers of its end have run.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_closeWanted && !isBusy())
                close();
        },
        Qt::QueuedConnection);
}

void LogDocument::addPrintedMarks(int count)
{
    if (count > 0)
        setUnsavedMarks(true);
}

// Before the log the marks belong to goes, the user saves them, discards them or stays. next runs
// at once when there is nothing to save or the marks are discarded, and after the save when that
// succeeds; true when it ran at once.
bool LogDocument::settleUnsavedMarks(const FollowUp &next)
{
    if (!m_unsavedMarks) {
        next();
        return true;
    }
    switch (m_questions.askAboutUnsavedMarks()) {
    case LogQuestions::UnsavedMarksAnswer::Save:
        saveToCurrentFile(next);
        return false;
    case LogQuestions::UnsavedMarksAnswer::Discard:
        next();
        return true;
    case LogQuestions::UnsavedMarksAnswer::Cancel:
        break;
    }
    return false;
}

void LogDocument::saveToCurrentFile(FollowUp afterSaved)
{
    if (isBusy())
        return;
    if (m_fileName.isEmpty()) {
        const QString fileName = m_questions.askFileToSaveTo();
        if (!fileName.isEmpty())
            startSave(fileName, std::move(afterSaved));
        return;
    }
    startSave(m_fileName, std::move(afterSaved), m_backupEnabled ? BackupCopy::defaultFolder() : QString());
}

void LogDocument::startSave(const QString &fileName, FollowUp afterSaved, const QString &backupFolder)
{
    if (isBusy())
        return;
    m_afterSave = std::move(afterSaved);
    m_saveThread.prepare(&m_adif, fileName, m_workingDatabase, m_contactCount, backupFolder);
    m_saveThread.start();
    emit saveStarted();
}

void LogDocument::startLoad(const QString &fileName)
{
    // The log's file changes only when the new file has loaded.
    m_loadThread.prepare(&m_adif, &m_worked, fileName, m_workingDatabase);
    m_loadThread.start();
    emit loadStarted();
}

void LogDocument::onLoadThreadFinished()
{
    m_loadThread.wait();
    m_loading.release();
    const QString fileName = m_loadThread.fileName();
    const AdifReport &report = m_loadThread.report();
    if (!m_loadThread.succeeded()) {
        // The loader rolled back: the working database still holds the log from before, and so
        // Save still writes to the file that log came from.
        emit loadFailed(fileName, report);
    } else {
        m_fileName = fileName;
        setUnsavedMarks(false);
        // A save may start before the window shows the new contacts.
        m_contactCount = report.qsoCount;
        emit loaded(fileName, report);
    }
    resumeCloseWhenIdle();
}

void LogDocument::onSaveThreadFinished()
{
    m_saveThread.wait();
    // Whatever waited for this save goes with it: after a failure nothing follows, and a later
    // save does not inherit it.
    const FollowUp afterSaved = std::exchange(m_afterSave, {});
    m_saving.release();
    const QString fileName = m_saveThread.fileName();
    if (!m_saveThread.succeeded()) {
        if (m_saveThread.shortCount() >= 0)
            emit saveRefused(fileName, m_saveThread.shortCount(), m_saveThread.expectedContacts());
        else
            emit saveFailed(fileName, m_saveThread.report());
    } else {
        m_fileName = fileName;
        // Every contact, marks and all, is in the file now: nothing is left to ask about.
        setUnsavedMarks(false);
        emit saved(fileName, m_saveThread.backupFailure());
        if (afterSaved)
            afterSaved();
    }
    resumeCloseWhenIdle();
}
