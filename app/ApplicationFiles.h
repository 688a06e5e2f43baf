#pragma once

#include <QString>

// Where the program finds the files it ships beside its executable and where it keeps the files
// it writes. Run from a folder it may write (a build tree, a portable copy), it works in the
// shipped database itself; installed into a folder it cannot write, it keeps its working database
// and log file in the per-user data folder, in a copy of the shipped database that the start makes
// (WorkingDatabaseCheck).
class ApplicationFiles
{
public:
    QString workingDatabase; // the database file to open
    // The clean database the program came with; empty, or the working database itself, when the
    // program works in the shipped file and so has no clean copy at hand.
    QString shippedDatabase;
    QString ctyDat; // the country prefix file
    QString windowIcon;

    // The files of this installation. Looks only: nothing is copied or checked.
    static ApplicationFiles locate();

    bool hasCleanCopy() const { return !shippedDatabase.isEmpty() && shippedDatabase != workingDatabase; }

    // The log file used when the settings name none.
    static QString defaultLogFile();
    // The country prefix file beside the executable, found without preparing a working database.
    static QString shippedCountryPrefixFile();

private:
    static QString shippedFile(const QString &fileName);
    static QString writableFolder();
};
