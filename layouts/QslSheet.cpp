/*
 * Works out where the labels of a sheet lie from its grids, and compares sheets and grids with a
 * tolerance for rounding. labelCount() and cells() treat the grids alike, so the count equals the
 * number of cells, and isValid() builds on that count.
 */
#include "QslSheet.h"

#include <QPageSize>

#include <algorithm>

namespace {

// Rows of several grids that lie within a tenth of a millimetre are one row: the stock database
// rounds its measures.
qint64 rowKey(const QRectF &cell)
{
    // For example, tops of 12.70 and 12.73 both give 127. Rounding to a key, rather than testing
    // the difference of two tops, keeps the ordering transitive, as the sort in cells() requires.
    return qRound64(cell.top() * 10);
}

} // namespace

bool QslSheet::Grid::operator==(const Grid &other) const
{
    // qFuzzyCompare() cannot compare a value with zero usefully, and a margin or pitch may well be
    // 0, so 1 is added to both sides.
    return columns == other.columns && rows == other.rows && qFuzzyCompare(1 + left, 1 + other.left)
        && qFuzzyCompare(1 + top, 1 + other.top)
        && qFuzzyCompare(1 + horizontalPitch, 1 + other.horizontalPitch)
        && qFuzzyCompare(1 + verticalPitch, 1 + other.verticalPitch);
}

QslSheet::QslSheet(const QString &paperId, const QSizeF &paperSize, const QSizeF &labelSize, const Grid &grid)
    : m_paperId(paperId)
    , m_paperSize(paperSize)
    , m_labelSize(labelSize)
    , m_grids({ grid })
{
}

bool QslSheet::isValid() const
{
    return !m_paperSize.isEmpty() && !m_labelSize.isEmpty() && labelCount() > 0;
}

int QslSheet::labelCount() const
{
    int count = 0;
    for (const Grid &grid : m_grids)
        count += qMax(0, grid.columns) * qMax(0, grid.rows);
    return count;
}

QList<QRectF> QslSheet::cells() const
{
    QList<QRectF> cells;
    cells.reserve(labelCount());
    for (const Grid &grid : m_grids) {
        for (int row = 0; row < grid.rows; ++row) {
            for (int column = 0; column < grid.columns; ++column) {
                // With left 5 and a pitch of 70, column 2 starts at 5 + 2 * 70 = 145.
                cells.append(QRectF(
                    QPointF(grid.left + column * grid.horizontalPitch, grid.top + row * grid.verticalPitch),
                    m_labelSize));
            }
        }
    }
    // The loops already deliver one grid row by row. Several grids come one after the other and
    // have to be merged, so that labels side by side follow each other whichever grid they belong
    // to.
    if (m_grids.size() > 1) {
        std::stable_sort(cells.begin(), cells.end(), [](const QRectF &a, const QRectF &b) {
            if (rowKey(a) != rowKey(b))
                return rowKey(a) < rowKey(b);
            return a.left() < b.left();
        });
    }
    return cells;
}

QSizeF QslSheet::standardPaperSize(const QString &paperId)
{
    if (paperId == QLatin1String("A4"))
        return QPageSize(QPageSize::A4).size(QPageSize::Millimeter);
    if (paperId == QLatin1String("US-Letter"))
        return QPageSize(QPageSize::Letter).size(QPageSize::Millimeter);
    // A default QSizeF counts as empty, so a sheet given this size fails isValid().
    return QSizeF();
}

bool QslSheet::operator==(const QslSheet &other) const
{
    // The grids are compared in their order, so the same grids listed differently make unequal
    // sheets.
    return m_paperId == other.m_paperId && m_paperSize == other.m_paperSize
        && m_labelSize == other.m_labelSize && qFuzzyCompare(1 + m_cornerRadius, 1 + other.m_cornerRadius)
        && m_grids == other.m_grids;
}
