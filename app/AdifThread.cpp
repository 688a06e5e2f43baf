/*
 * Takes a job from prepare() to its outcome: run() opens the connection, hands it to the
 * subclass's work() and keeps the result. Only prepare() resets the report, so it belongs before
 * each start.
 */
#include "AdifThread.h"

#include "LogMessage.h"
#include "ScopedDatabaseConnection.h"

void AdifThread::prepare(Adif *adif, const QString &fileName, const QString &databasePath)
{
    m_adif = adif;
    m_fileName = fileName;
    m_databasePath = databasePath;
    m_succeeded = false;
    m_report = AdifReport();
}

void AdifThread::run()
{
    // Opened inside run() because Qt ties a database connection to the thread that created it.
    const ScopedDatabaseConnection connection(connectionName(), m_databasePath);
    if (!connection.isOpen()) {
        m_report.error = connection.errorText();
        m_report.workingDatabaseFailed = true;
        VLOG_ERROR() << "The ADIF file" << m_fileName << "was left alone: the working database"
                     << m_databasePath << "could not be opened:" << m_report.error;
        m_succeeded = false;
        return;
    }
    m_succeeded = work(*m_adif, m_fileName, connection.database(), m_report);
}
