/*
 * Shows the print choices as a form and carries them between QslPrintOptions and the controls.
 * setOptions() and options() translate by combo box index, so the entries must keep the order of
 * routes() and, for the label order, table before bureau. Texts are set in retranslateUi() alone,
 * at construction and at each language change.
 */
#include "QslPrintOptionsWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>

QslPrintOptionsWidget::QslPrintOptionsWidget(int cellsPerSheet, QWidget *parent)
    : QWidget(parent)
    , m_startLabel(new QLabel(this))
    , m_start(new QSpinBox(this))
    , m_outlines(new QCheckBox(this))
    , m_orderLabel(new QLabel(this))
    , m_order(new QComboBox(this))
    , m_routeLabel(new QLabel(this))
    , m_route(new QComboBox(this))
{
    setObjectName(QStringLiteral("QslPrintOptionsWidget"));
    m_start->setObjectName(QStringLiteral("spinBoxStartAtLabel"));
    m_outlines->setObjectName(QStringLiteral("checkBoxPrintOutlines"));
    m_order->setObjectName(QStringLiteral("comboBoxLabelOrder"));
    m_route->setObjectName(QStringLiteral("comboBoxSentVia"));

    const bool sheet = cellsPerSheet > 0;
    // The lower bound keeps the range valid without a sheet: 0 cells give 1 to 1, 24 cells 1 to
    // 24.
    m_start->setRange(1, qMax(1, cellsPerSheet));
    m_start->setEnabled(sheet);
    m_outlines->setEnabled(sheet);
    // Empty entries fix the indexes now; retranslateUi() fills in their texts.
    m_order->addItems({ QString(), QString() });
    for (int i = 0; i < QslPrintOptions::routes().size(); ++i)
        m_route->addItem(QString());

    auto *form = new QFormLayout(this);
    m_startLabel->setBuddy(m_start);
    m_orderLabel->setBuddy(m_order);
    m_routeLabel->setBuddy(m_route);
    form->addRow(m_startLabel, m_start);
    form->addRow(QString(), m_outlines);
    form->addRow(m_orderLabel, m_order);
    form->addRow(m_routeLabel, m_route);
    retranslateUi();
}

void QslPrintOptionsWidget::setOptions(const QslPrintOptions &options)
{
    // The spin box clamps: a start of 30 on a sheet of 24 becomes 24.
    m_start->setValue(options.startPosition);
    m_outlines->setChecked(options.printOutlines);
    m_order->setCurrentIndex(options.order == QslPrintOptions::BureauOrder ? 1 : 0);
    m_route->setCurrentIndex(int(QslPrintOptions::routes().indexOf(options.route)));
}

QslPrintOptions QslPrintOptionsWidget::options() const
{
    QslPrintOptions options;
    // A disabled control must not count: without a sheet the start is 1 and outlines are off.
    options.startPosition = m_start->isEnabled() ? m_start->value() : 1;
    options.printOutlines = m_outlines->isEnabled() && m_outlines->isChecked();
    options.order
        = m_order->currentIndex() == 1 ? QslPrintOptions::BureauOrder : QslPrintOptions::AsInTheTable;
    // With nothing selected the index is -1, for which value() returns Bureau.
    options.route = QslPrintOptions::routes().value(m_route->currentIndex(), QslPrintOptions::Bureau);
    return options;
}

void QslPrintOptionsWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
}

void QslPrintOptionsWidget::retranslateUi()
{
    // Qt's print dialog captions an option tab with its window title.
    setWindowTitle(tr("Labels"));
    m_startLabel->setText(tr("&Start at label:"));
    m_start->setToolTip(tr("The first free label of the first sheet, counted row by row from the top left"));
    m_outlines->setText(tr("Print &outlines"));
    m_outlines->setToolTip(
        tr("Draws the border of every label, for a test on plain paper held against a sheet"));
    m_orderLabel->setText(tr("O&rder:"));
    m_order->setItemText(0, tr("As in the table"));
    m_order->setItemText(1, tr("Bureau order"));
    m_routeLabel->setText(tr("Sent &via:"));
    // Replacing texts in place, rather than refilling the box, keeps the user's selection.
    for (int i = 0; i < QslPrintOptions::routes().size(); ++i)
        m_route->setItemText(i, QslPrintOptions::routeName(QslPrintOptions::routes().at(i)));
}
