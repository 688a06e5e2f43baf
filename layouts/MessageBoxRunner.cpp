#include "MessageBoxRunner.h"

#include <QMessageBox>

void MessageBoxRunner::inform(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, QString(), text, QMessageBox::Ok, parent);
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();
}
