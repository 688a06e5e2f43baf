#include "AdifLoadThread.h"

#include "Adif.h"
#include "Worked.h"

void AdifLoadThread::prepare(Adif *adif, Worked *worked, const QString &fileName, const QString &databasePath)
{
    m_worked = worked;
    m_report = AdifLoadReport();
    AdifThread::prepare(adif, fileName, databasePath);
}

bool AdifLoadThread::work(Adif &adif, const QString &fileName, const QSqlDatabase &db)
{
    return adif.loadAdif(fileName, db, *m_worked, &m_report);
}
