#pragma once

class QDialogButtonBox;

// Gives the OK and Cancel buttons of a dialog the program's own icons.
void setDialogButtonIcons(QDialogButtonBox *buttonBox);
