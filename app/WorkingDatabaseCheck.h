#pragma once

#include "ApplicationFiles.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

class QSqlDatabase;

// Looks at the working database before the program opens it, and makes it where the program works
// in a copy of the shipped one (a first start, or a start after an update of the program). A file
// that SQLite does not take for a database, one that it finds damaged, or one without the tables
// the program works in, is damaged: every statement on it would fail, and each failed load would
// read as if the ADIF file were at fault. Where a clean copy of the shipped database is at hand,
// the damaged file is kept aside under a name of its own, never deleted, and the clean copy takes
// its place; a shipped database that is damaged itself is told as such and copied nowhere.
//
// One log line tells what was found and done; notice() words it for the window, in the language in
// use when it is asked for.
class WorkingDatabaseCheck
{
    Q_DECLARE_TR_FUNCTIONS(WorkingDatabaseCheck)

public:
    enum class Outcome {
        Sound,
        Restored, // was damaged; kept aside, and a clean copy took its place
        Damaged, // damaged and still in place, or gone aside with nothing in its place
        ShippedDamaged, // the database the program came with is damaged or missing: nothing to start from
        Missing, // there is no working database, and nothing to make one from
        NotCreated, // the working copy could not be written
        Busy, // another program holds it locked: it could not be looked at now
    };

    // Nothing looked at yet.
    WorkingDatabaseCheck() = default;
    static WorkingDatabaseCheck run(const ApplicationFiles &files);

    Outcome outcome() const { return m_outcome; }
    // The program may open the working database: it is sound, restored, or sound as far as can be
    // told while another program holds it.
    bool allowsOpening() const;
    // What SQLite or the check found wrong, in the working database or in the shipped one, in the
    // current language.
    QString damage() const;
    // Where the damaged file was kept; empty when it stayed in place.
    QString keptAs() const { return m_keptAs; }
    // What was found and done, and what the user can do, in the current language; empty when
    // there is nothing to tell. The session words a busy database itself.
    QString notice() const;

private:
    struct Damage
    {
        QString reason; // SQLite's own words
        QStringList missingTables; // a sound database that is not the program's
        bool isEmpty() const { return reason.isEmpty() && missingTables.isEmpty(); }
    };
    struct Inspection
    {
        enum class State { Sound, Damaged, Busy } state = State::Sound;
        Damage damage;
    };

    explicit WorkingDatabaseCheck(const ApplicationFiles &files);

    bool needsFreshCopy() const;
    void makeFreshCopy();
    void checkWorkingCopy();
    // Puts a clean copy in the damaged working file's place where it can.
    void restore();
    bool shippedIsSound();
    // Renames the working file to a name beside it that is not taken yet.
    bool keepAside();
    bool copyShipped();
    void log() const;

    static Inspection inspect(const QString &path, bool readOnly);
    static Damage damageOf(const QSqlDatabase &db);
    // The damage as the log tells it, in English.
    QString loggedDamage() const;

    ApplicationFiles m_files;
    Outcome m_outcome = Outcome::Sound;
    Damage m_damage;
    QString m_keptAs;
    QString m_failure; // why keeping aside or copying failed
    // When the copy failed for lack of space: the bytes it needed and those that were free.
    qint64 m_bytesNeeded = 0;
    qint64 m_bytesFree = -1;
};
