#pragma once

#include <QFont>
#include <QList>
#include <QRect>
#include <QSizeF>
#include <QString>
#include <QTransform>

class QPainter;
class QPaintDevice;
class QslLabelContent;
class QslLayout;
class QslLayoutItem;

// Draws labels and their items on any paint device: the printer's pages as well as the designer's
// preview. The painter works in millimetres of the label, stretched over the whole target; fonts
// are sized so that a label looks the same on every device whatever its resolution.
class QslLabelPainter
{
public:
    // How the designer marks items; a printed label uses the defaults.
    struct ItemStyle
    {
        bool textFrame = false; // outline the box of a text item in grey
        bool selected = false; // frame the item's box in the selection colour
        QString caption; // written beside the item in small type, to tell alike marks apart
    };

    explicit QslLabelPainter(QPainter &painter);

    QPainter &painter() { return m_painter; }

    // Maps the label's width and height in millimetres onto the target rectangle in device pixels.
    void setLabel(const QslLayout &layout, const QRect &target);
    // Maps the label's millimetres 1:1 onto a cell of a sheet, given in millimetres of the page
    // whose device has pixelsPerMm, and keeps what is drawn inside the cell.
    void setLabelInCell(const QRectF &cell, const QSizeF &pixelsPerMm);
    // The border of a cell of a sheet, with the corners of its labels, as a hairline.
    void drawCellOutline(const QRectF &cell, qreal cornerRadius, const QSizeF &pixelsPerMm);

    // The mapping setLabel gives the painter, from label millimetres to target pixels; its inverse
    // tells which point of the label lies under a pixel of the target.
    static QTransform labelToTarget(const QslLayout &layout, const QRect &target);

    // One item: a tick or an ellipse by its type, or the given text for a text item.
    void drawItem(const QslLayoutItem &item, const QString &text, const ItemStyle &style);
    void drawItem(const QslLayoutItem &item, const QString &text) { drawItem(item, text, ItemStyle()); }

    // Every used item of the layout as it prints for one contact, in the layout's order.
    void drawLabel(const QslLayout &layout, const QslLabelContent &content);
    // The same for a label of several contacts, one row each: an item that repeats for each
    // contact is drawn once per row, each the layout's row pitch below the one before; every other
    // item once, from the first contact, thanking for a card where any of them was received.
    void drawLabel(const QslLayout &layout, const QList<QslLabelContent> &rows);

    // The item's own box, and the taller box its text and tick are drawn into: a third of the
    // height above the item's top and 1.7 times its height high, in whole millimetres.
    static QRect itemBox(const QslLayoutItem &item);
    static QRect textBox(const QslLayoutItem &item);

    // "Arial" whose point size is the item's height, as on a device of the reference resolution.
    static QFont itemFont(const QslLayoutItem &item, const QPaintDevice &device);
    // The item's font for this text: as itemFont where the text fits the item's width, else made
    // smaller until it does, so that no character of a call sign or a date is cut off. The smaller
    // text is drawn on the full-size text's base line.
    static QFont textFont(const QslLayoutItem &item, const QString &text, const QPaintDevice &device);

    static QString checkMark() { return QStringLiteral("\u2713"); }

    // Labels were designed on screens of this many dots per inch.
    static constexpr int ReferenceDpi = 96;

private:
    void drawContent(const QslLayoutItem &item, const QslLabelContent &content);
    void drawCaption(const QslLayoutItem &item, const QString &caption);

    QPainter &m_painter;
};
