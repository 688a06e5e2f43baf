/*
 * Runs each box in a nested event loop, so timers and signals still fire while the caller waits.
 */
#include "MessageBoxRunner.h"

#include <QMessageBox>

void MessageBoxRunner::inform(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, QString(), text, QMessageBox::Ok, parent);
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();
}

bool MessageBoxRunner::confirm(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::Question, QString(), text, QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::Yes);
    // Escape or closing the box counts as No.
    return box.exec() == QMessageBox::Yes;
}
