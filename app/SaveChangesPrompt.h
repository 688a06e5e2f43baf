#pragma once

#include <QMessageBox>
#include <QString>

// Asks whether the modified log is to be saved before it goes, at the end of the run or for
// another log. Tests answer through this seam in place of the user.
class SaveChangesPrompt
{
public:
    virtual ~SaveChangesPrompt() = default;

    // Save, Discard, or anything else for Cancel. fileName: the log's file, named in the question;
    // empty for a log from no file.
    virtual QMessageBox::StandardButton ask(QWidget *parent, const QString &fileName);
};
