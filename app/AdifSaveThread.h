#pragma once

#include "AdifThread.h"

// Writes the working database's contacts to an ADIF file. As a last guard against a working
// database emptied behind the window's back, it never replaces a file with fewer contacts than
// the log the window shows.
class AdifSaveThread : public AdifThread
{
public:
    void prepare(Adif *adif, const QString &fileName, const QString &databasePath, qint64 expectedContacts);

    // After a refused run: how many contacts the working database held, fewer than expected; -1
    // when the count was not what stopped the save.
    qint64 shortCount() const { return m_shortCount; }
    qint64 expectedContacts() const { return m_expectedContacts; }

protected:
    QString connectionName() const override { return QStringLiteral("varnel-save"); }
    bool work(Adif &adif, const QString &fileName, const QSqlDatabase &db, AdifReport &report) override;

private:
    qint64 m_expectedContacts = 0;
    std::atomic<qint64> m_shortCount { -1 };
};
