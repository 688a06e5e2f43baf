#pragma once

#include <QColor>
#include <QStyledItemDelegate>

class QAbstractItemView;

// Paints the cell under the mouse in a colour of its own, over the colour its model gives it. A
// style sheet's item:hover rule does the same, but puts the style sheet's engine under every cell,
// header and scroll bar the view paints, and under the window's start.
class HoverHighlightDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    // The view's delegate from then on, and its child; the view is told which cell the mouse is over.
    HoverHighlightDelegate(QAbstractItemView *view, const QColor &colour);

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    QColor m_colour;
};
