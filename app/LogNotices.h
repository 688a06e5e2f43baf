#pragma once

#include <QObject>
#include <QString>

struct AdifReport;
class LogDocument;
class QStatusBar;

// Tells in the window's status bar how the log's loads and saves ended: how many contacts a load
// brought and from which file, which file a save wrote, or what failed and why. A failure names
// the file that failed, the ADIF file or the working database, with one reason, and what became of
// the ADIF file. Each notice stays there until the next message. The status bar stays the
// window's.
class LogNotices : public QObject
{
    Q_OBJECT

public:
    LogNotices(const LogDocument &log, const QString &workingDatabase, QStatusBar *statusBar,
        QObject *parent = nullptr);

private:
    void onLoaded(const QString &fileName, const AdifReport &report);
    void onLoadFailed(const QString &fileName, const AdifReport &report);
    void onSaved(const QString &fileName, const QString &backupFailure);
    void onSaveFailed(const QString &fileName, const AdifReport &report);
    void onSaveRefused(const QString &fileName, qint64 storedContacts, qint64 logContacts);
    void show(const QString &message);

    QString m_workingDatabase;
    QStatusBar *m_statusBar;
};
