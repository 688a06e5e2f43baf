#pragma once

#include "QslLayouts.h"

#include <QDialog>
#include <QPointF>
#include <QString>

#include <memory>

class ColorDialogRunner;
class MessageBoxRunner;
class QslStockDatabase;
class QListWidgetItem;

namespace Ui {
class LayoutSettings;
}

// The layout designer. Its chooser keeps a copy of the owner's layouts and picks the one edited;
// the dialog edits that one: its label size and orientation, what it is printed on, how many
// contacts share a label, the items placed on the label (dropped from the available list onto the
// preview, dragged, removed) and, through the options panel, the selected item. OK stores every
// layout and hands the edited list back to the owner; Cancel drops it.
class LayoutSettings : public QDialog
{
    Q_OBJECT

public:
    explicit LayoutSettings(QWidget *parent = nullptr);
    ~LayoutSettings() override;

    // Opens the dialog on a copy of layouts, showing the layout printing uses.
    void edit(const QslLayouts &layouts);

    // The sheets of label stock offered; unless one is set, the installed database is read when
    // first needed.
    void setStockDatabase(const QslStockDatabase &database);

    // Seams for the colour dialog and the message box; the defaults ask the user.
    void setColorDialogRunner(std::unique_ptr<ColorDialogRunner> runner);
    void setMessageBoxRunner(std::unique_ptr<MessageBoxRunner> runner);

    // The layout being edited; an empty one while there is no layout at all.
    const QslLayout &workingLayout() const;
    int currentLayoutIndex() const;
    // Position, in the used items of the working copy, of the item the options panel edits; -1
    // while none is selected.
    int selectedItemIndex() const { return m_selectedItemIndex; }
    double scaleFactor() const;

Q_SIGNALS:
    // OK: the layouts are stored; layouts is the edited list, the one to print with flagged current.
    void layoutSettingsAccepted(const QslLayouts &layouts);

public Q_SLOTS:
    void onAvailableItemClicked(QListWidgetItem *item);
    void onUsedItemClicked(int iUsedItemIndex);
    void onItemMoved(int position, int x, int y);
    void onItemRemoveRequested(int position);
    void onAvailableItemDropped(const QString &name, int x, int y);
    void onItemEdited(const QslLayoutItem &item);
    void onQslWidthChanged(int value);
    void onQslHeightChanged(int value);
    void onOrientationChanged(int orientation);
    void onStockChosen(const QslStock &stock);
    void onPrintOffsetChanged(const QPointF &offset);
    void onContactsPerLabelChanged(int count);
    void onRowPitchChanged(double rowPitch);
    void accept() override;
    void reject() override;
    void done(int result) override;

protected:
    void changeEvent(QEvent *event) override;

private:
    QslLayout &working();
    void showCurrentLayout();
    void showOrientation();
    void showLabelSize();
    void showContactsPerLabel();
    bool takesStockLabelSize(const QslStock &stock);
    void refreshAvailableItems();
    void selectItem(int position);
    void keepItemsOnLabel();
    void labelSizeChanged();
    void drawPreview();
    void fitLayoutControls();
    void fitIntoScreen();

    std::unique_ptr<Ui::LayoutSettings> ui;
    std::shared_ptr<MessageBoxRunner> m_messageBox;
    int m_selectedItemIndex = -1;
    // Whether the user chose the orientation of the layout shown; until then a new layout's
    // orientation follows its shape.
    bool m_orientationChosen = false;
    // The size the form was designed at, which the designer opens at until the user resizes it.
    QSize m_designedSize;
};
