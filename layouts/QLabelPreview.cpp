#include "QLabelPreview.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDataStream>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMap>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QVariant>

namespace {

// What an item view puts on the clipboard of a drag: per entry its row, its column and its data
// by role.
const QString ItemViewDragFormat = QStringLiteral("application/x-qabstractitemmodeldatalist");

} // namespace

QLabelPreview::QLabelPreview(QWidget *parent, QWidget *dragSource)
    : QLabel(parent)
    , m_dragSource(dragSource)
    , m_removeAction(new QAction(tr("Remove"), this))
{
    setAcceptDrops(true);
    setMouseTracking(true);
    m_removeAction->setIcon(QIcon(QStringLiteral(":/ico/Actions-list-remove-icon.png")));
    addAction(m_removeAction);
    connect(m_removeAction, &QAction::triggered, this, &QLabelPreview::onRemoveTriggered);
    // The menu is opened by contextMenuEvent, which first ends the press that opened it.
    setContextMenuPolicy(Qt::DefaultContextMenu);
}

QLabelPreview::~QLabelPreview() = default;

bool QLabelPreview::acceptsDragFrom(const QObject *source) const
{
    return m_dragSource && source == m_dragSource;
}

void QLabelPreview::onRemoveTriggered()
{
    emit removeItemClicked();
}

void QLabelPreview::mousePressEvent(QMouseEvent *event)
{
    m_pressed = true;
    emit mousePressed(event->position().toPoint());
}

void QLabelPreview::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_pressed)
        endPress(event->position().toPoint());
}

void QLabelPreview::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    // A move with no button held means the release of the last press went elsewhere.
    if (m_pressed && event->buttons() == Qt::NoButton)
        endPress(pos);
    emit mouseMoved(pos);
}

void QLabelPreview::contextMenuEvent(QContextMenuEvent *event)
{
    // Where the menu opens on the press, it takes the release; end the press before it opens.
    if (m_pressed)
        endPress(event->pos());
    if (!actions().isEmpty())
        QMenu::exec(actions(), event->globalPos(), nullptr, this);
}

void QLabelPreview::endPress(const QPoint &pos)
{
    m_pressed = false;
    emit mouseReleased(pos);
}

void QLabelPreview::dragEnterEvent(QDragEnterEvent *event)
{
    if (acceptsDragFrom(event->source()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void QLabelPreview::dragMoveEvent(QDragMoveEvent *event)
{
    event->acceptProposedAction();
}

void QLabelPreview::dragLeaveEvent(QDragLeaveEvent *) { }

void QLabelPreview::dropEvent(QDropEvent *event)
{
    QByteArray encoded = event->mimeData()->data(ItemViewDragFormat);
    QDataStream stream(&encoded, QIODevice::ReadOnly);
    while (!stream.atEnd()) {
        int row = 0;
        int column = 0;
        QMap<int, QVariant> itemData;
        stream >> row >> column >> itemData;
        if (stream.status() != QDataStream::Ok)
            break;
        if (itemData.isEmpty())
            continue;
        // The lowest role of a list entry is its display text.
        const QPoint pos = event->position().toPoint();
        emit itemAdded(itemData.first().toString(), pos.x(), pos.y());
        event->acceptProposedAction();
        return;
    }
    event->ignore();
}

void QLabelPreview::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        m_removeAction->setText(tr("Remove"));
}
