#include "PrintDialogRunner.h"

#include <QPrintDialog>

bool PrintDialogRunner::exec(QPrinter &printer, QWidget *parent)
{
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}
