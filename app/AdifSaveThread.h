#pragma once

#include "AdifThread.h"

// Writes the working database's contacts to an ADIF file, after a backup copy of the file it
// replaces when one is asked for: copying a large log takes long enough to freeze the window. As a
// last guard against a working database emptied behind the window's back, it never replaces a file
// with fewer contacts than the log the window shows.
class AdifSaveThread : public AdifThread
{
public:
    // backupFolder: where the copy of the file goes before it is rewritten; empty for none.
    void prepare(Adif *adif, const QString &fileName, const QString &databasePath, qint64 expectedContacts,
        const QString &backupFolder = QString());

    // After a refused run: how many contacts the working database held, fewer than expected; -1
    // when the count was not what stopped the save.
    qint64 shortCount() const { return m_shortCount; }
    qint64 expectedContacts() const { return m_expectedContacts; }
    // Why the backup copy asked for was not made; empty when it was, or none was asked for. The
    // save goes on without it.
    QString backupFailure() const { return m_backupFailure; }

protected:
    QString connectionName() const override { return QStringLiteral("varnel-save"); }
    bool work(Adif &adif, const QString &fileName, const QSqlDatabase &db, AdifReport &report) override;

private:
    qint64 m_expectedContacts = 0;
    QString m_backupFolder;
    QString m_backupFailure;
    std::atomic<qint64> m_shortCount { -1 };
};
