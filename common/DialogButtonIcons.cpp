/*
 * Sets icons from the program's resources on a dialog's standard buttons; button() returns null
 * for one the box lacks, which is skipped.
 */
#include "DialogButtonIcons.h"

#include <QDialogButtonBox>
#include <QIcon>
#include <QPushButton>

void setDialogButtonIcons(QDialogButtonBox *buttonBox)
{
    if (QPushButton *ok = buttonBox->button(QDialogButtonBox::Ok))
        ok->setIcon(QIcon(QStringLiteral(":/ico/Actions-dialog-ok-apply-icon.png")));
    if (QPushButton *cancel = buttonBox->button(QDialogButtonBox::Cancel))
        cancel->setIcon(QIcon(QStringLiteral(":/ico/Actions-dialog-cancel-icon.png")));
}
