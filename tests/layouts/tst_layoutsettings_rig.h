#pragma once

// The layout designer as the main window holds it, with the user's answers to the colour dialog
// and the message box taken by fakes; shared by the designer's tests.

#include "ColorDialogRunner.h"
#include "LayoutName.h"
#include "LayoutSettings.h"
#include "MessageBoxRunner.h"
#include "QLabelPreview.h"
#include "QslLayouts.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <utility>

// Plays the main window: owns the layout list, hands it to the designer and takes the edited list
// back on OK.
class LayoutOwner
{
public:
    void onLayoutSettingsAccepted(const QslLayouts &layouts)
    {
        qslLayouts = layouts;
        ++acceptedCount;
    }

    QslLayouts qslLayouts;
    int acceptedCount = 0;
};

class FakeColorDialog : public ColorDialogRunner
{
public:
    QColor getColor(const QColor &initial, QWidget *) override
    {
        ++calls;
        lastInitial = initial;
        return answer;
    }

    QColor answer; // invalid: the user cancelled
    QColor lastInitial;
    int calls = 0;
};

class FakeMessageBox : public MessageBoxRunner
{
public:
    void inform(QWidget *, const QString &text) override { messages.append(text); }
    bool confirm(QWidget *, const QString &text) override
    {
        questions.append(text);
        return answer;
    }

    QStringList messages;
    QStringList questions;
    bool answer = true; // Yes
};

// The program's Romanian catalogue, in use from install() until remove() or the end of the object.
// The windows follow the language at once.
class RomanianInterface
{
public:
    ~RomanianInterface() { remove(); }

    [[nodiscard]] bool install()
    {
        if (m_translator.isEmpty() && !m_translator.load(QStringLiteral(":/lang/varnel_ro")))
            return false;
        QCoreApplication::installTranslator(&m_translator);
        QCoreApplication::processEvents();
        return true;
    }
    void remove()
    {
        if (QCoreApplication::removeTranslator(&m_translator))
            QCoreApplication::processEvents();
    }

private:
    QTranslator m_translator;
};

// The two languages of the interface, as the rows of a test's data: column "romanian".
inline void interfaceLanguages()
{
    QTest::addColumn<bool>("romanian");
    QTest::newRow("English") << false;
    QTest::newRow("Romanian") << true;
}

inline QSettings settingsStore()
{
    return QSettings(QStringLiteral("Ostrek"), QStringLiteral("Varnel"));
}

// Places the available item stored under key with its top left corner at (x, y) mm.
inline void place(QslLayout &layout, const QString &key, int x, int y)
{
    const int position = int(layout.availableItems().keys().indexOf(key));
    layout.availableItem(position)->setPosition(x, y);
    layout.useAvailableItem(position);
}

inline QslLayoutItem *usedItem(QslLayout &layout, const QString &key)
{
    return layout.usedItem(int(layout.usedItems().keys().indexOf(key)));
}

inline const QslLayoutItem *usedItem(const QslLayout &layout, const QString &key)
{
    return layout.usedItem(int(layout.usedItems().keys().indexOf(key)));
}

inline const QslLayoutItem *availableItem(const QslLayout &layout, const QString &key)
{
    return layout.availableItem(int(layout.availableItems().keys().indexOf(key)));
}

inline bool sameItem(const QslLayoutItem &a, const QslLayoutItem &b)
{
    return a.id() == b.id() && a.name() == b.name() && a.x() == b.x() && a.y() == b.y()
        && a.width() == b.width() && a.height() == b.height() && a.color() == b.color()
        && a.isMovable() == b.isMovable() && a.hasCustomText() == b.hasCustomText()
        && a.customText() == b.customText() && a.dateFormat() == b.dateFormat()
        && a.timeFormat() == b.timeFormat() && a.bandFormat() == b.bandFormat() && a.type() == b.type()
        && a.index() == b.index();
}

// A 140 x 90 mm layout with a few items placed where the tests expect them.
inline QslLayout sampleLayout(const QString &name)
{
    QslLayout layout(name, QslLayout::Landscape, 140, 90);
    place(layout, QStringLiteral("CALL"), 10, 5);
    place(layout, QStringLiteral("QSO_DATE"), 10, 30);
    place(layout, QStringLiteral("TIME_ON"), 40, 30);
    place(layout, QStringLiteral("BAND"), 60, 30);
    place(layout, QStringLiteral("_QSL_PSE"), 10, 50);
    place(layout, QStringLiteral("_P"), 30, 50);
    place(layout, QStringLiteral("_CUSTOM_TEXT"), 10, 70);
    return layout;
}

class DesignerRig
{
public:
    DesignerRig()
    {
        auto colors = std::make_unique<FakeColorDialog>();
        colorDialog = colors.get();
        dialog.setColorDialogRunner(std::move(colors));
        auto messages = std::make_unique<FakeMessageBox>();
        messageBox = messages.get();
        dialog.setMessageBoxRunner(std::move(messages));
        QObject::connect(&dialog, &LayoutSettings::layoutSettingsAccepted,
            [this](const QslLayouts &layouts) { owner.onLayoutSettingsAccepted(layouts); });
    }

    template<typename T> T *widget(const char *name) const
    {
        T *found = dialog.findChild<T *>(QString::fromLatin1(name));
        Q_ASSERT_X(found, "DesignerRig::widget", name);
        return found;
    }

    QLabelPreview *preview() const { return dialog.findChild<QLabelPreview *>(); }
    QComboBox *chooser() const { return widget<QComboBox>("comboBoxCurrentLayout"); }
    QListWidget *availableList() const { return widget<QListWidget>("listWidgetAvailableItems"); }

    QStringList chooserEntries() const
    {
        QStringList entries;
        for (int i = 0; i < chooser()->count(); ++i)
            entries.append(chooser()->itemText(i));
        return entries;
    }

    QStringList availableEntries() const
    {
        QStringList entries;
        for (int i = 0; i < availableList()->count(); ++i)
            entries.append(availableList()->item(i)->text());
        return entries;
    }

    void open() { dialog.edit(owner.qslLayouts); }
    void clickOk() { widget<QDialogButtonBox>("buttonBox")->button(QDialogButtonBox::Ok)->click(); }
    void clickCancel() { widget<QDialogButtonBox>("buttonBox")->button(QDialogButtonBox::Cancel)->click(); }

    // Types the name into the popup that the button opens and confirms it with Return.
    [[nodiscard]] bool nameThroughPopup(const char *button, const QString &name)
    {
        widget<QPushButton>(button)->click();
        LayoutName *popup = visiblePopup();
        if (!popup)
            return false;
        QLineEdit *edit = popup->findChild<QLineEdit *>();
        edit->selectAll();
        QTest::keyClicks(edit, name);
        QTest::keyClick(edit, Qt::Key_Return);
        return !popup->isVisible();
    }

    LayoutName *visiblePopup() const
    {
        for (LayoutName *popup : dialog.findChildren<LayoutName *>()) {
            if (popup->isVisible())
                return popup;
        }
        return nullptr;
    }

    [[nodiscard]] bool newLayout(const QString &name)
    {
        return nameThroughPopup("pushButtonNewLayout", name);
    }
    [[nodiscard]] bool renameLayout(const QString &name)
    {
        return nameThroughPopup("pushButtonRenameLayout", name);
    }

    void deleteLayout()
    {
        widget<QCheckBox>("checkBoxConfirmLayoutDelete")->click();
        widget<QPushButton>("pushButtonDeleteLayout")->click();
    }

    // The preview pixel on which the label point (x, y) mm is drawn: the picture of the label
    // covers the whole preview.
    QPoint pixelOf(double x, double y) const
    {
        const QslLayout &layout = dialog.workingLayout();
        const QSize size = preview()->size();
        return QPoint(int(std::floor(x * size.width() / layout.width())),
            int(std::floor(y * size.height() / layout.height())));
    }

    // The first pixel that lies wholly in the millimetre at (x, y); at every zoom a millimetre is
    // more than a pixel wide.
    QPoint pixelInside(int x, int y) const
    {
        const QslLayout &layout = dialog.workingLayout();
        const QSize size = preview()->size();
        return QPoint(int(std::ceil(double(x) * size.width() / layout.width() - 1e-9)),
            int(std::ceil(double(y) * size.height() / layout.height() - 1e-9)));
    }

    void press(const QPoint &pos, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(preview(), button, Qt::NoModifier, pos);
    }
    void move(const QPoint &pos) { QTest::mouseMove(preview(), pos); }
    void release(const QPoint &pos, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseRelease(preview(), button, Qt::NoModifier, pos);
    }
    void click(const QPoint &pos)
    {
        press(pos);
        release(pos);
    }

    // Right press as a desktop that opens context menus on the press delivers it; the menu is
    // answered with the action of the given text, or closed when there is none.
    void openContextMenuAndChoose(const QPoint &pos, const QString &choice)
    {
        press(pos, Qt::RightButton);
        QTimer::singleShot(0, [choice] {
            QMenu *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            const QList<QAction *> actions = menu->actions();
            for (QAction *action : actions) {
                if (action->text() == choice && action->isEnabled()) {
                    menu->setActiveAction(action);
                    QTest::keyClick(menu, Qt::Key_Return);
                    return;
                }
            }
            menu->close();
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, pos, preview()->mapToGlobal(pos));
        QApplication::sendEvent(preview(), &event);
    }

    // Chooses the entry from the combo box's open list as a user does, with the keyboard: the box
    // reports the choice also where it shows that entry already.
    [[nodiscard]] static bool choose(QComboBox *comboBox, const QString &entry)
    {
        const int row = comboBox->findText(entry, Qt::MatchExactly);
        if (row < 0)
            return false;
        comboBox->showPopup();
        QAbstractItemView *list = comboBox->view();
        const QModelIndex index = list->model()->index(row, 0);
        list->setCurrentIndex(index);
        QTest::keyClick(list, Qt::Key_Return);
        return !list->isVisible() && comboBox->currentIndex() == row;
    }

    void zoom(int steps)
    {
        const char *button = steps > 0 ? "pushButtonZoomIn" : "pushButtonZoomOut";
        for (int i = 0; i < std::abs(steps); ++i)
            widget<QPushButton>(button)->click();
    }

    // A drop as the window system delivers it once the drag from the available list entered the
    // preview. Without a real drag in progress the application would not route it to the
    // preview, so it is handed to the preview's event handler directly.
    [[nodiscard]] bool drop(const QString &entry, const QPoint &pos)
    {
        QListWidget *list = availableList();
        const QList<QListWidgetItem *> found = list->findItems(entry, Qt::MatchExactly);
        if (found.isEmpty())
            return false;
        list->setCurrentItem(found.first());
        std::unique_ptr<QMimeData> data(list->model()->mimeData({ list->indexFromItem(found.first()) }));
        QDropEvent event(pos, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        static_cast<QObject *>(preview())->event(&event);
        return event.isAccepted();
    }

    QImage picture() const { return preview()->pixmap().toImage(); }

    LayoutOwner owner;
    LayoutSettings dialog;
    FakeColorDialog *colorDialog;
    FakeMessageBox *messageBox;
};
