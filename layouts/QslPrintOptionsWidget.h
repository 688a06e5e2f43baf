#pragma once

#include "QslPrintOptions.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QEvent;
class QLabel;
class QSpinBox;

// The choices of the print step, shown as a tab of the print dialog: where on the first sheet the
// labels start and whether the cells are outlined (for a layout printed on a sheet), in which
// order the labels come and by which route the cards go.
class QslPrintOptionsWidget : public QWidget
{
    Q_OBJECT

public:
    // cellsPerSheet 0 for one label per page, which has no start and no outlines.
    explicit QslPrintOptionsWidget(int cellsPerSheet, QWidget *parent = nullptr);

    void setOptions(const QslPrintOptions &options);
    QslPrintOptions options() const;

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslateUi();

    QLabel *m_startLabel;
    QSpinBox *m_start;
    QCheckBox *m_outlines;
    QLabel *m_orderLabel;
    QComboBox *m_order;
    QLabel *m_routeLabel;
    QComboBox *m_route;
};
