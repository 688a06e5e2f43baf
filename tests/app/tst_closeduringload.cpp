// A close request during a load, as the window manager gives it when the user clicks the window's
// close button: on a real X display, to the real window, while a real load is held back. A modal
// progress window would make Qt drop the request unseen.
#include "LoadHold.h"
#include "MainWindowHarness.h"
#include "SettingsStore.h"
#include "X11Display.h"
#include "XvfbServer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <optional>

namespace {

// Started before the application, which connects to its display.
std::optional<XvfbServer> &server()
{
    static std::optional<XvfbServer> instance;
    return instance;
}

QString writeLog(const QString &folder, int contacts)
{
    const QString fileName = QDir(folder).filePath(QStringLiteral("large.adi"));
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    QByteArray text = "generated\n<EOH>\n";
    for (int i = 0; i < contacts; ++i) {
        const QByteArray call = "K1" + QByteArray::number(i);
        text += "<CALL:" + QByteArray::number(call.size()) + ">" + call
            + " <QSO_DATE:8>20240101 <TIME_ON:6>120000 <BAND:3>20m <MODE:2>CW <EOR>\n";
    }
    file.write(text);
    return fileName;
}

} // namespace

class TestCloseDuringLoad : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        if (!server()->isRunning())
            QSKIP(qPrintable(server()->failure()));
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    }
    void init() { SettingsStore().clear(); }

    // Stopped, the load keeps the log from before and the program ends; let go on, the load ends
    // with the new log and the window stays.
    void theCloseButtonAsksWhetherToStopTheLoad_data()
    {
        QTest::addColumn<bool>("stop");
        QTest::newRow("stop loading") << true;
        QTest::newRow("continue loading") << false;
    }
    void theCloseButtonAsksWhetherToStopTheLoad()
    {
        QFETCH(bool, stop);
        MainWindowHarness harness;
        MainWindow &window = harness.window();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(harness.loadAndWait(harness.copyFixture(QStringLiteral("app-log.adi")), 5));
        const QList<QStringList> before = harness.contacts();
        const QString large = writeLog(harness.folder(), 2000);

        LoadHold hold(window.adifEngine());
        window.loadAdifFile(large);
        QVERIFY(hold.waitUntilHeld());
        const X11Display display(server()->display());
        QVERIFY(display.isConnected());

        // The user answers the question the close button brings. Stopped, the load goes on only
        // once the stop has reached it, as a slow drive would; let go on, it goes on at once.
        QString question;
        QTimer answer;
        answer.setInterval(20);
        connect(&answer, &QTimer::timeout, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            answer.stop();
            question = box->text();
            for (QAbstractButton *button : box->buttons()) {
                if (box->buttonRole(button) == (stop ? QMessageBox::AcceptRole : QMessageBox::RejectRole))
                    button->click();
            }
            if (!stop)
                hold.release();
        });
        answer.start();
        // The program ends with 0; a window that stays open is told by the test, once the load
        // has ended, with 1; nothing at all within the time given, with -1.
        QTimer stayed;
        stayed.setInterval(20);
        connect(&stayed, &QTimer::timeout, this, [&] {
            if (!question.isEmpty() && !window.isBusy() && harness.logModel()->rowCount() == 2000)
                QCoreApplication::exit(1);
        });
        stayed.start();
        QTimer::singleShot(30000, this, [] { QCoreApplication::exit(-1); });
        QTimer::singleShot(0, this, [&] { display.requestClose(window.winId()); });
        const int code = QCoreApplication::exec();

        QCOMPARE(question, QStringLiteral("The log large.adi is still being loaded."));
        if (stop) {
            QCOMPARE(code, 0);
            QCOMPARE(harness.contacts(), before);
        } else {
            QCOMPARE(code, 1);
            QVERIFY(window.isVisible());
            QCOMPARE(harness.contacts().size(), 2000);
        }
    }
};

int main(int argc, char **argv)
{
    server().emplace();
    if (server()->isRunning()) {
        qputenv("DISPLAY", server()->display());
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    int result = 0;
    {
        QApplication application(argc, argv);
        TestCloseDuringLoad test;
        result = QTest::qExec(&test, argc, argv);
    }
    server().reset();
    return result;
}

#include "tst_closeduringload.moc"
