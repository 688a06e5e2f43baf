#pragma once

#include "QslLayout.h"

#include <QGroupBox>
#include <QPoint>
#include <QPointF>

#include <memory>

class QLabelPreview;
class QScrollBar;

namespace Ui {
class LayoutPreview;
}

// The layout designer's picture of the label, with its zoom. It draws a layout and turns what the
// pointer does on the picture into requests in the label's millimetres: select the item pressed,
// move it, remove it, place the dragged entry of the available list. Whoever shows a layout here
// decides what a request changes and shows the result.
class LayoutPreview : public QGroupBox
{
    Q_OBJECT

public:
    explicit LayoutPreview(QWidget *parent = nullptr);
    ~LayoutPreview() override;

    // Only drags that start in the widget are taken for placing an item.
    void setDragSource(QWidget *source);

    // Draws the layout with the used item at position selected framed; -1 frames none.
    void showLayout(const QslLayout &layout, int selected);
    // The label's size changed: the whole label is shown again at normal size.
    void showNormalSize();
    // Whether the zoom buttons are offered; without a layout there is nothing to zoom.
    void setZoomEnabled(bool enabled);

    double scaleFactor() const { return m_scaleFactor; }
    QLabelPreview *surface() const { return m_preview; }

Q_SIGNALS:
    // A press selected the used item at position, or nothing (-1).
    void itemSelected(int position);
    // The pressed item is dragged: the pointer puts its top left corner at x, y mm, which may lie
    // off the label.
    void itemMoved(int position, int x, int y);
    // Remove was chosen on the used item at position.
    void itemRemoveRequested(int position);
    // The dragged entry of the available list was dropped with its top left corner at x, y mm.
    void availableItemDropped(const QString &name, int x, int y);

public Q_SLOTS:
    void onMousePressed(QPoint pos);
    void onMouseMoved(QPoint pos);
    void onMouseReleased(QPoint pos);
    void onRemoveItemActionClicked();
    void onItemAdded(QString qsName, int x, int y);

private Q_SLOTS:
    void onZoomIn();
    void onZoomOut();
    void onNormalSize();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void draw();
    // Whether the item, repeated for each contact, leaves the label on the label's last row.
    bool leavesLabelOnLastRow(const QslLayoutItem &item) const;
    QString toolTipOf(const QslLayoutItem &item) const;
    void resizePicture();
    void zoomTo(double scaleFactor);
    void enableZoomButtons();
    static void adjustScrollBar(QScrollBar *scrollBar, double factor);
    QPointF labelPointAt(const QPoint &pos) const;
    int usedItemAt(const QPoint &pos) const;

    std::unique_ptr<Ui::LayoutPreview> ui;
    QLabelPreview *m_preview;
    // What is shown; a copy, so that drawing never reaches into a list being edited.
    QslLayout m_layout;
    int m_selected = -1;
    bool m_zoomEnabled = true;
    double m_scaleFactor = 1.0;
    // Millimetres between the dragged item's top left corner and the pointer.
    int m_grabOffsetX = 0;
    int m_grabOffsetY = 0;
    bool m_dragging = false;
};
