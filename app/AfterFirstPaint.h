#pragma once

#include <QObject>

#include <functional>

class QWidget;

// Runs a piece of work once a window has been painted for the first time: what the user does not
// need in order to see the window can wait until the window is seen. The work runs from the event
// loop once the paint has been handed to the screen; a window that is never shown never runs it.
// The window's child, gone once the work has run.
class AfterFirstPaint : public QObject
{
    Q_OBJECT

public:
    AfterFirstPaint(QWidget *window, std::function<void()> work);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
    std::function<void()> m_work;
};
