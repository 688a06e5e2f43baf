#include "QslLabelPainter.h"

#include "QslLabelContent.h"
#include "QslLayout.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>

#include <algorithm>

namespace {

// Sizes below a millimetre would leave the mapping or the font undefined.
int atLeastOneMillimetre(int size)
{
    return qMax(1, size);
}

const QColor TextFrameColor(200, 200, 200);
const QColor SelectionColor(0, 120, 215);
const QColor CaptionColor(96, 96, 96);

// In device pixels, so that frames and captions read the same at every zoom.
constexpr int SelectionFrameWidth = 2;
constexpr int CaptionPixelSize = 10;
constexpr int CaptionGap = 3;

// Hinted glyph widths do not shrink exactly in proportion to the font, so fitting a text may take
// a step or two more than the first estimate; below this size nothing would be legible anyway.
constexpr int MaxFitSteps = 8;
constexpr qreal FitStepMargin = 0.97;
constexpr qreal SmallestPointSize = 0.5;

QRect labelWindow(const QslLayout &layout)
{
    return QRect(0, 0, atLeastOneMillimetre(layout.width()), atLeastOneMillimetre(layout.height()));
}

} // namespace

QslLabelPainter::QslLabelPainter(QPainter &painter)
    : m_painter(painter)
{
}

void QslLabelPainter::setLabel(const QslLayout &layout, const QRect &target)
{
    m_painter.setWindow(labelWindow(layout));
    m_painter.setViewport(target);
}

QTransform QslLabelPainter::labelToTarget(const QslLayout &layout, const QRect &target)
{
    // The same window-to-viewport mapping as the painter's.
    const QRect window = labelWindow(layout);
    const qreal scaleX = qreal(target.width()) / window.width();
    const qreal scaleY = qreal(target.height()) / window.height();
    return QTransform(
        scaleX, 0, 0, scaleY, target.x() - window.x() * scaleX, target.y() - window.y() * scaleY);
}

QRect QslLabelPainter::itemBox(const QslLayoutItem &item)
{
    return QRect(item.x(), item.y(), item.width(), item.height());
}

QRect QslLabelPainter::textBox(const QslLayoutItem &item)
{
    const int height = item.height();
    return QRect(item.x(), item.y() - height / 3, item.width(), 17 * height / 10);
}

QFont QslLabelPainter::itemFont(const QslLayoutItem &item, const QPaintDevice &device)
{
    QFont font(QStringLiteral("Arial"));
    const int deviceDpi = device.logicalDpiY() > 0 ? device.logicalDpiY() : ReferenceDpi;
    font.setPointSizeF(qreal(atLeastOneMillimetre(item.height())) * ReferenceDpi / deviceDpi);
    return font;
}

QFont QslLabelPainter::textFont(const QslLayoutItem &item, const QString &text, const QPaintDevice &device)
{
    QFont font = itemFont(item, device);
    const qreal available = item.width();
    if (available <= 0 || text.isEmpty())
        return font;
    // The painter draws in millimetres, so the text's width in the device's font metrics is its
    // width on the label.
    for (int step = 0; step < MaxFitSteps; ++step) {
        const qreal needed = QFontMetricsF(font, &device).horizontalAdvance(text);
        if (needed <= available)
            break;
        const qreal size = font.pointSizeF() * available / needed * (step == 0 ? 1.0 : FitStepMargin);
        font.setPointSizeF(qMax(SmallestPointSize, size));
        if (size <= SmallestPointSize)
            break;
    }
    return font;
}

void QslLabelPainter::drawItem(const QslLayoutItem &item, const QString &text, const ItemStyle &style)
{
    // A hairline on every device.
    QPen pen(item.color(), 0);
    m_painter.setBrush(Qt::NoBrush);
    switch (item.type()) {
    case QslLayoutItem::CheckMark:
        m_painter.setPen(pen);
        m_painter.setFont(itemFont(item, *m_painter.device()));
        m_painter.drawText(textBox(item), 0, checkMark());
        break;
    case QslLayoutItem::Ellipse:
        m_painter.setPen(pen);
        m_painter.drawEllipse(itemBox(item));
        break;
    case QslLayoutItem::Text:
        if (style.textFrame) {
            QPen framePen = pen;
            framePen.setColor(TextFrameColor);
            m_painter.setPen(framePen);
            m_painter.drawRect(itemBox(item));
        }
        if (!text.isEmpty()) {
            const QPaintDevice &device = *m_painter.device();
            const QFont full = itemFont(item, device);
            const QFont font = textFont(item, text, device);
            // Made smaller, the text still stands on the line the item's full-size text stands on.
            const QRectF box
                = QRectF(textBox(item))
                      .translated(
                          0, QFontMetricsF(full, &device).ascent() - QFontMetricsF(font, &device).ascent());
            m_painter.setPen(pen);
            m_painter.setFont(font);
            m_painter.drawText(box, 0, text);
        }
        break;
    default:
        break;
    }
    if (style.selected) {
        QPen framePen(SelectionColor, SelectionFrameWidth);
        framePen.setCosmetic(true);
        m_painter.setPen(framePen);
        m_painter.setBrush(Qt::NoBrush);
        m_painter.drawRect(itemBox(item));
    }
    if (!style.caption.isEmpty())
        drawCaption(item, style.caption);
}

void QslLabelPainter::drawCaption(const QslLayoutItem &item, const QString &caption)
{
    // Right of the item, centred on its height, in the interface's type.
    const QPointF devicePoint
        = m_painter.combinedTransform().map(QPointF(item.x() + item.width(), item.y() + item.height() / 2.0));
    QFont font = QGuiApplication::font();
    font.setPixelSize(CaptionPixelSize);
    m_painter.save();
    m_painter.resetTransform();
    // On a device of several pixels per logical one, such as the picture of a scaled screen, the
    // reset painter still maps logical pixels onto it.
    const QPointF anchor = m_painter.deviceTransform().inverted().map(devicePoint);
    m_painter.setFont(font);
    m_painter.setPen(CaptionColor);
    const QFontMetricsF metrics(font, m_painter.device());
    m_painter.drawText(
        QPointF(anchor.x() + CaptionGap, anchor.y() + (metrics.ascent() - metrics.descent()) / 2), caption);
    m_painter.restore();
}

void QslLabelPainter::setLabelInCell(const QRectF &cell, const QSizeF &pixelsPerMm)
{
    // Millimetres of the page are drawn by the world transform, so that a cell can start between
    // two device pixels.
    const QRect device(0, 0, m_painter.device()->width(), m_painter.device()->height());
    m_painter.setWindow(device);
    m_painter.setViewport(device);
    m_painter.resetTransform();
    const QTransform pageToDevice = QTransform::fromScale(pixelsPerMm.width(), pixelsPerMm.height());
    m_painter.setClipRect(pageToDevice.mapRect(cell));
    m_painter.setWorldTransform(QTransform::fromTranslate(cell.x(), cell.y()) * pageToDevice);
}

void QslLabelPainter::drawCellOutline(const QRectF &cell, qreal cornerRadius, const QSizeF &pixelsPerMm)
{
    m_painter.save();
    m_painter.setClipping(false);
    m_painter.setWorldTransform(QTransform::fromScale(pixelsPerMm.width(), pixelsPerMm.height()));
    m_painter.setPen(QPen(Qt::black, 0));
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawRoundedRect(cell, cornerRadius, cornerRadius);
    m_painter.restore();
}

void QslLabelPainter::drawContent(const QslLayoutItem &item, const QslLabelContent &content)
{
    if (content.showsItem(item))
        drawItem(item, item.type() == QslLayoutItem::Text ? content.text(item) : QString());
}

void QslLabelPainter::drawLabel(const QslLayout &layout, const QslLabelContent &content)
{
    for (const QslLayoutItem &item : layout.usedItems())
        drawContent(item, content);
}

void QslLabelPainter::drawLabel(const QslLayout &layout, const QList<QslLabelContent> &rows)
{
    if (rows.isEmpty())
        return;
    QslLabelContent label = rows.first();
    label.setQslReceived(std::any_of(
        rows.cbegin(), rows.cend(), [](const QslLabelContent &row) { return row.isQslReceived(); }));
    for (const QslLayoutItem &item : layout.usedItems()) {
        if (!item.repeatsForEachContact()) {
            drawContent(item, label);
            continue;
        }
        drawContent(item, rows.first());
        for (int row = 1; row < rows.size(); ++row) {
            m_painter.save();
            m_painter.translate(0, row * layout.rowPitch());
            drawContent(item, rows.at(row));
            m_painter.restore();
        }
    }
}
