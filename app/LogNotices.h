#pragma once

#include <QObject>
#include <QString>

struct AdifReport;
class LogDocument;
class QStatusBar;

// Tells in the window's status bar how the log's loads and saves ended: a failure, a refused save
// or a load that lost its last record stays there until the next message, and an outcome with
// nothing to tell clears what an earlier one left. The status bar stays the window's.
class LogNotices : public QObject
{
    Q_OBJECT

public:
    LogNotices(const LogDocument &log, QStatusBar *statusBar, QObject *parent = nullptr);

private:
    void onLoaded(const QString &fileName, const AdifReport &report);
    void onLoadFailed(const QString &fileName, const AdifReport &report);
    void onSaved(const QString &fileName, const QString &backupFailure);
    void onSaveFailed(const QString &fileName, const AdifReport &report);
    void onSaveRefused(const QString &fileName, qint64 storedContacts, qint64 logContacts);
    void showAdifFailure(
        const char *withoutReason, const char *withReason, const QString &fileName, const QString &reason);
    void show(const QString &message);

    QStatusBar *m_statusBar;
};
