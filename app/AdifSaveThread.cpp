#include "AdifSaveThread.h"

#include "Adif.h"
#include "ScopedDatabaseConnection.h"

void AdifSaveThread::prepare(Adif *adif, const QString &fileName, const QString &databasePath)
{
    m_adif = adif;
    m_fileName = fileName;
    m_databasePath = databasePath;
    m_succeeded = false;
}

void AdifSaveThread::run()
{
    const ScopedDatabaseConnection connection(QStringLiteral("varnel-save"), m_databasePath);
    m_succeeded = connection.isOpen() && m_adif->saveAdif(m_fileName, connection.database());
}
