#pragma once

#include <QObject>
#include <QString>

struct AdifReport;
class LogDocument;
class QStatusBar;

// Tells in the window's status bar how the log's loads and saves ended: how many contacts a load
// brought and from which file, which file a save wrote, or what failed and why. Each notice stays
// there until the next message. The status bar stays the window's.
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
