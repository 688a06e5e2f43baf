#include "LanguageSetting.h"
#include "LanguageSwitcher.h"
#include "SettingsStore.h"
#include "SettingsWriter.h"

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLockFile>
#include <QTest>

#include <memory>

namespace {

// A text of the main window and what the Romanian catalogue makes of it.
const char *const context = "MainWindow";
const char *const source = "There is no current layout to print with: create one in Layout Settings.";
const QString romanian
    = QStringLiteral("Nu există un șablon curent pentru tipărire: creați unul în Setări șablon.");

QString shown()
{
    return QCoreApplication::translate(context, source);
}

bool languageStored()
{
    return SettingsStore().contains(QStringLiteral("Language"));
}

// The language menu's two actions, checkable as the window's form makes them.
struct LanguageMenu
{
    LanguageMenu()
    {
        english.setCheckable(true);
        romana.setCheckable(true);
    }
    QAction english { QStringLiteral("English") };
    QAction romana { QStringLiteral("Română") };
    SettingsWriter writer;
};

} // namespace

class TestLanguageSwitcher : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { SettingsStore().clear(); }

    void appliesTheStoredLanguageAtStart_data()
    {
        QTest::addColumn<QVariant>("stored"); // invalid: nothing stored
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("englishChecked");
        QTest::addColumn<bool>("romanaChecked");
        QTest::newRow("nothing stored") << QVariant() << QString::fromLatin1(source) << true << false;
        QTest::newRow("English") << QVariant(int(LanguageSetting::English)) << QString::fromLatin1(source)
                                 << true << false;
        QTest::newRow("Romanian") << QVariant(int(LanguageSetting::Romanian)) << romanian << false << true;
        QTest::newRow("unknown language") << QVariant(7) << QString::fromLatin1(source) << false << false;
    }
    void appliesTheStoredLanguageAtStart()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, text);
        QFETCH(bool, englishChecked);
        QFETCH(bool, romanaChecked);
        if (stored.isValid())
            LanguageSetting::write(stored.toInt());

        LanguageMenu menu;
        {
            const LanguageSwitcher switcher(&menu.english, &menu.romana, menu.writer);
            QCOMPARE(shown(), text);
            QCOMPARE(menu.english.isChecked(), englishChecked);
            QCOMPARE(menu.romana.isChecked(), romanaChecked);
            // The start only reads the store.
            QCOMPARE(languageStored(), stored.isValid());
        }
        // The translator goes with the switcher.
        QCOMPARE(shown(), QString::fromLatin1(source));
    }

    void switchingStoresTheChoiceAndChecksItsActionAlone()
    {
        LanguageMenu menu;
        const LanguageSwitcher switcher(&menu.english, &menu.romana, menu.writer);
        QVERIFY(menu.english.isChecked());

        menu.romana.trigger();
        QCOMPARE(shown(), romanian);
        QVERIFY(menu.romana.isChecked());
        QVERIFY(!menu.english.isChecked());
        menu.writer.waitForWrites();
        QCOMPARE(LanguageSetting::read(), int(LanguageSetting::Romanian));

        menu.english.trigger();
        QCOMPARE(shown(), QString::fromLatin1(source));
        QVERIFY(menu.english.isChecked());
        QVERIFY(!menu.romana.isChecked());
        menu.writer.waitForWrites();
        QCOMPARE(LanguageSetting::read(), int(LanguageSetting::English));

        // Romanian once more, as a user going back and forth would.
        menu.romana.trigger();
        QCOMPARE(shown(), romanian);
        QVERIFY(menu.romana.isChecked());
        QVERIFY(!menu.english.isChecked());
        menu.english.trigger();
    }

    // The menu always shows the language in use, also after it was chosen once more.
    void choosingTheLanguageInUseKeepsItChecked()
    {
        LanguageMenu menu;
        const LanguageSwitcher switcher(&menu.english, &menu.romana, menu.writer);
        menu.english.trigger();
        QVERIFY(menu.english.isChecked());
        QVERIFY(!menu.romana.isChecked());

        menu.romana.trigger();
        menu.romana.trigger();
        QCOMPARE(shown(), romanian);
        QVERIFY(menu.romana.isChecked());
        QVERIFY(!menu.english.isChecked());
        menu.english.trigger();
    }

    // The store's file is written under its lock and flushed to disk; a disk that keeps the
    // switch waiting does not keep the window waiting. Held here by the lock itself.
    void aSlowStoreDoesNotHoldTheSwitchUp()
    {
        LanguageMenu menu;
        const LanguageSwitcher switcher(&menu.english, &menu.romana, menu.writer);
        QLockFile lock(SettingsStore().fileName() + QStringLiteral(".lock"));
        QVERIFY(lock.tryLock());
        QElapsedTimer switching;
        switching.start();
        menu.romana.trigger();
        QVERIFY2(switching.elapsed() < 1000, qPrintable(QString::number(switching.elapsed())));
        QCOMPARE(shown(), romanian);
        menu.english.trigger();
        QCOMPARE(shown(), QString::fromLatin1(source));

        // Once the disk lets go, the store gets the choices, in the order made.
        lock.unlock();
        menu.writer.waitForWrites();
        QCOMPARE(LanguageSetting::read(), int(LanguageSetting::English));
    }

    // A switch reaches the next start: the language chosen is the one a new switcher applies.
    void theNextStartSpeaksTheLanguageChosen()
    {
        {
            LanguageMenu menu;
            const LanguageSwitcher switcher(&menu.english, &menu.romana, menu.writer);
            menu.romana.trigger();
        }
        QCOMPARE(shown(), QString::fromLatin1(source));
        LanguageMenu menu;
        const LanguageSwitcher switcher(&menu.english, &menu.romana, menu.writer);
        QCOMPARE(shown(), romanian);
        QVERIFY(menu.romana.isChecked());
        QVERIFY(!menu.english.isChecked());
    }
};

QTEST_MAIN(TestLanguageSwitcher)
#include "tst_languageswitcher.moc"
