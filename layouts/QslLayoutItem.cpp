/*
 * Builds an item from its identifying fields, leaving the others at their defaults, and sets its
 * position and instance number.
 */
#include "QslLayoutItem.h"

QslLayoutItem::QslLayoutItem(const QString &id, bool movable, bool hasCustomText, int type)
    : m_id(id)
    , m_movable(movable)
    , m_hasCustomText(hasCustomText)
    , m_type(type)
{
}

void QslLayoutItem::setPosition(int x, int y)
{
    m_x = x;
    m_y = y;
}

void QslLayoutItem::setIndex(int index)
{
    m_index = m_movable ? 0 : index;
}
