#include "HoverHighlightDelegate.h"

#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

namespace {

const QColor hoverColour(255, 255, 127);
const QColor modelColour(255, 120, 120);

} // namespace

// The cell under the mouse takes the hover colour over the model's own, as the user sees it on the
// screen, and gives it back once the mouse leaves.
class TestHoverHighlightDelegate : public QObject
{
    Q_OBJECT

private:
    static QColor shownColour(QTableView &view, int row, int column)
    {
        const QRect cell = view.visualRect(view.model()->index(row, column));
        return view.viewport()->grab().toImage().pixelColor(cell.center() + QPoint(0, cell.height() / 4));
    }

private Q_SLOTS:
    void theCellUnderTheMouseTakesTheHoverColour()
    {
        QStandardItemModel model(2, 2);
        model.setData(model.index(0, 0), QBrush(modelColour), Qt::BackgroundRole);
        QTableView view;
        // As the chart: no cell is ever selected, whose highlight would cover the colours.
        view.setSelectionMode(QAbstractItemView::NoSelection);
        view.setFocusPolicy(Qt::NoFocus);
        new HoverHighlightDelegate(&view, hoverColour);
        view.setModel(&model);
        view.resize(400, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QCOMPARE(shownColour(view, 0, 0), modelColour);

        const QRect coloured = view.visualRect(model.index(0, 0));
        QTest::mouseMove(view.viewport(), coloured.center());
        QTRY_COMPARE(shownColour(view, 0, 0), hoverColour);
        QVERIFY(shownColour(view, 1, 1) != hoverColour);

        QTest::mouseMove(view.viewport(), view.visualRect(model.index(1, 1)).center());
        QTRY_COMPARE(shownColour(view, 1, 1), hoverColour);
        QCOMPARE(shownColour(view, 0, 0), modelColour);
    }
};

QTEST_MAIN(TestHoverHighlightDelegate)
#include "tst_hoverhighlightdelegate.moc"
