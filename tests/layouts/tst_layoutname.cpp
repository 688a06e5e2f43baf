/*
 * Drives the popup that asks for a layout's name with keys and clicks, and watches its signal
 * layoutNameSet. Confirming has to emit the text once and hide the popup; closing it otherwise has
 * to emit nothing and keep the text. The last test fixes its size, shape and focus.
 */
#include "LayoutName.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

class TestLayoutName : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void confirmingReportsTheTextAsTyped_data()
    {
        QTest::addColumn<bool>("byReturn");
        QTest::addColumn<QString>("typed");
        // Both ways of confirming get a row with plain text; the other rows show that blanks are
        // not trimmed and that an empty name is reported too.
        QTest::newRow("OK") << false << QStringLiteral("Club");
        QTest::newRow("Return") << true << QStringLiteral("Club");
        QTest::newRow("blanks kept") << false << QStringLiteral("  Club 2 ");
        QTest::newRow("empty") << true << QString();
    }
    void confirmingReportsTheTextAsTyped()
    {
        QFETCH(bool, byReturn);
        QFETCH(QString, typed);
        LayoutName popup;
        QSignalSpy named(&popup, &LayoutName::layoutNameSet);
        // Emptied first, so that the keys typed make up the whole text.
        popup.setLayoutName(QString());
        popup.showAt(100, 50);
        QVERIFY(popup.isVisible());
        auto *edit = popup.findChild<QLineEdit *>(QStringLiteral("lineEditLayoutName"));
        QTest::keyClicks(edit, typed);
        if (byReturn)
            QTest::keyClick(edit, Qt::Key_Return);
        else
            popup.findChild<QPushButton *>(QStringLiteral("pushButtonLayoutNameOk"))->click();
        QCOMPARE(named.count(), 1);
        QCOMPARE(named.at(0).at(0).toString(), typed);
        QVERIFY(!popup.isVisible());
    }

    void closingWithoutConfirmingReportsNothing()
    {
        LayoutName popup;
        QSignalSpy named(&popup, &LayoutName::layoutNameSet);
        popup.setLayoutName(QStringLiteral("Club"));
        popup.showAt(0, 0);
        QTest::keyClick(popup.findChild<QLineEdit *>(), Qt::Key_Escape);
        QVERIFY(!popup.isVisible());
        // Shown again, so that close() is tried as well as Escape; the spy counts over both.
        popup.showAt(0, 0);
        popup.close();
        QCOMPARE(named.count(), 0);
        // The text stays for the next showing until it is set again.
        QCOMPARE(popup.findChild<QLineEdit *>()->text(), QStringLiteral("Club"));
    }

    void showsAsAFramelessPopupWithRoundedCorners()
    {
        LayoutName popup;
        QVERIFY(popup.windowFlags() & Qt::Popup);
        QCOMPARE(popup.windowTitle(), QStringLiteral("Layout Name"));
        popup.showAt(120, 80);
        QCOMPARE(popup.size(), QSize(210, 40));
        QCOMPARE(popup.minimumSize(), QSize(210, 40));
        QCOMPARE(popup.maximumSize(), QSize(210, 40));
        const QRegion mask = popup.mask();
        // At 210 x 40 the last pixel is (209, 39). These two opposite corners are cut off, while
        // five pixels along the top edge the mask is whole again, which bounds the rounding.
        QVERIFY(!mask.contains(QPoint(0, 0)));
        QVERIFY(!mask.contains(QPoint(209, 39)));
        QVERIFY(mask.contains(QPoint(5, 0)));
        QVERIFY(mask.contains(QPoint(105, 39)));
        QVERIFY(mask.contains(QPoint(0, 20)));
        QCOMPARE(popup.findChild<QLineEdit *>(), popup.focusWidget());
    }
};

QTEST_MAIN(TestLayoutName)
#include "tst_layoutname.moc"
