/*
 * Checks which pixels of a widget the rounded-corner mask keeps. Each test sizes a widget that is
 * not shown, applies the radii and probes single points of the resulting region.
 */
#include "RoundedCornersMask.h"

#include <QTest>
#include <QWidget>

class TestRoundedCornersMask : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cutsOnlyTheCorners()
    {
        QWidget widget;
        widget.resize(210, 40);
        setRoundedCornersMask(&widget, 5, 5, 5, 5);
        const QRegion mask = widget.mask();
        // At 210 by 40 the last pixel is (209, 39), since coordinates start at 0.
        for (const QPoint corner : { QPoint(0, 0), QPoint(209, 0), QPoint(0, 39), QPoint(209, 39) })
            QVERIFY(!mask.contains(corner));
        // Edge pixels away from the corners stay, and so do the corner squares' inner pixels.
        for (const QPoint kept : { QPoint(5, 0), QPoint(204, 0), QPoint(0, 5), QPoint(209, 34), QPoint(105, 39),
                                   QPoint(4, 4), QPoint(205, 35), QPoint(105, 20) })
            QVERIFY2(mask.contains(kept), qPrintable(QStringLiteral("%1,%2").arg(kept.x()).arg(kept.y())));
    }

    void zeroRadiusLeavesTheCornerSquare()
    {
        QWidget widget;
        widget.resize(50, 30);
        // The second and fourth radii belong to the right-hand corners: those lose their outermost
        // pixel, while the two left ones with radius 0 keep it.
        setRoundedCornersMask(&widget, 0, 8, 0, 8);
        const QRegion mask = widget.mask();
        QVERIFY(mask.contains(QPoint(0, 0)));
        QVERIFY(mask.contains(QPoint(0, 29)));
        QVERIFY(!mask.contains(QPoint(49, 0)));
        QVERIFY(!mask.contains(QPoint(49, 29)));
    }

    void maskFollowsTheSizeAtTheCall()
    {
        QWidget widget;
        widget.resize(100, 100);
        setRoundedCornersMask(&widget, 5, 5, 5, 5);
        widget.resize(200, 200);
        // The mask still covers 100 by 100 here, so a caller must set it again after each resize.
        QVERIFY(!widget.mask().contains(QPoint(150, 150)));
        setRoundedCornersMask(&widget, 5, 5, 5, 5);
        QVERIFY(widget.mask().contains(QPoint(150, 150)));
        QVERIFY(!widget.mask().contains(QPoint(199, 199)));
    }
};

// Widgets need a QApplication, which the guiless variant does not create.
QTEST_MAIN(TestRoundedCornersMask)
#include "tst_roundedcornersmask.moc"
