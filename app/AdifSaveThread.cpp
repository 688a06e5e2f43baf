#include "AdifSaveThread.h"

#include "Adif.h"

bool AdifSaveThread::work(Adif &adif, const QString &fileName, const QSqlDatabase &db)
{
    return adif.saveAdif(fileName, db);
}
