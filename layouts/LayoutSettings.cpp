#include "LayoutSettings.h"
#include "ui_LayoutSettings.h"

#include "ColorDialogRunner.h"
#include "DialogButtonIcons.h"
#include "LogMessage.h"
#include "MessageBoxRunner.h"
#include "QLabelPreview.h"
#include "QslItemCatalogue.h"
#include "QslLabelPainter.h"
#include "QslLayoutStore.h"

#include <QAction>
#include <QEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStandardItemModel>

#include <cmath>
#include <iterator>
#include <vector>

namespace {

constexpr QSize InitialPreviewSize(637, 405);
constexpr QSize PreviewFrameSize(643, 411);
constexpr QPoint PreviewFramePos(4, 15);

constexpr double ZoomInStep = 1.25;
constexpr double ZoomOutStep = 0.8;
constexpr double LargestZoom = 3.0;
constexpr double SmallestZoom = 0.333;

// Rows of the item type list, in the order of the item types they stand for.
constexpr int FirstTypeRow = 0;
constexpr int CheckMarkTypeRow = QslLayoutItem::CheckMark - QslLayoutItem::Text;

// The built-in ticks may be drawn as a tick or as an ellipse; no other item changes its type.
bool isTypeChangeable(const QString &id)
{
    for (const QLatin1String tick : { QslItemCatalogue::QslPleaseId, QslItemCatalogue::QslThanksId,
             QslItemCatalogue::PortableId, QslItemCatalogue::MobileId, QslItemCatalogue::MaritimeMobileId,
             QslItemCatalogue::AeronauticalMobileId }) {
        if (id == tick)
            return true;
    }
    return false;
}

// Where an item of the size may stand on a label of the size, along one axis. An item may end on
// the right or bottom edge; one that would cross it goes back a millimetre inside. It stays a
// millimetre off the left and top edges, also when it is wider or higher than the label.
int insideLabel(int position, int size, int labelSize)
{
    if (position + size > labelSize)
        position = labelSize - size - 1;
    return qMax(1, position);
}

// Whole millimetres of a label point, truncated toward zero.
int wholeMillimetres(qreal millimetres)
{
    return int(std::trunc(millimetres));
}

} // namespace

LayoutSettings::LayoutSettings(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::LayoutSettings>())
    , m_newLayoutName(this)
    , m_renameLayoutName(this)
    , m_colorDialog(std::make_unique<ColorDialogRunner>())
    , m_messageBox(std::make_unique<MessageBoxRunner>())
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setDialogButtonIcons(ui->buttonBox);

    m_preview = new QLabelPreview(ui->groupBoxPreview, ui->listWidgetAvailableItems);
    m_preview->resize(InitialPreviewSize);
    m_preview->removeAction()->setEnabled(false);
    m_scrollArea = new QScrollArea(ui->groupBoxPreview);
    m_scrollArea->resize(PreviewFrameSize);
    m_scrollArea->move(PreviewFramePos);
    m_scrollArea->setBackgroundRole(QPalette::Dark);
    m_scrollArea->setAlignment(Qt::AlignCenter);
    m_scrollArea->setWidget(m_preview);

    clearItemOptions();
    connectWidgets();
    for (QSpinBox *spinBox : { ui->spinBoxQslWidth, ui->spinBoxQslHeight, ui->spinBoxItemDistanceFromLeft,
             ui->spinBoxItemDistanceFromTop, ui->spinBoxItemWidth, ui->spinBoxItemHeight })
        spinBox->installEventFilter(this);
}

LayoutSettings::~LayoutSettings() = default;

void LayoutSettings::connectWidgets()
{
    connect(m_preview, &QLabelPreview::itemAdded, this, &LayoutSettings::onItemAdded);
    connect(m_preview, &QLabelPreview::mousePressed, this, &LayoutSettings::onMousePressed);
    connect(m_preview, &QLabelPreview::mouseMoved, this, &LayoutSettings::onMouseMoved);
    connect(m_preview, &QLabelPreview::mouseReleased, this, &LayoutSettings::onMouseReleased);
    connect(m_preview, &QLabelPreview::removeItemClicked, this, &LayoutSettings::onRemoveItemActionClicked);
    connect(ui->comboBoxCurrentLayout, &QComboBox::currentIndexChanged, this,
        &LayoutSettings::onCurrentQslLayoutChanged);
    connect(&m_newLayoutName, &LayoutName::layoutNameSet, this, &LayoutSettings::onNewLayoutCreated);
    connect(&m_renameLayoutName, &LayoutName::layoutNameSet, this, &LayoutSettings::onLayoutNameChanged);
    connect(ui->pushButtonNewLayout, &QPushButton::clicked, this, &LayoutSettings::onNewClicked);
    connect(ui->pushButtonRenameLayout, &QPushButton::clicked, this, &LayoutSettings::onRenameClicked);
    connect(ui->pushButtonDeleteLayout, &QPushButton::clicked, this, &LayoutSettings::onDeleteClicked);
    connect(ui->checkBoxConfirmLayoutDelete, &QCheckBox::clicked, this,
        &LayoutSettings::onConfirmLayoutDeleteClicked);
    connect(ui->listWidgetAvailableItems, &QListWidget::itemClicked, this,
        &LayoutSettings::onAvailableItemClicked);
    connect(ui->spinBoxQslWidth, &QSpinBox::valueChanged, this, &LayoutSettings::onQslWidthChanged);
    connect(ui->spinBoxQslHeight, &QSpinBox::valueChanged, this, &LayoutSettings::onQslHeightChanged);
    connect(ui->spinBoxItemDistanceFromLeft, &QSpinBox::valueChanged, this,
        &LayoutSettings::onItemDistanceFromLeftChanged);
    connect(ui->spinBoxItemDistanceFromTop, &QSpinBox::valueChanged, this,
        &LayoutSettings::onItemDistanceFromTopChanged);
    connect(ui->spinBoxItemWidth, &QSpinBox::valueChanged, this, &LayoutSettings::onItemWidthChanged);
    connect(ui->spinBoxItemHeight, &QSpinBox::valueChanged, this, &LayoutSettings::onItemHeightChanged);
    // By position, not by text: the type and band names are translated, the format patterns are
    // what the item stores.
    connect(ui->comboBoxItemType, &QComboBox::currentIndexChanged, this, &LayoutSettings::onItemTypeChanged);
    connect(ui->comboBoxDateFormat, &QComboBox::currentIndexChanged, this,
        [this](int index) { onDateFormatChanged(ui->comboBoxDateFormat->itemText(index)); });
    connect(ui->comboBoxTimeFormat, &QComboBox::currentIndexChanged, this,
        [this](int index) { onTimeFormatChanged(ui->comboBoxTimeFormat->itemText(index)); });
    connect(
        ui->comboBoxBandFormat, &QComboBox::currentIndexChanged, this, &LayoutSettings::onBandFormatChanged);
    connect(
        ui->lineEditItemCustomText, &QLineEdit::textEdited, this, &LayoutSettings::onItemCustomTextEdited);
    connect(ui->pushButtonColorPicker, &QPushButton::clicked, this, &LayoutSettings::onColorPickerClicked);
    connect(ui->pushButtonZoomIn, &QPushButton::clicked, this, &LayoutSettings::onZoomIn);
    connect(ui->pushButtonZoomOut, &QPushButton::clicked, this, &LayoutSettings::onZoomOut);
    connect(ui->pushButtonZoomNormal, &QPushButton::clicked, this, &LayoutSettings::onNormalSize);
}

void LayoutSettings::setColorDialogRunner(std::unique_ptr<ColorDialogRunner> runner)
{
    m_colorDialog = std::move(runner);
}

void LayoutSettings::setMessageBoxRunner(std::unique_ptr<MessageBoxRunner> runner)
{
    m_messageBox = std::move(runner);
}

// ---- Layout management ----

void LayoutSettings::edit(const QslLayouts &layouts)
{
    // Every change is made on a copy of the list; only OK hands the copy back.
    m_layouts = layouts;
    for (QslLayout &layout : m_layouts)
        layout.setNew(false);

    // Opens on the layout printing uses: the first one flagged current, else the first one.
    int shown = m_layouts.isEmpty() ? -1 : 0;
    for (int i = 0; i < m_layouts.size(); ++i) {
        if (m_layouts.at(i).isCurrent()) {
            shown = i;
            break;
        }
    }

    ui->checkBoxConfirmLayoutDelete->setChecked(false);
    ui->pushButtonDeleteLayout->setEnabled(false);
    showLayout(shown);
    show();
}

const QslLayout &LayoutSettings::workingLayout() const
{
    return hasCurrentLayout() ? m_layouts.at(m_currentLayoutIndex) : m_noLayout;
}

QslLayout &LayoutSettings::working()
{
    return hasCurrentLayout() ? m_layouts[m_currentLayoutIndex] : m_noLayout;
}

bool LayoutSettings::hasCurrentLayout() const
{
    return m_currentLayoutIndex >= 0 && m_currentLayoutIndex < m_layouts.size();
}

void LayoutSettings::showLayout(int layoutIndex)
{
    fillChooser(layoutIndex);
    m_currentLayoutIndex = layoutIndex >= 0 && layoutIndex < m_layouts.size() ? layoutIndex : -1;
    enableLayoutControls();
    refreshValues();
}

void LayoutSettings::fillChooser(int currentIndex)
{
    // The chooser only reports the user's choices; whoever fills it loads the layout itself.
    const QSignalBlocker blocker(ui->comboBoxCurrentLayout);
    ui->comboBoxCurrentLayout->clear();
    for (const QslLayout &layout : std::as_const(m_layouts))
        ui->comboBoxCurrentLayout->addItem(layout.name());
    ui->comboBoxCurrentLayout->setCurrentIndex(currentIndex);
}

void LayoutSettings::enableLayoutControls()
{
    // Until a first layout exists there is nothing to size, name, delete or place: New is the
    // one step offered.
    const bool hasLayout = !m_layouts.isEmpty();
    for (QWidget *widget : { static_cast<QWidget *>(ui->comboBoxCurrentLayout),
             static_cast<QWidget *>(ui->pushButtonRenameLayout),
             static_cast<QWidget *>(ui->checkBoxConfirmLayoutDelete),
             static_cast<QWidget *>(ui->labelQslWidth), static_cast<QWidget *>(ui->spinBoxQslWidth),
             static_cast<QWidget *>(ui->labelQslHeight), static_cast<QWidget *>(ui->spinBoxQslHeight),
             static_cast<QWidget *>(ui->listWidgetAvailableItems) })
        widget->setEnabled(hasLayout);
    if (!hasLayout)
        ui->pushButtonDeleteLayout->setEnabled(false);
    enableZoomButtons();
}

void LayoutSettings::onCurrentQslLayoutChanged(int layoutIndex)
{
    VLOG_DEBUG() << "Current layout changed";
    if (layoutIndex < 0 || layoutIndex >= m_layouts.size())
        return;
    // The layout left keeps its edits in the list until OK or Cancel.
    m_currentLayoutIndex = layoutIndex;
    VLOG_DEBUG() << "New current layout is" << workingLayout().name();
    refreshValues();
}

void LayoutSettings::showLayoutName(LayoutName &popup, const QWidget &button)
{
    const QPoint below = button.mapToGlobal(QPoint(0, button.height()));
    popup.showAt(below.x(), below.y());
}

void LayoutSettings::onNewClicked()
{
    m_newLayoutName.setLayoutName(QString());
    showLayoutName(m_newLayoutName, *ui->pushButtonNewLayout);
}

void LayoutSettings::onRenameClicked()
{
    m_renameLayoutName.setLayoutName(workingLayout().name());
    showLayoutName(m_renameLayoutName, *ui->pushButtonRenameLayout);
}

void LayoutSettings::onNewLayoutCreated(QString qsName)
{
    if (qsName.isEmpty())
        return;
    QslLayout layout(qsName, QslLayout::Landscape, 140, 90);
    layout.setNew(true);
    m_layouts.append(layout);
    VLOG_DEBUG() << "New layout created:" << qsName;
    showLayout(int(m_layouts.size()) - 1);
}

void LayoutSettings::onLayoutNameChanged(QString qsName)
{
    // A layout without a name could not be told from another in the chooser.
    if (qsName == workingLayout().name() || qsName.isEmpty() || !hasCurrentLayout())
        return;
    VLOG_DEBUG() << "Layout name changed from" << workingLayout().name() << "to" << qsName;
    working().setName(qsName);
    ui->comboBoxCurrentLayout->setItemText(m_currentLayoutIndex, qsName);
}

void LayoutSettings::onConfirmLayoutDeleteClicked(bool bChecked)
{
    ui->pushButtonDeleteLayout->setEnabled(bChecked);
}

void LayoutSettings::onDeleteClicked()
{
    if (m_layouts.size() == 1) {
        m_messageBox->inform(this, tr("The only existing layout cannot be deleted."));
    } else if (hasCurrentLayout()) {
        VLOG_DEBUG() << "Removing layout" << workingLayout().name();
        m_layouts.removeAt(m_currentLayoutIndex);
        // The next layout takes the deleted one's place in the chooser, or the one before it
        // when the last was deleted.
        showLayout(qMin(m_currentLayoutIndex, int(m_layouts.size()) - 1));
    }
    // Every deletion needs a fresh confirmation.
    ui->checkBoxConfirmLayoutDelete->setChecked(false);
    ui->pushButtonDeleteLayout->setEnabled(false);
}

void LayoutSettings::accept()
{
    VLOG_DEBUG() << "Accepting layout changes";
    for (QslLayout &layout : m_layouts)
        layout.setNew(false);
    QslLayoutStore::save(m_layouts, m_currentLayoutIndex);
    emit layoutSettingsAccepted(m_layouts);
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

bool LayoutSettings::eventFilter(QObject *watched, QEvent *event)
{
    // Enter in a size or position box takes the value typed there. The box passes the key on,
    // and the dialog would take it for its OK button and close: the key ends here.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        auto *spinBox = qobject_cast<QSpinBox *>(watched);
        if (spinBox && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            spinBox->interpretText();
            spinBox->selectAll();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void LayoutSettings::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
}

// ---- Item selection and options ----

void LayoutSettings::refreshAvailableItems()
{
    // Row i of the list is available item i of the working copy; a drop relies on it.
    ui->listWidgetAvailableItems->clear();
    for (const QslLayoutItem &item : workingLayout().availableItems())
        ui->listWidgetAvailableItems->addItem(item.name());
}

void LayoutSettings::refreshValues()
{
    VLOG_DEBUG() << "Refreshing values";
    {
        const QSignalBlocker widthBlocker(ui->spinBoxQslWidth);
        const QSignalBlocker heightBlocker(ui->spinBoxQslHeight);
        ui->spinBoxQslWidth->setValue(workingLayout().width());
        ui->spinBoxQslHeight->setValue(workingLayout().height());
    }
    // A size the spin boxes cannot show is brought into their range, so that the picture and
    // the stored layout are what the boxes say.
    if (hasCurrentLayout()) {
        working().setWidth(ui->spinBoxQslWidth->value());
        working().setHeight(ui->spinBoxQslHeight->value());
        keepItemsOnLabel();
    }
    refreshAvailableItems();
    resizePreview();
    selectItem(-1);
}

QslLayoutItem *LayoutSettings::selectedItem()
{
    return working().usedItem(m_selectedItemIndex);
}

void LayoutSettings::selectItem(int position)
{
    m_selectedItemIndex = working().usedItem(position) ? position : -1;
    m_preview->removeAction()->setEnabled(m_selectedItemIndex >= 0);
    if (m_selectedItemIndex >= 0)
        showItemOptions(m_selectedItemIndex, false);
    else
        clearItemOptions();
    drawPreview();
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
    // An available item shows its colour, but only a placed one can change it.
    if (available)
        showSwatch(available->color());
}

void LayoutSettings::clearItemOptions()
{
    QWidget *const widgets[] = { ui->labelX, ui->spinBoxItemDistanceFromLeft, ui->labelY,
        ui->spinBoxItemDistanceFromTop, ui->labelW, ui->spinBoxItemWidth, ui->labelH, ui->spinBoxItemHeight,
        ui->labelItemName, ui->lineEditItemName, ui->labelItemType, ui->comboBoxItemType,
        ui->labelItemCustomText, ui->lineEditItemCustomText, ui->labelColor, ui->pushButtonColorPicker,
        ui->labelDateFormat, ui->comboBoxDateFormat, ui->labelTimeFormat, ui->comboBoxTimeFormat,
        ui->labelBandFormat, ui->comboBoxBandFormat };
    std::vector<QSignalBlocker> blockers;
    blockers.reserve(std::size(widgets));
    for (QWidget *widget : widgets) {
        blockers.emplace_back(widget);
        widget->setEnabled(false);
    }
    ui->widgetDateProperties->setVisible(false);
    ui->widgetTimeProperties->setVisible(false);
    ui->widgetBandProperties->setVisible(false);

    // Empty boxes, not zeros: nothing is selected, and zero is no size.
    for (QSpinBox *spinBox : { ui->spinBoxItemDistanceFromLeft, ui->spinBoxItemDistanceFromTop,
             ui->spinBoxItemWidth, ui->spinBoxItemHeight })
        spinBox->clear();
    showSwatch(Qt::black);
    ui->lineEditItemName->clear();
    ui->lineEditItemCustomText->clear();
    for (QComboBox *comboBox :
        { ui->comboBoxItemType, ui->comboBoxDateFormat, ui->comboBoxTimeFormat, ui->comboBoxBandFormat })
        comboBox->setCurrentIndex(-1);
}

void LayoutSettings::showItemOptions(int position, bool positionOnly)
{
    QslLayoutItem *item = working().usedItem(position);
    if (!item)
        return;
    if (!positionOnly) {
        VLOG_DEBUG() << "Refreshing values for selected item" << item->name();
        clearItemOptions();
    }

    // The panel shows the item; it writes into the item only what the user changes.
    const QSignalBlocker xBlocker(ui->spinBoxItemDistanceFromLeft);
    const QSignalBlocker yBlocker(ui->spinBoxItemDistanceFromTop);
    const QSignalBlocker widthBlocker(ui->spinBoxItemWidth);
    const QSignalBlocker heightBlocker(ui->spinBoxItemHeight);
    for (QWidget *widget : { static_cast<QWidget *>(ui->labelX), static_cast<QWidget *>(ui->labelY),
             static_cast<QWidget *>(ui->labelW), static_cast<QWidget *>(ui->labelH) })
        widget->setEnabled(true);
    ui->spinBoxItemDistanceFromLeft->setEnabled(true);
    ui->spinBoxItemDistanceFromTop->setEnabled(true);
    ui->spinBoxItemWidth->setEnabled(true);
    ui->spinBoxItemHeight->setEnabled(true);
    ui->spinBoxItemDistanceFromLeft->setValue(item->x());
    ui->spinBoxItemDistanceFromTop->setValue(item->y());
    ui->spinBoxItemWidth->setValue(item->width());
    ui->spinBoxItemHeight->setValue(item->height());
    // A value outside the boxes' range becomes the value they show.
    item->setPosition(ui->spinBoxItemDistanceFromLeft->value(), ui->spinBoxItemDistanceFromTop->value());
    item->setWidth(ui->spinBoxItemWidth->value());
    item->setHeight(ui->spinBoxItemHeight->value());
    if (positionOnly)
        return;

    const QSignalBlocker typeBlocker(ui->comboBoxItemType);
    const QSignalBlocker dateBlocker(ui->comboBoxDateFormat);
    const QSignalBlocker timeBlocker(ui->comboBoxTimeFormat);
    const QSignalBlocker bandBlocker(ui->comboBoxBandFormat);
    ui->labelItemName->setEnabled(true);
    ui->lineEditItemName->setEnabled(true);
    ui->lineEditItemName->setText(item->name());
    ui->labelColor->setEnabled(true);
    ui->pushButtonColorPicker->setEnabled(true);

    const QString id = item->id();
    if (isTypeChangeable(id)) {
        ui->labelItemType->setEnabled(true);
        ui->comboBoxItemType->setEnabled(true);
        auto *types = qobject_cast<QStandardItemModel *>(ui->comboBoxItemType->model());
        for (int row = 0; row < types->rowCount(); ++row)
            types->item(row)->setEnabled(row >= CheckMarkTypeRow);
    } else if (id.contains(QslItemCatalogue::CustomTextMarker)) {
        ui->labelItemCustomText->setEnabled(true);
        ui->lineEditItemCustomText->setEnabled(true);
    } else if (id == QslItemCatalogue::DateId) {
        ui->widgetDateProperties->setVisible(true);
        ui->labelDateFormat->setEnabled(true);
        ui->comboBoxDateFormat->setEnabled(true);
        ui->comboBoxDateFormat->setCurrentIndex(
            ui->comboBoxDateFormat->findText(item->dateFormat(), Qt::MatchExactly | Qt::MatchCaseSensitive));
    } else if (id == QslItemCatalogue::TimeId) {
        ui->widgetTimeProperties->setVisible(true);
        ui->labelTimeFormat->setEnabled(true);
        ui->comboBoxTimeFormat->setEnabled(true);
        ui->comboBoxTimeFormat->setCurrentIndex(
            ui->comboBoxTimeFormat->findText(item->timeFormat(), Qt::MatchExactly | Qt::MatchCaseSensitive));
    } else if (id == QslItemCatalogue::BandId) {
        ui->widgetBandProperties->setVisible(true);
        ui->labelBandFormat->setEnabled(true);
        ui->comboBoxBandFormat->setEnabled(true);
        const int band = item->bandFormat();
        ui->comboBoxBandFormat->setCurrentIndex(band < ui->comboBoxBandFormat->count() ? band : -1);
    }

    const int type = item->type();
    if (type >= QslLayoutItem::Text && type <= QslLayoutItem::Ellipse)
        ui->comboBoxItemType->setCurrentIndex(FirstTypeRow + type - QslLayoutItem::Text);
    if (type == QslLayoutItem::Text)
        ui->lineEditItemCustomText->setText(item->customText());
    showSwatch(item->color());
}

void LayoutSettings::showSwatch(const QColor &color)
{
    ui->pushButtonColorPicker->setStyleSheet(QStringLiteral("background-color: rgb(%1,%2,%3);")
                                                 .arg(color.red())
                                                 .arg(color.green())
                                                 .arg(color.blue()));
}

void LayoutSettings::onItemDistanceFromLeftChanged(int value)
{
    if (QslLayoutItem *item = selectedItem()) {
        item->setX(value);
        drawPreview();
    }
}

void LayoutSettings::onItemDistanceFromTopChanged(int value)
{
    if (QslLayoutItem *item = selectedItem()) {
        item->setY(value);
        drawPreview();
    }
}

void LayoutSettings::onItemWidthChanged(int value)
{
    if (QslLayoutItem *item = selectedItem()) {
        item->setWidth(value);
        drawPreview();
    }
}

void LayoutSettings::onItemHeightChanged(int value)
{
    if (QslLayoutItem *item = selectedItem()) {
        item->setHeight(value);
        drawPreview();
    }
}

void LayoutSettings::onItemCustomTextEdited(QString qsText)
{
    // The item keeps its Id, its key among the used items; only what it is called follows the text.
    if (QslLayoutItem *item = selectedItem()) {
        item->setName(qsText);
        item->setCustomText(qsText);
        ui->lineEditItemName->setText(qsText);
        drawPreview();
    }
}

void LayoutSettings::onItemTypeChanged(int typeRow)
{
    QslLayoutItem *item = selectedItem();
    if (!item || typeRow < 0)
        return;
    item->setType(QslLayoutItem::Text + typeRow - FirstTypeRow);
    drawPreview();
}

// The preview shows item names, not formatted values, so a format change draws nothing.
void LayoutSettings::onDateFormatChanged(QString qsDateFormat)
{
    QslLayoutItem *item = selectedItem();
    if (item && !qsDateFormat.isEmpty())
        item->setDateFormat(qsDateFormat);
}

void LayoutSettings::onTimeFormatChanged(QString qsTimeFormat)
{
    QslLayoutItem *item = selectedItem();
    if (item && !qsTimeFormat.isEmpty())
        item->setTimeFormat(qsTimeFormat);
}

void LayoutSettings::onBandFormatChanged(int index)
{
    QslLayoutItem *item = selectedItem();
    if (item && index >= 0)
        item->setBandFormat(index);
}

void LayoutSettings::onColorPickerClicked()
{
    QslLayoutItem *item = selectedItem();
    if (!item)
        return;
    const QColor color = m_colorDialog->getColor(item->color(), this);
    // A cancelled dialog answers with an invalid colour: the item keeps its own.
    if (!color.isValid())
        return;
    item->setColor(color);
    showSwatch(color);
    drawPreview();
}

void LayoutSettings::onQslWidthChanged(int value)
{
    working().setWidth(value);
    keepItemsOnLabel();
    zoomTo(1.0);
}

void LayoutSettings::onQslHeightChanged(int value)
{
    working().setHeight(value);
    keepItemsOnLabel();
    zoomTo(1.0);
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

// ---- Preview drawing, pointer and zoom ----

void LayoutSettings::drawPreview()
{
    VLOG_DEBUG() << "Drawing preview";
    const QSize size = m_preview->size();
    if (size.isEmpty()) {
        m_preview->setPixmap(QPixmap());
        return;
    }
    QPixmap pixmap(size);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QslLabelPainter labelPainter(painter);
    const QslLayout &layout = workingLayout();
    labelPainter.setLabel(layout, QRect(QPoint(0, 0), size));
    for (int i = 0; i < layout.usedItemCount(); ++i) {
        const QslLayoutItem &item = *layout.usedItem(i);
        VLOG_TRACE() << "  Drawing item" << item.name() << "of size" << item.width() << "x" << item.height()
                     << "at" << item.x() << "x" << item.y();
        QslLabelPainter::ItemStyle style;
        style.textFrame = true;
        style.selected = i == m_selectedItemIndex;
        // Every tick looks alike; its name tells the user which one it is.
        if (item.type() == QslLayoutItem::CheckMark)
            style.caption = item.name();
        labelPainter.drawItem(item, item.hasCustomText() ? item.customText() : item.name(), style);
    }
    painter.end();
    m_preview->setPixmap(pixmap);
}

void LayoutSettings::resizePreview()
{
    // At normal size the whole label fills its frame. A label of no size has no scale; sizes
    // below a millimetre count as one.
    const int width = qMax(1, workingLayout().width());
    const int height = qMax(1, workingLayout().height());
    const QSize frame = m_scrollArea->maximumViewportSize();
    m_pixelsPerMm = qMin(double(frame.width()) / width, double(frame.height()) / height);
    const double pixelsPerMm = m_pixelsPerMm * m_scaleFactor;
    m_preview->resize(qRound(width * pixelsPerMm), qRound(height * pixelsPerMm));
}

void LayoutSettings::zoomTo(double scaleFactor)
{
    const double factor = scaleFactor / m_scaleFactor;
    m_scaleFactor = scaleFactor;
    VLOG_DEBUG() << "Scale factor:" << m_scaleFactor;
    resizePreview();
    adjustScrollBar(m_scrollArea->horizontalScrollBar(), factor);
    adjustScrollBar(m_scrollArea->verticalScrollBar(), factor);
    enableZoomButtons();
    drawPreview();
}

void LayoutSettings::enableZoomButtons()
{
    const bool hasLayout = !m_layouts.isEmpty();
    ui->pushButtonZoomIn->setEnabled(hasLayout && m_scaleFactor < LargestZoom);
    ui->pushButtonZoomOut->setEnabled(hasLayout && m_scaleFactor > SmallestZoom);
    ui->pushButtonZoomNormal->setEnabled(hasLayout);
}

void LayoutSettings::adjustScrollBar(QScrollBar *scrollBar, double factor)
{
    // Keeps the point in the middle of the visible part in the middle.
    scrollBar->setValue(int(factor * scrollBar->value() + (factor - 1) * scrollBar->pageStep() / 2));
}

void LayoutSettings::onZoomIn()
{
    selectItem(-1);
    zoomTo(m_scaleFactor * ZoomInStep);
}

void LayoutSettings::onZoomOut()
{
    selectItem(-1);
    zoomTo(m_scaleFactor * ZoomOutStep);
}

void LayoutSettings::onNormalSize()
{
    selectItem(-1);
    zoomTo(1.0);
}

QPointF LayoutSettings::labelPointAt(const QPoint &pos) const
{
    // The inverse of the mapping the picture is drawn with, so a pixel names the millimetre
    // drawn on it at every zoom.
    const QTransform toPreview
        = QslLabelPainter::labelToTarget(workingLayout(), QRect(QPoint(0, 0), m_preview->size()));
    return toPreview.inverted().map(QPointF(pos));
}

int LayoutSettings::usedItemAt(const QPoint &pos) const
{
    // The item's own box counts, not its taller text box; earlier items win where boxes overlap.
    const QPointF point = labelPointAt(pos);
    const QslLayout &layout = workingLayout();
    for (int i = 0; i < layout.usedItemCount(); ++i) {
        const QRect box = QslLabelPainter::itemBox(*layout.usedItem(i));
        if (box.x() <= point.x() && point.x() < box.x() + box.width() && box.y() <= point.y()
            && point.y() < box.y() + box.height())
            return i;
    }
    return -1;
}

void LayoutSettings::onMousePressed(QPoint pos)
{
    const int hit = usedItemAt(pos);
    if (hit >= 0) {
        const QslLayoutItem &item = *workingLayout().usedItem(hit);
        const QPointF point = labelPointAt(pos);
        m_grabOffsetX = wholeMillimetres(point.x() - item.x());
        m_grabOffsetY = wholeMillimetres(point.y() - item.y());
        onUsedItemClicked(hit);
    } else {
        selectItem(-1);
    }
    m_dragging = true;
}

void LayoutSettings::onMouseMoved(QPoint pos)
{
    QslLayoutItem *item = selectedItem();
    if (!m_dragging || !item)
        return;
    const QPointF point = labelPointAt(pos);
    const int x
        = insideLabel(wholeMillimetres(point.x()) - m_grabOffsetX, item->width(), workingLayout().width());
    const int y
        = insideLabel(wholeMillimetres(point.y()) - m_grabOffsetY, item->height(), workingLayout().height());
    if (x == item->x() && y == item->y())
        return;
    item->setPosition(x, y);
    showItemOptions(m_selectedItemIndex, true);
    drawPreview();
}

void LayoutSettings::onMouseReleased(QPoint)
{
    m_dragging = false;
    if (m_selectedItemIndex >= 0) {
        showItemOptions(m_selectedItemIndex, false);
        drawPreview();
    }
}

void LayoutSettings::onRemoveItemActionClicked()
{
    QslLayoutItem *item = selectedItem();
    if (!item || !hasCurrentLayout())
        return;
    VLOG_DEBUG() << "Removing item" << item->name() << "from" << item->x() << "x" << item->y();
    // An item goes back to the available items in the colour of a new one.
    item->setColor(Qt::black);
    working().removeUsedItem(m_selectedItemIndex);
    refreshAvailableItems();
    selectItem(-1);
}

void LayoutSettings::onItemAdded(QString qsName, int x, int y)
{
    if (!hasCurrentLayout())
        return;
    // The dragged entry is the list's current one; row r of the list is available item r.
    const int row = ui->listWidgetAvailableItems->currentRow();
    QslLayoutItem *item = working().availableItem(row);
    if (!item)
        return;
    const QPointF point = labelPointAt(QPoint(x, y));
    // A template keeps the drop position too, like every other of its values that a copy takes.
    item->setPosition(wholeMillimetres(point.x()), wholeMillimetres(point.y()));
    working().useAvailableItem(row);
    VLOG_DEBUG() << "Item" << qsName << "added to layout at" << x << "x" << y;
    refreshAvailableItems();
    // Placing an item shifts the positions of the used items after it.
    selectItem(-1);
}
