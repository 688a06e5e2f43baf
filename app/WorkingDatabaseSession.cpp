#include "WorkingDatabaseSession.h"

#include "LogMessage.h"
#include "Worked.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

WorkingDatabaseSession::WorkingDatabaseSession(const QString &path)
    : m_path(path)
{
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    m_db.setDatabaseName(m_path);
    // A worker's transaction may hold the file for a moment; wait for it rather than fail.
    m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
}

WorkingDatabaseSession::~WorkingDatabaseSession()
{
    if (m_writable) {
        QSqlQuery query(m_db);
        if (!query.exec(QStringLiteral("DELETE FROM \"main\".\"qsos\"")))
            VLOG_ERROR() << "The contacts could not be cleared from the working database:"
                         << query.lastError().text();
    }
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QLatin1String(QSqlDatabase::defaultConnection));
}

bool WorkingDatabaseSession::open()
{
    // Opening must not create an empty database where the shipped one is missing.
    if (!QFile::exists(m_path) || !m_db.open()) {
        m_openFailure = QFile::exists(m_path) ? m_db.lastError().text() : tr("The file does not exist.");
        VLOG_FATAL() << "Fatal error: the working database" << m_path
                     << "could not be opened:" << m_openFailure;
        return false;
    }

    // The first write of the run. A database that cannot be written is told of here, once, and
    // is not written to again: the prefixes of the last run stay in place.
    QSqlQuery query(m_db);
    m_writable = query.exec(QStringLiteral("DELETE FROM \"main\".\"prefixes\""));
    if (m_writable) {
        query.exec(QStringLiteral("DELETE FROM \"main\".\"worked_country\""));
    } else {
        m_writeFailure = query.lastError().databaseText();
        VLOG_ERROR() << "The working database" << m_path << "cannot be written:" << m_writeFailure;
    }
    return true;
}

bool WorkingDatabaseSession::loadPrefixes(const Worked &worked, const QString &ctyDat, QString *failure) const
{
    return !m_writable || worked.loadCtyDat(ctyDat, m_db, failure);
}
