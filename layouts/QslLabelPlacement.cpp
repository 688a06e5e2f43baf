/*
 * Settles the page size, the cells and the start position on construction, then finds the page and
 * cell of a label by counting skipped cells as if they were filled.
 */
#include "QslLabelPlacement.h"

#include "QslLayout.h"

QslLabelPlacement::QslLabelPlacement(const QslLayout &layout, int startPosition)
{
    const QslSheet &sheet = layout.stock().sheet();
    m_sheet = layout.stock().isSheet() && sheet.isValid();
    if (!m_sheet) {
        // Sizes below a millimetre would leave no page to print on.
        m_pageSize = QSizeF(qMax(1, layout.width()), qMax(1, layout.height()));
        m_cells = { QRectF(QPointF(0, 0), m_pageSize) };
        return;
    }
    m_pageSize = sheet.paperSize();
    m_cells = sheet.cells();
    m_cornerRadius = sheet.cornerRadius();
    // With 24 cells, position 30 gives index 23 and position 0 gives index 0.
    m_start = qBound(0, startPosition - 1, int(m_cells.size()) - 1);
}

int QslLabelPlacement::pageCount(int labelCount) const
{
    if (labelCount <= 0)
        return 0;
    const int perPage = int(m_cells.size());
    // Rounds up: start index 5, 20 labels and 24 cells give 48 / 24 = 2 pages.
    return (m_start + labelCount + perPage - 1) / perPage;
}

QslLabelPlacement::Place QslLabelPlacement::place(int label) const
{
    const int perPage = int(m_cells.size());
    const int position = m_start + label;
    return { position / perPage, m_cells.at(position % perPage) };
}
