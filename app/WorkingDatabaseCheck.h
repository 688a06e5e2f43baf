#pragma once

#include <QCoreApplication>
#include <QString>

class QSqlDatabase;

// Looks at the working database before the program opens it. A file that SQLite does not take
// for a database, one that it finds damaged, or one without the tables the program works in, is
// damaged: every statement on it would fail, and each failed load would read as if the ADIF file
// were at fault. Where a clean copy of the shipped database is at hand, the damaged file is kept
// aside under a name of its own, never deleted, and the clean copy takes its place.
class WorkingDatabaseCheck
{
    Q_DECLARE_TR_FUNCTIONS(WorkingDatabaseCheck)

public:
    enum class Outcome {
        Sound, // or not there at all: the window says so when it opens it
        Restored, // was damaged; kept aside, and a clean copy took its place
        Damaged, // damaged and still in place, or gone aside with nothing in its place
    };

    // cleanDatabase: the shipped database to start again from; empty when there is none apart
    // from the working database itself.
    static WorkingDatabaseCheck run(const QString &workingDatabase, const QString &cleanDatabase);

    Outcome outcome() const { return m_outcome; }
    // What SQLite or the check found wrong.
    QString damage() const { return m_damage; }
    // Where the damaged file was kept; empty when it stayed in place.
    QString keptAs() const { return m_keptAs; }
    // What was found and done, in words for the status bar; empty when the database is sound.
    QString notice() const { return m_notice; }

private:
    // Why the file is damaged, or an empty text when it is sound or cannot be looked at.
    static QString findDamage(const QString &workingDatabase);
    static QString damageOf(const QSqlDatabase &db);
    // Puts a clean copy in the damaged file's place where it can, and says what it did.
    void restore(const QString &workingDatabase, const QString &cleanDatabase);
    // Renames the file to a name beside it that is not taken yet.
    bool keepAside(const QString &workingDatabase, QString *reason);

    Outcome m_outcome = Outcome::Sound;
    QString m_damage;
    QString m_keptAs;
    QString m_notice;
};
