#pragma once

class QWidget;

// Gives a window rounded corners by masking out, in each corner, what lies outside a quarter
// ellipse of the given radius (in pixels; 0 leaves the corner square). The mask fits the widget's
// current size, so call it again after every resize.
void setRoundedCornersMask(QWidget *widget, int topLeft, int topRight, int bottomLeft, int bottomRight);
