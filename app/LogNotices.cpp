/*
 * Turns each way a load or save of the log can end into a translated notice in the status bar. The
 * constructor connects five signals of the log to a handler each. The handlers word the notice
 * from the file name and what the signal brings, after a failed or refused save also from whether
 * a file is there, and pass it to show.
 */
#include "LogNotices.h"

#include "AdifReport.h"
#include "LogDocument.h"

#include <QDir>
#include <QFileInfo>
#include <QStatusBar>

namespace {

const int statusMessageTimeout = 0; // the notice stays in the status bar until the next message

QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// A save replaces its file only once the new one is complete: a file that is there after a failed
// save was there before it, as it was.
bool fileWasKept(const QString &fileName)
{
    return QFileInfo::exists(fileName);
}

} // namespace

LogNotices::LogNotices(
    const LogDocument &log, const QString &workingDatabase, QStatusBar *statusBar, QObject *parent)
    : QObject(parent)
    , m_workingDatabase(workingDatabase)
    , m_statusBar(statusBar)
{
    // This object is the receiver, so the connections end with it. The status bar is held as a
    // bare pointer and must still exist when one of these signals arrives.
    connect(&log, &LogDocument::loaded, this, &LogNotices::onLoaded);
    connect(&log, &LogDocument::loadFailed, this, &LogNotices::onLoadFailed);
    connect(&log, &LogDocument::saved, this, &LogNotices::onSaved);
    connect(&log, &LogDocument::saveFailed, this, &LogNotices::onSaveFailed);
    connect(&log, &LogDocument::saveRefused, this, &LogNotices::onSaveRefused);
}

void LogNotices::onLoaded(const QString &fileName, const AdifReport &report)
{
    const QString name = QFileInfo(fileName).fileName();
    // A single contact has a text of its own. Other counts, 0 included, fill %Ln, written the way
    // the locale writes numbers, and %1 is left for the name.
    const QString loaded = report.qsoCount == 1
        ? tr("1 contact loaded from %1").arg(name)
        : tr("%Ln contacts loaded from %1", nullptr, report.qsoCount).arg(name);
    // A record cut short does not make the load a failure: the count comes first and the warning
    // follows it in the same message, since a second message would replace the first.
    if (report.lastRecordCutShort)
        show(loaded + QLatin1String(". ")
            + tr("The last record of the ADIF file %1 was cut short by the end of the file and was not "
                 "loaded.")
                  .arg(native(fileName)));
    else
        show(loaded);
}

void LogNotices::onLoadFailed(const QString &fileName, const AdifReport &report)
{
    const QString file = native(fileName);
    // The order of the tests decides the notice: a stopped load is told as stopped whatever else
    // the report holds, and a failure of the working database comes before those that name the
    // ADIF file. The brackets for the reason are left out when an ADIF failure has no error text.
    if (report.stopped)
        show(tr("The load of %1 was stopped; the log is unchanged.").arg(file));
    else if (report.workingDatabaseFailed)
        show(tr("The working database %1 could not take the contacts of %2 (%3); the log is unchanged.")
                 .arg(native(m_workingDatabase), file, report.error));
    else if (report.error.isEmpty())
        show(tr("The ADIF file %1 could not be loaded; the log is unchanged.").arg(file));
    else
        show(tr("The ADIF file %1 could not be loaded (%2); the log is unchanged.").arg(file, report.error));
}

void LogNotices::onSaved(const QString &fileName, const QString &backupFailure)
{
    // The log was saved in both cases; a failed backup only adds its reason and the full path.
    if (backupFailure.isEmpty())
        show(tr("%1 saved").arg(QFileInfo(fileName).fileName()));
    else
        show(tr("The log was saved to %1, but its backup copy could not be made: %2.")
                 .arg(native(fileName), backupFailure));
}

void LogNotices::onSaveFailed(const QString &fileName, const AdifReport &report)
{
    const QString file = native(fileName);
    // Looked up when the notice is made. A failed save over an existing file says that it was left
    // as it was, one to a new path that no file was made.
    const bool kept = fileWasKept(fileName);
    if (report.workingDatabaseFailed)
        show(kept ? tr("The contacts could not be read from the working database %1 (%2); the ADIF file %3 "
                       "was left as it was.")
                        .arg(native(m_workingDatabase), report.error, file)
                  : tr("The contacts could not be read from the working database %1 (%2); no file was made "
                       "at %3.")
                        .arg(native(m_workingDatabase), report.error, file));
    else
        show(kept
                ? tr("The ADIF file %1 could not be saved (%2); it was left as it was.")
                      .arg(file, report.error)
                : tr("The ADIF file %1 could not be saved (%2); no file was made.").arg(file, report.error));
}

// The counts are not compared here: the wording takes for granted that storedContacts is the
// smaller, as with 90 stored of 100 in the log.
void LogNotices::onSaveRefused(const QString &fileName, qint64 storedContacts, qint64 logContacts)
{
    const QString file = native(fileName);
    if (fileWasKept(fileName))
        show(tr("The ADIF file %1 was not saved: the working database holds %2 contacts, fewer "
                "than the %3 of the log. The file was left as it was.")
                 .arg(file)
                 .arg(storedContacts)
                 .arg(logContacts));
    else
        show(tr("The ADIF file %1 was not saved: the working database holds %2 contacts, fewer "
                "than the %3 of the log. No file was made.")
                 .arg(file)
                 .arg(storedContacts)
                 .arg(logContacts));
}

void LogNotices::show(const QString &message)
{
    m_statusBar->showMessage(message, statusMessageTimeout);
}
