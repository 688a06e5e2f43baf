/*
 * Shows Qt's modal colour dialog and hands back its answer unchanged.
 */
#include "ColorDialogRunner.h"

#include <QColorDialog>

QColor ColorDialogRunner::getColor(const QColor &initial, QWidget *parent)
{
    return QColorDialog::getColor(initial, parent);
}
