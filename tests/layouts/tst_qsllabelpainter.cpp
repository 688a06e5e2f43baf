/*
 * Draws labels with QslLabelPainter into images in memory and judges them by their pixels: where
 * the ink lies, how far it reaches and what colour it has. The helpers make a white image of a
 * given resolution, fit a label's millimetres to it, run the test's drawing and end the painter
 * before a pixel is read. Boxes and fonts are also checked directly through the painter's static
 * functions. Expected positions are millimetres times pixels per millimetre, with tolerances for
 * rounding and line width.
 */
#include "Adif.h"
#include "QslLabelContent.h"
#include "QslLabelPainter.h"
#include "QslLayout.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTest>

namespace {

// A white picture of a label at the given resolution, the label drawn over all of it.
QImage labelImage(int dpi, const QSize &size)
{
    // A new QImage has undefined pixels, so it is filled before anything is measured. Its
    // resolution is set as well, because fonts sized in points take their pixel size from it: 96
    // dpi becomes 3780 dots per metre.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    const int dotsPerMeter = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    return image;
}

// Ink is any pixel darker than middle grey, so faint smoothed edges and the light grey text frame
// do not count. The first dark pixel replaces the null rectangle and later ones widen it. An image
// without ink gives an empty rectangle, which tests use to show that nothing was drawn.
QRect inkBounds(const QImage &image)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

// A white picture of a label of the size in millimetres at the reference resolution, with what
// draw puts on it.
template<typename Draw> QImage drawnLabel(const QSize &millimetres, const QSize &pixels, Draw draw)
{
    // The scale comes from the two sizes and not from the 96 dpi: 100 mm on 400 pixels is 4 pixels
    // a millimetre, which keeps expected positions whole numbers.
    QImage image = labelImage(96, pixels);
    QPainter painter(&image);
    QslLabelPainter label(painter);
    label.setLabel(
        QslLayout(QStringLiteral("L"), 0, millimetres.width(), millimetres.height()), image.rect());
    draw(label);
    // Drawing is ended before the image is returned, as a paint device should not be handed on
    // with a painter still active on it.
    painter.end();
    return image;
}

// Shared by the tests that have to hold for text, ticks and ellipses alike. The type is stored as
// an int, the form in which item() takes it.
void itemTypes()
{
    QTest::addColumn<int>("type");
    QTest::newRow("text") << int(QslLayoutItem::Text);
    QTest::newRow("tick") << int(QslLayoutItem::CheckMark);
    QTest::newRow("ellipse") << int(QslLayoutItem::Ellipse);
}

// Position and size are in millimetres from the label's corner. The id is a dummy; a test whose
// outcome depends on the id sets its own.
QslLayoutItem item(int type, int x, int y, int width, int height)
{
    QslLayoutItem item(QStringLiteral("X"), true, false, type);
    item.setPosition(x, y);
    item.setWidth(width);
    item.setHeight(height);
    return item;
}

} // namespace

class TestQslLabelPainter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A text's box is taller than its item, with left edge and width unchanged. The item's top is
    // at 20 mm: 7 mm of height gives a box from 18 to 29 mm, 2 mm more on either side, while 1 mm
    // gives just 20 to 21 mm.
    void textBox_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("boxHeight");
        QTest::newRow("3 mm") << 3 << 19 << 5;
        QTest::newRow("4 mm") << 4 << 19 << 6;
        QTest::newRow("7 mm") << 7 << 18 << 11;
        QTest::newRow("10 mm") << 10 << 17 << 17;
        QTest::newRow("1 mm") << 1 << 20 << 1;
    }
    void textBox()
    {
        QFETCH(int, height);
        const QslLayoutItem text = item(QslLayoutItem::Text, 5, 20, 30, height);
        const QRect box = QslLabelPainter::textBox(text);
        QCOMPARE(box.left(), 5);
        QCOMPARE(box.width(), 30);
        QTEST(int(box.top()), "top");
        QTEST(box.height(), "boxHeight");
        // The item's own box keeps the stated height, so the two boxes must not be used for one
        // another.
        QCOMPARE(QslLabelPainter::itemBox(text), QRect(5, 20, 30, height));
    }

    // The same label drawn on devices of different resolution differs only in scale.
    void labelLooksTheSameOnEveryDevice_data() { itemTypes(); }
    void labelLooksTheSameOnEveryDevice()
    {
        QFETCH(int, type);
        QslLayout layout(QStringLiteral("L"), 0, 140, 90);
        const QslLayoutItem drawn = item(type, 20, 30, 60, 7);
        QList<QRect> bounds;
        // 140 x 90 mm at 96 dpi is 529 x 340 pixels. Pixels and resolution grow by the same
        // factor, so the label keeps its physical size on each image.
        for (const int scale : { 1, 2, 3 }) {
            QImage image = labelImage(96 * scale, QSize(529 * scale, 340 * scale));
            QPainter painter(&image);
            QslLabelPainter label(painter);
            label.setLabel(layout, image.rect());
            label.drawItem(drawn, QStringLiteral("K1ABC"));
            painter.end();
            const QRect ink = inkBounds(image);
            // Blank images would agree with one another, so the comparison below means something
            // only once there is ink.
            QVERIFY(!ink.isEmpty());
            // Brings the bounds back to pixels at 96 dpi. The division drops fractions, one reason
            // for the tolerances of 2 and 3 pixels below.
            bounds.append(QRect(ink.x() / scale, ink.y() / scale, ink.width() / scale, ink.height() / scale));
        }
        for (const QRect &other : bounds.mid(1)) {
            QVERIFY2(qAbs(other.left() - bounds.first().left()) <= 2
                    && qAbs(other.top() - bounds.first().top()) <= 2
                    && qAbs(other.width() - bounds.first().width()) <= 3
                    && qAbs(other.height() - bounds.first().height()) <= 3,
                qPrintable(QStringLiteral("%1,%2 %3x%4 against %5,%6 %7x%8")
                               .arg(other.x())
                               .arg(other.y())
                               .arg(other.width())
                               .arg(other.height())
                               .arg(bounds.first().x())
                               .arg(bounds.first().y())
                               .arg(bounds.first().width())
                               .arg(bounds.first().height())));
        }
        // At the reference resolution a text's letters start at the item's left edge, 20 mm in.
        if (type == QslLayoutItem::Text)
            QVERIFY(qAbs(bounds.first().left() - qRound(20 * 529 / 140.0)) <= 3);
    }

    void textIsClippedToItsBox()
    {
        QslLayout layout(QStringLiteral("L"), 0, 140, 90);
        QImage image = labelImage(96, QSize(529, 340));
        QPainter painter(&image);
        QslLabelPainter label(painter);
        label.setLabel(layout, image.rect());
        label.drawItem(item(QslLayoutItem::Text, 10, 10, 10, 5), QStringLiteral("A VERY LONG TEXT INDEED"));
        painter.end();
        const QRect ink = inkBounds(image);
        QVERIFY(!ink.isEmpty());
        // The item ends at 10 + 10 = 20 mm, which is pixel 76 after rounding. This holds whether
        // the text was made smaller, cut off or both.
        QVERIFY2(ink.right() <= qRound(20 * 529 / 140.0), qPrintable(QString::number(ink.right())));
    }

    void designerFramesText()
    {
        // The text is empty, so the frame cannot depend on there being something to write. Its
        // grey of 200 is too light for inkBounds, hence the single pixel read: 100, 40 is 25 mm
        // across and 10 mm down, on the item's top edge.
        QslLabelPainter::ItemStyle framed;
        framed.textFrame = true;
        const QImage image = drawnLabel(QSize(100, 100), QSize(400, 400), [&framed](QslLabelPainter &label) {
            label.drawItem(item(QslLayoutItem::Text, 10, 10, 30, 5), QString(), framed);
        });
        // Grey frame along the top edge of the text item's box, 4 pixels a millimetre.
        QCOMPARE(QColor(image.pixel(100, 40)), QColor(200, 200, 200));
    }

    // Whatever its kind, the selected item's box is framed in the selection colour, and only its.
    void designerFramesTheSelectedItem_data() { itemTypes(); }
    void designerFramesTheSelectedItem()
    {
        QFETCH(int, type);
        // The selected style is a copy with one flag changed, so any difference between the two
        // items comes from the selection.
        QslLabelPainter::ItemStyle unselected;
        unselected.textFrame = true;
        QslLabelPainter::ItemStyle selected = unselected;
        selected.selected = true;
        const QImage image = drawnLabel(QSize(100, 100), QSize(400, 400), [&](QslLabelPainter &label) {
            label.drawItem(item(type, 10, 10, 20, 20), QStringLiteral("K1ABC"), selected);
            label.drawItem(item(type, 60, 60, 20, 20), QStringLiteral("K1ABC"), unselected);
        });

        // Counts pixels with much blue and little red. Black ink fails on blue and the grey frame,
        // with red at 200, fails on red, so neither is taken for the selection frame.
        const auto blue = [&image](const QRect &area) {
            int count = 0;
            for (int y = area.top(); y <= area.bottom(); ++y) {
                for (int x = area.left(); x <= area.right(); ++x) {
                    const QColor pixel = image.pixelColor(x, y);
                    count += pixel.blue() > 150 && pixel.red() < 100 ? 1 : 0;
                }
            }
            return count;
        };
        // Along each edge of the selected box (40..120 pixels), nowhere around the other one.
        QVERIFY(blue(QRect(60, 38, 40, 5)) >= 40);
        // Each strip is 40 pixels long and 5 thick, laid across an edge and clear of the corners.
        // At least 40 blue pixels are what a line one pixel thick along the whole strip gives.
        QVERIFY(blue(QRect(60, 118, 40, 5)) >= 40);
        QVERIFY(blue(QRect(38, 60, 5, 40)) >= 40);
        QVERIFY(blue(QRect(118, 60, 5, 40)) >= 40);
        // The other item covers 240 to 320 pixels both ways; the area searched includes a margin
        // around it.
        QCOMPARE(blue(QRect(230, 230, 100, 100)), 0);
    }

    // A caption stands right of its item in small type; an item without one has nothing there.
    void captionIsWrittenBesideTheItem()
    {
        QslLabelPainter::ItemStyle captioned;
        captioned.caption = QStringLiteral("QSL PSE");
        const QImage image
            = drawnLabel(QSize(100, 100), QSize(400, 400), [&captioned](QslLabelPainter &label) {
                  label.drawItem(item(QslLayoutItem::CheckMark, 10, 10, 4, 4), QString(), captioned);
                  label.drawItem(item(QslLayoutItem::CheckMark, 10, 60, 4, 4), QString());
              });

        // The tick covers 40 to 56 pixels both ways, so the area starts just right of it and holds
        // no ink of the tick itself.
        const QRect captionInk = inkBounds(image.copy(QRect(57, 30, 200, 40)));
        QVERIFY(!captionInk.isEmpty());
        // Small type: well under the tick's height of 16 pixels, centred on the tick's box.
        QVERIFY2(captionInk.height() <= 12, qPrintable(QString::number(captionInk.height())));
        // The copy starts at row 30, which is added back to compare with the tick's middle at 12
        // mm, pixel 48.
        QVERIFY(qAbs(30 + captionInk.center().y() - 48) <= 3);
        // The same area 50 mm further down, beside the tick without a caption.
        QVERIFY(inkBounds(image.copy(QRect(57, 230, 200, 40))).isEmpty());
    }

    // A value wider than its item is drawn smaller until it fits; one that fits is drawn as it
    // always was.
    void textIsMadeSmallerUntilItFits_data()
    {
        // Width and height are in millimetres, and fits tells whether the text keeps the full size
        // of its item's font.
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("fits");
        // The catalogue's sizes of the call sign and the date.
        QTest::newRow("short call") << 40 << 7 << "K1ABC" << true;
        QTest::newRow("VE2WFF") << 40 << 7 << "VE2WFF" << true;
        QTest::newRow("long call") << 40 << 7 << "VP8/G4ABC/MM" << false;
        QTest::newRow("numeric date") << 20 << 3 << "07/05/2024" << true;
        QTest::newRow("date with month name") << 20 << 3 << "07 May 2024" << false;
        QTest::newRow("frequency") << 10 << 3 << "14.025" << false;
    }
    void textIsMadeSmallerUntilItFits()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QString, text);
        QFETCH(bool, fits);
        const QslLayoutItem drawn = item(QslLayoutItem::Text, 10, 10, width, height);
        for (const int dpi : { 96, 300 }) {
            // Ten pixels square is enough, as the image supplies a resolution for the fonts and is
            // not drawn on.
            const QImage device = labelImage(dpi, QSize(10, 10));
            const QFont full = QslLabelPainter::itemFont(drawn, device);
            const QFont font = QslLabelPainter::textFont(drawn, text, device);
            // Confirms the row's expectation with the fonts of the machine before textFont is
            // judged. The advance is compared directly with millimetres at both resolutions, so
            // the font has to suit the device it was made for, and the same device must be given
            // to the metrics.
            QCOMPARE(QFontMetricsF(full, &device).horizontalAdvance(text) <= width, fits);
            if (fits) {
                QCOMPARE(font, full);
                continue;
            }
            QVERIFY(font.pointSizeF() < full.pointSizeF());
            QCOMPARE(font.family(), full.family());
            const qreal drawnWidth = QFontMetricsF(font, &device).horizontalAdvance(text);
            QVERIFY2(drawnWidth <= width, qPrintable(QString::number(drawnWidth)));
            // Not made smaller than it has to be.
            QVERIFY2(drawnWidth >= width * 0.85, qPrintable(QString::number(drawnWidth)));
        }
    }

    // Drawn on the label, every letter of a value too wide for its item is inside the item.
    void aWideValueIsDrawnWhole()
    {
        const auto callInItemOfWidth = [](int width) {
            return inkBounds(drawnLabel(QSize(140, 90), QSize(529, 340), [width](QslLabelPainter &label) {
                label.drawItem(item(QslLayoutItem::Text, 10, 10, width, 7), QStringLiteral("VP8/G4ABC/MM"));
            }));
        };
        // At 120 mm the call sign fits and gives the size to compare with; at 40 mm it has to be
        // reduced.
        const QRect wholeInk = callInItemOfWidth(120);
        const QRect fittedInk = callInItemOfWidth(40);
        // The whole call sign: its ink as wide as the unreduced one's, scaled.
        const double pixelsPerMm = 529 / 140.0;
        QVERIFY(fittedInk.right() <= qRound(50 * pixelsPerMm));
        const double scale = double(fittedInk.width()) / wholeInk.width();
        // Text that was cut off would lose width but keep its height. Width and height shrinking
        // by about the same factor shows that the whole call sign was scaled.
        QVERIFY2(qAbs(double(fittedInk.height()) / wholeInk.height() - scale) < 0.15,
            qPrintable(QStringLiteral("%1 against %2")
                           .arg(double(fittedInk.height()) / wholeInk.height())
                           .arg(scale)));
        QVERIFY(fittedInk.width() >= qRound(30 * pixelsPerMm));
    }

    void zeroSizesDrawWithoutFault()
    {
        // Any Qt warning now fails the test, such as the one for a font size of zero, which would
        // otherwise just appear in the log.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        QslLayout layout(QStringLiteral("L"), 0, 0, 0);
        QImage image = labelImage(96, QSize(100, 100));
        QPainter painter(&image);
        QslLabelPainter label(painter);
        label.setLabel(layout, image.rect());
        // A label without size gets a window of one unit each way, since a window of zero width or
        // height has no usable scale.
        QCOMPARE(painter.window(), QRect(0, 0, 1, 1));
        label.drawItem(item(QslLayoutItem::Text, 0, 0, 0, 0), QStringLiteral("K1ABC"));
        label.drawItem(item(QslLayoutItem::CheckMark, 0, 0, 0, 0), QString());
        QVERIFY(QslLabelPainter::itemFont(item(QslLayoutItem::Text, 0, 0, 0, 0), image).pointSizeF() > 0);
    }

    // On a sheet a label is drawn in its cell 1:1 in millimetres, wherever the cell starts, and
    // nothing of it leaves the cell; the outline of a cell is the cell.
    void aLabelIsDrawnOneToOneInItsCell()
    {
        constexpr qreal pixelsPerMm = 8;
        QImage page = labelImage(203, QSize(100 * pixelsPerMm, 80 * pixelsPerMm));
        // The cell starts at fractions of a millimetre and runs to 60.5 and 40.25 mm. The first
        // ellipse, 5 mm in from its corner, therefore starts at 25.5 and 15.25 mm on the page,
        // while the second would run to 80.5 mm if nothing held it back.
        const QRectF cell(20.5, 10.25, 40, 30);
        QslLayout layout(QStringLiteral("L"), 0, 40, 30);
        QPainter painter(&page);
        QslLabelPainter label(painter);
        label.setLabelInCell(cell, QSizeF(pixelsPerMm, pixelsPerMm));
        label.drawItem(item(QslLayoutItem::Ellipse, 5, 5, 20, 10), QString());
        label.drawItem(item(QslLayoutItem::Ellipse, 30, 20, 30, 30), QString()); // past the cell
        painter.end();
        const QRect ink = inkBounds(page);
        const auto mm = [](int pixels) { return pixels / pixelsPerMm; };
        QVERIFY2(qAbs(mm(ink.left()) - 25.5) < 0.2 && qAbs(mm(ink.top()) - 15.25) < 0.2,
            qPrintable(QStringLiteral("ink from %1, %2 mm").arg(mm(ink.left())).arg(mm(ink.top()))));
        // QRect::right() and bottom() are the last pixels inside, so one is added to get the outer
        // edge: last pixel 483 ends at 484 / 8 = 60.5 mm.
        QVERIFY2(mm(ink.right() + 1) <= cell.right() + 0.01 && mm(ink.bottom() + 1) <= cell.bottom() + 0.01,
            qPrintable(
                QStringLiteral("ink to %1, %2 mm").arg(mm(ink.right() + 1)).arg(mm(ink.bottom() + 1))));
        QVERIFY(mm(ink.right() + 1) > cell.right() - 0.5); // the second ellipse reaches the edge

        // A fresh page, so that the ellipses do not count as part of the outline.
        QImage outlined = labelImage(203, page.size());
        QPainter outline(&outlined);
        QslLabelPainter(outline).drawCellOutline(cell, 2, QSizeF(pixelsPerMm, pixelsPerMm));
        outline.end();
        const QRect border = inkBounds(outlined);
        QVERIFY(
            qAbs(mm(border.left()) - cell.left()) < 0.2 && qAbs(mm(border.bottom()) - cell.bottom()) < 0.2);
    }

    // Of a label of several contacts, a repeating item is drawn for each contact at the row pitch,
    // every other item once; "QSL TNX" follows each row where it repeats, and any row where not.
    void repeatingItemsAreDrawnForEachContact_data()
    {
        // The rows to expect are the first and last with ink, because the check measures the
        // bounds of all ink together.
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("repeats");
        QTest::addColumn<QString>("received"); // QSL_RCVD of each row
        QTest::addColumn<int>("firstRow"); // the rows the item is drawn on; -1 for none
        QTest::addColumn<int>("lastRow");
        QTest::newRow("repeating ellipse") << "_ELLIPSE_0" << true << "N,N,N" << 0 << 2;
        QTest::newRow("single ellipse") << "_ELLIPSE_0" << false << "N,N,N" << 0 << 0;
        QTest::newRow("repeating TNX, third received") << "_QSL_TNX" << true << "N,N,Y" << 2 << 2;
        QTest::newRow("repeating TNX, none received") << "_QSL_TNX" << true << "N,N,N" << -1 << -1;
        QTest::newRow("repeating PSE, second received") << "_QSL_PSE" << true << "N,Y,N" << 0 << 2;
        // An item that does not repeat stays in its own place: one received contact on any row is
        // enough for TNX to be drawn at row 0, and for PSE to be left out.
        QTest::newRow("single TNX, second received") << "_QSL_TNX" << false << "N,Y,N" << 0 << 0;
        QTest::newRow("single PSE, second received") << "_QSL_PSE" << false << "N,Y,N" << -1 << -1;
    }
    void repeatingItemsAreDrawnForEachContact()
    {
        QFETCH(QString, id);
        QFETCH(bool, repeats);
        QFETCH(QString, received);
        QFETCH(int, firstRow);
        QFETCH(int, lastRow);
        QslLayout layout(QStringLiteral("L"), 0, 100, 100);
        // With a pitch of 12.5 mm and an item 8 mm high, 4.5 mm stay white between rows, so a row
        // too many or too few moves the bounds well past the tolerance.
        layout.setContactsPerLabel(3);
        layout.setRowPitch(12.5);
        // An ellipse stands in for every id, as its outline fills its box and can be measured; the
        // id alone brings in the rule for TNX or PSE.
        QslLayoutItem mark = item(QslLayoutItem::Ellipse, 10, 10, 20, 8);
        mark.setId(id);
        mark.setRepeatsForEachContact(repeats);
        layout.insertUsedItem(id, mark);
        const Adif adif(QStringLiteral("Varnel"), QStringLiteral("test"));
        QList<QslLabelContent> contents;
        for (const QString &rcvd : received.split(QLatin1Char(','))) {
            QsoRow row(contents.size() + 1);
            row.setValue(QStringLiteral("QSL_RCVD"), rcvd);
            contents.append(QslLabelContent(row, QString(), adif));
        }
        const QImage image = drawnLabel(QSize(100, 100), QSize(400, 400),
            [&](QslLabelPainter &label) { label.drawLabel(layout, contents); });
        const QRect ink = inkBounds(image);
        if (firstRow < 0) {
            QVERIFY(ink.isEmpty());
            return;
        }
        constexpr double pixelsPerMm = 4;
        const double top = ink.top() / pixelsPerMm;
        const double bottom = (ink.bottom() + 1) / pixelsPerMm;
        // For an item on the third row alone the ink has to run from 10 + 25 = 35 mm to 18 + 25 =
        // 43 mm, within half a millimetre or 2 pixels.
        QVERIFY2(qAbs(top - (10 + 12.5 * firstRow)) < 0.5 && qAbs(bottom - (18 + 12.5 * lastRow)) < 0.5,
            qPrintable(QStringLiteral("ink from %1 to %2 mm").arg(top).arg(bottom)));
    }

    void fontIsArialOfTheItemsHeight()
    {
        const QImage reference = labelImage(96, QSize(10, 10));
        const QFont font = QslLabelPainter::itemFont(item(QslLayoutItem::Text, 0, 0, 10, 7), reference);
        // QFont::family() gives the family asked for, so this holds on a machine without Arial
        // too.
        QCOMPARE(font.family(), QStringLiteral("Arial"));
        QCOMPARE(font.pointSizeF(), 7.0);
        QCOMPARE(font.weight(), QFont::Normal);
        QVERIFY(!font.italic());
    }
};

// Fonts and text drawing need a GUI application, which this main creates.
QTEST_MAIN(TestQslLabelPainter)
#include "tst_qsllabelpainter.moc"
