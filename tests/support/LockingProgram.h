#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>

// The real sqlite3 program holding a lock on a database, as another program working in it would:
// it begins a transaction of the kind given ("BEGIN EXCLUSIVE": nobody else reads or writes;
// "BEGIN IMMEDIATE": others read but do not write) and holds it until released.
class LockingProgram
{
public:
    LockingProgram(const QString &database, const QByteArray &begin);
    ~LockingProgram();

    LockingProgram(const LockingProgram &) = delete;
    LockingProgram &operator=(const LockingProgram &) = delete;

    // Returns once a write of this process's own finds the database locked; false when it never did.
    bool waitUntilLocked();
    // Ends the transaction and the program.
    void release();

private:
    bool canWrite() const;

    QString m_database;
    QProcess m_process;
};
