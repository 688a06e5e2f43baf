/*
 * Checks the About window: its texts and icon, its link, its OK button and its change of language.
 * Each test makes a window of its own and reaches the widgets by object name. Two tests change
 * state that belongs to the whole application, the handler for a URL scheme and the installed
 * translator, and both put it back so that later tests start from the defaults.
 */
#include "About.h"
#include "VarnelConfig.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTranslator>
#include <QUrl>

// Stands in for the desktop's browser.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public Q_SLOTS:
    // QDesktopServices calls this by its name, given as a string, so it has to remain a slot named
    // open that takes a QUrl.
    void open(const QUrl &url) { opened << url; }
};

class TestAbout : public QObject
{
    Q_OBJECT

private:
    static QLabel *label(About &about, const char *name)
    {
        return about.findChild<QLabel *>(QLatin1String(name));
    }
    static QPushButton *okButton(About &about)
    {
        return about.findChild<QPushButton *>(QStringLiteral("pushButtonOk"));
    }

private Q_SLOTS:
    void showsNameVersionAndIcon()
    {
        About about;
        QVERIFY(about.isModal());
        QVERIFY(about.isHidden());
        QCOMPARE(about.windowTitle(), QStringLiteral("About"));
        QVERIFY(!about.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
        QCOMPARE(label(about, "labelApplicationName")->text(),
            QStringLiteral("Varnel ") + QLatin1String(VarnelConfig::version));
        // Exactly three numbers are accepted: 1.2.3 passes, while 1.2 and 1.2.3-beta do not.
        QVERIFY(QString::fromLatin1(VarnelConfig::version)
                    .contains(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+$"))));
        QCOMPARE(label(about, "labelApplicationIcon")->pixmap().size(), QSize(96, 96));
        QVERIFY(!okButton(about)->icon().isNull());
        QCOMPARE(okButton(about)->text(), QStringLiteral("OK"));
        QVERIFY(label(about, "labelDisclaimer")->text().contains(QLatin1String("NO WARRANTY OF ANY KIND")));
        QVERIFY(!label(about, "labelApplicationNotice")->text().isEmpty());
    }

    void linksToTheHomePage()
    {
        About about;
        QLabel *page = label(about, "labelAuthorPage");
        const QString homePage = QString::fromUtf8(VarnelConfig::homePage);
        QCOMPARE(page->text(), QStringLiteral("<a href=\"%1\">%1</a>").arg(homePage.toHtmlEscaped()));
        // With this set, the label itself hands a clicked link to QDesktopServices, which is where
        // the handler below picks it up.
        QVERIFY(page->openExternalLinks());

        UrlCatcher browser;
        const QString scheme = QUrl(homePage).scheme();
        // The handler covers the home page's scheme alone and keeps a real browser from opening
        // during the test.
        QDesktopServices::setUrlHandler(scheme, &browser, "open");
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        // Aims 8 pixels from the left edge, at the start of the link's text; the middle of a wide
        // label could lie beyond its end.
        QTest::mouseClick(page, Qt::LeftButton, Qt::NoModifier, QPoint(8, page->height() / 2));
        // Comes before the comparisons, as one that fails leaves the function at once, and the
        // handler would then outlive the catcher it refers to.
        QDesktopServices::unsetUrlHandler(scheme);
        // Comparing whole lists also shows that the click opened the page once, not twice.
        QCOMPARE(browser.opened, QList<QUrl> { QUrl(homePage) });
        QVERIFY(about.isVisible());
    }

    void okHides()
    {
        About about;
        about.show();
        QTest::mouseClick(okButton(about), Qt::LeftButton);
        QVERIFY(about.isHidden());
    }

    void textsFollowTheLanguage()
    {
        About about;
        // The name with its version and the link are not translated; they are kept here to show
        // that a change of language leaves them alone.
        const QString name = label(about, "labelApplicationName")->text();
        const QString page = label(about, "labelAuthorPage")->text();

        QTranslator romanian;
        QVERIFY(romanian.load(QStringLiteral(":/lang/varnel_ro")));
        QCoreApplication::installTranslator(&romanian);
        QCoreApplication::processEvents(); // the language change reaches widgets as a posted event
        // The window was made before the translator was installed, so a Romanian title shows that
        // it renews its texts while it exists.
        QCOMPARE(about.windowTitle(), QStringLiteral("Despre"));
        QCOMPARE(okButton(about)->text(), QStringLiteral("OK"));
        QVERIFY(label(about, "labelDisclaimer")->text().contains(QStringLiteral("FĂRĂ NICIO GARANȚIE")));
        QVERIFY(label(about, "labelApplicationNotice")->text().contains(QStringLiteral("radioamatori")));
        QCOMPARE(label(about, "labelApplicationName")->text(), name);
        QCOMPARE(label(about, "labelAuthorPage")->text(), page);
        QCOMPARE(label(about, "labelApplicationIcon")->pixmap().size(), QSize(96, 96));

        // Going back checks the opposite direction too, and leaves no translator installed for the
        // tests that follow.
        QCoreApplication::removeTranslator(&romanian);
        QCoreApplication::processEvents();
        QCOMPARE(about.windowTitle(), QStringLiteral("About"));
        QVERIFY(label(about, "labelDisclaimer")->text().contains(QLatin1String("NO WARRANTY OF ANY KIND")));
        QVERIFY(label(about, "labelApplicationNotice")->text().contains(QLatin1String("radio amateurs")));
        QCOMPARE(label(about, "labelApplicationIcon")->pixmap().size(), QSize(96, 96));
    }
};

QTEST_MAIN(TestAbout)
#include "tst_about.moc"
