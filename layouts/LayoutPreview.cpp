#include "LayoutPreview.h"
#include "ui_LayoutPreview.h"

#include "LogMessage.h"
#include "QLabelPreview.h"
#include "QslItemCatalogue.h"
#include "QslLabelPainter.h"

#include <QAction>
#include <QEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>

#include <cmath>

namespace {

constexpr double ZoomInStep = 1.25;
constexpr double ZoomOutStep = 0.8;
constexpr double LargestZoom = 3.0;
constexpr double SmallestZoom = 0.333;

// The rows of further contacts are drawn faded; an item that leaves the label on its last row, red.
constexpr qreal FurtherRowOpacity = 0.35;
const QColor LeavingColor(220, 0, 0);

// Whole millimetres of a label point, truncated toward zero. A pixel on a millimetre's edge lies
// in that millimetre, also where the inverse mapping falls short of it by a rounding error.
int wholeMillimetres(qreal millimetres)
{
    constexpr qreal RoundingError = 1e-6;
    return int(std::trunc(millimetres + (millimetres < 0 ? -RoundingError : RoundingError)));
}

} // namespace

LayoutPreview::LayoutPreview(QWidget *parent)
    : QGroupBox(parent)
    , ui(std::make_unique<Ui::LayoutPreview>())
{
    ui->setupUi(this);
    ui->scrollAreaPreview->setBackgroundRole(QPalette::Dark);
    m_preview = new QLabelPreview(ui->scrollAreaPreview, nullptr);
    m_preview->removeAction()->setEnabled(false);
    ui->scrollAreaPreview->setWidget(m_preview);
    // The picture follows the room the designer gives it.
    ui->scrollAreaPreview->installEventFilter(this);

    connect(m_preview, &QLabelPreview::itemAdded, this, &LayoutPreview::onItemAdded);
    connect(m_preview, &QLabelPreview::mousePressed, this, &LayoutPreview::onMousePressed);
    connect(m_preview, &QLabelPreview::mouseMoved, this, &LayoutPreview::onMouseMoved);
    connect(m_preview, &QLabelPreview::mouseReleased, this, &LayoutPreview::onMouseReleased);
    connect(m_preview, &QLabelPreview::removeItemClicked, this, &LayoutPreview::onRemoveItemActionClicked);
    connect(ui->pushButtonZoomIn, &QPushButton::clicked, this, &LayoutPreview::onZoomIn);
    connect(ui->pushButtonZoomOut, &QPushButton::clicked, this, &LayoutPreview::onZoomOut);
    connect(ui->pushButtonZoomNormal, &QPushButton::clicked, this, &LayoutPreview::onNormalSize);
}

LayoutPreview::~LayoutPreview() = default;

void LayoutPreview::setDragSource(QWidget *source)
{
    m_preview->setDragSource(source);
}

void LayoutPreview::showLayout(const QslLayout &layout, int selected)
{
    m_layout = layout;
    m_selected = m_layout.usedItem(selected) ? selected : -1;
    m_preview->removeAction()->setEnabled(m_selected >= 0);
    resizePicture();
    draw();
}

void LayoutPreview::showNormalSize()
{
    zoomTo(1.0);
}

void LayoutPreview::setZoomEnabled(bool enabled)
{
    m_zoomEnabled = enabled;
    enableZoomButtons();
}

void LayoutPreview::draw()
{
    VLOG_DEBUG() << "Drawing preview";
    const QSize size = m_preview->size();
    if (size.isEmpty()) {
        m_preview->setPixmap(QPixmap());
        return;
    }
    // Drawn at the screen's own density, so that the picture stays sharp on a scaled screen.
    const qreal pixelRatio = devicePixelRatioF();
    QPixmap pixmap(size * pixelRatio);
    pixmap.setDevicePixelRatio(pixelRatio);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QslLabelPainter labelPainter(painter);
    labelPainter.setLabel(m_layout, QRect(QPoint(0, 0), size));
    const int rows = m_layout.contactsPerLabel();
    for (int i = 0; i < m_layout.usedItemCount(); ++i) {
        QslLayoutItem item = *m_layout.usedItem(i);
        VLOG_TRACE() << "  Drawing item" << item.name() << "of size" << item.width() << "x" << item.height()
                     << "at" << item.x() << "x" << item.y();
        if (leavesLabelOnLastRow(item))
            item.setColor(LeavingColor);
        QslLabelPainter::ItemStyle style;
        style.textFrame = true;
        style.selected = i == m_selected;
        const QString name = QslItemCatalogue::displayName(item);
        // Every tick looks alike; its name tells the user which one it is.
        if (item.type() == QslLayoutItem::CheckMark)
            style.caption = name;
        const QString text = item.hasCustomText() ? item.customText() : name;
        labelPainter.drawItem(item, text, style);
        if (!item.repeatsForEachContact())
            continue;
        // The rows of the label's further contacts, faded, as many as the layout allows.
        style.selected = false;
        style.caption.clear();
        for (int row = 1; row < rows; ++row) {
            painter.save();
            painter.setOpacity(FurtherRowOpacity);
            painter.translate(0, row * m_layout.rowPitch());
            labelPainter.drawItem(item, text, style);
            painter.restore();
        }
    }
    painter.end();
    m_preview->setPixmap(pixmap);
}

bool LayoutPreview::leavesLabelOnLastRow(const QslLayoutItem &item) const
{
    const int rows = m_layout.contactsPerLabel();
    if (!item.repeatsForEachContact() || rows < 2)
        return false;
    // Its box, as the hit test and the drag keep it on the label, rather than its taller text box.
    const qreal lastRowBottom = item.y() + item.height() + (rows - 1) * m_layout.rowPitch();
    return lastRowBottom > m_layout.height() + 1e-6;
}

QString LayoutPreview::toolTipOf(const QslLayoutItem &item) const
{
    QStringList tips;
    if (leavesLabelOnLastRow(item))
        tips.append(tr("On the last of its %n rows this item leaves the label: move it up, or make the "
                       "row pitch or the contacts per label smaller.",
            nullptr, m_layout.contactsPerLabel()));
    const QString catalogueTip = QslItemCatalogue::toolTip(item);
    if (!catalogueTip.isEmpty())
        tips.append(catalogueTip);
    return tips.join(QLatin1Char('\n'));
}

void LayoutPreview::resizePicture()
{
    // At normal size the whole label fills its frame. A label of no size has no scale; sizes
    // below a millimetre count as one.
    const int width = qMax(1, m_layout.width());
    const int height = qMax(1, m_layout.height());
    const QSize frame = ui->scrollAreaPreview->maximumViewportSize();
    const double pixelsPerMm
        = qMin(double(frame.width()) / width, double(frame.height()) / height) * m_scaleFactor;
    m_preview->resize(qRound(width * pixelsPerMm), qRound(height * pixelsPerMm));
}

void LayoutPreview::zoomTo(double scaleFactor)
{
    const double factor = scaleFactor / m_scaleFactor;
    m_scaleFactor = scaleFactor;
    VLOG_DEBUG() << "Scale factor:" << m_scaleFactor;
    resizePicture();
    adjustScrollBar(ui->scrollAreaPreview->horizontalScrollBar(), factor);
    adjustScrollBar(ui->scrollAreaPreview->verticalScrollBar(), factor);
    enableZoomButtons();
    draw();
}

void LayoutPreview::enableZoomButtons()
{
    ui->pushButtonZoomIn->setEnabled(m_zoomEnabled && m_scaleFactor < LargestZoom);
    ui->pushButtonZoomOut->setEnabled(m_zoomEnabled && m_scaleFactor > SmallestZoom);
    ui->pushButtonZoomNormal->setEnabled(m_zoomEnabled);
}

void LayoutPreview::adjustScrollBar(QScrollBar *scrollBar, double factor)
{
    // Keeps the point in the middle of the visible part in the middle.
    scrollBar->setValue(int(factor * scrollBar->value() + (factor - 1) * scrollBar->pageStep() / 2));
}

void LayoutPreview::onZoomIn()
{
    emit itemSelected(-1);
    zoomTo(m_scaleFactor * ZoomInStep);
}

void LayoutPreview::onZoomOut()
{
    emit itemSelected(-1);
    zoomTo(m_scaleFactor * ZoomOutStep);
}

void LayoutPreview::onNormalSize()
{
    emit itemSelected(-1);
    zoomTo(1.0);
}

QPointF LayoutPreview::labelPointAt(const QPoint &pos) const
{
    // The inverse of the mapping the picture is drawn with, so a pixel names the millimetre
    // drawn on it at every zoom.
    const QTransform toPreview
        = QslLabelPainter::labelToTarget(m_layout, QRect(QPoint(0, 0), m_preview->size()));
    return toPreview.inverted().map(QPointF(pos));
}

int LayoutPreview::usedItemAt(const QPoint &pos) const
{
    // The item's own box counts, not its taller text box; earlier items win where boxes overlap.
    const QPointF point = labelPointAt(pos);
    for (int i = 0; i < m_layout.usedItemCount(); ++i) {
        const QRect box = QslLabelPainter::itemBox(*m_layout.usedItem(i));
        if (box.x() <= point.x() && point.x() < box.x() + box.width() && box.y() <= point.y()
            && point.y() < box.y() + box.height())
            return i;
    }
    return -1;
}

void LayoutPreview::onMousePressed(QPoint pos)
{
    const int hit = usedItemAt(pos);
    if (hit >= 0) {
        const QslLayoutItem &item = *m_layout.usedItem(hit);
        const QPointF point = labelPointAt(pos);
        m_grabOffsetX = wholeMillimetres(point.x() - item.x());
        m_grabOffsetY = wholeMillimetres(point.y() - item.y());
    }
    emit itemSelected(hit);
    m_dragging = true;
}

void LayoutPreview::onMouseMoved(QPoint pos)
{
    if (!m_dragging) {
        // The item under the pointer tells what it is for, where it has something to tell.
        const QslLayoutItem *hovered = m_layout.usedItem(usedItemAt(pos));
        m_preview->setToolTip(hovered ? toolTipOf(*hovered) : QString());
        return;
    }
    const QslLayoutItem *item = m_layout.usedItem(m_selected);
    if (!item)
        return;
    const QPointF point = labelPointAt(pos);
    const int x = wholeMillimetres(point.x()) - m_grabOffsetX;
    const int y = wholeMillimetres(point.y()) - m_grabOffsetY;
    if (x != item->x() || y != item->y())
        emit itemMoved(m_selected, x, y);
}

void LayoutPreview::onMouseReleased(QPoint)
{
    m_dragging = false;
}

void LayoutPreview::onRemoveItemActionClicked()
{
    if (m_selected >= 0)
        emit itemRemoveRequested(m_selected);
}

void LayoutPreview::onItemAdded(QString qsName, int x, int y)
{
    const QPointF point = labelPointAt(QPoint(x, y));
    VLOG_DEBUG() << "Item" << qsName << "dropped at" << x << "x" << y;
    emit availableItemDropped(qsName, wholeMillimetres(point.x()), wholeMillimetres(point.y()));
}

bool LayoutPreview::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->scrollAreaPreview && event->type() == QEvent::Resize) {
        resizePicture();
        draw();
    }
    return QGroupBox::eventFilter(watched, event);
}

void LayoutPreview::changeEvent(QEvent *event)
{
    QGroupBox::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
}
