#pragma once

#include <QApplication>

// The application object: configures the activity log from the settings store and is the last
// guard against an exception that escapes an event handler.
class QMyApplication : public QApplication
{
public:
    QMyApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};
