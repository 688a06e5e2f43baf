/*
 * Shows which sheet the labels of a layout are printed on, and announces what the user picks.
 * showLayout() takes over the stock and label size, and showStock() sets the choice, its page of
 * fields, the drawing and the notice from them. For a sheet of the database the path runs through
 * filter(), fillBrands(), fillParts() and showNamedSheet(), each narrowing what the next one works
 * on. The slots leave m_stock alone and emit stockChosen or printOffsetChanged, so the panel's
 * idea of the stock changes when showLayout() is called again.
 */
#include "LabelStockPanel.h"
#include "ui_LabelStockPanel.h"

#include "EnterKeyFilter.h"
#include "QslLayout.h"

#include <QEvent>
#include <QSignalBlocker>
#include <QStandardItemModel>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The entries of the paper choice of a custom sheet, and the papers they stand for.
enum PaperChoice { A4Paper = 0, LetterPaper = 1, OtherPaper = 2 };
const QString A4Id = QStringLiteral("A4");
const QString LetterId = QStringLiteral("US-Letter");

// The line break keeps brand and part apart: with a space, brand "A B" with part "C" and brand "A"
// with part "B C" would share one key.
QString labelKey(const QString &brand, const QString &part)
{
    return brand + QLatin1Char('\n') + part;
}

// The result serves both as a row of the stock choice and as a page of the stacked widget, so the
// enum, the rows and the pages must keep one order.
int choiceOf(const QslStock &stock)
{
    switch (stock.kind()) {
    case QslStock::NamedSheet:
        return LabelStockPanel::DatabaseSheet;
    case QslStock::CustomSheet:
        return LabelStockPanel::CustomSheet;
    default:
        return LabelStockPanel::OneLabelPerPage;
    }
}

// A tenth of a millimetre is as fine as the fields show.
qreal tenths(qreal millimetres)
{
    // 12.34 becomes 123.4, rounds to 123 and gives 12.3.
    return std::round(millimetres * 10) / 10;
}

} // namespace

LabelStockPanel::LabelStockPanel(QWidget *parent)
    : QGroupBox(parent)
    , ui(std::make_unique<Ui::LabelStockPanel>())
{
    ui->setupUi(this);
    ui->comboBoxPart->setPlaceholderText(tr("Choose a part"));
    auto *enterKeys = new EnterKeyFilter(this);
    enterKeys->watchFieldsOf(this);

    // activated comes only from the user's choice, not from setCurrentIndex(). The spin boxes'
    // valueChanged also fires on setValue(), which is why the functions that fill them block
    // signals.
    connect(ui->comboBoxStock, &QComboBox::activated, this, &LabelStockPanel::onStockChoiceActivated);
    connect(ui->lineEditStockSearch, &QLineEdit::textChanged, this, &LabelStockPanel::onSearchTextEdited);
    connect(ui->comboBoxBrand, &QComboBox::activated, this, &LabelStockPanel::onBrandActivated);
    connect(ui->comboBoxPart, &QComboBox::activated, this, &LabelStockPanel::onPartActivated);
    connect(ui->comboBoxPaper, &QComboBox::activated, this, &LabelStockPanel::onCustomSheetEdited);
    for (QDoubleSpinBox *length :
        { ui->doubleSpinBoxPaperWidth, ui->doubleSpinBoxPaperHeight, ui->doubleSpinBoxLeftMargin,
            ui->doubleSpinBoxTopMargin, ui->doubleSpinBoxHorizontalPitch, ui->doubleSpinBoxVerticalPitch })
        connect(length, &QDoubleSpinBox::valueChanged, this, &LabelStockPanel::onCustomSheetEdited);
    for (QSpinBox *count : { ui->spinBoxColumns, ui->spinBoxRows })
        connect(count, &QSpinBox::valueChanged, this, &LabelStockPanel::onCustomSheetEdited);
    for (QDoubleSpinBox *offset : { ui->doubleSpinBoxPrintOffsetX, ui->doubleSpinBoxPrintOffsetY })
        connect(offset, &QDoubleSpinBox::valueChanged, this, &LabelStockPanel::onPrintOffsetEdited);
    showChoice(OneLabelPerPage);
}

LabelStockPanel::~LabelStockPanel() = default;

// Takes the place of the installed database. The matches of the old one are dropped and not
// searched again here, so this belongs before showLayout().
void LabelStockPanel::setStockDatabase(const QslStockDatabase &database)
{
    m_database = database;
    m_matches.clear();
}

const QslStockDatabase &LabelStockPanel::database()
{
    // The installed database is loaded at the first need and kept; a panel given one by
    // setStockDatabase() before that does not load it.
    if (!m_database)
        m_database = QslStockDatabase::installed();
    return *m_database;
}

void LabelStockPanel::showLayout(const QslLayout &layout)
{
    m_stock = layout.stock();
    m_labelSize = QSizeF(layout.width(), layout.height());
    // Without the blockers, showing a layout would emit printOffsetChanged as though the user had
    // edited it, first with the new x and the old y.
    const QSignalBlocker xBlocker(ui->doubleSpinBoxPrintOffsetX);
    const QSignalBlocker yBlocker(ui->doubleSpinBoxPrintOffsetY);
    ui->doubleSpinBoxPrintOffsetX->setValue(layout.printOffset().x());
    ui->doubleSpinBoxPrintOffsetY->setValue(layout.printOffset().y());
    showStock();
}

void LabelStockPanel::showStock()
{
    // Without the database only a custom sheet can be chosen; a layout that names a sheet of it
    // still shows that sheet, whose measures it keeps.
    auto *choices = qobject_cast<QStandardItemModel *>(ui->comboBoxStock->model());
    choices->item(DatabaseSheet)->setEnabled(database().isAvailable());

    const int choice = choiceOf(m_stock);
    {
        const QSignalBlocker blocker(ui->comboBoxStock);
        ui->comboBoxStock->setCurrentIndex(choice);
    }
    showChoice(choice);
    if (choice == DatabaseSheet) {
        // What the user searched for stays; the layout's own sheet is offered whatever it is.
        filter(ui->lineEditStockSearch->text(), m_stock.brand());
    } else if (choice == CustomSheet) {
        showCustomSheet(m_stock.sheet());
    }
    // Runs for every choice, since showSheet() also renews the notice; without a sheet an empty
    // one replaces the last one drawn.
    showSheet(m_stock.isSheet() ? m_stock.sheet() : QslSheet());
}

void LabelStockPanel::showChoice(int choice)
{
    // The panel is as high as the fields of the choice shown, not as the highest of them.
    for (int page = 0; page < ui->stackedWidgetStock->count(); ++page) {
        // The stacked widget counts a page of policy Ignored as zero in its size hint, so only the
        // page shown decides the size.
        const QSizePolicy::Policy policy = page == choice ? QSizePolicy::Preferred : QSizePolicy::Ignored;
        ui->stackedWidgetStock->widget(page)->setSizePolicy(policy, policy);
    }
    ui->stackedWidgetStock->setCurrentIndex(choice);
    ui->widgetSheetDrawing->setVisible(choice != OneLabelPerPage);
}

void LabelStockPanel::onStockChoiceActivated(int choice)
{
    switch (choice) {
    case OneLabelPerPage:
        emit stockChosen(QslStock());
        break;
    case DatabaseSheet:
        // A sheet is chosen by its part; until then the layout keeps its stock.
        showChoice(DatabaseSheet);
        filter(ui->lineEditStockSearch->text(), m_stock.brand());
        if (m_stock.kind() != QslStock::NamedSheet)
            showSheet(QslSheet());
        break;
    case CustomSheet: {
        // Starts from the sheet chosen before, with labels of the layout's size.
        QslSheet sheet = m_stock.isSheet() ? m_stock.sheet() : defaultCustomSheet();
        // A sheet of the database may carry labels of another size; the custom sheet takes over
        // its paper and grid but not that size.
        sheet.setLabelSize(m_labelSize);
        showChoice(CustomSheet);
        showCustomSheet(sheet);
        emit stockChosen(QslStock::custom(sheet));
        break;
    }
    default:
        break;
    }
}

void LabelStockPanel::onSearchTextEdited(const QString &text)
{
    // The brand shown stays while it has parts that match.
    filter(text, ui->comboBoxBrand->currentText());
}

void LabelStockPanel::filter(const QString &text, const QString &shownBrand)
{
    m_matches.clear();
    const QList<QslStockTemplate> found = database().search(text);
    for (const QslStockTemplate &label : found)
        m_matches.insert(labelKey(label.brand, label.part));
    fillBrands(shownBrand);
}

void LabelStockPanel::fillBrands(const QString &shownBrand)
{
    QStringList brands;
    const QStringList all = database().brands();
    for (const QString &brand : all) {
        const QStringList parts = database().parts(brand);
        if (std::any_of(parts.cbegin(), parts.cend(),
                [this, &brand](const QString &part) { return m_matches.contains(labelKey(brand, part)); }))
            brands.append(brand);
    }
    // The layout's own sheet stays offered, also where the database no longer has it.
    if (m_stock.kind() == QslStock::NamedSheet && !brands.contains(m_stock.brand())
        && shownBrand == m_stock.brand())
        brands.prepend(m_stock.brand());
    const QSignalBlocker blocker(ui->comboBoxBrand);
    ui->comboBoxBrand->clear();
    ui->comboBoxBrand->addItems(brands);
    // The brand asked for is selected if it is listed, else the first, else none. With brands A
    // and B, asking for B gives row 1, for C row 0, and an empty list gives -1.
    const int shown = int(brands.indexOf(shownBrand));
    ui->comboBoxBrand->setCurrentIndex(shown >= 0 ? shown : (brands.isEmpty() ? -1 : 0));
    fillParts(m_stock.part());
}

void LabelStockPanel::fillParts(const QString &shownPart)
{
    const QString brand = ui->comboBoxBrand->currentText();
    QStringList parts;
    const QStringList all = database().parts(brand);
    for (const QString &part : all) {
        if (m_matches.contains(labelKey(brand, part)))
            parts.append(part);
    }
    // A part is selected only under the layout's own brand, because the same part under another
    // brand would not be the layout's sheet. Otherwise row -1 lets the placeholder ask for one.
    const bool ownSheet = m_stock.kind() == QslStock::NamedSheet && brand == m_stock.brand();
    if (ownSheet && !parts.contains(m_stock.part()) && shownPart == m_stock.part())
        parts.prepend(m_stock.part());
    const QSignalBlocker blocker(ui->comboBoxPart);
    ui->comboBoxPart->clear();
    ui->comboBoxPart->addItems(parts);
    ui->comboBoxPart->setCurrentIndex(ownSheet ? int(parts.indexOf(shownPart)) : -1);
    showNamedSheet();
}

void LabelStockPanel::showNamedSheet()
{
    // The database is asked for brand and part joined by a space, as in onPartActivated(). Without
    // a part selected the description stays empty, whatever the brand alone might find.
    const std::optional<QslStockTemplate> label = database().find(
        ui->comboBoxBrand->currentText() + QLatin1Char(' ') + ui->comboBoxPart->currentText());
    ui->labelStockDescription->setText(
        ui->comboBoxPart->currentIndex() >= 0 && label ? label->description : QString());
}

void LabelStockPanel::onBrandActivated(int)
{
    fillParts(QString());
}

void LabelStockPanel::onPartActivated(int)
{
    const std::optional<QslStockTemplate> label = database().find(
        ui->comboBoxBrand->currentText() + QLatin1Char(' ') + ui->comboBoxPart->currentText());
    // The layout's own sheet may be listed though the database lacks it; choosing it again finds
    // nothing and leaves the stock as it is.
    if (label)
        emit stockChosen(label->stock());
}

QslSheet LabelStockPanel::defaultCustomSheet() const
{
    // As many labels of the layout's size as fit an A4 sheet, in the middle of it.
    const QSizeF paper = QslSheet::standardPaperSize(A4Id);
    // At least 1 by 1, so that a layout without a size does not divide by zero. The sheet still
    // gets m_labelSize as it is.
    const QSizeF label = m_labelSize.expandedTo(QSizeF(1, 1));
    QslSheet::Grid grid;
    // On A4, 210 by 297, labels of 90 by 50 give int(2.33) = 2 columns and int(5.94) = 5 rows,
    // with margins of 15 and 23.5. A label 300 wide would give 0 columns and a margin of -45,
    // which the bounds turn into 1 and 0.
    grid.columns = qMax(1, int(paper.width() / label.width()));
    grid.rows = qMax(1, int(paper.height() / label.height()));
    grid.left = tenths(qMax(0.0, (paper.width() - grid.columns * label.width()) / 2));
    grid.top = tenths(qMax(0.0, (paper.height() - grid.rows * label.height()) / 2));
    grid.horizontalPitch = label.width();
    grid.verticalPitch = label.height();
    return QslSheet(A4Id, paper, m_labelSize, grid);
}

void LabelStockPanel::showCustomSheet(const QslSheet &sheet)
{
    QWidget *const fields[] = { ui->comboBoxPaper, ui->doubleSpinBoxPaperWidth, ui->doubleSpinBoxPaperHeight,
        ui->spinBoxColumns, ui->spinBoxRows, ui->doubleSpinBoxLeftMargin, ui->doubleSpinBoxTopMargin,
        ui->doubleSpinBoxHorizontalPitch, ui->doubleSpinBoxVerticalPitch };
    // onCustomSheetEdited() calls this function, so a setValue() that got through would start it
    // again while some fields still hold old values.
    std::vector<QSignalBlocker> blockers;
    for (QWidget *field : fields)
        blockers.emplace_back(field);

    const QString paperId = sheet.paperId();
    const int paper = paperId == A4Id ? A4Paper : paperId == LetterId ? LetterPaper : OtherPaper;
    ui->comboBoxPaper->setCurrentIndex(paper);
    ui->doubleSpinBoxPaperWidth->setValue(sheet.paperSize().width());
    ui->doubleSpinBoxPaperHeight->setValue(sheet.paperSize().height());
    ui->doubleSpinBoxPaperWidth->setEnabled(paper == OtherPaper);
    ui->doubleSpinBoxPaperHeight->setEnabled(paper == OtherPaper);
    // The fields hold one grid, the first; value(0) gives a default one if the sheet has none.
    const QslSheet::Grid grid = sheet.grids().value(0);
    ui->spinBoxColumns->setValue(grid.columns);
    ui->spinBoxRows->setValue(grid.rows);
    ui->doubleSpinBoxLeftMargin->setValue(grid.left);
    ui->doubleSpinBoxTopMargin->setValue(grid.top);
    ui->doubleSpinBoxHorizontalPitch->setValue(grid.horizontalPitch);
    ui->doubleSpinBoxVerticalPitch->setValue(grid.verticalPitch);
}

QslSheet LabelStockPanel::customSheet() const
{
    const int paper = ui->comboBoxPaper->currentIndex();
    const QString paperId = paper == A4Paper ? A4Id : paper == LetterPaper ? LetterId : QString();
    // For a standard paper the size fields are not read, so what they still show from the paper
    // before does not count.
    const QSizeF paperSize = paperId.isEmpty()
        ? QSizeF(ui->doubleSpinBoxPaperWidth->value(), ui->doubleSpinBoxPaperHeight->value())
        : QslSheet::standardPaperSize(paperId);
    QslSheet::Grid grid;
    grid.columns = ui->spinBoxColumns->value();
    grid.rows = ui->spinBoxRows->value();
    grid.left = ui->doubleSpinBoxLeftMargin->value();
    grid.top = ui->doubleSpinBoxTopMargin->value();
    grid.horizontalPitch = ui->doubleSpinBoxHorizontalPitch->value();
    grid.verticalPitch = ui->doubleSpinBoxVerticalPitch->value();
    return QslSheet(paperId, paperSize, m_labelSize, grid);
}

void LabelStockPanel::onCustomSheetEdited()
{
    const QslSheet sheet = customSheet();
    // A paper of a standard size shows that size; another is typed.
    showCustomSheet(sheet);
    emit stockChosen(QslStock::custom(sheet));
}

void LabelStockPanel::onPrintOffsetEdited()
{
    emit printOffsetChanged(
        QPointF(ui->doubleSpinBoxPrintOffsetX->value(), ui->doubleSpinBoxPrintOffsetY->value()));
}

// The drawing has to get the sheet first, as showNotice() reads it back from there to look for
// overhanging labels.
void LabelStockPanel::showSheet(const QslSheet &sheet)
{
    ui->widgetSheetDrawing->setSheet(sheet);
    showNotice();
}

void LabelStockPanel::showNotice()
{
    QStringList notices;
    if (!database().isAvailable())
        notices.append(database().errorString());
    if (SheetDrawing::overhangs(ui->widgetSheetDrawing->sheet()))
        notices.append(tr("Some labels reach beyond the paper; they are drawn in red."));
    ui->labelStockNotice->setText(notices.join(QLatin1Char('\n')));
    ui->labelStockNotice->setVisible(!notices.isEmpty());
}

// The placeholder, the description and the notice are set from code, so they are set again after
// retranslateUi() has renewed the form's own texts.
void LabelStockPanel::changeEvent(QEvent *event)
{
    QGroupBox::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        ui->comboBoxPart->setPlaceholderText(tr("Choose a part"));
        showNamedSheet();
        showNotice();
    }
}
