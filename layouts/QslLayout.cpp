/*
 * Keeps a layout's items in two maps and moves them between the maps as they are placed on the
 * label or taken off it. Callers name an item by its rank in key order, so a rank may point to
 * another item after an insertion or removal. Placing a template adds a numbered copy and leaves
 * the template available, while a movable item changes maps.
 */
#include "QslLayout.h"

#include "QslItemCatalogue.h"

#include <QSet>

#include <iterator>

QslLayout::QslLayout(const QString &name, int orientation, int width, int height)
    : m_orientation(orientation)
    , m_width(width)
    , m_height(height)
    , m_name(name)
{
    for (const QslLayoutItem &item : QslItemCatalogue::items())
        m_availableItems.insert(item.id(), item);
}

void QslLayout::setContactsPerLabel(int count)
{
    m_contactsPerLabel = qBound(MinContactsPerLabel, count, MaxContactsPerLabel);
}

QslLayoutItem *QslLayout::itemAt(ItemMap &items, int position)
{
    if (position < 0 || position >= items.size())
        return nullptr;
    // The pointer leads into the map itself: changing the item's Id through it leaves the map key
    // as it was.
    return &*std::next(items.begin(), position);
}

const QslLayoutItem *QslLayout::itemAt(const ItemMap &items, int position)
{
    if (position < 0 || position >= items.size())
        return nullptr;
    return &*std::next(items.cbegin(), position);
}

QslLayoutItem *QslLayout::availableItem(int position)
{
    return itemAt(m_availableItems, position);
}

const QslLayoutItem *QslLayout::availableItem(int position) const
{
    return itemAt(m_availableItems, position);
}

QslLayoutItem *QslLayout::usedItem(int position)
{
    return itemAt(m_usedItems, position);
}

const QslLayoutItem *QslLayout::usedItem(int position) const
{
    return itemAt(m_usedItems, position);
}

void QslLayout::insertAvailableItem(const QString &key, const QslLayoutItem &item)
{
    m_availableItems.insert(key, item);
}

void QslLayout::insertUsedItem(const QString &key, const QslLayoutItem &item)
{
    m_usedItems.insert(key, item);
}

// Gaps are filled first: with copies 0 and 2 in use the result is 1, and with none it is 0.
int QslLayout::lowestFreeIndex(const QString &marker) const
{
    QSet<int> taken;
    for (auto it = m_usedItems.cbegin(); it != m_usedItems.cend(); ++it) {
        if (it.key().contains(marker))
            taken.insert(it->index());
    }
    int index = 0;
    while (taken.contains(index))
        ++index;
    return index;
}

void QslLayout::useAvailableItem(int position)
{
    if (position < 0 || position >= m_availableItems.size())
        return;
    const auto available = std::next(m_availableItems.cbegin(), position);
    // Key and item are copied out, because the removal at the end destroys the entry the iterator
    // points to.
    const QString key = available.key();
    const QslLayoutItem item = available.value();

    const QString marker = QslItemCatalogue::multiInstanceMarker(key);
    if (marker.isEmpty()) {
        m_usedItems.insert(key, item);
    } else {
        const int index = lowestFreeIndex(marker);
        QslLayoutItem copy = item;
        copy.setIndex(index);
        // The Id carries the index from 0, the name counts from 1: index 1 gives an Id ending in
        // "_1" and a name ending in " 2".
        copy.setId(item.id() + QLatin1Char('_') + QString::number(index));
        copy.setName(item.name() + QLatin1Char(' ') + QString::number(index + 1));
        m_usedItems.insert(copy.id(), copy);
    }

    if (item.isMovable())
        m_availableItems.remove(key);
}

void QslLayout::removeUsedItem(int position)
{
    if (position < 0 || position >= m_usedItems.size())
        return;
    const auto used = std::next(m_usedItems.cbegin(), position);
    const QString key = used.key();
    // A copy of a template is simply dropped, which frees its number for the next copy.
    if (used->isMovable())
        m_availableItems.insert(key, used.value());
    m_usedItems.remove(key);
}
