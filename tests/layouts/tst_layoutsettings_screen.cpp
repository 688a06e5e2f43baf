// The layout designer on small and dense screens. The build runs this test on a screen of 1024 x 600
// pixels and on one of 1600 x 1000 pixels at twice the scale (QT_SCALE_FACTOR=2, 800 x 500 of the
// program's pixels), each run a process of its own: OK and Cancel stay on the screen, every control
// is shown whole, the picture of the label gets the room that is left, and the designer opens as
// large as the user left it where the screen allows.

#include "WidgetGeometry.h"
#include "tst_layoutsettings_rig.h"

#include <QAbstractScrollArea>
#include <QGroupBox>
#include <QLabel>
#include <QScreen>

namespace {

using WidgetGeometry::describe;

QRect onScreen(const QWidget *widget)
{
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

// Controls shown cut or out of the dialog: every shown widget lies within its parent, every label
// and button is as large as its text needs.
QStringList cutControls(QWidget *dialog)
{
    QStringList found;
    const QList<QWidget *> widgets = dialog->findChildren<QWidget *>();
    for (const QWidget *widget : widgets) {
        if (widget->isWindow() || !widget->isVisibleTo(dialog)
            || WidgetGeometry::isInScrolledContent(widget, dialog))
            continue;
        if (!widget->parentWidget()->rect().contains(widget->geometry()))
            found.append(describe(widget, widget->geometry()) + QStringLiteral(" sticks out of ")
                + describe(widget->parentWidget(), widget->parentWidget()->rect()));
        const bool hasText
            = (qobject_cast<const QLabel *>(widget) && !static_cast<const QLabel *>(widget)->text().isEmpty())
            || qobject_cast<const QAbstractButton *>(widget);
        const QSize needed = widget->minimumSizeHint();
        if (hasText && (widget->width() < needed.width() || widget->height() < needed.height()))
            found.append(describe(widget, widget->geometry())
                + QStringLiteral(" needs %1x%2").arg(needed.width()).arg(needed.height()));
    }
    return found;
}

} // namespace

class TestLayoutSettingsScreen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The run at twice the scale must be one.
        const QByteArray scale = qgetenv("QT_SCALE_FACTOR");
        if (!scale.isEmpty())
            QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(), scale.toDouble());
    }

    void init() { settingsStore().clear(); }

    void everyControlIsOnTheScreenAndWhole_data() { interfaceLanguages(); }
    void everyControlIsOnTheScreenAndWhole()
    {
        QFETCH(bool, romanian);
        RomanianInterface language;
        if (romanian)
            QVERIFY(language.install());
        DesignerRig rig;
        rig.owner.qslLayouts = { sampleLayout(QStringLiteral("Club")) };
        rig.open();
        QVERIFY(QTest::qWaitForWindowExposed(&rig.dialog));
        const QRect available = rig.dialog.screen()->availableGeometry();

        QVERIFY2(available.contains(rig.dialog.frameGeometry()),
            qPrintable(describe(&rig.dialog, rig.dialog.frameGeometry())
                + QStringLiteral(" on a screen of %1x%2").arg(available.width()).arg(available.height())));
        auto *buttons = rig.widget<QDialogButtonBox>("buttonBox");
        for (QDialogButtonBox::StandardButton which : { QDialogButtonBox::Ok, QDialogButtonBox::Cancel }) {
            QPushButton *button = buttons->button(which);
            QVERIFY(button->isVisible());
            QVERIFY2(available.contains(onScreen(button)), qPrintable(describe(button, onScreen(button))));
        }
        const QStringList cut = cutControls(&rig.dialog);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));

        // The picture of the label takes the room left: the whole label at normal size, as wide
        // as half the dialog at least.
        auto *area = rig.widget<QScrollArea>("scrollAreaPreview");
        QVERIFY2(area->width() >= rig.dialog.width() / 2,
            qPrintable(describe(area, area->geometry()) + QStringLiteral(" in ")
                + describe(&rig.dialog, rig.dialog.geometry())));
        const QSize frame = area->maximumViewportSize();
        const QSize picture = rig.preview()->size();
        QVERIFY(picture.width() <= frame.width() && picture.height() <= frame.height());
        QVERIFY(picture.width() >= frame.width() - 2 || picture.height() >= frame.height() - 2);

        // A control the column of layout controls cannot show is reached by scrolling it.
        auto *controls = rig.widget<QScrollArea>("scrollAreaLayoutControls");
        QCOMPARE(controls->horizontalScrollBar()->maximum(), 0);
        QListWidget *list = rig.availableList();
        controls->ensureWidgetVisible(list);
        QVERIFY(controls->viewport()->rect().intersects(
            QRect(list->mapTo(controls->viewport(), QPoint(0, 0)), list->size())));
        rig.clickCancel();
    }

    // The picture is drawn at the screen's own density, sharp, with each tick's name beside it.
    void thePictureIsDrawnAtTheScreensDensity()
    {
        DesignerRig rig;
        rig.owner.qslLayouts = { sampleLayout(QStringLiteral("Club")) };
        rig.open();
        QVERIFY(QTest::qWaitForWindowExposed(&rig.dialog));
        const QPixmap pixmap = rig.preview()->pixmap();
        const qreal ratio = rig.dialog.devicePixelRatioF();
        QCOMPARE(pixmap.devicePixelRatio(), ratio);
        QCOMPARE(pixmap.size(), rig.preview()->size() * ratio);

        // QSL PSE is a 4 x 4 mm tick at (10, 50) mm; its name is written in grey right of it.
        const QImage image = pixmap.toImage();
        const double pixelsPerMm = image.width() / 140.0;
        const QRect beside(int(14 * pixelsPerMm), int(49 * pixelsPerMm), int(8 * pixelsPerMm + 20 * ratio),
            int(6 * pixelsPerMm));
        int grey = 0;
        for (int y = beside.top(); y <= beside.bottom(); ++y) {
            for (int x = beside.left(); x <= beside.right(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                grey += pixel.red() < 160 && qAbs(pixel.red() - pixel.blue()) < 10 && pixel.red() > 40;
            }
        }
        QVERIFY2(grey > 10, qPrintable(QStringLiteral("%1 grey pixels").arg(grey)));
        rig.clickCancel();
    }

    // The designer opens as large as the user left it, never larger than the screen, never smaller
    // than its controls need.
    void theDesignerKeepsTheSizeTheUserGaveIt()
    {
        const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
        QSize chosen;
        {
            DesignerRig rig;
            rig.owner.qslLayouts = { sampleLayout(QStringLiteral("Club")) };
            rig.open();
            QVERIFY(QTest::qWaitForWindowExposed(&rig.dialog));
            chosen = (rig.dialog.minimumSizeHint() + screen) / 2;
            rig.dialog.resize(chosen);
            QTRY_COMPARE(rig.dialog.size(), chosen);
            rig.clickCancel();
        }
        {
            DesignerRig rig;
            rig.open();
            QCOMPARE(rig.dialog.size(), chosen);
            rig.clickOk();
        }

        settingsStore().setValue(QStringLiteral("LayoutSettings/Size"), QSize(4000, 3000));
        DesignerRig tooLarge;
        tooLarge.open();
        QVERIFY(QTest::qWaitForWindowExposed(&tooLarge.dialog));
        QVERIFY(tooLarge.dialog.screen()->availableGeometry().contains(tooLarge.dialog.frameGeometry()));
        tooLarge.clickCancel();

        settingsStore().setValue(QStringLiteral("LayoutSettings/Size"), QSize(50, 40));
        DesignerRig tooSmall;
        tooSmall.open();
        QVERIFY(tooSmall.dialog.width() >= tooSmall.dialog.minimumSizeHint().width());
        QVERIFY(tooSmall.dialog.height() >= tooSmall.dialog.minimumSizeHint().height());
        tooSmall.clickCancel();
    }
};

QTEST_MAIN(TestLayoutSettingsScreen)
#include "tst_layoutsettings_screen.moc"
