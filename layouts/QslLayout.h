#pragma once

#include "QslLayoutItem.h"
#include "QslStock.h"

#include <QMap>
#include <QPointF>
#include <QString>

// One label layout: the label's size and orientation and the items that can still be placed
// (available) or are placed (used). Both maps are keyed by the item's Id; positions handed to the
// item accessors count in key order, which is also the order in which items are drawn.
class QslLayout
{
public:
    enum Orientation { Landscape = 0, Portrait = 1 };

    static constexpr int MinContactsPerLabel = 1;
    static constexpr int MaxContactsPerLabel = 10;

    using ItemMap = QMap<QString, QslLayoutItem>;

    QslLayout() = default;
    // A new layout: every item of the built-in catalogue available, none used.
    QslLayout(const QString &name, int orientation, int width, int height);

    int orientation() const { return m_orientation; }
    void setOrientation(int orientation) { m_orientation = orientation; }
    int width() const { return m_width; }
    void setWidth(int width) { m_width = width; }
    int height() const { return m_height; }
    void setHeight(int height) { m_height = height; }
    QString name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    bool isCurrent() const { return m_isCurrent; }
    void setCurrent(bool isCurrent) { m_isCurrent = isCurrent; }
    bool isNew() const { return m_isNew; }
    void setNew(bool isNew) { m_isNew = isNew; }

    // What the labels are printed on; one label per page unless a sheet was chosen.
    const QslStock &stock() const { return m_stock; }
    void setStock(const QslStock &stock) { m_stock = stock; }
    // Moves everything printed by this many millimetres, for printers that place a sheet a
    // little off.
    QPointF printOffset() const { return m_printOffset; }
    void setPrintOffset(const QPointF &offset) { m_printOffset = offset; }

    // How many contacts with one station share a label, from 1 to 10; a value outside is brought
    // to the nearest end.
    int contactsPerLabel() const { return m_contactsPerLabel; }
    void setContactsPerLabel(int count);
    // How far below the previous one each further contact's repeating items are drawn, in mm.
    qreal rowPitch() const { return m_rowPitch; }
    void setRowPitch(qreal rowPitch) { m_rowPitch = rowPitch; }

    int availableItemCount() const { return int(m_availableItems.size()); }
    QslLayoutItem *availableItem(int position);
    const QslLayoutItem *availableItem(int position) const;
    const ItemMap &availableItems() const { return m_availableItems; }

    int usedItemCount() const { return int(m_usedItems.size()); }
    QslLayoutItem *usedItem(int position);
    const QslLayoutItem *usedItem(int position) const;
    const ItemMap &usedItems() const { return m_usedItems; }

    void insertAvailableItem(const QString &key, const QslLayoutItem &item);
    void insertUsedItem(const QString &key, const QslLayoutItem &item);

    // Places the available item at the position on the label: a movable item itself, a template
    // as a copy numbered with the lowest instance number its marker has free.
    void useAvailableItem(int position);
    // Takes the used item at the position off the label; a movable item becomes available again.
    void removeUsedItem(int position);

private:
    static QslLayoutItem *itemAt(ItemMap &items, int position);
    static const QslLayoutItem *itemAt(const ItemMap &items, int position);
    int lowestFreeIndex(const QString &marker) const;

    int m_orientation = Landscape;
    int m_width = 141;
    int m_height = 91;
    QString m_name;
    ItemMap m_availableItems;
    ItemMap m_usedItems;
    bool m_isCurrent = false;
    bool m_isNew = false;
    QslStock m_stock;
    QPointF m_printOffset;
    int m_contactsPerLabel = MinContactsPerLabel;
    qreal m_rowPitch = 6;
};
