#pragma once

#include <QMessageBox>

// Asks whether the modified log is to be saved before the program ends. The exit command goes
// through this seam so that tests can answer in place of the user.
class SaveChangesPrompt
{
public:
    virtual ~SaveChangesPrompt() = default;

    // Save, Discard, or anything else for Cancel.
    virtual QMessageBox::StandardButton ask();
};
