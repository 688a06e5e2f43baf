// The layout designer's preview: the picture of the label, selecting, dragging, removing and
// dropping items with the pointer, and zooming, all at every zoom level.

#include "QslLabelPainter.h"
#include "tst_layoutsettings_rig.h"

#include <QObject>
#include <QPainter>

namespace {

// Pixels of the picture drawn in the colour, as one bounding rectangle: the colour itself, or at
// least half of it over the white paper, as antialiased small type leaves it.
QRect colourBounds(const QImage &image, const QColor &colour)
{
    // Ink is judged as a mixture: how far the pixel's most telling channel has moved from white
    // gives the share of the colour, and the other channels must then fit that same share. An
    // image without a match gives an empty rectangle, which callers use as the sign that the
    // colour is absent.
    const int target[] = { colour.red(), colour.green(), colour.blue() };
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            const int channels[] = { pixel.red(), pixel.green(), pixel.blue() };
            // How much of the colour covers the paper, by the channel in which they differ most.
            int strongest = 0;
            // The channel furthest from white separates the colour from paper best. For 220, 0, 0
            // that is green, with a distance of 255 against 35 for red.
            for (int c = 1; c < 3; ++c) {
                if (255 - target[c] > 255 - target[strongest])
                    strongest = c;
            }
            // The lower limit of 1 avoids a division by zero when the colour sought is white.
            const double cover = double(255 - channels[strongest]) / qMax(1, 255 - target[strongest]);
            bool ink = cover >= 0.5;
            // Other colours can reach the same cover, so each channel is compared with the
            // mixture. A black pixel has cover 1 for the red 220, 0, 0, but its red channel is 0
            // where 220 is expected, far beyond the tolerance of 40.
            for (int c = 0; c < 3 && ink; ++c)
                ink = qAbs(channels[c] - (cover * target[c] + (1 - cover) * 255)) < 40;
            if (ink)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

// Tests find the call sign in the picture by this colour alone, so nothing else in the layout they
// draw may use it or a shade close to it.
const QColor CallColour(220, 0, 0);

} // namespace

// Each test builds its own DesignerRig, opens the dialog on a layout, acts with the pointer and
// then reads the dialog's working layout, the panel's widgets or the picture. Positions are
// written in millimetres on the label and turned into pixels by the rig, so the same numbers hold
// at every zoom level. A slot ending in _data fills the table for the test of the same name, which
// runs once for each row.
class TestLayoutSettingsPreview : public QObject
{
    Q_OBJECT

private:
    // The sample layout with the call sign in red, the designer open on it at the zoom.
    static void openAt(DesignerRig &rig, int zoomSteps)
    {
        // The layout has to be complete before the dialog opens on it, and zooming needs the open
        // dialog. Negative steps zoom out.
        QslLayout layout = sampleLayout(QStringLiteral("Club"));
        usedItem(layout, QStringLiteral("CALL"))->setColor(CallColour);
        rig.owner.qslLayouts = { layout };
        rig.open();
        rig.zoom(zoomSteps);
    }

    static const QslLayoutItem &call(const DesignerRig &rig)
    {
        // Looked up afresh on each call, so a test sees the position after the latest drag or
        // drop. CALL must be among the used items, because the result is dereferenced unchecked.
        return *usedItem(rig.dialog.workingLayout(), QStringLiteral("CALL"));
    }

    static int positionOf(const DesignerRig &rig, const QString &key)
    {
        // The dialog reports its selection as a position in the key order of the used items. The
        // key has to be in use: a missing one gives -1, the same number that stands for no
        // selection.
        return int(rig.dialog.workingLayout().usedItems().keys().indexOf(key));
    }

    static void zoomLevels()
    {
        // Five steps either way are the limits that zoomStepsAndTheirLimits checks, so these rows
        // cover both ends of the range.
        QTest::addColumn<int>("zoomSteps");
        QTest::newRow("smallest") << -5;
        QTest::newRow("zoomed out") << -2;
        QTest::newRow("normal") << 0;
        QTest::newRow("zoomed in") << 1;
        QTest::newRow("largest") << 5;
    }

private Q_SLOTS:
    // Qt Test calls this before every test and every data row, so settings stored by one run
    // cannot influence the next.
    void init() { settingsStore().clear(); }

    void pictureCoversThePreviewInTheLabelsProportions_data() { zoomLevels(); }
    void pictureCoversThePreviewInTheLabelsProportions()
    {
        QFETCH(int, zoomSteps);
        DesignerRig rig;
        openAt(rig, zoomSteps);
        const QSize size = rig.preview()->size();
        QCOMPARE(rig.picture().size(), size);
        // The sample label is 140 by 90 mm, a ratio of about 1.556. The tolerance leaves room for
        // rounding to whole pixels.
        QVERIFY(qAbs(double(size.width()) / size.height() - 140.0 / 90.0) < 0.01);
        // The call sign's text lies inside its text box wherever the zoom puts it.
        const QRect ink = colourBounds(rig.picture(), CallColour);
        const QRect textBox = QslLabelPainter::textBox(call(rig));
        // QRect's right() and bottom() name the last millimetre inside the box, so 1 is added to
        // reach the far edge: a box from 10 with a width of 40 has right() 49 and ends at 50.
        const QRect box(rig.pixelOf(textBox.left(), textBox.top()),
            rig.pixelOf(textBox.right() + 1, textBox.bottom() + 1));
        QVERIFY(!ink.isEmpty());
        // One pixel of slack on each side allows for rounding and for the soft edges of
        // antialiased type.
        QVERIFY2(box.adjusted(-1, -1, 1, 1).contains(ink),
            qPrintable(QStringLiteral("ink %1,%2 %3x%4")
                           .arg(ink.x())
                           .arg(ink.y())
                           .arg(ink.width())
                           .arg(ink.height())));
    }

    void normalSizeShowsTheWholeLabel()
    {
        DesignerRig rig;
        openAt(rig, 0);
        auto *area = rig.widget<QScrollArea>("scrollAreaPreview");
        // This is the room the viewport has with the scroll bars hidden, so the result does not
        // depend on whether they are showing.
        const QSize frame = area->maximumViewportSize();
        const QSize size = rig.preview()->size();
        QVERIFY(size.width() <= frame.width() && size.height() <= frame.height());
        // Fitting alone would also pass for a tiny picture. At least one direction must fill the
        // frame to within 2 pixels, which makes this the largest size that still shows the whole
        // label.
        QVERIFY(size.width() >= frame.width() - 2 || size.height() >= frame.height() - 2);
    }

    void pictureIsTheLabelAsTheLabelPainterDrawsIt()
    {
        DesignerRig rig;
        openAt(rig, 1);
        const QslLayout &layout = rig.dialog.workingLayout();
        QPixmap expected(rig.preview()->size());
        // The comparison at the end is exact, so the white paper, the render hint, the item order
        // and the styles must all match what the preview does. Nothing is selected here, so no
        // selection frame is expected.
        expected.fill(Qt::white);
        QPainter painter(&expected);
        painter.setRenderHint(QPainter::Antialiasing);
        QslLabelPainter labelPainter(painter);
        labelPainter.setLabel(layout, expected.rect());
        for (const QslLayoutItem &item : layout.usedItems()) {
            QslLabelPainter::ItemStyle style;
            style.textFrame = true;
            // Ticks are told apart by their names beside them.
            if (item.type() == QslLayoutItem::CheckMark)
                style.caption = item.name();
            // The designer has no contact to show, so an item without a text of its own is drawn
            // with its name.
            labelPainter.drawItem(item, item.hasCustomText() ? item.customText() : item.name(), style);
        }
        // Painting has to be finished before the pixmap is turned into an image.
        painter.end();
        QCOMPARE(rig.picture(), expected.toImage());
    }

    // The item the options panel edits is framed in the picture, whatever it is; nothing else is.
    void theSelectedItemIsFramed_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("call sign") << "CALL";
        QTest::newRow("tick") << "_QSL_PSE";
        QTest::newRow("custom text") << "_CUSTOM_TEXT_0";
    }
    void theSelectedItemIsFramed()
    {
        QFETCH(QString, key);
        DesignerRig rig;
        openAt(rig, 0);
        const QColor selection(0, 120, 215);
        // Proves that the colour is absent beforehand, so whatever is found after the click comes
        // from the selection.
        QVERIFY(colourBounds(rig.picture(), selection).isEmpty());
        const QslLayoutItem &item = *usedItem(rig.dialog.workingLayout(), key);
        rig.click(rig.pixelInside(item.x(), item.y()));
        QCOMPARE(rig.dialog.selectedItemIndex(), positionOf(rig, key));
        const QRect frame = colourBounds(rig.picture(), selection);
        const QRect box(
            rig.pixelOf(item.x(), item.y()), rig.pixelOf(item.x() + item.width(), item.y() + item.height()));
        // Both corners may be off by 4 pixels, across and down added together, which leaves room
        // for the width of the frame's line.
        QVERIFY2((frame.topLeft() - box.topLeft()).manhattanLength() <= 4
                && (frame.bottomRight() - box.bottomRight()).manhattanLength() <= 4,
            qPrintable(QStringLiteral("frame %1,%2 %3x%4")
                           .arg(frame.x())
                           .arg(frame.y())
                           .arg(frame.width())
                           .arg(frame.height())));
        // No item lies at this place, so the click ends the selection and the frame must go with
        // it.
        rig.click(rig.pixelInside(100, 85));
        QVERIFY(colourBounds(rig.picture(), selection).isEmpty());
    }

    void pressSelectsTheItemUnderThePointer_data() { zoomLevels(); }
    void pressSelectsTheItemUnderThePointer()
    {
        QFETCH(int, zoomSteps);
        DesignerRig rig;
        openAt(rig, zoomSteps);
        const int callPosition = positionOf(rig, QStringLiteral("CALL"));
        // CALL covers x 10..49 and y 5..11 mm.
        for (const QPoint &inside : { QPoint(10, 5), QPoint(49, 11), QPoint(30, 8) }) {
            rig.click(rig.pixelInside(inside.x(), inside.y()));
            QCOMPARE(rig.dialog.selectedItemIndex(), callPosition);
        }
        // One millimetre beyond the right, bottom, left and top side in turn, with the other
        // coordinate well inside, so each miss tests a single edge. CALL starts at 10 and is 40
        // wide, which makes 50 the first millimetre outside.
        for (const QPoint &outside : { QPoint(50, 8), QPoint(30, 12), QPoint(9, 8), QPoint(30, 4) }) {
            rig.click(rig.pixelInside(outside.x(), outside.y()));
            QCOMPARE(rig.dialog.selectedItemIndex(), -1);
        }
    }

    void hitTestingFollowsTheZoomAcrossShowings()
    {
        DesignerRig rig;
        openAt(rig, 3);
        rig.clickCancel();
        rig.open();
        // The zoom outlives cancelling and reopening: three steps of 1.25 give 1.953125. The click
        // that follows fails if the picture and the hit test disagree about that factor.
        QCOMPARE(rig.dialog.scaleFactor(), 1.25 * 1.25 * 1.25);
        rig.click(rig.pixelInside(49, 11));
        QCOMPARE(rig.dialog.selectedItemIndex(), positionOf(rig, QStringLiteral("CALL")));

        // A new layout keeps the zoom; an item dropped on it is found where it was dropped.
        QVERIFY(rig.newLayout(QStringLiteral("Fresh")));
        QVERIFY(rig.drop(QStringLiteral("Call"), rig.pixelInside(70, 60)));
        QCOMPARE(call(rig).x(), 70);
        QCOMPARE(call(rig).y(), 60);
        // The item is 40 by 7 mm, so dropped at 70, 60 its last millimetre is 109, 66, and 110 is
        // already outside.
        rig.click(rig.pixelInside(109, 66));
        QCOMPARE(rig.dialog.selectedItemIndex(), positionOf(rig, QStringLiteral("CALL")));
        rig.click(rig.pixelInside(110, 66));
        QCOMPARE(rig.dialog.selectedItemIndex(), -1);
    }

    void overlappingItemsGiveTheEarlierOne()
    {
        DesignerRig rig;
        QslLayout layout(QStringLiteral("Overlap"), QslLayout::Landscape, 140, 90);
        // CALL is placed first, yet BAND must win at 13, 7, where both lie: earlier means earlier
        // in key order, not in the order of placing.
        place(layout, QStringLiteral("CALL"), 10, 5);
        place(layout, QStringLiteral("BAND"), 12, 6);
        rig.owner.qslLayouts = { layout };
        rig.open();
        rig.click(rig.pixelInside(13, 7));
        QCOMPARE(rig.dialog.selectedItemIndex(), positionOf(rig, QStringLiteral("BAND")));
    }

    void dragMovesTheItemWithThePointer_data() { zoomLevels(); }
    void dragMovesTheItemWithThePointer()
    {
        QFETCH(int, zoomSteps);
        DesignerRig rig;
        openAt(rig, zoomSteps);
        // Grabbed 2 mm right of and 3 mm below its corner.
        rig.press(rig.pixelInside(12, 8));
        rig.move(rig.pixelInside(32, 28));
        // The item keeps its distance from the pointer: 32 - 2 = 30 and 28 - 3 = 25. The panel has
        // to follow during the drag, before the button is released.
        QCOMPARE(call(rig).x(), 30);
        QCOMPARE(call(rig).y(), 25);
        QCOMPARE(rig.widget<QSpinBox>("spinBoxItemDistanceFromLeft")->value(), 30);
        QCOMPARE(rig.widget<QSpinBox>("spinBoxItemDistanceFromTop")->value(), 25);
        rig.move(rig.pixelInside(45, 40));
        rig.release(rig.pixelInside(45, 40));
        // Again less the grip of 2 and 3 mm, so 45, 40 gives 43, 37. The offset is that of the
        // press and does not build up over several moves.
        QCOMPARE(call(rig).x(), 43);
        QCOMPARE(call(rig).y(), 37);
        QCOMPARE(rig.dialog.selectedItemIndex(), positionOf(rig, QStringLiteral("CALL")));
        // Until now only the dialog's working layout has changed; OK hands the result to the
        // owner.
        rig.clickOk();
        QCOMPARE(usedItem(rig.owner.qslLayouts.at(0), QStringLiteral("CALL"))->x(), 43);
    }

    void dragStaysOnTheLabel_data()
    {
        // The drag starts at the item's own corner, so the target is also the position asked for.
        // CALL is 40 by 7 mm on a label of 140 by 90. At 139 it would cross the right edge and
        // goes to 140 - 40 - 1 = 99; at 89 it would cross the bottom and goes to 90 - 7 - 1 = 82.
        // A coordinate of 0 becomes 1.
        QTest::addColumn<int>("zoomSteps");
        QTest::addColumn<QPoint>("target");
        QTest::addColumn<QPoint>("position");
        // An item may end on an edge; one that would cross it goes back a millimetre inside.
        QTest::newRow("right edge") << 0 << QPoint(139, 5) << QPoint(99, 5);
        QTest::newRow("bottom edge") << 0 << QPoint(10, 89) << QPoint(10, 82);
        // (Pixel 0, 0 would stand for the middle of the preview in a test's mouse event.)
        QTest::newRow("top left") << 0 << QPoint(0, 1) << QPoint(1, 1);
        QTest::newRow("top left, zoomed in") << 4 << QPoint(1, 0) << QPoint(1, 1);
        QTest::newRow("right edge, zoomed out") << -3 << QPoint(139, 5) << QPoint(99, 5);
        // 100 + 40 = 140 touches the edge without crossing it, so the item is not pulled back.
        QTest::newRow("exactly on the right edge") << 0 << QPoint(100, 5) << QPoint(100, 5);
    }
    void dragStaysOnTheLabel()
    {
        QFETCH(int, zoomSteps);
        QFETCH(QPoint, target);
        QFETCH(QPoint, position);
        DesignerRig rig;
        openAt(rig, zoomSteps);
        rig.press(rig.pixelInside(10, 5));
        rig.move(rig.pixelInside(target.x(), target.y()));
        rig.release(rig.pixelInside(target.x(), target.y()));
        QCOMPARE(QPoint(call(rig).x(), call(rig).y()), position);
    }

    void anItemWiderThanTheLabelStaysAtItsLeftEdge()
    {
        DesignerRig rig;
        QslLayout layout = sampleLayout(QStringLiteral("Club"));
        usedItem(layout, QStringLiteral("CALL"))->setWidth(150);
        rig.owner.qslLayouts = { layout };
        rig.open();
        rig.press(rig.pixelInside(10, 5));
        rig.move(rig.pixelInside(60, 20));
        // The left limit has to win over the right one. Pulling the item back from the right edge
        // alone would give 140 - 150 - 1 = -11.
        QCOMPARE(call(rig).x(), 1);
        QCOMPARE(rig.widget<QSpinBox>("spinBoxItemDistanceFromLeft")->value(), 1);
    }

    void movingWithoutAButtonMovesNothing()
    {
        DesignerRig rig;
        openAt(rig, 0);
        rig.click(rig.pixelInside(12, 8));
        rig.move(rig.pixelInside(60, 60));
        QCOMPARE(QPoint(call(rig).x(), call(rig).y()), QPoint(10, 5));

        // A release that went to another window: the next move with no button ends the drag.
        rig.press(rig.pixelInside(12, 8));
        // The preview does not receive this release, so only the buttons reported with the next
        // move can tell it that the drag is over.
        QTest::mouseRelease(rig.availableList()->viewport(), Qt::LeftButton);
        rig.move(rig.pixelInside(60, 60));
        QCOMPARE(QPoint(call(rig).x(), call(rig).y()), QPoint(10, 5));
        rig.release(rig.pixelInside(60, 60));

        // Dragging works as before afterwards.
        rig.press(rig.pixelInside(12, 8));
        rig.move(rig.pixelInside(22, 18));
        rig.release(rig.pixelInside(22, 18));
        QCOMPARE(QPoint(call(rig).x(), call(rig).y()), QPoint(20, 15));
    }

    // Opening the menu selects the item under the pointer but must leave no drag behind. With the
    // grip of 2 and 3 mm still active, the later move to 60, 60 would carry CALL to 58, 57.
    void theContextMenuEndsTheDrag()
    {
        DesignerRig rig;
        openAt(rig, 0);
        rig.openContextMenuAndChoose(rig.pixelInside(12, 8), QString());
        QCOMPARE(rig.dialog.selectedItemIndex(), positionOf(rig, QStringLiteral("CALL")));
        // The menu took the release; the pointer moves on with no button held.
        rig.move(rig.pixelInside(60, 60));
        QCOMPARE(QPoint(call(rig).x(), call(rig).y()), QPoint(10, 5));
    }

    void removeTakesTheItemOffAndEndsTheSelection_data()
    {
        QTest::addColumn<QString>("key");
        // The entry expected in the list of available items afterwards. A copy of the custom text
        // has none, because it is deleted instead of going back.
        QTest::addColumn<QString>("backInTheList");
        QTest::newRow("tick") << "_P"
                              << "/P";
        QTest::newRow("custom text copy") << "_CUSTOM_TEXT_0"
                                          << "";
    }
    void removeTakesTheItemOffAndEndsTheSelection()
    {
        QFETCH(QString, key);
        QFETCH(QString, backInTheList);
        DesignerRig rig;
        QslLayout layout = sampleLayout(QStringLiteral("Club"));
        // A colour other than black, so that the check further down can tell that the item went
        // back with its colour reset.
        usedItem(layout, key)->setColor(QColor(0, 200, 0));
        rig.owner.qslLayouts = { layout };
        rig.open();
        const int available = rig.dialog.workingLayout().availableItemCount();
        // Only good for finding the place to click. After the removal the item is looked up again
        // by its key.
        const QslLayoutItem *item = usedItem(rig.dialog.workingLayout(), key);
        rig.openContextMenuAndChoose(rig.pixelInside(item->x(), item->y()), QStringLiteral("Remove"));

        const QslLayout &working = rig.dialog.workingLayout();
        QVERIFY(!usedItem(working, key));
        QCOMPARE(rig.dialog.selectedItemIndex(), -1);
        QVERIFY(!rig.preview()->removeAction()->isEnabled());
        QVERIFY(!rig.widget<QSpinBox>("spinBoxItemDistanceFromLeft")->isEnabled());
        QVERIFY(!rig.widget<QPushButton>("pushButtonColorPicker")->isEnabled());
        // A removed copy leaves the number of available items as it was, while an ordinary item
        // adds one.
        if (backInTheList.isEmpty()) {
            QCOMPARE(working.availableItemCount(), available);
        } else {
            QCOMPARE(working.availableItemCount(), available + 1);
            QVERIFY(rig.availableEntries().contains(backInTheList));
            QCOMPARE(availableItem(working, key)->color(), QColor(Qt::black));
        }

        // The panel edits nothing until the next selection.
        const int used = working.usedItemCount();
        // setValue works on a disabled spin box too and still signals the change, so this shows
        // that the dialog itself ignores the value, not merely that the user cannot type it. 77
        // must be a position that no used item has.
        rig.widget<QSpinBox>("spinBoxItemDistanceFromLeft")->setValue(77);
        for (int i = 0; i < used; ++i)
            QVERIFY(working.usedItem(i)->x() != 77);
    }

    void removeOnAnEmptyPlaceIsOfferedDisabled()
    {
        DesignerRig rig;
        openAt(rig, 0);
        const int used = rig.dialog.workingLayout().usedItemCount();
        // The menu still opens here, with its entry disabled, and trying to choose it must leave
        // the layout alone.
        rig.openContextMenuAndChoose(rig.pixelInside(120, 80), QStringLiteral("Remove"));
        QVERIFY(!rig.preview()->removeAction()->isEnabled());
        QCOMPARE(rig.dialog.workingLayout().usedItemCount(), used);
    }

    void dropPlacesTheItemUnderThePointer_data() { zoomLevels(); }
    void dropPlacesTheItemUnderThePointer()
    {
        QFETCH(int, zoomSteps);
        DesignerRig rig;
        openAt(rig, zoomSteps);
        QVERIFY(rig.drop(QStringLiteral("Custom text"), rig.pixelInside(20, 20)));
        const QslLayout &working = rig.dialog.workingLayout();
        // The sample layout already holds _CUSTOM_TEXT_0, so the new copy gets the next number in
        // its key. The visible name counts from one and is therefore 2.
        const QslLayoutItem *copy = usedItem(working, QStringLiteral("_CUSTOM_TEXT_1"));
        QVERIFY(copy);
        QCOMPARE(QPoint(copy->x(), copy->y()), QPoint(20, 20));
        QCOMPARE(copy->name(), QStringLiteral("Custom text 2"));
        // The template stays available and keeps the drop position.
        const QslLayoutItem *templateItem = availableItem(working, QStringLiteral("_CUSTOM_TEXT"));
        QVERIFY(templateItem);
        QCOMPARE(QPoint(templateItem->x(), templateItem->y()), QPoint(20, 20));
        QVERIFY(rig.availableEntries().contains(QStringLiteral("Custom text")));

        // Unlike the custom text, an ordinary item can be used only once, so it leaves the
        // available list when dropped.
        QVERIFY(rig.drop(QStringLiteral("Mode"), rig.pixelInside(100, 70)));
        QVERIFY(!rig.availableEntries().contains(QStringLiteral("Mode")));
        const QslLayoutItem *mode = usedItem(working, QStringLiteral("MODE"));
        QVERIFY(mode);
        QCOMPARE(QPoint(mode->x(), mode->y()), QPoint(100, 70));
    }

    void aDropEndsTheSelection()
    {
        DesignerRig rig;
        openAt(rig, 0);
        rig.click(rig.pixelInside(12, 8));
        // FREQ takes a place among the used items and shifts the positions of those after it.
        QVERIFY(rig.drop(QStringLiteral("Frequency"), rig.pixelInside(100, 80)));
        // The selection is a position, not a key. Kept across the drop, it could point at a
        // different item, and the panel would then edit the wrong one.
        QCOMPARE(rig.dialog.selectedItemIndex(), -1);
        QVERIFY(!rig.widget<QSpinBox>("spinBoxItemDistanceFromLeft")->isEnabled());
    }

    void pressOnAnEmptyPlaceClearsTheSelection()
    {
        DesignerRig rig;
        openAt(rig, 0);
        const QImage unselected = rig.picture();
        rig.click(rig.pixelInside(12, 8));
        // The picture must differ while the item is selected, otherwise the final comparison with
        // the unselected picture would prove nothing.
        QVERIFY(rig.picture() != unselected);
        rig.click(rig.pixelInside(120, 80));
        QCOMPARE(rig.dialog.selectedItemIndex(), -1);
        QVERIFY(!rig.widget<QSpinBox>("spinBoxItemDistanceFromLeft")->isEnabled());
        QCOMPARE(rig.picture(), unselected);
    }

    void zoomStepsAndTheirLimits()
    {
        DesignerRig rig;
        openAt(rig, 0);
        auto *zoomIn = rig.widget<QPushButton>("pushButtonZoomIn");
        auto *zoomOut = rig.widget<QPushButton>("pushButtonZoomOut");
        const QSize normal = rig.preview()->size();

        // Four steps give 1.25^4 = 2.44140625 and leave one more; the fifth reaches 3.0517578125
        // and disables the button.
        rig.zoom(4);
        QVERIFY(zoomIn->isEnabled());
        rig.zoom(1);
        QCOMPARE(rig.dialog.scaleFactor(), 3.0517578125);
        QVERIFY(!zoomIn->isEnabled());
        // The preview has whole pixels, so its width may differ slightly from the exact product.
        QVERIFY2(qAbs(rig.preview()->width() - normal.width() * 3.0517578125) <= 2,
            qPrintable(QStringLiteral("%1 %2").arg(rig.preview()->width()).arg(normal.width())));
        rig.zoom(-1);
        QVERIFY(zoomIn->isEnabled());

        rig.widget<QPushButton>("pushButtonZoomNormal")->click();
        QCOMPARE(rig.dialog.scaleFactor(), 1.0);
        QCOMPARE(rig.preview()->size(), normal);

        // Zooming out multiplies by 0.8 a step: 0.4096 after four steps, 0.32768 after five, where
        // the button is disabled.
        rig.zoom(-4);
        QVERIFY(zoomOut->isEnabled());
        rig.zoom(-1);
        QVERIFY(qAbs(rig.dialog.scaleFactor() - 0.32768) < 1e-9);
        QVERIFY(!zoomOut->isEnabled());
        QCOMPARE(rig.picture().size(), rig.preview()->size());
    }

    void zoomKeepsTheMiddleOfTheView()
    {
        DesignerRig rig;
        openAt(rig, 3);
        auto *area = rig.widget<QScrollArea>("scrollAreaPreview");
        QScrollBar *bar = area->horizontalScrollBar();
        bar->setValue(bar->maximum() / 2);
        // The middle of the view as a fraction of the picture's width; pageStep is the visible
        // width. With a picture of 1000 pixels, a view of 500 and the bar at 250 it is 0.5. Left
        // at 250 while the picture grows to 1250, the bar would give 0.4, so it has to move with
        // the zoom.
        const double middle = (bar->value() + bar->pageStep() / 2.0) / rig.preview()->width();
        rig.zoom(1);
        const double after = (bar->value() + bar->pageStep() / 2.0) / rig.preview()->width();
        QVERIFY2(qAbs(after - middle) < 0.01, qPrintable(QStringLiteral("%1 -> %2").arg(middle).arg(after)));
    }

    void aLabelOfNoSizeBreaksNothing()
    {
        DesignerRig rig;
        openAt(rig, 0);
        // The handlers are called directly, so the zero reaches the dialog whatever range the
        // panel's widgets allow.
        rig.dialog.onQslWidthChanged(0);
        rig.dialog.onQslHeightChanged(0);
        QVERIFY(!rig.preview()->size().isEmpty());
        // No result is compared for this click; getting through it and the zoom is the test, and
        // afterwards picture and preview must still agree in size.
        rig.click(QPoint(1, 1));
        rig.zoom(2);
        QCOMPARE(rig.picture().size(), rig.preview()->size());
    }
};

// Supplies main() with an application object, which the widgets need. The moc output is included
// below because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestLayoutSettingsPreview)
#include "tst_layoutsettings_preview.moc"
