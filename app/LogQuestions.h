#pragma once

#include <QString>

// What the log asks of its user before it goes on: the window answers with its dialogs, a test in
// the user's place.
class LogQuestions
{
public:
    enum class UnsavedMarksAnswer {
        Save, // save the marks first, then go on
        Discard, // go on and lose them
        Cancel, // stay where we are
    };

    virtual ~LogQuestions() = default;

    // Printed marks not yet saved are about to go with the log that holds them.
    virtual UnsavedMarksAnswer askAboutUnsavedMarks() = 0;
    // The file to save the log to; empty when the user named none.
    virtual QString askFileToSaveTo() = 0;
    // The log is to go while the file is still being loaded: true to stop the load, which keeps
    // the log from before; false to let it go on, and the log with it.
    virtual bool askToStopLoad(const QString &fileName) = 0;
};
