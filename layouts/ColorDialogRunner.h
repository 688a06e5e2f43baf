#pragma once

#include <QColor>

class QWidget;

// Asks the user for a colour. The layout designer goes through this seam so that tests can answer
// in place of the user; the default shows the standard colour dialog.
class ColorDialogRunner
{
public:
    virtual ~ColorDialogRunner() = default;

    // The chosen colour, or an invalid one when the user cancelled.
    virtual QColor getColor(const QColor &initial, QWidget *parent);
};
