#include "HoverHighlightDelegate.h"

#include <QAbstractItemView>

HoverHighlightDelegate::HoverHighlightDelegate(QAbstractItemView *view, const QColor &colour)
    : QStyledItemDelegate(view)
    , m_colour(colour)
{
    // The view follows the mouse only through the hover events of its viewport.
    view->viewport()->setAttribute(Qt::WA_Hover);
    view->setItemDelegate(this);
}

void HoverHighlightDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (option->state & QStyle::State_MouseOver)
        option->backgroundBrush = m_colour;
}
