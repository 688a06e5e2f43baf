/*
 * Edits a copy of the layout list and tells listeners which entry is being worked on. Loading a
 * list, creating and deleting all end in showLayout, which stores the index, refills the combo box
 * silently and emits currentLayoutChanged; a pick by the user emits it from
 * onCurrentQslLayoutChanged instead. Combo box row i stands for m_layouts entry i, and
 * m_currentIndex is a position in that list or -1.
 */
#include "LayoutChooser.h"
#include "ui_LayoutChooser.h"

#include "LogMessage.h"
#include "MessageBoxRunner.h"

#include <QEvent>
#include <QSignalBlocker>

LayoutChooser::LayoutChooser(QWidget *parent)
    : QGroupBox(parent)
    , ui(std::make_unique<Ui::LayoutChooser>())
    , m_newLayoutName(this)
    , m_renameLayoutName(this)
    , m_messageBox(std::make_shared<MessageBoxRunner>())
{
    ui->setupUi(this);
    connect(ui->comboBoxCurrentLayout, &QComboBox::currentIndexChanged, this,
        &LayoutChooser::onCurrentQslLayoutChanged);
    connect(&m_newLayoutName, &LayoutName::layoutNameSet, this, &LayoutChooser::onNewLayoutCreated);
    connect(&m_renameLayoutName, &LayoutName::layoutNameSet, this, &LayoutChooser::onLayoutNameChanged);
    connect(ui->pushButtonNewLayout, &QPushButton::clicked, this, &LayoutChooser::onNewClicked);
    connect(ui->pushButtonRenameLayout, &QPushButton::clicked, this, &LayoutChooser::onRenameClicked);
    connect(ui->pushButtonDeleteLayout, &QPushButton::clicked, this, &LayoutChooser::onDeleteClicked);
    connect(ui->checkBoxConfirmLayoutDelete, &QCheckBox::clicked, this,
        &LayoutChooser::onConfirmLayoutDeleteClicked);
}

LayoutChooser::~LayoutChooser() = default;

void LayoutChooser::setMessageBoxRunner(std::shared_ptr<MessageBoxRunner> runner)
{
    m_messageBox = std::move(runner);
}

void LayoutChooser::setLayouts(const QslLayouts &layouts)
{
    m_layouts = layouts;
    // Only layouts created after this call count as new; LayoutSettings lets the orientation
    // follow the shape for those alone.
    for (QslLayout &layout : m_layouts)
        layout.setNew(false);

    int shown = m_layouts.isEmpty() ? -1 : 0;
    for (int i = 0; i < m_layouts.size(); ++i) {
        if (m_layouts.at(i).isCurrent()) {
            shown = i;
            break;
        }
    }
    // showLayout clears the confirmation only for an empty list, so a tick left from an earlier
    // showing has to go here.
    resetDeleteConfirmation();
    showLayout(shown);
}

QslLayouts LayoutChooser::acceptedLayouts() const
{
    QslLayouts accepted = m_layouts;
    for (QslLayout &layout : accepted)
        layout.setNew(false);
    return accepted;
}

bool LayoutChooser::hasCurrentLayout() const
{
    return m_currentIndex >= 0 && m_currentIndex < m_layouts.size();
}

const QslLayout &LayoutChooser::currentLayout() const
{
    return hasCurrentLayout() ? m_layouts.at(m_currentIndex) : m_noLayout;
}

// Without a layout, writes through the reference land in m_noLayout and never enter the list.
QslLayout &LayoutChooser::currentLayout()
{
    return hasCurrentLayout() ? m_layouts[m_currentIndex] : m_noLayout;
}

void LayoutChooser::showLayout(int layoutIndex)
{
    m_currentIndex = layoutIndex >= 0 && layoutIndex < m_layouts.size() ? layoutIndex : -1;
    fillChooser();
    // Until a first layout exists there is nothing to choose, name or delete: New is the one
    // step offered.
    const bool hasLayout = !m_layouts.isEmpty();
    ui->comboBoxCurrentLayout->setEnabled(hasLayout);
    ui->pushButtonRenameLayout->setEnabled(hasLayout);
    ui->checkBoxConfirmLayoutDelete->setEnabled(hasLayout);
    if (!hasLayout)
        resetDeleteConfirmation();
    // Emitted even when the index stays the same, because it may name another layout: deleting
    // entry 1 of three leaves index 1 on the former entry 2.
    emit currentLayoutChanged();
}

void LayoutChooser::fillChooser()
{
    // The chooser only reports the user's choices; whoever fills it shows the layout itself.
    const QSignalBlocker blocker(ui->comboBoxCurrentLayout);
    // Unblocked, the first addItem would select row 0 and the slot would set m_currentIndex to 0
    // before it is used below.
    ui->comboBoxCurrentLayout->clear();
    for (const QslLayout &layout : std::as_const(m_layouts))
        ui->comboBoxCurrentLayout->addItem(layout.name());
    ui->comboBoxCurrentLayout->setCurrentIndex(m_currentIndex);
}

void LayoutChooser::onCurrentQslLayoutChanged(int layoutIndex)
{
    VLOG_DEBUG() << "Current layout changed";
    // The combo box reports -1 when nothing is selected.
    if (layoutIndex < 0 || layoutIndex >= m_layouts.size())
        return;
    // The layout left keeps its edits in the list until OK or Cancel.
    m_currentIndex = layoutIndex;
    VLOG_DEBUG() << "New current layout is" << currentLayout().name();
    emit currentLayoutChanged();
}

void LayoutChooser::showLayoutName(
    LayoutName &popup, const QWidget &button, const QString &name, const QString &prompt)
{
    popup.setLayoutName(name);
    popup.setPrompt(prompt);
    // The popup is a window of its own, so it needs screen coordinates, not the button's.
    const QPoint below = button.mapToGlobal(QPoint(0, button.height()));
    popup.showAt(below.x(), below.y());
}

void LayoutChooser::onNewClicked()
{
    showLayoutName(m_newLayoutName, *ui->pushButtonNewLayout, QString(), tr("Name of the new layout"));
}

void LayoutChooser::onRenameClicked()
{
    showLayoutName(m_renameLayoutName, *ui->pushButtonRenameLayout, currentLayout().name(),
        tr("New name of the layout"));
}

void LayoutChooser::onNewLayoutCreated(QString qsName)
{
    if (qsName.isEmpty())
        return;
    QslLayout layout(qsName, QslLayout::Landscape, 140, 90);
    layout.setNew(true);
    m_layouts.append(layout);
    VLOG_DEBUG() << "New layout created:" << qsName;
    showLayout(int(m_layouts.size()) - 1);
}

void LayoutChooser::onLayoutNameChanged(QString qsName)
{
    // A layout without a name could not be told from another in the chooser.
    if (qsName == currentLayout().name() || qsName.isEmpty() || !hasCurrentLayout())
        return;
    VLOG_DEBUG() << "Layout name changed from" << currentLayout().name() << "to" << qsName;
    currentLayout().setName(qsName);
    // Changing the text leaves the selected row alone, so currentLayoutChanged is not emitted and
    // LayoutSettings keeps its selected item.
    ui->comboBoxCurrentLayout->setItemText(m_currentIndex, qsName);
}

void LayoutChooser::onConfirmLayoutDeleteClicked(bool bChecked)
{
    ui->pushButtonDeleteLayout->setEnabled(bChecked);
}

void LayoutChooser::onDeleteClicked()
{
    // Refusing at one entry means that deleting never empties the list; only setLayouts can leave
    // it without a layout.
    if (m_layouts.size() == 1) {
        m_messageBox->inform(window(), tr("The only existing layout cannot be deleted."));
    } else if (hasCurrentLayout()) {
        VLOG_DEBUG() << "Removing layout" << currentLayout().name();
        m_layouts.removeAt(m_currentIndex);
        // The next layout takes the deleted one's place in the chooser, or the one before it
        // when the last was deleted.
        showLayout(qMin(m_currentIndex, int(m_layouts.size()) - 1));
    }
    // Every deletion needs a fresh confirmation.
    resetDeleteConfirmation();
}

void LayoutChooser::resetDeleteConfirmation()
{
    ui->checkBoxConfirmLayoutDelete->setChecked(false);
    // setChecked does not emit clicked, so onConfirmLayoutDeleteClicked does not run and the
    // button must be disabled here.
    ui->pushButtonDeleteLayout->setEnabled(false);
}

void LayoutChooser::changeEvent(QEvent *event)
{
    QGroupBox::changeEvent(event);
    // The popups' prompts need no update here, as they are translated each time a popup is opened.
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
}
