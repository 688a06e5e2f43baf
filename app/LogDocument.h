#pragma once

#include "AdifLoadThread.h"
#include "AdifReport.h"
#include "AdifSaveThread.h"
#include "WorkerActivity.h"

#include <QObject>
#include <QString>

#include <functional>

class Adif;
class LogQuestions;
class Worked;

// The log the user works on, between the ADIF file it comes from and the working database that
// holds it for the run: which file it is, whether printed marks wait to be saved, and the load and
// save that move it on worker threads of its own. Printed marks live only in the working database
// until a save has written them, so before the log goes (replaced by another load, or at exit) the
// user is asked whether to save them; a save that fails lets nothing follow it.
//
// It shows nothing: it asks through LogQuestions and tells what happened through its signals.
class LogDocument : public QObject
{
    Q_OBJECT

public:
    LogDocument(Adif &adif, Worked &worked, const QString &workingDatabase, LogQuestions &questions,
        QObject *parent = nullptr);
    ~LogDocument() override;

    // The file the log was loaded from or last saved to; empty until a load or a save succeeded.
    QString fileName() const { return m_fileName; }
    // A print marked contacts as sent since the log was loaded or last saved.
    bool hasUnsavedMarks() const { return m_unsavedMarks; }
    // A load, a save, or the print or undo given below is running, or its end is not handled yet:
    // loads and saves asked for meanwhile are not started.
    bool isBusy() const;
    bool isLoading() const { return m_loading.isActive(); }

    // The print that marks contacts of the log: the log is neither replaced nor saved while it
    // runs.
    void setPrintActivity(const WorkerActivity *printing) { m_printing = printing; }
    // The undo of a print's marks: likewise, the log is neither replaced nor saved while it runs.
    void setUndoActivity(const WorkerActivity *undoing) { m_undoing = undoing; }
    // Whether Save keeps a time-stamped copy of the file before it rewrites it.
    void setBackupEnabled(bool enabled) { m_backupEnabled = enabled; }
    // How many contacts the log has as the window last showed them: a save never replaces a file
    // with fewer.
    void setContactCount(qint64 count) { m_contactCount = count; }

    // Replaces the log by the file's contacts, once unsaved marks are settled.
    void load(const QString &fileName);
    // Writes the log to its file, after the backup copy when that is enabled; a log from no file
    // is saved to the file the user names.
    void save();
    // Writes the log to fileName, which becomes its file once the save succeeded.
    void saveAs(const QString &fileName);
    // Lets the log go at the end of the run. True when it went at once (nothing unsaved, or the
    // marks discarded); after the answer Save, it goes once the save succeeded. closed() tells
    // either way. While a load runs, the user is first asked whether to stop it: the log from
    // before stays, and its marks are settled as above. While a save or a print runs, the close
    // waits for its end.
    bool close();
    // A close waits for the running load, save or print to end.
    bool isClosing() const { return m_closeWanted; }
    // A print marked count contacts as sent in the working database.
    void addPrintedMarks(int count);
    // The print given to setPrintActivity has ended: a close that waited for it goes on.
    void printEnded();
    // The marks of a print were taken back; unsaved: whether the log still differs from its file.
    void printedMarksTakenBack(bool unsaved) { setUnsavedMarks(unsaved); }
    // The undo given to setUndoActivity has ended: a close that waited for it goes on.
    void undoEnded() { resumeCloseWhenIdle(); }

    // Returns once no worker of the log runs any more.
    void waitForWorkers();

Q_SIGNALS:
    void loadStarted();
    void loaded(const QString &fileName, const AdifReport &report);
    // The working database still holds the log from before, and fileName() still names its file.
    void loadFailed(const QString &fileName, const AdifReport &report);
    void saveStarted();
    // backupFailure: why the backup copy asked for was not made; empty when it was, or none was
    // asked for.
    void saved(const QString &fileName, const QString &backupFailure);
    // The file was left as it was.
    void saveFailed(const QString &fileName, const AdifReport &report);
    // The working database held fewer contacts than the log has: the file was left as it was.
    void saveRefused(const QString &fileName, qint64 storedContacts, qint64 logContacts);
    void closed();
    // Printed marks came that wait for a save, or the last of them went into a file.
    void unsavedMarksChanged(bool unsaved);

private Q_SLOTS:
    void onLoadThreadFinished();
    void onSaveThreadFinished();

private:
    // What runs once unsaved marks are settled: the load or the close that waited for them.
    using FollowUp = std::function<void()>;
    bool settleUnsavedMarks(const FollowUp &next);
    void finishClose();
    void setUnsavedMarks(bool unsaved);
    // Once the worker's end is handled and the log is idle, a close that waited for it goes on.
    void resumeCloseWhenIdle();
    void saveToCurrentFile(FollowUp afterSaved);
    // backupFolder: where the worker copies the file before it rewrites it; empty for no copy.
    void startSave(const QString &fileName, FollowUp afterSaved, const QString &backupFolder = QString());
    void startLoad(const QString &fileName);

    Adif &m_adif;
    Worked &m_worked;
    QString m_workingDatabase;
    LogQuestions &m_questions;
    QString m_fileName;
    bool m_unsavedMarks = false;
    bool m_backupEnabled = false;
    qint64 m_contactCount = 0;
    bool m_closeWanted = false; // a close waits for a worker's end
    FollowUp m_afterSave; // set only while a save runs
    const WorkerActivity *m_printing = nullptr;
    const WorkerActivity *m_undoing = nullptr;
    AdifLoadThread m_loadThread;
    AdifSaveThread m_saveThread;
    WorkerActivity m_loading { m_loadThread };
    WorkerActivity m_saving { m_saveThread };
};
