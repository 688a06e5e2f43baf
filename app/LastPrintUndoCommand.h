#pragma once

#include <QObject>

class QAction;
class QEvent;
class QLabel;
class QStatusBar;

// What the user sees of the undo of the last print: Edit > Undo Last Print, which names how many
// contacts it puts back and answers the platform's undo keys (Ctrl+Z), and the notice a print that
// marked contacts leaves in the status bar, whose Undo link does the same. Both say
// undoRequested(); the window decides whether an undo can run now.
class LastPrintUndoCommand : public QObject
{
    Q_OBJECT

public:
    LastPrintUndoCommand(QAction *action, QStatusBar *statusBar, QObject *parent = nullptr);

    // How many contacts the undo would put back; 0 when there is nothing to undo.
    void setOffered(int contactCount);

    QLabel *notice() const { return m_notice; }

Q_SIGNALS:
    void undoRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void retranslate();

    QAction *m_action;
    QLabel *m_notice; // the status bar's child
    int m_contactCount = 0;
};
