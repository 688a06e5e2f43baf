#pragma once

#include "LayoutName.h"
#include "QslLayouts.h"

#include <QDialog>
#include <QPoint>
#include <QPointF>
#include <QString>

#include <memory>

class ColorDialogRunner;
class MessageBoxRunner;
class QLabelPreview;
class QListWidgetItem;
class QScrollArea;
class QScrollBar;

namespace Ui {
class LayoutSettings;
}

// The layout designer. It works on a copy of the list its owner hands it: creates, renames and
// deletes layouts, and edits the one chosen: the label size, the items placed on the label
// (dropped from the available list onto the preview, dragged, removed, zoomed) and the options
// of the selected item. Edits stay with their layout while the user moves between layouts. OK
// stores every layout and hands the edited list back to the owner; Cancel drops it.
class LayoutSettings : public QDialog
{
    Q_OBJECT

public:
    explicit LayoutSettings(QWidget *parent = nullptr);
    ~LayoutSettings() override;

    // Opens the dialog on a copy of layouts, showing the layout printing uses.
    void edit(const QslLayouts &layouts);

    // Seams for the colour dialog and the message box; the defaults ask the user.
    void setColorDialogRunner(std::unique_ptr<ColorDialogRunner> runner);
    void setMessageBoxRunner(std::unique_ptr<MessageBoxRunner> runner);

    // The layout being edited; an empty one while there is no layout at all.
    const QslLayout &workingLayout() const;
    int currentLayoutIndex() const { return m_currentLayoutIndex; }
    // Position, in the used items of the working copy, of the item the options panel edits; -1
    // while none is selected.
    int selectedItemIndex() const { return m_selectedItemIndex; }
    double scaleFactor() const { return m_scaleFactor; }

Q_SIGNALS:
    // OK: the layouts are stored; layouts is the edited list, the one to print with flagged current.
    void layoutSettingsAccepted(const QslLayouts &layouts);

public Q_SLOTS:
    void onCurrentQslLayoutChanged(int layoutIndex);
    void onNewLayoutCreated(QString qsName);
    void onLayoutNameChanged(QString qsName);
    void onNewClicked();
    void onRenameClicked();
    void onDeleteClicked();
    void onConfirmLayoutDeleteClicked(bool bChecked);
    void onAvailableItemClicked(QListWidgetItem *item);
    void onUsedItemClicked(int iUsedItemIndex);
    void onItemAdded(QString qsName, int x, int y);
    void onMousePressed(QPoint pos);
    void onMouseMoved(QPoint pos);
    void onMouseReleased(QPoint pos);
    void onRemoveItemActionClicked();
    void onQslWidthChanged(int value);
    void onQslHeightChanged(int value);
    void onItemDistanceFromLeftChanged(int value);
    void onItemDistanceFromTopChanged(int value);
    void onItemWidthChanged(int value);
    void onItemHeightChanged(int value);
    void onItemCustomTextEdited(QString qsText);
    void onItemTypeChanged(int typeRow);
    void onDateFormatChanged(QString qsDateFormat);
    void onTimeFormatChanged(QString qsTimeFormat);
    void onBandFormatChanged(int index);
    void onColorPickerClicked();
    void accept() override;
    void reject() override;

private Q_SLOTS:
    void onZoomIn();
    void onZoomOut();
    void onNormalSize();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void connectWidgets();
    QslLayout &working();
    bool hasCurrentLayout() const;
    void showLayout(int layoutIndex);
    void fillChooser(int currentIndex);
    void enableLayoutControls();
    void enableZoomButtons();
    void showLayoutName(LayoutName &popup, const QWidget &button);

    void refreshValues();
    void refreshAvailableItems();
    void selectItem(int position);
    QslLayoutItem *selectedItem();
    void clearItemOptions();
    void showItemOptions(int position, bool positionOnly);
    void showSwatch(const QColor &color);
    void keepItemsOnLabel();

    void drawPreview();
    void resizePreview();
    void zoomTo(double scaleFactor);
    static void adjustScrollBar(QScrollBar *scrollBar, double factor);
    QPointF labelPointAt(const QPoint &pos) const;
    int usedItemAt(const QPoint &pos) const;

    std::unique_ptr<Ui::LayoutSettings> ui;
    // The copy being edited: every layout keeps its edits while the user moves between them.
    QslLayouts m_layouts;
    int m_currentLayoutIndex = -1;
    // What the preview shows while there is no layout.
    QslLayout m_noLayout;
    LayoutName m_newLayoutName;
    LayoutName m_renameLayoutName;
    int m_selectedItemIndex = -1;
    // Millimetres between the dragged item's top left corner and the pointer.
    int m_grabOffsetX = 0;
    int m_grabOffsetY = 0;
    bool m_dragging = false;
    QLabelPreview *m_preview;
    QScrollArea *m_scrollArea;
    double m_scaleFactor = 1.0;
    // Preview pixels per millimetre of the label at normal size.
    double m_pixelsPerMm = 1.0;
    std::unique_ptr<ColorDialogRunner> m_colorDialog;
    std::unique_ptr<MessageBoxRunner> m_messageBox;
};
