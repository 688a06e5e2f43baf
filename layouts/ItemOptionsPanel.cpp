/*
 * Edits a private copy of one label item and reports the whole copy after each change. showItem()
 * clears the panel, takes the copy, then enables and fills the fields that the item's id allows.
 * The widgets' signals lead to the slots, which write the change into m_item and call edited() to
 * emit it. m_hasItem gates those slots, so nothing is reported while no item is shown. Filling a
 * widget from code must not look like an edit, so signals are blocked where a connected one would
 * fire.
 */
#include "ItemOptionsPanel.h"
#include "ui_ItemOptionsPanel.h"

#include "ColorDialogRunner.h"
#include "EnterKeyFilter.h"
#include "LogMessage.h"
#include "QslItemCatalogue.h"

#include <QEvent>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QStyle>

#include <iterator>
#include <vector>

namespace {

// Rows of the item type list, in the order of the item types they stand for.
constexpr int FirstTypeRow = 0;
// A row is the type's distance from Text, so the list must keep the order of the enum. showItem()
// disables the rows before this one for the ticks.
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

} // namespace

// setupUi() has to come first, as everything after it works on the widgets it makes. clear() runs
// before connectWidgets(), so the empty start state reaches no slot.
ItemOptionsPanel::ItemOptionsPanel(QWidget *parent)
    : QGroupBox(parent)
    , ui(std::make_unique<Ui::ItemOptionsPanel>())
    , m_colorDialog(std::make_unique<ColorDialogRunner>())
{
    ui->setupUi(this);
    // Only one of the format fields shows at a time, in the same place; the row keeps its height
    // while none does, so that the preview below does not jump.
    auto *grid = static_cast<QGridLayout *>(layout());
    int row = 0;
    int column = 0;
    int rowSpan = 0;
    int columnSpan = 0;
    grid->getItemPosition(grid->indexOf(ui->widgetDateProperties), &row, &column, &rowSpan, &columnSpan);
    grid->setRowMinimumHeight(row, ui->widgetDateProperties->sizeHint().height());

    fitNameField();
    clear();
    connectWidgets();
    auto *enterKeys = new EnterKeyFilter(this);
    enterKeys->watchFieldsOf(this);
}

// Defined here because the unique_ptr members need the complete types of the form and the colour
// dialog runner, which the header only declares.
ItemOptionsPanel::~ItemOptionsPanel() = default;

// valueChanged, currentIndexChanged and toggled also fire when code sets the widget, so the
// functions that fill these widgets block them. textEdited comes from typing alone, so setText()
// on the custom text needs no blocking.
void ItemOptionsPanel::connectWidgets()
{
    connect(ui->spinBoxItemDistanceFromLeft, &QSpinBox::valueChanged, this,
        &ItemOptionsPanel::onItemDistanceFromLeftChanged);
    connect(ui->spinBoxItemDistanceFromTop, &QSpinBox::valueChanged, this,
        &ItemOptionsPanel::onItemDistanceFromTopChanged);
    connect(ui->spinBoxItemWidth, &QSpinBox::valueChanged, this, &ItemOptionsPanel::onItemWidthChanged);
    connect(ui->spinBoxItemHeight, &QSpinBox::valueChanged, this, &ItemOptionsPanel::onItemHeightChanged);
    // By position, not by text: the type and band names are translated, the format patterns are
    // what the item stores.
    connect(
        ui->comboBoxItemType, &QComboBox::currentIndexChanged, this, &ItemOptionsPanel::onItemTypeChanged);
    connect(ui->comboBoxDateFormat, &QComboBox::currentIndexChanged, this,
        [this](int index) { onDateFormatChanged(ui->comboBoxDateFormat->itemText(index)); });
    connect(ui->comboBoxTimeFormat, &QComboBox::currentIndexChanged, this,
        [this](int index) { onTimeFormatChanged(ui->comboBoxTimeFormat->itemText(index)); });
    connect(ui->comboBoxBandFormat, &QComboBox::currentIndexChanged, this,
        &ItemOptionsPanel::onBandFormatChanged);
    connect(
        ui->lineEditItemCustomText, &QLineEdit::textEdited, this, &ItemOptionsPanel::onItemCustomTextEdited);
    connect(ui->pushButtonColorPicker, &QPushButton::clicked, this, &ItemOptionsPanel::onColorPickerClicked);
    connect(ui->checkBoxRepeatForEachContact, &QCheckBox::toggled, this,
        &ItemOptionsPanel::onRepeatForEachContactToggled);
}

void ItemOptionsPanel::setColorDialogRunner(std::unique_ptr<ColorDialogRunner> runner)
{
    // The old runner is destroyed here. The new one must not be null, since onColorPickerClicked()
    // calls it without a check.
    m_colorDialog = std::move(runner);
}

// Resets the widgets without a signal to the slots and leaves m_item as it was; with m_hasItem
// false its old content is no longer reported.
void ItemOptionsPanel::clear()
{
    m_hasItem = false;
    QWidget *const widgets[] = { ui->labelX, ui->spinBoxItemDistanceFromLeft, ui->labelY,
        ui->spinBoxItemDistanceFromTop, ui->labelW, ui->spinBoxItemWidth, ui->labelH, ui->spinBoxItemHeight,
        ui->labelItemName, ui->lineEditItemName, ui->labelItemType, ui->comboBoxItemType,
        ui->labelItemCustomText, ui->lineEditItemCustomText, ui->labelColor, ui->pushButtonColorPicker,
        ui->labelDateFormat, ui->comboBoxDateFormat, ui->labelTimeFormat, ui->comboBoxTimeFormat,
        ui->labelBandFormat, ui->comboBoxBandFormat, ui->checkBoxRepeatForEachContact };
    // The blockers live until the function returns, so they also cover the resets at its end.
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
    ui->lineEditItemName->setToolTip(QString());
    ui->lineEditItemCustomText->clear();
    ui->checkBoxRepeatForEachContact->setChecked(false);
    for (QComboBox *comboBox :
        { ui->comboBoxItemType, ui->comboBoxDateFormat, ui->comboBoxTimeFormat, ui->comboBoxBandFormat })
        comboBox->setCurrentIndex(-1);
}

// clear() leaves m_hasItem false and the picker disabled, so the swatch is for show and m_item
// does not take the item.
void ItemOptionsPanel::showColorOf(const QslLayoutItem &item)
{
    clear();
    showSwatch(item.color());
}

// Copies the place and size alone into m_item, so the name, colour and formats edited here stay. A
// value outside a box's range still leads to itemEdited, through showPlaceValues().
void ItemOptionsPanel::showPlace(const QslLayoutItem &item)
{
    if (!m_hasItem)
        return;
    m_item.setPosition(item.x(), item.y());
    m_item.setWidth(item.width());
    m_item.setHeight(item.height());
    showPlaceValues();
}

void ItemOptionsPanel::showPlaceValues()
{
    const QSignalBlocker xBlocker(ui->spinBoxItemDistanceFromLeft);
    const QSignalBlocker yBlocker(ui->spinBoxItemDistanceFromTop);
    const QSignalBlocker widthBlocker(ui->spinBoxItemWidth);
    const QSignalBlocker heightBlocker(ui->spinBoxItemHeight);
    ui->spinBoxItemDistanceFromLeft->setValue(m_item.x());
    ui->spinBoxItemDistanceFromTop->setValue(m_item.y());
    ui->spinBoxItemWidth->setValue(m_item.width());
    ui->spinBoxItemHeight->setValue(m_item.height());
    // A value outside the boxes' range becomes the value they show.
    const QslLayoutItem shown = m_item;
    // setValue() holds a value within the box's range, and reading it back makes the item agree
    // with what is seen. If a width box ended at 500, a width of 620 would show as 500, m_item
    // would take 500 and itemEdited would go out once.
    m_item.setPosition(ui->spinBoxItemDistanceFromLeft->value(), ui->spinBoxItemDistanceFromTop->value());
    m_item.setWidth(ui->spinBoxItemWidth->value());
    m_item.setHeight(ui->spinBoxItemHeight->value());
    // When a listener passes the adjusted item back, its values fit the boxes, nothing differs and
    // the exchange ends.
    if (m_item.x() != shown.x() || m_item.y() != shown.y() || m_item.width() != shown.width()
        || m_item.height() != shown.height())
        edited();
}

// The order matters: clear() puts every field back to disabled and empty, then only what this item
// has is enabled. m_item is set before the place is shown, because showPlaceValues() reads m_item
// and not the argument.
void ItemOptionsPanel::showItem(const QslLayoutItem &item)
{
    VLOG_DEBUG() << "Refreshing values for selected item" << item.name();
    clear();
    m_item = item;
    m_hasItem = true;

    for (QWidget *widget : { static_cast<QWidget *>(ui->labelX), static_cast<QWidget *>(ui->labelY),
             static_cast<QWidget *>(ui->labelW), static_cast<QWidget *>(ui->labelH),
             static_cast<QWidget *>(ui->spinBoxItemDistanceFromLeft),
             static_cast<QWidget *>(ui->spinBoxItemDistanceFromTop),
             static_cast<QWidget *>(ui->spinBoxItemWidth), static_cast<QWidget *>(ui->spinBoxItemHeight),
             static_cast<QWidget *>(ui->labelItemName), static_cast<QWidget *>(ui->lineEditItemName),
             static_cast<QWidget *>(ui->labelColor), static_cast<QWidget *>(ui->pushButtonColorPicker) })
        widget->setEnabled(true);
    ui->lineEditItemName->setText(QslItemCatalogue::displayName(item));
    ui->lineEditItemName->setToolTip(QslItemCatalogue::toolTip(item));

    // The panel shows the item; it writes into the item only what the user changes.
    const QSignalBlocker typeBlocker(ui->comboBoxItemType);
    const QSignalBlocker dateBlocker(ui->comboBoxDateFormat);
    const QSignalBlocker timeBlocker(ui->comboBoxTimeFormat);
    const QSignalBlocker bandBlocker(ui->comboBoxBandFormat);
    const QString id = item.id();
    if (isTypeChangeable(id)) {
        ui->labelItemType->setEnabled(true);
        ui->comboBoxItemType->setEnabled(true);
        // A combo box without a model of its own uses a QStandardItemModel, and the cast depends
        // on that. Each row is set anew, so the rows before the tick's are greyed out and the rest
        // can be chosen.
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
        // findText() returns -1 for a format the list lacks. The box then shows no choice and the
        // item keeps its format, as the blocked signal writes nothing back.
        ui->comboBoxDateFormat->setCurrentIndex(
            ui->comboBoxDateFormat->findText(item.dateFormat(), Qt::MatchExactly | Qt::MatchCaseSensitive));
    } else if (id == QslItemCatalogue::TimeId) {
        ui->widgetTimeProperties->setVisible(true);
        ui->labelTimeFormat->setEnabled(true);
        ui->comboBoxTimeFormat->setEnabled(true);
        ui->comboBoxTimeFormat->setCurrentIndex(
            ui->comboBoxTimeFormat->findText(item.timeFormat(), Qt::MatchExactly | Qt::MatchCaseSensitive));
    } else if (id == QslItemCatalogue::BandId) {
        ui->widgetBandProperties->setVisible(true);
        ui->labelBandFormat->setEnabled(true);
        ui->comboBoxBandFormat->setEnabled(true);
        const int band = item.bandFormat();
        // The stored number is the row itself. With four entries, 3 would select the last and 4
        // would select nothing, while the item kept its 4.
        ui->comboBoxBandFormat->setCurrentIndex(band < ui->comboBoxBandFormat->count() ? band : -1);
    }

    const int type = item.type();
    if (type >= QslLayoutItem::Text && type <= QslLayoutItem::Ellipse)
        ui->comboBoxItemType->setCurrentIndex(FirstTypeRow + type - QslLayoutItem::Text);
    if (type == QslLayoutItem::Text)
        ui->lineEditItemCustomText->setText(item.customText());
    showSwatch(item.color());
    {
        const QSignalBlocker repeatBlocker(ui->checkBoxRepeatForEachContact);
        ui->checkBoxRepeatForEachContact->setEnabled(QslItemCatalogue::canRepeatForEachContact(id));
        ui->checkBoxRepeatForEachContact->setChecked(item.repeatsForEachContact());
    }
    // Last, because it may emit itemEdited; by then the panel shows the rest of the item, whatever
    // the listener does next.
    showPlaceValues();
}

void ItemOptionsPanel::showSwatch(const QColor &color)
{
    ui->pushButtonColorPicker->setStyleSheet(QStringLiteral("background-color: rgb(%1,%2,%3);")
                                                 .arg(color.red())
                                                 .arg(color.green())
                                                 .arg(color.blue()));
}

// m_item must hold the change before this is called. A directly connected slot gets a reference to
// m_item itself, so calling showItem() or showPlace() from it changes the item it is reading.
void ItemOptionsPanel::edited()
{
    emit itemEdited(m_item);
}

// The slots are public, so one may be called with nothing shown; without the check it would change
// and report the item shown last.
void ItemOptionsPanel::onItemDistanceFromLeftChanged(int value)
{
    if (m_hasItem) {
        m_item.setX(value);
        edited();
    }
}

void ItemOptionsPanel::onItemDistanceFromTopChanged(int value)
{
    if (m_hasItem) {
        m_item.setY(value);
        edited();
    }
}

void ItemOptionsPanel::onItemWidthChanged(int value)
{
    if (m_hasItem) {
        m_item.setWidth(value);
        edited();
    }
}

void ItemOptionsPanel::onItemHeightChanged(int value)
{
    if (m_hasItem) {
        m_item.setHeight(value);
        edited();
    }
}

void ItemOptionsPanel::onItemCustomTextEdited(QString qsText)
{
    // The item keeps its Id, its key among the used items; only what it is called follows the text.
    if (m_hasItem) {
        m_item.setName(qsText);
        m_item.setCustomText(qsText);
        ui->lineEditItemName->setText(qsText);
        edited();
    }
}

// The reverse of the sum in showItem(): row CheckMarkTypeRow gives CheckMark again. A row of -1
// means no choice and must not reach setType(), where it would become the number before Text.
void ItemOptionsPanel::onItemTypeChanged(int typeRow)
{
    if (!m_hasItem || typeRow < 0)
        return;
    m_item.setType(QslLayoutItem::Text + typeRow - FirstTypeRow);
    edited();
}

void ItemOptionsPanel::onDateFormatChanged(QString qsDateFormat)
{
    if (m_hasItem && !qsDateFormat.isEmpty()) {
        m_item.setDateFormat(qsDateFormat);
        edited();
    }
}

void ItemOptionsPanel::onTimeFormatChanged(QString qsTimeFormat)
{
    if (m_hasItem && !qsTimeFormat.isEmpty()) {
        m_item.setTimeFormat(qsTimeFormat);
        edited();
    }
}

// The row number is what the item stores, so reordering the entries would change the meaning of
// stored items.
void ItemOptionsPanel::onBandFormatChanged(int index)
{
    if (m_hasItem && index >= 0) {
        m_item.setBandFormat(index);
        edited();
    }
}

void ItemOptionsPanel::onRepeatForEachContactToggled(bool repeats)
{
    if (m_hasItem) {
        m_item.setRepeatsForEachContact(repeats);
        edited();
    }
}

void ItemOptionsPanel::onColorPickerClicked()
{
    if (!m_hasItem)
        return;
    const QColor color = m_colorDialog->getColor(m_item.color(), window());
    // A cancelled dialog answers with an invalid colour: the item keeps its own.
    if (!color.isValid())
        return;
    m_item.setColor(color);
    showSwatch(color);
    edited();
}

void ItemOptionsPanel::fitNameField()
{
    // The longest name of the catalogue shows whole in the language of the moment, a copy's number
    // of two digits included; a custom text may be longer and scrolls.
    int widest = 0;
    // Every catalogue item is measured in the field's own font, and the widest decides. An item
    // that is not movable is measured with " 99" behind its name as room for the number.
    for (const QslLayoutItem &item : QslItemCatalogue::items()) {
        const QString name = QslItemCatalogue::displayName(item);
        widest = qMax(widest,
            ui->lineEditItemName->fontMetrics().horizontalAdvance(
                item.isMovable() ? name : name + QStringLiteral(" 99")));
    }
    // The frame's width depends on the style and counts on both sides. A text of 120 with a frame
    // of 2 and no margins needs 120 + 4 + 0 + 4 = 128 pixels.
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, ui->lineEditItemName);
    const QMargins margins = ui->lineEditItemName->textMargins();
    // QLineEdit keeps two pixels between its frame and the text on either side.
    ui->lineEditItemName->setMinimumWidth(widest + 2 * frame + margins.left() + margins.right() + 4);
}

// retranslateUi() renews the form's texts; the name field is measured again as well, since the
// names may have other lengths in another language.
void ItemOptionsPanel::changeEvent(QEvent *event)
{
    QGroupBox::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        fitNameField();
    }
}
