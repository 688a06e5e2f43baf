#pragma once

#include <QString>

// What a load has to tell the user besides the contacts it stored.
struct AdifLoadReport
{
    QString error; // why the load failed, with the line of the file where it could; empty after a success
    bool lastRecordCutShort = false; // the file ended inside a record, which was not stored
    int qsoCount = 0; // the contacts stored
};
