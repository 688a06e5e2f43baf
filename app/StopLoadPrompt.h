#pragma once

#include <QCoreApplication>
#include <QString>

class QWidget;

// Asks whether the load still running is to be stopped so that the program can end. The log
// loaded before stays, so stopping loses nothing.
class StopLoadPrompt
{
    Q_DECLARE_TR_FUNCTIONS(StopLoadPrompt)

public:
    // True to stop the load of fileName, false to let it go on.
    static bool ask(QWidget *parent, const QString &fileName);
};
