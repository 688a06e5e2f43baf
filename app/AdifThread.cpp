#include "AdifThread.h"

#include "ScopedDatabaseConnection.h"

void AdifThread::prepare(Adif *adif, const QString &fileName, const QString &databasePath)
{
    m_adif = adif;
    m_fileName = fileName;
    m_databasePath = databasePath;
    m_succeeded = false;
}

void AdifThread::run()
{
    const ScopedDatabaseConnection connection(connectionName(), m_databasePath);
    m_succeeded = connection.isOpen() && work(*m_adif, m_fileName, connection.database());
}
