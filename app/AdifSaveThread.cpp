/*
 * Saves the contacts in steps that can each end differently: a backup copy if a folder was given,
 * a count of the stored contacts, then the writing. A failed backup is only noted, while a failed
 * query or too small a count leaves the file unwritten. prepare() clears the outcome of the run
 * before.
 */
#include "AdifSaveThread.h"

#include "Adif.h"
#include "BackupCopy.h"
#include "LogMessage.h"
#include "SqliteError.h"

#include <QSqlError>
#include <QSqlQuery>

void AdifSaveThread::prepare(Adif *adif, const QString &fileName, const QString &databasePath,
    qint64 expectedContacts, const QString &backupFolder)
{
    m_expectedContacts = expectedContacts;
    m_shortCount = -1;
    m_backupFolder = backupFolder;
    m_backupFailure.clear();
    AdifThread::prepare(adif, fileName, databasePath);
}

bool AdifSaveThread::work(Adif &adif, const QString &fileName, const QSqlDatabase &db, AdifReport &report)
{
    const auto fail = [&](const QSqlError &error) {
        report.error = SqliteError(error).reason();
        report.workingDatabaseFailed = true;
        VLOG_ERROR() << "The ADIF file" << fileName
                     << "could not be saved: the working database did not give its contacts:" << report.error;
    };
    // Copied before the transaction opens, so that a long copy does not hold it open.
    if (!m_backupFolder.isEmpty()) {
        BackupCopy backup(m_backupFolder);
        if (!backup.make(fileName)) {
            m_backupFailure = backup.errorString();
            VLOG_WARN() << "The backup copy of" << fileName << "could not be made:" << m_backupFailure;
        }
    }
    // One read transaction for the count and the writing, so the contacts counted are the ones
    // written.
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("BEGIN"))) {
        fail(query.lastError());
        return false;
    }
    bool saved = false;
    // A plain BEGIN in SQLite is deferred: this count is the first read, and fixes the state that
    // saveAdif() reads through the same connection.
    if (!query.exec(QStringLiteral("SELECT count(*) FROM \"main\".\"qsos\"")) || !query.next()) {
        fail(query.lastError());
    } else if (const qint64 stored = query.value(0).toLongLong(); stored < m_expectedContacts) {
        VLOG_ERROR() << "The ADIF file" << fileName << "was not saved: the working database holds" << stored
                     << "contacts, the log" << m_expectedContacts;
        // With 120 stored and 121 expected, shortCount() gives 120; equal or larger counts are
        // saved.
        m_shortCount = stored;
    } else {
        query.finish();
        saved = adif.saveAdif(fileName, db, &report);
    }
    query.finish();
    query.exec(QStringLiteral("COMMIT"));
    return saved;
}
