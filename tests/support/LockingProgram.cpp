#include "LockingProgram.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTest>

LockingProgram::LockingProgram(const QString &database, const QByteArray &begin)
    : m_database(database)
{
    m_process.start(QStandardPaths::findExecutable(QStringLiteral("sqlite3")), { database });
    // The shell gives up on a busy database at once by default; the probe below may hold it for
    // a moment just as the shell asks for its lock.
    m_process.write(".timeout 10000\n" + begin + ";\n");
}

LockingProgram::~LockingProgram()
{
    release();
}

bool LockingProgram::waitUntilLocked()
{
    return m_process.waitForStarted() && QTest::qWaitFor([&] { return !canWrite(); }, 10000);
}

void LockingProgram::release()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.write("COMMIT;\n.quit\n");
    m_process.closeWriteChannel();
    m_process.waitForFinished();
}

bool LockingProgram::canWrite() const
{
    const QString connection = QStringLiteral("locking-program-probe");
    bool free = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(m_database);
        // Told at once, where SQLite's default would wait for the lock.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
        if (db.open()) {
            QSqlQuery query(db);
            free = query.exec(QStringLiteral("BEGIN IMMEDIATE"));
            query.exec(QStringLiteral("ROLLBACK"));
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return free;
}
