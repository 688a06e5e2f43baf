#pragma once

#include "WorkingDatabaseCheck.h"

#include <QString>

// Where the program finds the files it ships beside its executable and where it keeps the files
// it writes. Run from a folder it may write (a build tree, a portable copy), it keeps everything
// there; installed into a folder it cannot write, it keeps its working database and log file in
// the per-user data folder, starting from a copy of the shipped database.
class ApplicationFiles
{
public:
    QString workingDatabase; // the database file to open
    QString ctyDat; // the country prefix file
    QString windowIcon;
    // What the start found in the working database, and did about it.
    WorkingDatabaseCheck databaseCheck;

    // The files of this installation; prepares the working database from the shipped one when
    // needed, and replaces a damaged one by a clean copy where the shipped one is a file of its own.
    static ApplicationFiles locate();

    // The log file used when the settings name none.
    static QString defaultLogFile();
    // The country prefix file beside the executable, found without preparing a working database.
    static QString shippedCountryPrefixFile();

private:
    static QString shippedFile(const QString &fileName);
    static QString writableFolder();
    static QString prepareWorkingDatabase();
};
