#include "SheetDrawing.h"

#include <QPainter>
#include <QPalette>

#include <algorithm>

namespace {

// Sheets are a little higher than wide, as A4 and Letter are.
constexpr QSize DrawingSize(140, 180);
const QColor CellColor(120, 120, 120);
const QColor OverhangColor(220, 0, 0);
// Cells are numbered where they are large enough for it.
constexpr int SmallestNumberedCell = 14;
constexpr int NumberPixelSize = 7;

bool reachesBeyond(const QRectF &cell, const QSizeF &paper)
{
    // The stock database rounds its measures to a hundredth of a millimetre.
    constexpr qreal Tolerance = 0.01;
    return cell.left() < -Tolerance || cell.top() < -Tolerance || cell.right() > paper.width() + Tolerance
        || cell.bottom() > paper.height() + Tolerance;
}

} // namespace

SheetDrawing::SheetDrawing(QWidget *parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void SheetDrawing::setSheet(const QslSheet &sheet)
{
    m_sheet = sheet;
    update();
}

bool SheetDrawing::overhangs(const QslSheet &sheet)
{
    const QList<QRectF> cells = sheet.cells();
    return std::any_of(cells.cbegin(), cells.cend(),
        [&sheet](const QRectF &cell) { return reachesBeyond(cell, sheet.paperSize()); });
}

QSize SheetDrawing::sizeHint() const
{
    return DrawingSize;
}

void SheetDrawing::paintEvent(QPaintEvent *)
{
    const QSizeF paper = m_sheet.paperSize();
    if (paper.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The paper as large as the widget allows, in its proportions, in the middle.
    const QSizeF room = QSizeF(size()) - QSizeF(2, 2);
    const qreal scale = qMin(room.width() / paper.width(), room.height() / paper.height());
    const QSizeF drawn = paper * scale;
    painter.translate((width() - drawn.width()) / 2, (height() - drawn.height()) / 2);
    painter.setPen(QPen(palette().color(QPalette::Shadow), 0));
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(QPointF(0, 0), drawn));

    const QList<QRectF> cells = m_sheet.cells();
    const qreal radius = m_sheet.cornerRadius() * scale;
    QFont font = this->font();
    font.setPixelSize(NumberPixelSize);
    painter.setFont(font);
    for (int i = 0; i < cells.size(); ++i) {
        const QRectF cell(cells.at(i).topLeft() * scale, cells.at(i).size() * scale);
        const QColor color = reachesBeyond(cells.at(i), paper) ? OverhangColor : CellColor;
        painter.setPen(QPen(color, 0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(cell, radius, radius);
        if (cell.width() >= SmallestNumberedCell && cell.height() >= SmallestNumberedCell)
            painter.drawText(cell, Qt::AlignCenter, QString::number(i + 1));
    }
}
