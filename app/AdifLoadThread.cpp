/*
 * Adds the country lookup to an ADIF job: prepare() keeps the Worked pointer that work() later
 * uses on the job's thread.
 */
#include "AdifLoadThread.h"

#include "Adif.h"
#include "Worked.h"

void AdifLoadThread::prepare(Adif *adif, Worked *worked, const QString &fileName, const QString &databasePath)
{
    m_worked = worked;
    AdifThread::prepare(adif, fileName, databasePath);
}

bool AdifLoadThread::work(Adif &adif, const QString &fileName, const QSqlDatabase &db, AdifReport &report)
{
    return adif.loadAdif(fileName, db, *m_worked, &report);
}
