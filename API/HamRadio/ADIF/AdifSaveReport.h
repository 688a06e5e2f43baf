#pragma once

#include <QString>

// What a save has to tell the user besides the file it wrote; shaped as the load's report.
struct AdifSaveReport
{
    QString error; // why the save failed; empty after a success
    int qsoCount = 0; // the contacts written
};
