/*
 * Runs one restore of a print's marks on a worker: prepare() copies the inputs and resets the
 * outcome, and run() fills the outcome in. No lock guards these members, so prepare() must not be
 * called while the thread runs.
 */
#include "SentMarksRestoreThread.h"

#include "LogMessage.h"
#include "ScopedDatabaseConnection.h"

SentMarksRestoreThread::~SentMarksRestoreThread()
{
    // run() uses the members, which are destroyed after this body.
    wait();
}

void SentMarksRestoreThread::prepare(
    const QString &databasePath, const QslSentMarks &marks, const PrefixTable &prefixes)
{
    m_databasePath = databasePath;
    m_marks = marks;
    m_prefixes = prefixes;
    m_succeeded = false;
    m_reason.clear();
}

void SentMarksRestoreThread::run()
{
    // Opened here because Qt allows a connection to be used only in the thread that created it.
    const ScopedDatabaseConnection connection(QStringLiteral("varnel-undo-print"), m_databasePath);
    if (!connection.isOpen()) {
        m_reason = connection.errorText();
        VLOG_ERROR() << "The working database" << m_databasePath
                     << "could not be opened to take the print's marks back:" << m_reason;
        return;
    }
    m_succeeded = m_marks.restore(connection.database(), m_prefixes, &m_reason);
    if (!m_succeeded)
        VLOG_ERROR() << "The marks of the last print could not be taken back:" << m_reason;
}
