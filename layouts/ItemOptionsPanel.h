#pragma once

#include "QslLayoutItem.h"

#include <QGroupBox>
#include <QString>

#include <memory>

class ColorDialogRunner;

namespace Ui {
class ItemOptionsPanel;
}

// The options of the item selected on the label: its place and size, its name, type and colour,
// its custom text and the formats of a date, time or band. It shows only what the item has, and
// reports every change the user makes as the item changed.
class ItemOptionsPanel : public QGroupBox
{
    Q_OBJECT

public:
    explicit ItemOptionsPanel(QWidget *parent = nullptr);
    ~ItemOptionsPanel() override;

    // Shows everything the item has to edit.
    void showItem(const QslLayoutItem &item);
    // Follows a move or a resize of the shown item made elsewhere; the rest stays as it is.
    void showPlace(const QslLayoutItem &item);
    // Nothing selected: nothing to edit, every field empty.
    void clear();
    // An item not on the label: it shows its colour, but only a placed item can change it.
    void showColorOf(const QslLayoutItem &item);

    bool hasItem() const { return m_hasItem; }

    // Seam for the colour dialog; the default asks the user.
    void setColorDialogRunner(std::unique_ptr<ColorDialogRunner> runner);

Q_SIGNALS:
    // The user changed the shown item; item is the item as it is now.
    void itemEdited(const QslLayoutItem &item);

public Q_SLOTS:
    void onItemDistanceFromLeftChanged(int value);
    void onItemDistanceFromTopChanged(int value);
    void onItemWidthChanged(int value);
    void onItemHeightChanged(int value);
    void onItemCustomTextEdited(QString qsText);
    void onItemTypeChanged(int typeRow);
    void onDateFormatChanged(QString qsDateFormat);
    void onTimeFormatChanged(QString qsTimeFormat);
    void onBandFormatChanged(int index);
    void onRepeatForEachContactToggled(bool repeats);
    void onColorPickerClicked();

protected:
    void changeEvent(QEvent *event) override;

private:
    void connectWidgets();
    void fitNameField();
    void showPlaceValues();
    void showSwatch(const QColor &color);
    void edited();

    std::unique_ptr<Ui::ItemOptionsPanel> ui;
    // A copy of the item shown; every edit is made on it and reported whole.
    QslLayoutItem m_item;
    bool m_hasItem = false;
    std::unique_ptr<ColorDialogRunner> m_colorDialog;
};
