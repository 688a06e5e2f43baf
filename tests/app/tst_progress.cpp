/*
 * Holds the Progress window to its behaviour: its shape, its two bars, when it hides, what it
 * clears for a new run, and how it answers the user and a change of language. The tests drive it
 * through its public calls and look inside by finding child widgets by object name. A typical run
 * goes from setMarqueeMode to showStarted, then to setDescription and setProgressValue.
 */
#include "Progress.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QTest>
#include <QTranslator>

class TestProgress : public QObject
{
    Q_OBJECT

private:
    // findChild gives null while the form is not built, which the first test relies on; a renamed
    // child would give null as well.
    static QProgressBar *percentageBar(Progress &progress)
    {
        return progress.findChild<QProgressBar *>(QStringLiteral("progressBar"));
    }
    static QProgressBar *busyBar(Progress &progress)
    {
        return progress.findChild<QProgressBar *>(QStringLiteral("progressBarMarquee"));
    }
    static QLabel *description(Progress &progress)
    {
        return progress.findChild<QLabel *>(QStringLiteral("labelProgressDescription"));
    }

private Q_SLOTS:
    // It blocks no other window: the main window still takes a close request, and its menus
    // work, while the work goes on.
    void isAFixedWindowWithRoundedCorners()
    {
        Progress progress;
        // The form is built when first needed: its window owner shows itself sooner.
        QVERIFY(!percentageBar(progress));
        progress.showStarted();
        progress.hide();
        QVERIFY(progress.isHidden());
        QVERIFY(progress.isWindow());
        QCOMPARE(progress.windowModality(), Qt::NonModal);
        QCOMPARE(progress.size(), QSize(621, 91));
        QCOMPARE(progress.minimumSize(), progress.maximumSize());
        QCOMPARE(progress.windowTitle(), QStringLiteral("Please wait..."));

        const QRegion mask = progress.mask();
        // The window is 621 by 91, so its last pixel is at 620, 90; the corner pixels must lie
        // outside the mask.
        for (const QPoint corner : { QPoint(0, 0), QPoint(620, 0), QPoint(0, 90), QPoint(620, 90) })
            QVERIFY(!mask.contains(corner));
        // Points five pixels along an edge and three pixels in on the diagonal must stay, which
        // bounds how much the rounding may cut away.
        for (const QPoint kept :
            { QPoint(5, 0), QPoint(0, 5), QPoint(615, 90), QPoint(310, 45), QPoint(3, 3) })
            QVERIFY(mask.contains(kept));
    }

    void marqueeModeChoosesTheBar()
    {
        Progress progress;
        progress.setMarqueeMode(false);
        QVERIFY(percentageBar(progress));
        QVERIFY(busyBar(progress));
        // A QProgressBar whose minimum and maximum are both 0 shows a busy indicator instead of a
        // percentage.
        QCOMPARE(busyBar(progress)->minimum(), 0);
        QCOMPARE(busyBar(progress)->maximum(), 0);

        progress.setMarqueeMode(true);
        // The window is not shown yet, so isVisible would be false for both bars; isHidden tells
        // which one was hidden on purpose.
        QVERIFY(percentageBar(progress)->isHidden());
        QVERIFY(!busyBar(progress)->isHidden());
        progress.showStarted();
        progress.setDescription(QStringLiteral("Printing"));
        // The choice survives a new run.
        QVERIFY(percentageBar(progress)->isHidden());
        QVERIFY(busyBar(progress)->isVisible());

        progress.setMarqueeMode(false);
        QVERIFY(percentageBar(progress)->isVisible());
        QVERIFY(busyBar(progress)->isHidden());
    }

    void hidesItselfAtExactlyOneHundred_data()
    {
        QTest::addColumn<bool>("marquee");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("shown");
        for (const bool marquee : { false, true }) {
            const char *mode = marquee ? "busy" : "percentage";
            QTest::addRow("%s 0", mode) << marquee << 0 << true;
            QTest::addRow("%s 99", mode) << marquee << 99 << true;
            QTest::addRow("%s 100", mode) << marquee << 100 << false;
        }
    }

    void hidesItselfAtExactlyOneHundred()
    {
        QFETCH(bool, marquee);
        QFETCH(int, value);
        QFETCH(bool, shown);
        Progress progress;
        progress.setMarqueeMode(marquee);
        progress.showStarted();
        progress.setProgressValue(value);
        QCOMPARE(progress.isVisible(), shown);
        // The percentage bar takes the value in busy mode too, and keeps 100 after the window has
        // hidden itself.
        QCOMPARE(percentageBar(progress)->value(), value);
    }

    void showStartedBeginsAfresh()
    {
        Progress progress;
        progress.setMarqueeMode(false);
        progress.showStarted();
        progress.setDescription(QStringLiteral("Saved 40 records"));
        progress.setProgressValue(40);
        progress.hide();

        progress.showStarted();
        QVERIFY(progress.isVisible());
        QCOMPARE(percentageBar(progress)->value(), 0);
        QVERIFY(description(progress)->text().isEmpty());
    }

    void userCannotDismissIt()
    {
        Progress progress;
        progress.showStarted();
        // close() returns false when the window refuses the close event.
        QVERIFY(!progress.close());
        QVERIFY(progress.isVisible());

        // sendEvent delivers the key at once and needs no keyboard focus. An accepted Escape has
        // been used up by the window, so it goes no further.
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(&progress, &escape);
        QVERIFY(escape.isAccepted());
        QVERIFY(progress.isVisible());

        // Other keys are handled as in any dialog, which passes them on.
        QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QCoreApplication::sendEvent(&progress, &letter);
        QVERIFY(!letter.isAccepted());
        QVERIFY(progress.isVisible());
    }

    void titleFollowsTheLanguage()
    {
        Progress progress;
        progress.setDescription(QString());
        // A failed check leaves the function early; the translator's destructor then removes it
        // from the application, so later tests do not run in Romanian.
        QTranslator romanian;
        QVERIFY(romanian.load(QStringLiteral(":/lang/varnel_ro")));
        QCoreApplication::installTranslator(&romanian);
        QCoreApplication::processEvents(); // the language change reaches widgets as a posted event
        QCOMPARE(progress.windowTitle(), QStringLiteral("Vă rugăm să așteptați..."));
        progress.setDescription(QStringLiteral("kept"));
        // Removing a translator posts a language change as well. The title must turn back, while
        // the description set by the caller must not be cleared when the texts are set anew.
        QCoreApplication::removeTranslator(&romanian);
        QCoreApplication::processEvents();
        QCOMPARE(progress.windowTitle(), QStringLiteral("Please wait..."));
        QCOMPARE(description(progress)->text(), QStringLiteral("kept"));
    }
};

QTEST_MAIN(TestProgress)
#include "tst_progress.moc"
