/*
 * Puts the question in a modal message box and returns the button that closed it.
 */
#include "SaveChangesPrompt.h"

#include <QCoreApplication>
#include <QFileInfo>

QMessageBox::StandardButton SaveChangesPrompt::ask(QWidget *parent, const QString &fileName)
{
    QMessageBox box(parent);
    // Only the file's name goes into the question, without its folder.
    box.setText(fileName.isEmpty()
            ? QCoreApplication::translate("MainWindow", "The log has been modified.")
            : QCoreApplication::translate("MainWindow", "The log %1 has been modified.")
                  .arg(QFileInfo(fileName).fileName()));
    box.setInformativeText(QCoreApplication::translate("MainWindow", "Do you want to save your changes?"));
    box.setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    box.setDefaultButton(QMessageBox::Save);
    // Escape or closing the box counts as Cancel, since the box has that button.
    return static_cast<QMessageBox::StandardButton>(box.exec());
}
