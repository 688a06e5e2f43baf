#include "AdifLoadThread.h"

#include "Adif.h"
#include "ScopedDatabaseConnection.h"
#include "Worked.h"

void AdifLoadThread::prepare(Adif *adif, Worked *worked, const QString &fileName, const QString &databasePath)
{
    m_adif = adif;
    m_worked = worked;
    m_fileName = fileName;
    m_databasePath = databasePath;
    m_succeeded = false;
}

void AdifLoadThread::run()
{
    // Gives the progress dialog time to show before the first records arrive.
    msleep(500);
    const ScopedDatabaseConnection connection(QStringLiteral("varnel-load"), m_databasePath);
    m_succeeded = connection.isOpen() && m_adif->loadAdif(m_fileName, connection.database(), *m_worked);
}
