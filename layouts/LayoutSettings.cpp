#include "LayoutSettings.h"
#include "ui_LayoutSettings.h"

#include "ColorDialogRunner.h"
#include "DialogButtonIcons.h"
#include "EnterKeyFilter.h"
#include "LogMessage.h"
#include "MessageBoxRunner.h"
#include "QslItemCatalogue.h"
#include "QslLayoutStore.h"
#include "SettingsStore.h"

#include <QEvent>
#include <QListWidget>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>

#include <cmath>

namespace {

// Where an item of the size may stand on a label of the size, along one axis. An item may end on
// the right or bottom edge; one that would cross it goes back a millimetre inside. It stays a
// millimetre off the left and top edges, also when it is wider or higher than the label.
int insideLabel(int position, int size, int labelSize)
{
    if (position + size > labelSize)
        position = labelSize - size - 1;
    return qMax(1, position);
}

// How many entries of the available items show at least.
constexpr int VisibleAvailableItems = 8;

// Where the size the user gave the designer is kept.
const QString SizeKey = QStringLiteral("LayoutSettings/Size");

} // namespace

LayoutSettings::LayoutSettings(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::LayoutSettings>())
    , m_messageBox(std::make_shared<MessageBoxRunner>())
{
    ui->setupUi(this);
    m_designedSize = size();
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    fitLayoutControls();
    setDialogButtonIcons(ui->buttonBox);
    ui->groupBoxPreview->setDragSource(ui->listWidgetAvailableItems);
    auto *enterKeys = new EnterKeyFilter(this);
    enterKeys->watchFieldsOf(ui->groupBoxQslSize);
    enterKeys->watchFieldsOf(ui->groupBoxContactsPerLabel);

    connect(ui->groupBoxCurrentLayout, &LayoutChooser::currentLayoutChanged, this,
        &LayoutSettings::showCurrentLayout);
    connect(ui->spinBoxQslWidth, &QSpinBox::valueChanged, this, &LayoutSettings::onQslWidthChanged);
    connect(ui->spinBoxQslHeight, &QSpinBox::valueChanged, this, &LayoutSettings::onQslHeightChanged);
    connect(ui->comboBoxOrientation, &QComboBox::currentIndexChanged, this,
        &LayoutSettings::onOrientationChanged);
    // The user's choice, also of the orientation shown already, ends following the shape.
    connect(ui->comboBoxOrientation, &QComboBox::activated, this, [this] { m_orientationChosen = true; });
    connect(ui->groupBoxStock, &LabelStockPanel::stockChosen, this, &LayoutSettings::onStockChosen);
    connect(
        ui->groupBoxStock, &LabelStockPanel::printOffsetChanged, this, &LayoutSettings::onPrintOffsetChanged);
    connect(ui->spinBoxContactsPerLabel, &QSpinBox::valueChanged, this,
        &LayoutSettings::onContactsPerLabelChanged);
    connect(
        ui->doubleSpinBoxRowPitch, &QDoubleSpinBox::valueChanged, this, &LayoutSettings::onRowPitchChanged);
    connect(ui->listWidgetAvailableItems, &QListWidget::itemClicked, this,
        &LayoutSettings::onAvailableItemClicked);
    connect(
        ui->groupBoxSelectedItemOptions, &ItemOptionsPanel::itemEdited, this, &LayoutSettings::onItemEdited);
    connect(ui->groupBoxPreview, &LayoutPreview::itemSelected, this, &LayoutSettings::onUsedItemClicked);
    connect(ui->groupBoxPreview, &LayoutPreview::itemMoved, this, &LayoutSettings::onItemMoved);
    connect(ui->groupBoxPreview, &LayoutPreview::itemRemoveRequested, this,
        &LayoutSettings::onItemRemoveRequested);
    connect(ui->groupBoxPreview, &LayoutPreview::availableItemDropped, this,
        &LayoutSettings::onAvailableItemDropped);
}

LayoutSettings::~LayoutSettings() = default;

void LayoutSettings::setStockDatabase(const QslStockDatabase &database)
{
    ui->groupBoxStock->setStockDatabase(database);
}

void LayoutSettings::setColorDialogRunner(std::unique_ptr<ColorDialogRunner> runner)
{
    ui->groupBoxSelectedItemOptions->setColorDialogRunner(std::move(runner));
}

void LayoutSettings::setMessageBoxRunner(std::unique_ptr<MessageBoxRunner> runner)
{
    m_messageBox = std::move(runner);
    ui->groupBoxCurrentLayout->setMessageBoxRunner(m_messageBox);
}

void LayoutSettings::edit(const QslLayouts &layouts)
{
    // Every change is made on a copy of the list; only OK hands the copy back.
    ui->groupBoxCurrentLayout->setLayouts(layouts);
    fitIntoScreen();
    show();
}

void LayoutSettings::fitIntoScreen()
{
    // As large as the user left it, or as the form was designed, where the screen has the room;
    // else as large as the screen's free area, frame included, so that OK and Cancel stay in reach.
    // The frame is known once the dialog was shown; until then the style's title bar and frame
    // stand in for it.
    const QWidget *owner = parentWidget() ? parentWidget()->window() : this;
    const QScreen *screen = owner->screen();
    if (!screen)
        return;
    QSize frame = frameGeometry().size() - geometry().size();
    if (frame.isEmpty()) {
        const int titleBar = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
        const int border = style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, this);
        frame = QSize(2 * border, titleBar + border);
    }
    QSize wanted = SettingsStore().value(SizeKey).toSize();
    if (!wanted.isValid())
        wanted = m_designedSize;
    resize(wanted.boundedTo(screen->availableGeometry().size() - frame).expandedTo(minimumSizeHint()));
}

void LayoutSettings::fitLayoutControls()
{
    // The column of layout controls scrolls up and down where the screen is low, never sideways:
    // it is as wide as its widest control, with room for its scroll bar.
    ui->scrollAreaLayoutControls->setMinimumWidth(ui->widgetLayoutControls->minimumSizeHint().width()
        + ui->scrollAreaLayoutControls->verticalScrollBar()->sizeHint().width());
    // The available items stay in reach to be dragged: the list keeps room for most of them.
    QListWidget *list = ui->listWidgetAvailableItems;
    list->setMinimumHeight(
        VisibleAvailableItems * list->fontMetrics().lineSpacing() + 2 * list->frameWidth());
}

const QslLayout &LayoutSettings::workingLayout() const
{
    return std::as_const(*ui->groupBoxCurrentLayout).currentLayout();
}

QslLayout &LayoutSettings::working()
{
    return ui->groupBoxCurrentLayout->currentLayout();
}

int LayoutSettings::currentLayoutIndex() const
{
    return ui->groupBoxCurrentLayout->currentIndex();
}

double LayoutSettings::scaleFactor() const
{
    return ui->groupBoxPreview->scaleFactor();
}

void LayoutSettings::showCurrentLayout()
{
    VLOG_DEBUG() << "Refreshing values";
    const bool hasLayout = ui->groupBoxCurrentLayout->hasCurrentLayout();
    m_orientationChosen = false;
    showLabelSize();
    // Without a layout there is nothing to size, place or zoom.
    for (QWidget *widget :
        { static_cast<QWidget *>(ui->groupBoxQslSize), static_cast<QWidget *>(ui->groupBoxContactsPerLabel),
            static_cast<QWidget *>(ui->groupBoxStock), static_cast<QWidget *>(ui->listWidgetAvailableItems) })
        widget->setEnabled(hasLayout);
    ui->groupBoxPreview->setZoomEnabled(hasLayout);
    showContactsPerLabel();
    ui->groupBoxStock->showLayout(workingLayout());
    showOrientation();
    refreshAvailableItems();
    selectItem(-1);
}

void LayoutSettings::showLabelSize()
{
    {
        const QSignalBlocker widthBlocker(ui->spinBoxQslWidth);
        const QSignalBlocker heightBlocker(ui->spinBoxQslHeight);
        ui->spinBoxQslWidth->setValue(workingLayout().width());
        ui->spinBoxQslHeight->setValue(workingLayout().height());
    }
    // A size the spin boxes cannot show is brought into their range, so that the picture and
    // the stored layout are what the boxes say.
    if (ui->groupBoxCurrentLayout->hasCurrentLayout()) {
        working().setWidth(ui->spinBoxQslWidth->value());
        working().setHeight(ui->spinBoxQslHeight->value());
        keepItemsOnLabel();
    }
}

void LayoutSettings::showContactsPerLabel()
{
    const QSignalBlocker countBlocker(ui->spinBoxContactsPerLabel);
    const QSignalBlocker pitchBlocker(ui->doubleSpinBoxRowPitch);
    ui->spinBoxContactsPerLabel->setValue(workingLayout().contactsPerLabel());
    ui->doubleSpinBoxRowPitch->setValue(workingLayout().rowPitch());
    // A pitch only matters where a label has rows below the first.
    const bool hasRows = workingLayout().contactsPerLabel() > 1;
    ui->labelRowPitch->setEnabled(hasRows);
    ui->doubleSpinBoxRowPitch->setEnabled(hasRows);
}

void LayoutSettings::refreshAvailableItems()
{
    // Row i of the list is available item i of the working copy; a drop relies on it.
    ui->listWidgetAvailableItems->clear();
    for (const QslLayoutItem &item : workingLayout().availableItems()) {
        auto *entry = new QListWidgetItem(QslItemCatalogue::displayName(item), ui->listWidgetAvailableItems);
        entry->setToolTip(QslItemCatalogue::toolTip(item));
    }
}

void LayoutSettings::showOrientation()
{
    const int orientation = workingLayout().orientation();
    const QSignalBlocker blocker(ui->comboBoxOrientation);
    ui->comboBoxOrientation->setCurrentIndex(
        orientation == QslLayout::Landscape || orientation == QslLayout::Portrait ? orientation : -1);
    // A sheet goes through the printer as its paper does; the orientation is that of a label
    // printed on a page of its own.
    const bool onePerPage = !workingLayout().stock().isSheet();
    ui->labelOrientation->setEnabled(onePerPage);
    ui->comboBoxOrientation->setEnabled(onePerPage);
}

void LayoutSettings::onStockChosen(const QslStock &stock)
{
    if (!ui->groupBoxCurrentLayout->hasCurrentLayout())
        return;
    if (stock.kind() == QslStock::NamedSheet && !takesStockLabelSize(stock)) {
        ui->groupBoxStock->showLayout(workingLayout());
        return;
    }
    VLOG_DEBUG() << "Stock chosen:"
                 << (stock.isSheet() ? stock.name() : QStringLiteral("one label per page"));
    working().setStock(stock);
    showOrientation();
    ui->groupBoxStock->showLayout(workingLayout());
}

bool LayoutSettings::takesStockLabelSize(const QslStock &stock)
{
    // The layout takes the size of the sheet's labels in whole millimetres, within the label, so
    // that nothing placed on it leaves the cell it is printed in.
    const QSizeF label = stock.sheet().labelSize();
    const int width = int(std::floor(label.width() + 1e-6));
    const int height = int(std::floor(label.height() + 1e-6));
    QslLayout &layout = working();
    if (width == layout.width() && height == layout.height())
        return true;
    if (width < layout.width() || height < layout.height()) {
        const QString question
            = tr("The labels of %1 are %2 x %3 mm, smaller than this layout of %4 x %5 mm. The layout "
                 "takes their size, and items beyond it move onto the label. Print on %1?")
                  .arg(stock.name())
                  .arg(width)
                  .arg(height)
                  .arg(layout.width())
                  .arg(layout.height());
        if (!m_messageBox->confirm(this, question))
            return false;
    }
    layout.setWidth(width);
    layout.setHeight(height);
    showLabelSize();
    labelSizeChanged();
    return true;
}

void LayoutSettings::onPrintOffsetChanged(const QPointF &offset)
{
    if (ui->groupBoxCurrentLayout->hasCurrentLayout())
        working().setPrintOffset(offset);
}

void LayoutSettings::onContactsPerLabelChanged(int count)
{
    if (!ui->groupBoxCurrentLayout->hasCurrentLayout())
        return;
    working().setContactsPerLabel(count);
    showContactsPerLabel();
    drawPreview();
}

void LayoutSettings::onRowPitchChanged(double rowPitch)
{
    if (!ui->groupBoxCurrentLayout->hasCurrentLayout())
        return;
    working().setRowPitch(rowPitch);
    drawPreview();
}

void LayoutSettings::onOrientationChanged(int orientation)
{
    if (orientation < 0 || !ui->groupBoxCurrentLayout->hasCurrentLayout())
        return;
    working().setOrientation(orientation);
}

void LayoutSettings::selectItem(int position)
{
    m_selectedItemIndex = working().usedItem(position) ? position : -1;
    if (m_selectedItemIndex >= 0)
        ui->groupBoxSelectedItemOptions->showItem(*working().usedItem(m_selectedItemIndex));
    else
        ui->groupBoxSelectedItemOptions->clear();
    drawPreview();
}

void LayoutSettings::drawPreview()
{
    ui->groupBoxPreview->showLayout(workingLayout(), m_selectedItemIndex);
}

void LayoutSettings::onUsedItemClicked(int iUsedItemIndex)
{
    VLOG_DEBUG() << "Used item clicked: item index is" << iUsedItemIndex;
    selectItem(iUsedItemIndex);
}

void LayoutSettings::onAvailableItemClicked(QListWidgetItem *item)
{
    if (!item)
        return;
    const QslLayoutItem *available = workingLayout().availableItem(ui->listWidgetAvailableItems->row(item));
    selectItem(-1);
    if (available)
        ui->groupBoxSelectedItemOptions->showColorOf(*available);
}

void LayoutSettings::onItemEdited(const QslLayoutItem &item)
{
    QslLayoutItem *selected = working().usedItem(m_selectedItemIndex);
    if (!selected)
        return;
    *selected = item;
    drawPreview();
}

void LayoutSettings::onItemMoved(int position, int x, int y)
{
    QslLayoutItem *item = working().usedItem(position);
    if (!item)
        return;
    const int left = insideLabel(x, item->width(), workingLayout().width());
    const int top = insideLabel(y, item->height(), workingLayout().height());
    if (left == item->x() && top == item->y())
        return;
    item->setPosition(left, top);
    ui->groupBoxSelectedItemOptions->showPlace(*item);
    drawPreview();
}

void LayoutSettings::onItemRemoveRequested(int position)
{
    QslLayoutItem *item = working().usedItem(position);
    if (!item || !ui->groupBoxCurrentLayout->hasCurrentLayout())
        return;
    VLOG_DEBUG() << "Removing item" << item->name() << "from" << item->x() << "x" << item->y();
    // An item goes back to the available items in the colour of a new one.
    item->setColor(Qt::black);
    working().removeUsedItem(position);
    refreshAvailableItems();
    selectItem(-1);
}

void LayoutSettings::onAvailableItemDropped(const QString &name, int x, int y)
{
    if (!ui->groupBoxCurrentLayout->hasCurrentLayout())
        return;
    // The dragged entry is the list's current one; row r of the list is available item r.
    const int row = ui->listWidgetAvailableItems->currentRow();
    QslLayoutItem *item = working().availableItem(row);
    if (!item)
        return;
    // A template keeps the drop position too, like every other of its values that a copy takes.
    item->setPosition(x, y);
    working().useAvailableItem(row);
    VLOG_DEBUG() << "Item" << name << "added to layout at" << x << "x" << y;
    refreshAvailableItems();
    // Placing an item shifts the positions of the used items after it.
    selectItem(-1);
}

void LayoutSettings::onQslWidthChanged(int value)
{
    working().setWidth(value);
    labelSizeChanged();
}

void LayoutSettings::onQslHeightChanged(int value)
{
    working().setHeight(value);
    labelSizeChanged();
}

void LayoutSettings::labelSizeChanged()
{
    // A layout made in this showing takes the orientation of its shape, a card higher than wide
    // standing as a portrait, until the user says otherwise.
    QslLayout &layout = working();
    if (layout.isNew() && !m_orientationChosen) {
        layout.setOrientation(layout.width() < layout.height() ? QslLayout::Portrait : QslLayout::Landscape);
        showOrientation();
    }
    // A custom sheet's labels are the layout's size.
    if (layout.stock().kind() == QslStock::CustomSheet) {
        QslSheet sheet = layout.stock().sheet();
        sheet.setLabelSize(QSizeF(layout.width(), layout.height()));
        layout.setStock(QslStock::custom(sheet));
    }
    ui->groupBoxStock->showLayout(layout);
    keepItemsOnLabel();
    if (m_selectedItemIndex >= 0)
        ui->groupBoxSelectedItemOptions->showPlace(*working().usedItem(m_selectedItemIndex));
    drawPreview();
    ui->groupBoxPreview->showNormalSize();
}

void LayoutSettings::keepItemsOnLabel()
{
    // An item left outside a smaller label could no longer be selected, moved or removed.
    QslLayout &layout = working();
    for (int i = 0; i < layout.usedItemCount(); ++i) {
        QslLayoutItem &item = *layout.usedItem(i);
        if (item.x() + item.width() > layout.width())
            item.setX(insideLabel(item.x(), item.width(), layout.width()));
        if (item.y() + item.height() > layout.height())
            item.setY(insideLabel(item.y(), item.height(), layout.height()));
    }
}

void LayoutSettings::accept()
{
    VLOG_DEBUG() << "Accepting layout changes";
    QslLayouts layouts = ui->groupBoxCurrentLayout->acceptedLayouts();
    QslLayoutStore::save(layouts, currentLayoutIndex());
    emit layoutSettingsAccepted(layouts);
    selectItem(-1);
    QDialog::accept();
}

void LayoutSettings::reject()
{
    VLOG_DEBUG() << "Rejecting layout changes";
    // The owner's list was never touched: every edit, new layout and deletion is dropped with
    // the copy.
    selectItem(-1);
    QDialog::reject();
}

void LayoutSettings::done(int result)
{
    SettingsStore().setValue(SizeKey, size());
    QDialog::done(result);
}

void LayoutSettings::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() != QEvent::LanguageChange)
        return;
    ui->retranslateUi(this);
    // Item names are shown in the language of the moment, and so may the controls' widths change.
    refreshAvailableItems();
    if (const QslLayoutItem *item = workingLayout().usedItem(m_selectedItemIndex))
        ui->groupBoxSelectedItemOptions->showItem(*item);
    drawPreview();
    fitLayoutControls();
}
