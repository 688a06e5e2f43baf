// The window's commands as a desktop user reaches them: the menus with a mnemonic for every entry
// in both languages, the standard shortcuts, the logs opened last, file dialogs that open where
// the log is, commands that wait while a load runs, and settings written without holding the
// window up.
#include "FileDialogAnswer.h"
#include "LanguageSetting.h"
#include "LoadHold.h"
#include "MainWindowHarness.h"
#include "SettingsStore.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QToolBar>

namespace {

QString writeLog(const QString &fileName, int contacts)
{
    QDir().mkpath(QFileInfo(fileName).path());
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    QByteArray text = "<EOH>\n";
    for (int i = 0; i < contacts; ++i)
        text += "<CALL:5>K1A" + QByteArray::number(10 + i % 90)
            + " <QSO_DATE:8>20240101 <BAND:3>20m <MODE:2>CW <EOR>\n";
    file.write(text);
    return fileName;
}

// Each menu of the window, with the texts of its entries, the menu bar's own first.
QList<QPair<QString, QStringList>> menus(MainWindow &window)
{
    QList<QPair<QString, QStringList>> found;
    QList<QPair<QString, QList<QAction *>>> pending { { QStringLiteral("menu bar"),
        window.menuBar()->actions() } };
    while (!pending.isEmpty()) {
        const auto [name, actions] = pending.takeFirst();
        QStringList texts;
        for (QAction *action : actions) {
            if (action->isSeparator() || !action->isVisible())
                continue;
            texts.append(action->text());
            if (action->menu())
                pending.append({ action->menu()->objectName(), action->menu()->actions() });
        }
        found.append({ name, texts });
    }
    return found;
}

QAction *recentEntry(MainWindow &window, const QString &fileName)
{
    const auto *menu = window.findChild<QMenu *>(QStringLiteral("menuRecentLogs"));
    for (QAction *action : menu->actions()) {
        if (action->toolTip() == QDir::toNativeSeparators(fileName))
            return action;
    }
    return nullptr;
}

QStringList recentEntries(MainWindow &window)
{
    QStringList texts;
    for (QAction *action : window.findChild<QMenu *>(QStringLiteral("menuRecentLogs"))->actions())
        texts.append(action->text());
    return texts;
}

QPushButton *toolButton(MainWindow &window, const QString &toolTip)
{
    for (auto *button :
        window.findChild<QToolBar *>(QStringLiteral("toolBar"))->findChildren<QPushButton *>()) {
        if (button->toolTip() == toolTip)
            return button;
    }
    return nullptr;
}

} // namespace

class TestWindowCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { SettingsStore().clear(); }

    void everyMenuEntryHasAMnemonicOfItsOwn_data()
    {
        QTest::addColumn<bool>("romanian");
        QTest::newRow("English") << false;
        QTest::newRow("Romanian") << true;
    }
    void everyMenuEntryHasAMnemonicOfItsOwn()
    {
        QFETCH(bool, romanian);
        MainWindowHarness harness;
        // The logs opened last are entries of the File menu too.
        for (const char *name : { "a.adi", "b.adi" })
            QVERIFY(
                harness.loadAndWait(writeLog(QDir(harness.folder()).filePath(QLatin1String(name)), 2), 2));
        if (romanian)
            harness.trigger("actionRomana");

        QStringList faults;
        const auto found = menus(harness.window());
        QVERIFY(found.size() >= 6);
        for (const auto &[menu, texts] : found) {
            QHash<int, QString> taken;
            for (const QString &text : texts) {
                const QKeySequence mnemonic = QKeySequence::mnemonic(text);
                if (mnemonic.isEmpty())
                    faults.append(QStringLiteral("%1: \"%2\" has none").arg(menu, text));
                else if (taken.contains(mnemonic[0].toCombined()))
                    faults.append(
                        QStringLiteral("%1: \"%2\" and \"%3\" share %4")
                            .arg(menu, text, taken.value(mnemonic[0].toCombined()), mnemonic.toString()));
                taken.insert(mnemonic[0].toCombined(), text);
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        if (romanian)
            harness.trigger("actionEnglish");
    }

    void theStandardShortcutsReachTheCommands()
    {
        MainWindowHarness harness;
        MainWindow &window = harness.window();
        struct Expected
        {
            const char *action;
            QKeySequence::StandardKey key;
            const char *withoutDesktopBinding;
        };
        const Expected expected[] = {
            { "actionLoad_ADIF", QKeySequence::Open, nullptr },
            { "actionSave_ADIF", QKeySequence::Save, nullptr },
            { "actionSave_ADIF_As", QKeySequence::SaveAs, "Ctrl+Shift+S" },
            { "actionPrint", QKeySequence::Print, nullptr },
            { "actionExit", QKeySequence::Quit, "Ctrl+Q" },
            { "actionDocumentation", QKeySequence::HelpContents, nullptr },
        };
        for (const Expected &shortcut : expected) {
            const auto *action = window.findChild<QAction *>(QLatin1String(shortcut.action));
            // The desktop's own bindings; where it has none, those most desktops use.
            const QList<QKeySequence> bindings = QKeySequence::keyBindings(shortcut.key);
            QVERIFY2(!bindings.isEmpty() || shortcut.withoutDesktopBinding, shortcut.action);
            QCOMPARE(action->shortcuts(),
                bindings.isEmpty()
                    ? QList<QKeySequence> { QKeySequence(QLatin1String(shortcut.withoutDesktopBinding)) }
                    : bindings);
        }

        // Typed on the keyboard: Ctrl+O asks for a log to load.
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        FileDialogAnswer cancel;
        QTest::keyClick(&window, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(cancel.title, QStringLiteral("Load ADIF file"));
    }

    // The logs opened last, newest first: a log is opened from there as from the Load dialog, one
    // that is no longer there goes with a notice, and the list is kept for the next run.
    void theLogsOpenedLastAreOffered()
    {
        QStringList logs;
        {
            MainWindowHarness harness;
            const QDir folder(harness.folder());
            QVERIFY(!harness.window().findChild<QMenu *>(QStringLiteral("menuRecentLogs"))->isEnabled());
            for (int i = 1; i <= 6; ++i) {
                logs.append(
                    writeLog(QDir::temp().filePath(QStringLiteral("varnel-recent/log%1.adi").arg(i)), i));
                QVERIFY(harness.loadAndWait(logs.last(), i));
            }
            QCOMPARE(recentEntries(harness.window()),
                QStringList({ "&1 log6.adi", "&2 log5.adi", "&3 log4.adi", "&4 log3.adi", "&5 log2.adi" }));

            QAction *log4 = recentEntry(harness.window(), logs.at(3));
            QVERIFY(log4);
            log4->trigger();
            QVERIFY(QTest::qWaitFor([&harness] { return harness.logModel()->rowCount() == 4; }, 30000));
            QVERIFY(harness.waitUntilIdle());
            QCOMPARE(harness.window().windowTitle(), QStringLiteral(u"log4.adi[*] \u2014 Varnel"));
            QCOMPARE(recentEntries(harness.window()).value(0), QStringLiteral("&1 log4.adi"));

            QVERIFY(QFile::remove(logs.at(4)));
            recentEntry(harness.window(), logs.at(4))->trigger();
            QVERIFY(QTest::qWaitFor(
                [&harness, &logs] { return !recentEntry(harness.window(), logs.at(4)); }, 5000));
            QVERIFY2(harness.statusMessage().contains(QStringLiteral("log5.adi is no longer there")),
                qPrintable(harness.statusMessage()));
            QCOMPARE(harness.logModel()->rowCount(), 4);
        }
        MainWindowHarness restarted;
        QCOMPARE(recentEntries(restarted.window()),
            QStringList({ "&1 log4.adi", "&2 log6.adi", "&3 log3.adi", "&4 log2.adi" }));
        QDir(QDir::temp().filePath(QStringLiteral("varnel-recent"))).removeRecursively();
    }

    // The Load and Save As dialogs open in the folder of the log open, else in the folder chosen
    // last, also in an earlier run; Save As proposes the log's own name.
    void theFileDialogsOpenWhereTheLogIs()
    {
        const QString saved = QDir::temp().filePath(QStringLiteral("varnel-dialogs/saved"));
        QDir(saved).removeRecursively();
        QVERIFY(QDir().mkpath(saved));
        {
            MainWindowHarness harness;
            {
                FileDialogAnswer cancel;
                harness.window().onLoadAdifTriggered();
                QCOMPARE(cancel.folder, QDir::homePath());
            }
            const QString log = harness.copyFixture(QStringLiteral("app-log.adi"));
            QVERIFY(harness.loadAndWait(log, 5));
            {
                FileDialogAnswer cancel;
                harness.window().onLoadAdifTriggered();
                QCOMPARE(cancel.folder, harness.folder());
            }
            FileDialogAnswer saveAs(QDir(saved).filePath(QStringLiteral("copy.adi")));
            harness.window().onSaveAdifAsTriggered();
            QCOMPARE(saveAs.folder, harness.folder());
            QCOMPARE(saveAs.proposed, QStringLiteral("app-log.adi"));
            QVERIFY(harness.waitUntilIdle());
            QVERIFY(QFile::exists(QDir(saved).filePath(QStringLiteral("copy.adi"))));
            FileDialogAnswer again;
            harness.window().onSaveAdifAsTriggered();
            QCOMPARE(again.folder, saved);
            QCOMPARE(again.proposed, QStringLiteral("copy.adi"));
        }
        MainWindowHarness restarted;
        FileDialogAnswer cancel;
        restarted.window().onLoadAdifTriggered();
        QCOMPARE(cancel.folder, saved);
        QDir(QDir::temp().filePath(QStringLiteral("varnel-dialogs"))).removeRecursively();
    }

    // Settings are written under their file's lock and flushed to disk: a disk that keeps a write
    // waiting, played here by the locks held, holds neither the Load dialog nor a language
    // switch up. Qt's file dialog writes its own settings file each time one is destroyed.
    void aSlowSettingsDiskHoldsNothingUp()
    {
        MainWindowHarness harness;
        QLockFile ours(SettingsStore().fileName() + QStringLiteral(".lock"));
        QLockFile qts(QSettings(QSettings::UserScope, QStringLiteral("QtProject")).fileName()
            + QStringLiteral(".lock"));
        QVERIFY(ours.tryLock() && qts.tryLock());
        QElapsedTimer held;
        for (int i = 0; i < 2; ++i) {
            FileDialogAnswer cancel;
            held.start();
            harness.window().onLoadAdifTriggered();
            QCOMPARE(cancel.title, QStringLiteral("Load ADIF file"));
            QVERIFY2(held.elapsed() < 5000, qPrintable(QString::number(held.elapsed())));
        }
        held.start();
        harness.trigger("actionRomana");
        QVERIFY2(held.elapsed() < 1000, qPrintable(QString::number(held.elapsed())));
        QTRY_COMPARE(harness.window().findChild<QAction *>(QStringLiteral("actionExit"))->text(),
            QStringLiteral("I&eșire"));

        ours.unlock();
        qts.unlock();
        QVERIFY(QTest::qWaitFor([] { return LanguageSetting::read() == LanguageSetting::Romanian; }, 10000));
        harness.trigger("actionEnglish");
    }

    // While a load runs, the commands that would start another job are not offered, in the menus
    // nor on the tool bar; they come back with its end.
    void commandsWaitWhileALoadRuns()
    {
        MainWindowHarness harness;
        MainWindow &window = harness.window();
        QVERIFY(harness.loadAndWait(harness.copyFixture(QStringLiteral("app-log.adi")), 5));
        const char *const commands[]
            = { "actionLoad_ADIF", "actionSave_ADIF", "actionSave_ADIF_As", "actionLayout_Settings" };
        const auto offered = [&window, &commands] {
            QStringList names;
            for (const char *name : commands) {
                if (window.findChild<QAction *>(QLatin1String(name))->isEnabled())
                    names.append(QLatin1String(name));
            }
            if (window.findChild<QMenu *>(QStringLiteral("menuRecentLogs"))->isEnabled())
                names.append(QStringLiteral("menuRecentLogs"));
            return names;
        };
        QCOMPARE(offered().size(), 5);
        QVERIFY(toolButton(window, QStringLiteral("Load ADIF"))->isEnabled());

        LoadHold hold(window.adifEngine());
        window.loadAdifFile(writeLog(QDir(harness.folder()).filePath(QStringLiteral("next.adi")), 600));
        QVERIFY(hold.waitUntilHeld());
        QCOMPARE(offered(), QStringList());
        QVERIFY(!toolButton(window, QStringLiteral("Load ADIF"))->isEnabled());
        QVERIFY(!toolButton(window, QStringLiteral("Print"))->isEnabled());
        hold.release();
        QVERIFY(harness.waitUntilIdle());
        QCOMPARE(offered().size(), 5);
        QVERIFY(toolButton(window, QStringLiteral("Save ADIF As"))->isEnabled());
    }
};

QTEST_MAIN(TestWindowCommands)
#include "tst_windowcommands.moc"
