#include "QslLabelPainter.h"
#include "QslLayout.h"

#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTest>

namespace {

// A white picture of a label at the given resolution, the label drawn over all of it.
QImage labelImage(int dpi, const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    const int dotsPerMeter = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    return image;
}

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
        QCOMPARE(QslLabelPainter::itemBox(text), QRect(5, 20, 30, height));
    }

    // The same label drawn on devices of different resolution differs only in scale.
    void labelLooksTheSameOnEveryDevice_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("text") << int(QslLayoutItem::Text);
        QTest::newRow("tick") << int(QslLayoutItem::CheckMark);
        QTest::newRow("ellipse") << int(QslLayoutItem::Ellipse);
    }
    void labelLooksTheSameOnEveryDevice()
    {
        QFETCH(int, type);
        QslLayout layout(QStringLiteral("L"), 0, 140, 90);
        const QslLayoutItem drawn = item(type, 20, 30, 60, 7);
        QList<QRect> bounds;
        for (const int scale : { 1, 2, 3 }) {
            QImage image = labelImage(96 * scale, QSize(529 * scale, 340 * scale));
            QPainter painter(&image);
            QslLabelPainter label(painter);
            label.setLabel(layout, image.rect());
            label.drawItem(drawn, QStringLiteral("K1ABC"));
            painter.end();
            const QRect ink = inkBounds(image);
            QVERIFY(!ink.isEmpty());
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
        QVERIFY2(ink.right() <= qRound(20 * 529 / 140.0), qPrintable(QString::number(ink.right())));
    }

    void designerFramesTextAndWidensSelection()
    {
        QslLayout layout(QStringLiteral("L"), 0, 100, 100);
        QImage image = labelImage(96, QSize(400, 400));
        QPainter painter(&image);
        QslLabelPainter label(painter);
        label.setLabel(layout, image.rect());
        QslLabelPainter::ItemStyle framed;
        framed.textFrame = true;
        label.drawItem(item(QslLayoutItem::Text, 10, 10, 30, 5), QString(), framed);
        QslLabelPainter::ItemStyle selected;
        selected.penWidth = 1;
        label.drawItem(item(QslLayoutItem::Ellipse, 50, 50, 40, 40), QString(), selected);
        label.drawItem(item(QslLayoutItem::Ellipse, 50, 5, 40, 40), QString());
        painter.end();

        // Grey frame along the top edge of the text item's box, 4 pixels a millimetre.
        QCOMPARE(QColor(image.pixel(100, 40)), QColor(200, 200, 200));
        // A selected outline is a millimetre wide, an ordinary one a hairline.
        const auto darkRun = [&image](int y) {
            int run = 0;
            for (int x = 190; x < 220; ++x)
                run += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
            return run;
        };
        QVERIFY2(darkRun(280) >= 3, qPrintable(QString::number(darkRun(280))));
        QVERIFY2(darkRun(100) <= 2, qPrintable(QString::number(darkRun(100))));
    }

    void zeroSizesDrawWithoutFault()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        QslLayout layout(QStringLiteral("L"), 0, 0, 0);
        QImage image = labelImage(96, QSize(100, 100));
        QPainter painter(&image);
        QslLabelPainter label(painter);
        label.setLabel(layout, image.rect());
        QCOMPARE(painter.window(), QRect(0, 0, 1, 1));
        label.drawItem(item(QslLayoutItem::Text, 0, 0, 0, 0), QStringLiteral("K1ABC"));
        label.drawItem(item(QslLayoutItem::CheckMark, 0, 0, 0, 0), QString());
        QVERIFY(QslLabelPainter::itemFont(item(QslLayoutItem::Text, 0, 0, 0, 0), image).pointSizeF() > 0);
    }

    void fontIsArialOfTheItemsHeight()
    {
        const QImage reference = labelImage(96, QSize(10, 10));
        const QFont font = QslLabelPainter::itemFont(item(QslLayoutItem::Text, 0, 0, 10, 7), reference);
        QCOMPARE(font.family(), QStringLiteral("Arial"));
        QCOMPARE(font.pointSizeF(), 7.0);
        QCOMPARE(font.weight(), QFont::Normal);
        QVERIFY(!font.italic());
    }
};

QTEST_MAIN(TestQslLabelPainter)
#include "tst_qsllabelpainter.moc"
