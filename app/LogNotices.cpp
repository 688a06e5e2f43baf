#include "LogNotices.h"

#include "AdifReport.h"
#include "LogDocument.h"

#include <QDir>
#include <QFileInfo>
#include <QStatusBar>

namespace {

const int statusMessageTimeout = 0; // the notice stays in the status bar until the next message

} // namespace

LogNotices::LogNotices(const LogDocument &log, QStatusBar *statusBar, QObject *parent)
    : QObject(parent)
    , m_statusBar(statusBar)
{
    connect(&log, &LogDocument::loaded, this, &LogNotices::onLoaded);
    connect(&log, &LogDocument::loadFailed, this, &LogNotices::onLoadFailed);
    connect(&log, &LogDocument::saved, this, &LogNotices::onSaved);
    connect(&log, &LogDocument::saveFailed, this, &LogNotices::onSaveFailed);
    connect(&log, &LogDocument::saveRefused, this, &LogNotices::onSaveRefused);
}

void LogNotices::onLoaded(const QString &fileName, const AdifReport &report)
{
    const QString name = QFileInfo(fileName).fileName();
    const QString loaded = report.qsoCount == 1
        ? tr("1 contact loaded from %1").arg(name)
        : tr("%Ln contacts loaded from %1", nullptr, report.qsoCount).arg(name);
    if (report.lastRecordCutShort)
        show(loaded + QLatin1String(". ")
            + tr("The last record of the ADIF file %1 was cut short by the end of the file and was not "
                 "loaded.")
                  .arg(QDir::toNativeSeparators(fileName)));
    else
        show(loaded);
}

void LogNotices::onLoadFailed(const QString &fileName, const AdifReport &report)
{
    if (report.stopped) {
        show(tr("The load of %1 was stopped; the log is unchanged.").arg(QDir::toNativeSeparators(fileName)));
        return;
    }
    showAdifFailure(QT_TR_NOOP("The ADIF file %1 could not be loaded; the log is unchanged."),
        QT_TR_NOOP("The ADIF file %1 could not be loaded (%2); the log is unchanged."), fileName,
        report.error);
}

void LogNotices::onSaved(const QString &fileName, const QString &backupFailure)
{
    if (backupFailure.isEmpty())
        show(tr("%1 saved").arg(QFileInfo(fileName).fileName()));
    else
        show(tr("The log was saved to %1, but its backup copy could not be made: %2.")
                 .arg(QDir::toNativeSeparators(fileName), backupFailure));
}

void LogNotices::onSaveFailed(const QString &fileName, const AdifReport &report)
{
    showAdifFailure(QT_TR_NOOP("The ADIF file %1 could not be saved; it was left as it was."),
        QT_TR_NOOP("The ADIF file %1 could not be saved (%2); it was left as it was."), fileName,
        report.error);
}

void LogNotices::onSaveRefused(const QString &fileName, qint64 storedContacts, qint64 logContacts)
{
    show(tr("The ADIF file %1 was not saved: the working database holds %2 contacts, fewer "
            "than the %3 of the log. The file was left as it was.")
             .arg(QDir::toNativeSeparators(fileName))
             .arg(storedContacts)
             .arg(logContacts));
}

// The message that names the file, and the reason where there is one.
void LogNotices::showAdifFailure(
    const char *withoutReason, const char *withReason, const QString &fileName, const QString &reason)
{
    const QString file = QDir::toNativeSeparators(fileName);
    show(reason.isEmpty() ? tr(withoutReason).arg(file) : tr(withReason).arg(file, reason));
}

void LogNotices::show(const QString &message)
{
    m_statusBar->showMessage(message, statusMessageTimeout);
}
