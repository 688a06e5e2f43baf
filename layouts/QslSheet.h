#pragma once

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

// A sheet of label stock: its paper and where its labels sit on it, every length in millimetres.
// The labels stand in one or more grids of equal labels; most sheets have one.
class QslSheet
{
public:
    // Labels of one grid: columns x rows of them, the first one's corner at (left, top), the next
    // one along a row horizontalPitch further right, along a column verticalPitch further down.
    struct Grid
    {
        int columns = 1;
        int rows = 1;
        qreal left = 0;
        qreal top = 0;
        qreal horizontalPitch = 0;
        qreal verticalPitch = 0;

        bool operator==(const Grid &other) const;
        bool operator!=(const Grid &other) const { return !(*this == other); }
    };

    QslSheet() = default;
    // A sheet of one grid.
    QslSheet(const QString &paperId, const QSizeF &paperSize, const QSizeF &labelSize, const Grid &grid);

    // The paper's name in the stock database ("A4", "US-Letter"); empty for a paper given by its size.
    QString paperId() const { return m_paperId; }
    void setPaperId(const QString &paperId) { m_paperId = paperId; }
    // Width by height of the paper as it is fed, portrait for most sheets.
    QSizeF paperSize() const { return m_paperSize; }
    void setPaperSize(const QSizeF &paperSize) { m_paperSize = paperSize; }

    QSizeF labelSize() const { return m_labelSize; }
    void setLabelSize(const QSizeF &labelSize) { m_labelSize = labelSize; }
    qreal cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(qreal cornerRadius) { m_cornerRadius = cornerRadius; }

    const QList<Grid> &grids() const { return m_grids; }
    void setGrids(const QList<Grid> &grids) { m_grids = grids; }

    // Whether labels can be placed by it: a paper, a label and at least one label on the paper.
    bool isValid() const;

    // Every label's place on the paper, in the order labels fill a sheet: row by row from the
    // top, each row from left to right. Labels of several grids merge into one such order.
    QList<QRectF> cells() const;
    int labelCount() const;

    // The size of a paper that the stock database names, the way printers know them; empty for
    // any other name.
    static QSizeF standardPaperSize(const QString &paperId);

    bool operator==(const QslSheet &other) const;
    bool operator!=(const QslSheet &other) const { return !(*this == other); }

private:
    QString m_paperId;
    QSizeF m_paperSize;
    QSizeF m_labelSize;
    qreal m_cornerRadius = 0;
    QList<Grid> m_grids;
};
