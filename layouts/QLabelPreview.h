#pragma once

#include <QLabel>
#include <QPoint>
#include <QPointer>
#include <QString>

class QAction;

// The surface on which the layout designer shows its picture of a label. It knows nothing of
// layouts: it reports what the pointer does on it, the drop of an entry dragged from its one drag
// source, and the choice of its context action Remove.
//
// Every reported press is followed by exactly one reported release, even where the window system
// never delivers the release to this widget (a context menu that opens on the press takes it, a
// grab elsewhere swallows it), so a receiver can rely on press..release to bracket a drag.
class QLabelPreview : public QLabel
{
    Q_OBJECT

public:
    // Only drags that start in dragSource are accepted; with none, no drag is.
    QLabelPreview(QWidget *parent, QWidget *dragSource);
    ~QLabelPreview() override;

    QAction *removeAction() const { return m_removeAction; }
    void setDragSource(QWidget *dragSource) { m_dragSource = dragSource; }
    bool acceptsDragFrom(const QObject *source) const;

Q_SIGNALS:
    void itemAdded(QString qsName, int x, int y);
    void mousePressed(QPoint pos);
    void mouseMoved(QPoint pos);
    void mouseReleased(QPoint pos);
    void removeItemClicked();

public Q_SLOTS:
    void onRemoveTriggered();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void endPress(const QPoint &pos);

    QPointer<QWidget> m_dragSource;
    QAction *m_removeAction;
    bool m_pressed = false;
};
