#pragma once

#include "QslSheet.h"

#include <QWidget>

// A small drawing of a sheet of labels: the paper, and the cells its labels fill, numbered in the
// order they are printed. A cell that reaches beyond the paper is drawn in red.
class SheetDrawing : public QWidget
{
    Q_OBJECT

public:
    explicit SheetDrawing(QWidget *parent = nullptr);

    void setSheet(const QslSheet &sheet);
    const QslSheet &sheet() const { return m_sheet; }

    // Whether a cell of the sheet reaches beyond its paper.
    static bool overhangs(const QslSheet &sheet);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QslSheet m_sheet;
};
