/*
 * Exercises the label preview widget through synthetic Qt events: mouse input, a context menu
 * request, drops and a language change. The tests read the results from its signals, its remove
 * action and whether an event ends up accepted. Each test builds its own preview, so no state
 * passes between them. The helper functions build the same kind of drag data a list widget
 * produces and hand a drop straight to the widget, with no real drag running.
 */
#include "QLabelPreview.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <memory>

namespace {

// The drag data a list widget makes for its entries.
std::unique_ptr<QMimeData> listDrag(QListWidget &list, const QList<int> &rows)
{
    QModelIndexList indexes;
    for (int row : rows)
        indexes.append(list.model()->index(row, 0));
    // mimeData() returns a new object that the caller owns, hence the unique_ptr. It must outlive
    // the drop, because the event only points to it.
    return std::unique_ptr<QMimeData>(list.model()->mimeData(indexes));
}

// Hands a drop to the preview as the window system does once a drag entered it.
bool deliverDrop(QLabelPreview &preview, const QMimeData *data, const QPoint &pos)
{
    QDropEvent event(pos, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    // QWidget makes event() protected while QObject has it public, so the cast allows the call and
    // virtual dispatch still reaches the preview. The direct call also skips QApplication, which
    // routes a drop to the widget a running drag last entered, and no drag is running here.
    static_cast<QObject *>(&preview)->event(&event);
    return event.isAccepted();
}

} // namespace

class TestQLabelPreview : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pointerIsReportedInPreviewPixels()
    {
        QLabelPreview preview(nullptr, nullptr);
        preview.resize(300, 200);
        preview.show();
        // Mouse events are simulated only once the window is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        QSignalSpy pressed(&preview, &QLabelPreview::mousePressed);
        QSignalSpy moved(&preview, &QLabelPreview::mouseMoved);
        QSignalSpy released(&preview, &QLabelPreview::mouseReleased);

        // Moves are reported also while no button is held.
        QTest::mouseMove(&preview, QPoint(10, 20));
        QTest::mouseMove(&preview, QPoint(11, 21));
        QCOMPARE(moved.count(), 2);
        QCOMPARE(moved.at(1).at(0).toPoint(), QPoint(11, 21));
        // Moving with no button held must not be taken for the end of a press.
        QCOMPARE(released.count(), 0);

        QTest::mousePress(&preview, Qt::LeftButton, Qt::NoModifier, QPoint(50, 60));
        QTest::mouseMove(&preview, QPoint(70, 80));
        QTest::mouseRelease(&preview, Qt::LeftButton, Qt::NoModifier, QPoint(90, 100));
        QCOMPARE(pressed.count(), 1);
        QCOMPARE(pressed.at(0).at(0).toPoint(), QPoint(50, 60));
        QCOMPARE(moved.last().at(0).toPoint(), QPoint(70, 80));
        QCOMPARE(released.count(), 1);
        QCOMPARE(released.at(0).at(0).toPoint(), QPoint(90, 100));
    }

    // Every press is closed by one release, also when the release never reaches the preview.
    void aLostReleaseIsReportedBeforeTheNextMove()
    {
        QLabelPreview preview(nullptr, nullptr);
        preview.resize(300, 200);
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        // Receives the release in place of the preview, which then has only the next move to tell
        // it that no button is held any more.
        QWidget elsewhere;
        QStringList events;
        connect(&preview, &QLabelPreview::mousePressed, [&events] { events << "press"; });
        connect(&preview, &QLabelPreview::mouseMoved, [&events] { events << "move"; });
        connect(&preview, &QLabelPreview::mouseReleased, [&events] { events << "release"; });

        QTest::mousePress(&preview, Qt::LeftButton, Qt::NoModifier, QPoint(50, 60));
        QTest::mouseRelease(&elsewhere, Qt::LeftButton);
        QTest::mouseMove(&preview, QPoint(70, 80));
        QTest::mouseMove(&preview, QPoint(71, 81));
        // The missing release is made up for once, ahead of the first move; the second move adds
        // nothing but itself.
        QCOMPARE(events, QStringList({ "press", "release", "move", "move" }));
    }

    void theContextMenuOffersRemoveAndEndsThePressFirst_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("removeClicks");
        QTest::newRow("enabled") << true << 1;
        QTest::newRow("disabled") << false << 0;
    }
    void theContextMenuOffersRemoveAndEndsThePressFirst()
    {
        QFETCH(bool, enabled);
        QFETCH(int, removeClicks);
        QLabelPreview preview(nullptr, nullptr);
        preview.resize(300, 200);
        preview.removeAction()->setEnabled(enabled);
        // The remove action is the widget's only action, and the menu below is expected to hold
        // the same single entry.
        QCOMPARE(preview.actions(), QList<QAction *>({ preview.removeAction() }));
        QSignalSpy released(&preview, &QLabelPreview::mouseReleased);
        QSignalSpy removed(&preview, &QLabelPreview::removeItemClicked);

        QStringList offered;
        // Stays -1 if no menu ever opens, which sets that case apart from a menu opened with no
        // release reported (0).
        int releasesWhenShown = -1;
        // Queued before the menu request, because the results are compared as soon as sendEvent()
        // returns: the menu has to run its own event loop meanwhile, and this timer fires inside
        // it.
        QTimer::singleShot(0, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            releasesWhenShown = int(released.count());
            for (QAction *action : menu->actions())
                offered << action->text();
            // value(0) yields a null pointer for an empty menu, where at(0) would assert.
            QAction *remove = menu->actions().value(0);
            if (remove && remove->isEnabled()) {
                menu->setActiveAction(remove);
                QTest::keyClick(menu, Qt::Key_Return);
            } else {
                // A disabled entry cannot be triggered, so the menu is closed by hand; left open,
                // it would keep sendEvent() from returning.
                menu->close();
            }
        });
        // As on desktops that open the menu on the press: press, then the menu request.
        QTest::mousePress(&preview, Qt::RightButton, Qt::NoModifier, QPoint(40, 40));
        QContextMenuEvent request(
            QContextMenuEvent::Mouse, QPoint(40, 40), preview.mapToGlobal(QPoint(40, 40)));
        QApplication::sendEvent(&preview, &request);

        QCOMPARE(offered, QStringList({ "Remove" }));
        QCOMPARE(releasesWhenShown, 1);
        QCOMPARE(removed.count(), removeClicks);
        // The release that follows the menu is not reported a second time.
        QTest::mouseRelease(&preview, Qt::RightButton, Qt::NoModifier, QPoint(40, 40));
        QCOMPARE(released.count(), 1);
    }

    void onlyTheDragSourceIsAccepted()
    {
        QListWidget list;
        QListWidget other;
        QLabelPreview preview(nullptr, &list);
        QVERIFY(preview.acceptsDragFrom(&list));
        QVERIFY(!preview.acceptsDragFrom(&other));
        QVERIFY(!preview.acceptsDragFrom(nullptr));
        QVERIFY(preview.acceptDrops());

        QLabelPreview withoutSource(nullptr, nullptr);
        // With no source set, a null sender must not pass as a match just because both pointers
        // are null.
        QVERIFY(!withoutSource.acceptsDragFrom(nullptr));
        QVERIFY(!withoutSource.acceptsDragFrom(&list));

        // A drag from outside the program (no source widget) is refused.
        QMimeData files;
        files.setUrls({ QUrl::fromLocalFile(QStringLiteral("/tmp/log.adi")) });
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&preview, &enter);
        QVERIFY(!enter.isAccepted());
    }

    void aDroppedEntryIsReportedWithItsTextAndPosition()
    {
        QListWidget list;
        list.addItems({ QStringLiteral("Band"), QStringLiteral("Call"), QStringLiteral("Date") });
        QLabelPreview preview(nullptr, &list);
        preview.resize(300, 200);
        QSignalSpy added(&preview, &QLabelPreview::itemAdded);

        const auto data = listDrag(list, { 1 });
        // The event has no source widget and still has to be accepted, so the source check belongs
        // to the drag entering and not to the drop.
        QVERIFY(deliverDrop(preview, data.get(), QPoint(50, 20)));
        QCOMPARE(added.count(), 1);
        // Row 1 of Band, Call, Date is "Call"; the signal carries the text, then x and y of the
        // drop position.
        QCOMPARE(added.at(0).at(0).toString(), QStringLiteral("Call"));
        QCOMPARE(added.at(0).at(1).toInt(), 50);
        QCOMPARE(added.at(0).at(2).toInt(), 20);

        // One entry per drop, however many were dragged.
        const auto two = listDrag(list, { 2, 0 });
        QVERIFY(deliverDrop(preview, two.get(), QPoint(7, 8)));
        // The count goes from 1 to 2 although two rows were dragged. Which of the two is reported
        // is left open here.
        QCOMPARE(added.count(), 2);
    }

    void aDropWithoutAnEntryIsIgnored_data()
    {
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<QByteArray>("payload");
        QByteArray emptyRecord;
        {
            QDataStream stream(&emptyRecord, QIODevice::WriteOnly);
            // Follows the layout of Qt's item model drag data: row, column, then a map from role
            // to value. The map is empty, so the record reads correctly but holds no text.
            stream << qint32(0) << qint32(0) << QMap<int, QVariant>();
        }
        QTest::newRow("plain text") << QByteArray("text/plain") << QByteArray("Call");
        QTest::newRow("no records") << QByteArray("application/x-qabstractitemmodeldatalist") << QByteArray();
        QTest::newRow("record without data")
            << QByteArray("application/x-qabstractitemmodeldatalist") << emptyRecord;
        // Five bytes hold one whole qint32 and a single byte of the next, so reading fails inside
        // the record. The length is passed explicitly because the literal contains zero bytes, at
        // which a plain C string would end.
        QTest::newRow("truncated record") << QByteArray("application/x-qabstractitemmodeldatalist")
                                          << QByteArray("\x00\x00\x00\x01\x00", 5);
    }
    void aDropWithoutAnEntryIsIgnored()
    {
        QFETCH(QByteArray, format);
        QFETCH(QByteArray, payload);
        QLabelPreview preview(nullptr, nullptr);
        QSignalSpy added(&preview, &QLabelPreview::itemAdded);
        QMimeData data;
        data.setData(QString::fromLatin1(format), payload);
        QVERIFY(!deliverDrop(preview, &data, QPoint(1, 1)));
        QCOMPARE(added.count(), 0);
    }

    void removeFollowsTheLanguage()
    {
        QLabelPreview preview(nullptr, nullptr);
        class Romanian : public QTranslator
        {
        public:
            QString translate(const char *context, const char *source, const char *, int) const override
            {
                // Answers for one text in one context; the null string returned for the rest makes
                // Qt go on to the source text.
                return QLatin1String(context) == QLatin1String("QLabelPreview")
                        && QLatin1String(source) == QLatin1String("Remove")
                    ? QStringLiteral("Elimină")
                    : QString();
            }
            // A translator with no file loaded counts as empty, and installTranslator() reports
            // failure for an empty one.
            bool isEmpty() const override { return false; }
        } translator;
        QCoreApplication::installTranslator(&translator);
        QEvent change(QEvent::LanguageChange);
        // Sent directly so that the action has its new text by the next line, without waiting for
        // the event loop.
        QApplication::sendEvent(&preview, &change);
        QCOMPARE(preview.removeAction()->text(), QStringLiteral("Elimină"));
        QCoreApplication::removeTranslator(&translator);
        QApplication::sendEvent(&preview, &change);
        // With the translator gone, the lookup falls back to the source text.
        QCOMPARE(preview.removeAction()->text(), QStringLiteral("Remove"));
    }
};

// Creates a full QApplication, which the widgets in these tests need.
QTEST_MAIN(TestQLabelPreview)
#include "tst_qlabelpreview.moc"
