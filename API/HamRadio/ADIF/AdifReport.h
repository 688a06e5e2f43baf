#pragma once

#include <QString>

// What a load or a save has to tell the user besides the contacts it moved.
struct AdifReport
{
    // Why it failed, for a load with the line of the file where it could; empty after a success.
    QString error;
    int qsoCount = 0; // the contacts stored or written
    bool lastRecordCutShort = false; // a load only: the file ended inside a record, which was not stored
    bool stopped = false; // a load only: its thread was asked to stop, and it kept the contacts before
    // The working database failed, not the ADIF file: error is the database's reason.
    bool workingDatabaseFailed = false;
};
