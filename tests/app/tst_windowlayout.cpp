// The main window on the screen it opens on, measured by the geometry of its widgets: it fits the
// screen's free area, no panel covers another at any size the window allows, and no text is cut.
// The build runs this test twice, on a screen of 1600 x 1000 pixels at its own scale and at twice
// that (QT_SCALE_FACTOR=2), each run a process of its own.

#include "MainWindowHarness.h"
#include "SettingsStore.h"
#include "WidgetGeometry.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <functional>

namespace {

using WidgetGeometry::describe;
using WidgetGeometry::isScrolledContent;

const char *const panelNames[]
    = { "groupBoxBandModeQslChart", "groupBoxQsoDetails", "groupBoxQrz", "tableViewLog" };

// The part of a widget that shows: a panel scrolled under its strip's edge is hidden there.
QRect shownInWindow(const QWidget *widget)
{
    const QRect shown = widget->visibleRegion().boundingRect();
    return QRect(widget->mapTo(widget->window(), shown.topLeft()), shown.size());
}

// What covers what: every shown widget of the window lies within its parent, and no two shown
// siblings overlap.
QStringList overlaps(QWidget *window)
{
    QStringList found;
    const QList<QWidget *> widgets = window->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        if (widget->isWindow() || !widget->isVisibleTo(window))
            continue;
        if (!isScrolledContent(widget) && !widget->parentWidget()->rect().contains(widget->geometry()))
            found.append(describe(widget, widget->geometry()) + QStringLiteral(" sticks out of ")
                + describe(widget->parentWidget(), widget->parentWidget()->rect()));
        for (QObject *object : widget->children()) {
            auto *first = qobject_cast<QWidget *>(object);
            if (!first || first->isWindow() || !first->isVisibleTo(window))
                continue;
            for (QObject *other : widget->children()) {
                auto *second = qobject_cast<QWidget *>(other);
                if (!second || second <= first || second->isWindow() || !second->isVisibleTo(window))
                    continue;
                // A scroll area's bars share their corner with the corner widget, by design.
                if (qobject_cast<QAbstractScrollArea *>(widget))
                    continue;
                if (first->geometry().intersects(second->geometry()))
                    found.append(describe(first, first->geometry()) + QStringLiteral(" covers ")
                        + describe(second, second->geometry()));
            }
        }
    }
    return found;
}

// Texts shown cut: a label narrower than its text, a line edit that shows the beginning of its
// text only, a column header narrower than its title.
QStringList cutTexts(QWidget *window)
{
    QStringList found;
    const QList<QLabel *> labels = window->findChildren<QLabel *>();
    for (const QLabel *label : labels) {
        if (!label->isVisibleTo(window) || label->text().isEmpty() || label->wordWrap())
            continue;
        const QSize needed = label->minimumSizeHint();
        if (label->width() < needed.width() || label->height() < needed.height())
            found.append(QStringLiteral("label \"%1\" %2x%3, needs %4x%5")
                             .arg(label->text())
                             .arg(label->width())
                             .arg(label->height())
                             .arg(needed.width())
                             .arg(needed.height()));
    }
    for (const char *name : { "lineEditQsoDetailsDate", "lineEditQsoDetailsStart", "lineEditQsoDetailsEnd",
             "lineEditQsoDetailsBand", "lineEditQsoDetailsMode", "lineEditQsoDetailsFrequency" }) {
        auto *field = window->findChild<QLineEdit *>(QLatin1String(name));
        const QString text = field->text();
        field->setCursorPosition(0);
        // The character position at the field's right edge: the end of the text when all of it shows.
        const int shown = field->cursorPositionAt(QPoint(field->width() - 4, field->height() / 2));
        if (shown < text.size())
            found.append(
                QStringLiteral("%1 shows %2 of \"%3\"").arg(QLatin1String(name)).arg(shown).arg(text));
    }
    // Free texts may be longer than any field: one cut shows whole in its tool tip.
    for (const char *panel : { "groupBoxQsoDetails", "groupBoxQrz" }) {
        for (QLineEdit *field :
            window->findChild<QWidget *>(QLatin1String(panel))->findChildren<QLineEdit *>()) {
            const QString text = field->text();
            const int shown = field->cursorPositionAt(QPoint(field->width() - 4, field->height() / 2));
            if (shown < text.size() && field->toolTip() != text)
                found.append(QStringLiteral("%1 shows %2 of \"%3\" and no tool tip")
                                 .arg(field->objectName())
                                 .arg(shown)
                                 .arg(text));
        }
    }
    const QList<QHeaderView *> headers = window->findChildren<QHeaderView *>();
    for (const QHeaderView *header : headers) {
        if (header->orientation() != Qt::Horizontal || !header->model())
            continue;
        for (int section = 0; section < header->count(); ++section) {
            if (header->sectionSize(section) < header->sectionSizeHint(section))
                found.append(QStringLiteral("column \"%1\" %2 wide, needs %3")
                                 .arg(header->model()->headerData(section, Qt::Horizontal).toString())
                                 .arg(header->sectionSize(section))
                                 .arg(header->sectionSizeHint(section)));
        }
    }
    return found;
}

// A log with every band and mode name the chart shows in full, and values of the longest forms.
QString writeLog(const QString &folder)
{
    const QString fileName = QDir(folder).filePath(QStringLiteral("wide.adi"));
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    QByteArray text = "<EOH>\n";
    const char *const bands[] = { "160m", "1.25cm", "70cm", "13cm", "2m" };
    const char *const modes[] = { "CONTESTI", "DOMINO", "PSKHELL", "OLIVIA", "THRBX" };
    for (int i = 0; i < 5; ++i) {
        const QByteArray band(bands[i]);
        const QByteArray mode(modes[i]);
        text += "<CALL:6>DL1ABC <QSO_DATE:8>20220608 <TIME_ON:6>235959 <TIME_OFF:6>235959 <BAND:"
            + QByteArray::number(band.size()) + ">" + band + " <MODE:" + QByteArray::number(mode.size()) + ">"
            + mode
            + " <FREQ:8>1296.200 <RST_RCVD:3>599 <QSL_RCVD:1>Y <NAME:38>Maria-Magdalena "
              "Popescu-Constantinescu"
            + " <QTH:32>Sankt Johann im Pongau, Salzburg <EOR>\n";
    }
    file.write(text);
    return fileName;
}

} // namespace

class TestWindowLayout : public QObject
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

    void init() { SettingsStore().clear(); }

    void theWindowOpensWithinTheScreen()
    {
        MainWindowHarness harness;
        MainWindow &window = harness.window();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QRect available = window.screen()->availableGeometry();
        QVERIFY2(available.contains(window.frameGeometry()),
            qPrintable(describe(&window, window.frameGeometry()) + QStringLiteral(" on a screen of ")
                + describe(&window, available)));
        // As large as the form asks for where the screen has the room, else nearly as large as the
        // screen.
        if (available.width() >= 1100 && available.height() >= 700)
            QCOMPARE(window.size(), QSize(1024, 600));
        else
            QVERIFY(window.frameGeometry().width() > available.width() - 20
                && window.frameGeometry().height() > available.height() - 40);
    }

    // The log is what the user works in: on a screen of 1024 x 600 it shows ten rows below
    // panels that show whole.
    void aSmallScreenShowsTenRowsOfTheLog()
    {
        MainWindowHarness harness;
        MainWindow &window = harness.window();
        const QRect available = window.screen()->availableGeometry();
        if (available.width() < 1024 || available.height() < 600)
            QSKIP("The screen is smaller than 1024 x 600.");
        window.resize(1024, 600);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(harness.loadAndWait(writeLog(harness.folder()), 5));
        const QTableView *log = harness.logView();
        QVERIFY2(log->viewport()->height() >= 10 * log->verticalHeader()->defaultSectionSize(),
            qPrintable(describe(log->viewport(), log->viewport()->rect())));
        const auto *panels = window.findChild<QAbstractScrollArea *>(QStringLiteral("scrollAreaPanels"));
        QCOMPARE(panels->verticalScrollBar()->maximum(), 0);
        QCOMPARE(panels->horizontalScrollBar()->maximum(), 0);
    }

    // Asked for less, the window and what the window manager is told stay at 700 x 450.
    void theWindowIsNeverSmallerThan700x450()
    {
        MainWindowHarness harness;
        MainWindow &window = harness.window();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.windowHandle()->minimumSize(), QSize(700, 450));
        window.resize(300, 200);
        QCOMPARE(window.size(), QSize(700, 450));
    }

    // The next start opens the window as the user left it: its size, the split between the
    // panels and the log, the log's column widths and its sort, which a new log follows.
    void theArrangementIsKeptForTheNextStart()
    {
        const QSize size(760, 470);
        QList<int> split;
        {
            MainWindowHarness harness;
            MainWindow &window = harness.window();
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            window.resize(size);
            QTRY_COMPARE(window.size(), size);
            auto *splitter = window.findChild<QSplitter *>(QStringLiteral("splitterLog"));
            splitter->setSizes({ 100, 1000 });
            split = splitter->sizes();
            QCOMPARE(split.value(0), 100);
            harness.logView()->horizontalHeader()->resizeSection(3, 260);
            QVERIFY(harness.loadAndWait(harness.copyFixture(QStringLiteral("app-log.adi")), 5));
            QVERIFY(harness.clickHeader(2));
            QVERIFY(harness.clickHeader(2));
            QCOMPARE(harness.logView()->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
        }

        MainWindowHarness restarted;
        MainWindow &window = restarted.window();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.size(), size);
        QCOMPARE(window.findChild<QSplitter *>(QStringLiteral("splitterLog"))->sizes(), split);
        const QHeaderView *header = restarted.logView()->horizontalHeader();
        QCOMPARE(header->sectionSize(3), 260);
        QCOMPARE(header->sortIndicatorSection(), 2);
        QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
        QVERIFY(restarted.loadAndWait(restarted.copyFixture(QStringLiteral("app-log.adi")), 5));
        QStringList calls;
        for (int row = 0; row < restarted.logModel()->rowCount(); ++row)
            calls.append(restarted.logModel()->index(row, 2).data().toString());
        QStringList descending = calls;
        std::sort(descending.begin(), descending.end(), std::greater<>());
        QCOMPARE(calls, descending);
        QVERIFY(calls.first() != calls.last());
    }

    // A window left where no screen is now, as on a second monitor since unplugged, opens on
    // the screen, whole.
    void aPlaceOffTheScreensIsBroughtBack()
    {
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        {
            MainWindowHarness harness;
            harness.window().show();
            QVERIFY(QTest::qWaitForWindowExposed(&harness.window()));
            harness.window().setGeometry(QRect(available.right() + 800, available.bottom() + 600,
                available.width() + 200, available.height() + 100));
            QTRY_VERIFY(!available.intersects(harness.window().geometry()));
        }
        MainWindowHarness restarted;
        MainWindow &window = restarted.window();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY2(available.contains(window.frameGeometry()),
            qPrintable(describe(&window, window.frameGeometry()) + QStringLiteral(" on a screen of ")
                + describe(&window, available)));
    }

    void panelsNeitherOverlapNorCutTheirTexts_data()
    {
        QTest::addColumn<QSize>("size"); // empty: as the window opens
        QTest::addColumn<bool>("romanian");
        QTest::newRow("as opened") << QSize() << false;
        QTest::newRow("as opened, Romanian") << QSize() << true;
        QTest::newRow("700 x 450") << QSize(700, 450) << false;
        QTest::newRow("700 x 450, Romanian") << QSize(700, 450) << true;
        QTest::newRow("1400 x 900") << QSize(1400, 900) << false;
    }
    void panelsNeitherOverlapNorCutTheirTexts()
    {
        QFETCH(QSize, size);
        QFETCH(bool, romanian);
        MainWindowHarness harness;
        MainWindow &window = harness.window();
        if (romanian)
            harness.trigger("actionRomana");
        const QRect available = window.screen()->availableGeometry();
        if (size.isValid() && (size.width() > available.width() || size.height() > available.height()))
            QSKIP("The screen is smaller than the window asked for.");
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        if (size.isValid()) {
            window.resize(size);
            QTRY_COMPARE(window.size(), size);
        }

        // A contact shown in every panel, the log sorted by a column, a row selected: every
        // header shows its sort arrow or its bold title.
        QVERIFY(harness.loadAndWait(writeLog(harness.folder()), 5));
        QVERIFY(harness.clickHeader(7));
        harness.logView()->selectRow(0);
        harness.window().onQsoClicked(harness.logModel()->index(0, 0));
        harness.callbookPanel()->showCallsignData(QStringLiteral("DL1ABC"), QStringLiteral("Hans"),
            QStringLiteral("Meier"), QStringLiteral("Hauptstraße 123, Hinterhaus"),
            QStringLiteral("3. Etage links"), QStringLiteral("10115"), QStringLiteral("Germany"),
            QStringLiteral("dl1abc@example.org"));
        QCOMPARE(harness.chartView()->model()->columnCount(), 5);
        QCoreApplication::processEvents();

        QStringList panels;
        for (const char *name : panelNames) {
            const QWidget *panel = window.findChild<QWidget *>(QLatin1String(name));
            QVERIFY(panel && panel->isVisibleTo(&window));
            for (const char *otherName : panelNames) {
                const QWidget *other = window.findChild<QWidget *>(QLatin1String(otherName));
                if (other != panel && shownInWindow(panel).intersects(shownInWindow(other)))
                    panels.append(describe(panel, shownInWindow(panel)) + QStringLiteral(" covers ")
                        + describe(other, shownInWindow(other)));
            }
        }
        QVERIFY2(panels.isEmpty(), qPrintable(panels.join(QLatin1Char('\n'))));
        const QStringList covered = overlaps(&window);
        QVERIFY2(covered.isEmpty(), qPrintable(covered.join(QLatin1Char('\n'))));
        const QStringList cut = cutTexts(&window);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));

        // The log keeps room for rows below the panels.
        QVERIFY(harness.logView()->viewport()->height()
            >= harness.logView()->verticalHeader()->defaultSectionSize());
        if (romanian)
            harness.trigger("actionEnglish");
    }
};

QTEST_MAIN(TestWindowLayout)
#include "tst_windowlayout.moc"
