#pragma once

#include <QCoreApplication>
#include <QString>

// What a copy of the program says when another copy is already running, before it ends: a
// message box in the user's language, and the same words on standard error for whoever started it
// from a terminal or a script. Needs the application object; touches no database and no log file.
class AlreadyRunningNotice
{
    Q_DECLARE_TR_FUNCTIONS(AlreadyRunningNotice)

public:
    static void show();

    static QString text();
    static QString informativeText();
};
