#include "AdifSaveThread.h"

#include "Adif.h"
#include "LogMessage.h"

#include <QSqlError>
#include <QSqlQuery>

void AdifSaveThread::prepare(
    Adif *adif, const QString &fileName, const QString &databasePath, qint64 expectedContacts)
{
    m_expectedContacts = expectedContacts;
    m_shortCount = -1;
    AdifThread::prepare(adif, fileName, databasePath);
}

bool AdifSaveThread::work(Adif &adif, const QString &fileName, const QSqlDatabase &db)
{
    // One read transaction for the count and the writing, so the contacts counted are the ones
    // written.
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("BEGIN"))) {
        VLOG_ERROR() << db.lastError().text();
        return false;
    }
    qint64 stored = -1;
    if (query.exec(QStringLiteral("SELECT count(*) FROM \"main\".\"qsos\"")) && query.next())
        stored = query.value(0).toLongLong();
    query.finish();
    bool saved = false;
    if (stored < 0) {
        VLOG_ERROR() << db.lastError().text();
    } else if (stored < m_expectedContacts) {
        VLOG_ERROR() << "Not saved to" << fileName << ": the working database holds" << stored
                     << "contacts, the log" << m_expectedContacts;
        m_shortCount = stored;
    } else {
        saved = adif.saveAdif(fileName, db);
    }
    query.exec(QStringLiteral("COMMIT"));
    return saved;
}
