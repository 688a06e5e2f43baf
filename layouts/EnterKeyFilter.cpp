#include "EnterKeyFilter.h"

#include <QAbstractSpinBox>
#include <QKeyEvent>
#include <QLineEdit>

void EnterKeyFilter::watchFieldsOf(QWidget *widget)
{
    const QList<QAbstractSpinBox *> spinBoxes = widget->findChildren<QAbstractSpinBox *>();
    for (QAbstractSpinBox *spinBox : spinBoxes)
        spinBox->installEventFilter(this);
    // A spin box's own editor is a line edit too; the spin box sees its keys first.
    const QList<QLineEdit *> lineEdits = widget->findChildren<QLineEdit *>();
    for (QLineEdit *lineEdit : lineEdits) {
        if (!qobject_cast<QAbstractSpinBox *>(lineEdit->parentWidget()))
            lineEdit->installEventFilter(this);
    }
}

bool EnterKeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return QObject::eventFilter(watched, event);
    if (auto *spinBox = qobject_cast<QAbstractSpinBox *>(watched)) {
        spinBox->interpretText();
        spinBox->selectAll();
        return true;
    }
    if (auto *lineEdit = qobject_cast<QLineEdit *>(watched)) {
        // A line edit's text is taken as it is typed; Enter only confirms it.
        lineEdit->selectAll();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
