#pragma once

#include <QString>

class QWidget;

// Tells the user something, or asks, and waits until the message is closed. Goes through this seam so that
// tests can take the message in place of the user; the default shows a message box.
class MessageBoxRunner
{
public:
    virtual ~MessageBoxRunner() = default;

    // A message box without title or icon whose only button, OK, closes it.
    virtual void inform(QWidget *parent, const QString &text);
    // A question answered by Yes or No; whether the answer was Yes.
    virtual bool confirm(QWidget *parent, const QString &text);
};
