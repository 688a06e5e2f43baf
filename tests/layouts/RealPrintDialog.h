#pragma once

#include <QString>

// Answers the print dialog that is open, Qt's own, as a user would: chooses where to print in its
// own fields and presses Print. Each answer returns what went wrong, or nothing; a dialog that
// cannot be answered so is cancelled.
class RealPrintDialog
{
public:
    // Prints to the PDF file at path; there must be no print queue to choose from.
    static QString acceptToFile(const QString &path);
    // Prints to the print queue of that name.
    static QString acceptToQueue(const QString &queue);
    // Opens the dialog's options, as a user would, and chooses to print only the pages from first
    // to last; the dialog stays open.
    static QString choosePageRange(int first, int last);
    // Chooses on the dialog's Labels tab the position of the first label on the sheet; the dialog
    // stays open.
    static QString chooseStartAtLabel(int position);
};
