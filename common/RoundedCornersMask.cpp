#include "RoundedCornersMask.h"

#include <QRegion>
#include <QWidget>

namespace {

// The part of the r x r corner square at (x, y) outside the ellipse inscribed in the 2r x 2r
// square at (ellipseX, ellipseY).
QRegion cornerPiece(int x, int y, int ellipseX, int ellipseY, int r)
{
    return QRegion(x, y, r, r).subtracted(QRegion(ellipseX, ellipseY, 2 * r, 2 * r, QRegion::Ellipse));
}

} // namespace

void setRoundedCornersMask(QWidget *widget, int topLeft, int topRight, int bottomLeft, int bottomRight)
{
    const int w = widget->width();
    const int h = widget->height();
    QRegion region(0, 0, w, h);
    region -= cornerPiece(0, 0, 0, 0, topLeft);
    region -= cornerPiece(w - topRight, 0, w - 2 * topRight, 0, topRight);
    region -= cornerPiece(
        w - bottomRight, h - bottomRight, w - 2 * bottomRight, h - 2 * bottomRight, bottomRight);
    region -= cornerPiece(0, h - bottomLeft, 0, h - 2 * bottomLeft, bottomLeft);
    widget->setMask(region);
}
