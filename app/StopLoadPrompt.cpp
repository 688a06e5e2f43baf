/*
 * Asks in a modal box and tells whether the stop button was the one clicked.
 */
#include "StopLoadPrompt.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

bool StopLoadPrompt::ask(QWidget *parent, const QString &fileName)
{
    QMessageBox box(parent);
    box.setIcon(QMessageBox::Question);
    box.setText(tr("The log %1 is still being loaded.").arg(QFileInfo(fileName).fileName()));
    box.setInformativeText(tr("Stop loading it and close Varnel? The log loaded before is kept."));
    QPushButton *stop = box.addButton(tr("&Stop Loading"), QMessageBox::AcceptRole);
    box.addButton(tr("&Continue Loading"), QMessageBox::RejectRole);
    box.setDefaultButton(stop);
    box.exec();
    // Escape stands for the one button with the reject role, so dismissing the box lets the load
    // go on.
    return box.clickedButton() == stop;
}
