#include "SaveChangesPrompt.h"

#include <QCoreApplication>

QMessageBox::StandardButton SaveChangesPrompt::ask()
{
    QMessageBox box;
    box.setText(QCoreApplication::translate("MainWindow", "The log has been modified."));
    box.setInformativeText(QCoreApplication::translate("MainWindow", "Do you want to save your changes?"));
    box.setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    box.setDefaultButton(QMessageBox::Save);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}
