#pragma once

#include "QslSheet.h"

#include <QList>
#include <QRectF>
#include <QSizeF>

class QslLayout;

// Where each label of a print goes. On one label per page, label n is page n, the page the
// label's size. On a sheet, labels fill the cells row by row from a start position that applies
// to the first sheet only, and go on to as many sheets as they need. Everything in millimetres
// of the page.
class QslLabelPlacement
{
public:
    struct Place
    {
        int page = 0; // counted from 0
        QRectF cell; // where the label's corner and size lie on that page
    };

    // startPosition counts cells of the first sheet from 1, the top left one; it is brought
    // within the sheet's cells.
    QslLabelPlacement(const QslLayout &layout, int startPosition = 1);

    bool isSheet() const { return m_sheet; }
    // The page as it is fed: the label on one label per page, else the sheet's paper.
    QSizeF pageSize() const { return m_pageSize; }
    // The cells of one sheet in filling order; the one label's page on one label per page.
    const QList<QRectF> &cells() const { return m_cells; }
    qreal cornerRadius() const { return m_cornerRadius; }
    int startPosition() const { return m_start + 1; }

    int pageCount(int labelCount) const;
    Place place(int label) const;

private:
    bool m_sheet = false;
    QSizeF m_pageSize;
    QList<QRectF> m_cells;
    qreal m_cornerRadius = 0;
    int m_start = 0; // the first cell used, from 0
};
