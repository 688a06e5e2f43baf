/*
 * Tests the settings dialog, the values behind it and the main window that uses them against a
 * real QSettings file. A test typically fills the store with writeAccount(), lets a dialog or
 * GeneralSettingsValues read it, drives widgets by object name, and compares the outcome through a
 * fresh store(), the raw file bytes or unlikeTheAccount(). init() empties the store first, so no
 * test depends on what an earlier one saved. Tests that block the file or swap the message handler
 * must undo that before their next check, since a failed check leaves the function at once.
 */
#include "BackupCopy.h"
#include "GeneralSettings.h"
#include "GeneralSettingsValues.h"
#include "LogDestination.h"
#include "Logger.h"
#include "MainWindowHarness.h"
#include "PasswordCipher.h"
#include "VarnelConfig.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QStringList>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QTextDocument>
#include <QTranslator>

#include <memory>

namespace {

// The QSettings is built in the caller's place by copy elision, as the class can be neither copied
// nor moved.
QSettings store()
{
    // Spelled out here rather than taken from the program, so a change of location shows.
    return QSettings(QSettings::UserScope, QStringLiteral("Ostrek"), QStringLiteral("Varnel"));
}

QString storeFileName()
{
    return store().fileName();
}

// Reads the file past QSettings, whose objects share unsaved values within one process, and so
// shows what has really reached the disk. A missing or unreadable file gives an empty array.
QByteArray storeFileContents()
{
    QFile file(storeFileName());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString scrambled(const QString &password, quint64 key = VarnelConfig::cipherKey)
{
    return PasswordCipher(key).encryptText(password);
}

QString unscrambled(const QString &stored)
{
    return PasswordCipher(VarnelConfig::cipherKey).decryptText(stored);
}

// Every stored value different from its default and from every other one.
void writeAccount(bool qrzEnabled)
{
    // The flags are stored as the numbers 0 and 1 and the password in scrambled form, like the
    // dialog's own saves.
    QSettings settings = store();
    settings.setValue(QStringLiteral("General/AutomaticallyCheckForUpdates"), 0);
    settings.setValue(QStringLiteral("General/BackupAdif"), 0);
    settings.setValue(QStringLiteral("Station/Callsign"), QStringLiteral("YO3ABC"));
    settings.setValue(QStringLiteral("Station/Name"), QStringLiteral("Ion Popescu"));
    settings.setValue(QStringLiteral("Station/QTH"), QStringLiteral("București"));
    settings.setValue(QStringLiteral("Station/Locator"), QStringLiteral("KN34BK"));
    settings.setValue(QStringLiteral("Station/Transceiver"), QStringLiteral("IC-7300"));
    settings.setValue(QStringLiteral("Station/Antenna"), QStringLiteral("Dipole"));
    settings.setValue(QStringLiteral("QRZ/Enabled"), qrzEnabled ? 1 : 0);
    settings.setValue(QStringLiteral("QRZ/Username"), QStringLiteral("yo3abc"));
    settings.setValue(QStringLiteral("QRZ/Password"), scrambled(QStringLiteral("Tr0ub4dor&3")));
    // Tests read the file directly afterwards, so the values have to be on disk by now.
    settings.sync();
}

// The fields of values that differ from what writeAccount() stored, with both values; empty when
// values are that account.
QString unlikeTheAccount(const GeneralSettingsValues &values, bool qrzEnabled)
{
    QStringList unlike;
    const auto flag = [&unlike](const char *name, bool value, bool stored) {
        if (value != stored)
            unlike.append(QStringLiteral("%1 %2, stored %3").arg(QLatin1String(name)).arg(value).arg(stored));
    };
    // The three texts go into one arg() call, which fills all places in a single pass; a "%3"
    // inside a value is thus left as it is.
    const auto text = [&unlike](const char *name, const QString &value, const QString &stored) {
        if (value != stored)
            unlike.append(QStringLiteral("%1 \"%2\", stored \"%3\"").arg(QLatin1String(name), value, stored));
    };
    flag("autoUpdateCheckEnabled", values.autoUpdateCheckEnabled, false);
    flag("backupAdifEnabled", values.backupAdifEnabled, false);
    text("stationCallsign", values.stationCallsign, QStringLiteral("YO3ABC"));
    text("stationName", values.stationName, QStringLiteral("Ion Popescu"));
    text("stationQth", values.stationQth, QStringLiteral("București"));
    text("stationLocator", values.stationLocator, QStringLiteral("KN34BK"));
    text("stationTransceiver", values.stationTransceiver, QStringLiteral("IC-7300"));
    text("stationAntenna", values.stationAntenna, QStringLiteral("Dipole"));
    flag("qrzEnabled", values.qrzEnabled, qrzEnabled);
    text("qrzUsername", values.qrzUsername, QStringLiteral("yo3abc"));
    text("qrzPassword", values.qrzPassword, QStringLiteral("Tr0ub4dor&3"));
    return unlike.join(QStringLiteral("; "));
}

// Finds a widget by object name and type, which makes the dialog's object names part of what these
// tests rely on. A wrong name or type yields null and trips the assertion in builds that have
// assertions.
template<typename T> T *child(const GeneralSettings &dialog, const char *name)
{
    T *widget = dialog.findChild<T *>(QString::fromLatin1(name));
    Q_ASSERT(widget);
    return widget;
}

// Puts a folder where the settings file belongs, so that no write can replace it, whoever runs the
// test; the file's contents are kept for unblockStore().
QByteArray blockStore()
{
    const QByteArray contents = storeFileContents();
    QFile::remove(storeFileName());
    QDir().mkpath(storeFileName());
    return contents;
}

// Must run before any check that can fail, or the folder would stay in the file's place for the
// tests that follow. The bytes are written back as they were, not through QSettings.
void unblockStore(const QByteArray &contents)
{
    QDir(storeFileName()).removeRecursively();
    QFile file(storeFileName());
    if (file.open(QIODevice::WriteOnly))
        file.write(contents);
}

void editEverything(GeneralSettings &dialog)
{
    // click() flips each box from its loaded state: after writeAccount(false) all three go from
    // off to on. The line edits take setText() even while disabled.
    for (const char *name : { "checkBoxAutoCheckUpdates", "checkBoxBackupAdif", "checkBoxUseQrz" })
        child<QCheckBox>(dialog, name)->click();
    const char *lineEdits[] = { "lineEditCallsign", "lineEditName", "lineEditQth", "lineEditLocator",
        "lineEditTransceiver", "lineEditAntenna", "lineEditUsername", "lineEditPassword" };
    for (const char *name : lineEdits)
        child<QLineEdit>(dialog, name)->setText(QStringLiteral("edited"));
}

// Collects the log lines in memory, so a test can search them after the logger has let go of it.
class MemoryDestination : public LogDestination
{
public:
    void write(const QString &line) override { lines.append(line); }
    QStringList lines;
};

// A message handler is a plain function and can carry no state, so its target list stands here.
// This has to point at a living list for as long as captureMessage() is installed, because the
// handler appends without a check.
QStringList *capturedMessages = nullptr;

void captureMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    capturedMessages->append(message);
}

// Marks every text of the dialog's context, so a retranslation shows.
class MarkingTranslator : public QTranslator
{
public:
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        // A null string means no translation, so texts of other contexts stay as they are.
        if (qstrcmp(context, "GeneralSettings") != 0)
            return QString();
        return QStringLiteral("RO ") + QString::fromUtf8(sourceText);
    }
    // An empty translator is refused by installTranslator(), which then returns false and sends no
    // language change; the base class counts as empty until a file is loaded.
    bool isEmpty() const override { return false; }
};

} // namespace

// Apart from init(), which runs before each test and each data row, the private slots are the
// tests, run in the order of declaration. A slot ending in _data supplies the rows for the test of
// the same name.
class TestGeneralSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        QSettings settings = store();
        settings.clear();
        settings.sync();
    }

    void storeIsTheUsersOwn()
    {
        // The folder has to be called exactly "config": the usual ".config" of a home folder
        // doesn't match, since the slash must stand right before the "c".
        QVERIFY2(storeFileName().endsWith(QStringLiteral("/config/Ostrek/Varnel.conf")),
            qPrintable(storeFileName()));
    }

    void firstStartShowsDefaults()
    {
        GeneralSettings dialog;
        QVERIFY(!dialog.isVisible());
        QVERIFY(dialog.isModal());
        QVERIFY(!(dialog.windowFlags() & Qt::WindowContextHelpButtonHint));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("General Settings"));
        QCOMPARE(dialog.size(), QSize(469, 380));

        // With an empty store, update checks and backups are on and the callbook is off.
        QVERIFY(dialog.values().autoUpdateCheckEnabled);
        QVERIFY(dialog.values().backupAdifEnabled);
        QVERIFY(!dialog.values().qrzEnabled);
        for (const QString &value :
            { dialog.values().stationCallsign, dialog.values().stationName, dialog.values().stationQth,
                dialog.values().stationLocator, dialog.values().stationTransceiver,
                dialog.values().stationAntenna, dialog.values().qrzUsername, dialog.values().qrzPassword })
            QVERIFY(value.isEmpty());
        QVERIFY(!child<QLineEdit>(dialog, "lineEditUsername")->isEnabled());
        QVERIFY(!child<QLineEdit>(dialog, "lineEditPassword")->isEnabled());
        QCOMPARE(child<QLineEdit>(dialog, "lineEditPassword")->echoMode(), QLineEdit::Password);
        QCOMPARE(child<QTabWidget>(dialog, "tabWidget")->currentIndex(), 0);

        // Loading writes nothing.
        QVERIFY(store().allKeys().isEmpty());
    }

    void loadsEveryStoredValue()
    {
        writeAccount(true);
        GeneralSettings dialog;
        // One joined text instead of eleven comparisons, so a failure names each wrong field at
        // once.
        const QString unlike = unlikeTheAccount(dialog.values(), true);
        QVERIFY2(unlike.isEmpty(), qPrintable(unlike));
        QVERIFY(child<QLineEdit>(dialog, "lineEditUsername")->isEnabled());
        QVERIFY(child<QLineEdit>(dialog, "lineEditPassword")->isEnabled());
    }

    void okStoresEverythingThenSignalsThenCloses()
    {
        GeneralSettings dialog;
        dialog.show();
        child<QCheckBox>(dialog, "checkBoxBackupAdif")->click();
        child<QCheckBox>(dialog, "checkBoxUseQrz")->click();
        child<QLineEdit>(dialog, "lineEditCallsign")->setText(QStringLiteral("YO3ABC"));
        child<QLineEdit>(dialog, "lineEditLocator")->setText(QStringLiteral("KN34BK"));
        child<QLineEdit>(dialog, "lineEditUsername")->setText(QStringLiteral("yo3abc"));
        child<QLineEdit>(dialog, "lineEditPassword")->setText(QStringLiteral("Tr0ub4dor&3"));

        int savedCount = 0;
        // The lambda runs inside click(), as sender and receiver share a thread, and so sees the
        // state between saving and closing. A failed QVERIFY leaves just the lambda, yet still
        // marks the test as failed.
        const QMetaObject::Connection check
            = connect(&dialog, &GeneralSettings::generalSettingsSaved, this, [&] {
                  ++savedCount;
                  QVERIFY(dialog.isVisible());
                  // Already on disk, not merely pending in memory.
                  QVERIFY(storeFileContents().contains("Callsign=YO3ABC"));
              });
        child<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok)->click();
        QCOMPARE(savedCount, 1);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // The accept() further down works on a hidden dialog, where the lambda's visibility check
        // would fail.
        disconnect(check);

        QSettings settings = store();
        // 2 general, 6 station and 3 callbook keys, including those not edited here.
        QCOMPARE(settings.allKeys().size(), 11);
        QCOMPARE(settings.value(QStringLiteral("General/AutomaticallyCheckForUpdates")).toString(),
            QStringLiteral("1"));
        QCOMPARE(settings.value(QStringLiteral("General/BackupAdif")).toString(), QStringLiteral("0"));
        QCOMPARE(settings.value(QStringLiteral("Station/Callsign")).toString(), QStringLiteral("YO3ABC"));
        QCOMPARE(settings.value(QStringLiteral("Station/Locator")).toString(), QStringLiteral("KN34BK"));
        QCOMPARE(settings.value(QStringLiteral("QRZ/Enabled")).toString(), QStringLiteral("1"));
        QCOMPARE(settings.value(QStringLiteral("QRZ/Username")).toString(), QStringLiteral("yo3abc"));
        const QString storedPassword = settings.value(QStringLiteral("QRZ/Password")).toString();
        QCOMPARE(unscrambled(storedPassword), QStringLiteral("Tr0ub4dor&3"));
        // Searches without the "&3" at the end, so escaping of special characters can't hide a
        // plain password.
        QVERIFY(!storeFileContents().contains("Tr0ub4dor"));

        // A second save of the same password reads back the same.
        dialog.accept();
        // Compares the decoded password rather than the stored text, so the test doesn't demand
        // that two saves scramble it alike.
        QCOMPARE(unscrambled(store().value(QStringLiteral("QRZ/Password")).toString()),
            QStringLiteral("Tr0ub4dor&3"));

        GeneralSettings reloaded;
        QVERIFY(!reloaded.values().backupAdifEnabled);
        QCOMPARE(reloaded.values().qrzPassword, QStringLiteral("Tr0ub4dor&3"));
    }

    void okWithoutChangesStoresAllElevenKeys()
    {
        GeneralSettings dialog;
        QSignalSpy saved(&dialog, &GeneralSettings::generalSettingsSaved);
        // accept() is called directly, so saving has to work on a dialog that was never shown.
        dialog.accept();
        QCOMPARE(saved.count(), 1);

        QSettings settings = store();
        const QStringList expected { "General/AutomaticallyCheckForUpdates", "General/BackupAdif",
            "QRZ/Enabled", "QRZ/Password", "QRZ/Username", "Station/Antenna", "Station/Callsign",
            "Station/Locator", "Station/Name", "Station/QTH", "Station/Transceiver" };
        QStringList keys = settings.allKeys();
        keys.sort();
        QCOMPARE(keys, expected);
        QCOMPARE(settings.value(QStringLiteral("General/AutomaticallyCheckForUpdates")).toString(),
            QStringLiteral("1"));
        QCOMPARE(settings.value(QStringLiteral("QRZ/Enabled")).toString(), QStringLiteral("0"));
        // The empty password is stored in its scrambled form, never as an empty or missing value.
        const QString storedPassword = settings.value(QStringLiteral("QRZ/Password")).toString();
        QCOMPARE(storedPassword.size(), 8);
        QCOMPARE(unscrambled(storedPassword), QString());
    }

    // The three rows name ways to leave the dialog without OK; the test turns them into a click, a
    // key press and close().
    void discardingRestoresTheStoredValues_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Cancel button") << QStringLiteral("cancel");
        QTest::newRow("Escape key") << QStringLiteral("escape");
        QTest::newRow("close button") << QStringLiteral("close");
    }

    void discardingRestoresTheStoredValues()
    {
        QFETCH(QString, how);
        writeAccount(false);
        // Taken as raw bytes, so that even rewriting the same values in another form would show.
        const QByteArray before = storeFileContents();

        GeneralSettings dialog;
        QSignalSpy saved(&dialog, &GeneralSettings::generalSettingsSaved);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        editEverything(dialog);
        // Proves that the edits took hold; otherwise the later comparison would pass without
        // anything having been discarded.
        QVERIFY(dialog.values().qrzEnabled);
        QVERIFY(child<QLineEdit>(dialog, "lineEditPassword")->isEnabled());

        if (how == QLatin1String("cancel"))
            child<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Cancel)->click();
        else if (how == QLatin1String("escape"))
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            dialog.close();

        QVERIFY(!dialog.isVisible());
        QCOMPARE(saved.count(), 0);
        QCOMPARE(storeFileContents(), before);
        // The hidden dialog must be back at the stored account already, and its callbook edits
        // locked again, since that account has the callbook off.
        const QString unlike = unlikeTheAccount(dialog.values(), false);
        QVERIFY2(unlike.isEmpty(), qPrintable(unlike));
        QVERIFY(!child<QLineEdit>(dialog, "lineEditUsername")->isEnabled());
        QVERIFY(!child<QLineEdit>(dialog, "lineEditPassword")->isEnabled());

        // The dialog is kept between showings and opens again with the stored values.
        dialog.show();
        QCOMPARE(dialog.values().stationCallsign, QStringLiteral("YO3ABC"));
    }

    void switchingTheCallbookOffKeepsTheAccount()
    {
        writeAccount(true);
        GeneralSettings dialog;
        dialog.show();
        // The account starts with the callbook on, so one click switches it off. That locks the
        // two edits but must leave their text, which the save then writes along with the 0.
        child<QCheckBox>(dialog, "checkBoxUseQrz")->click();
        QVERIFY(!dialog.values().qrzEnabled);
        QVERIFY(!child<QLineEdit>(dialog, "lineEditUsername")->isEnabled());
        QVERIFY(!child<QLineEdit>(dialog, "lineEditPassword")->isEnabled());
        QCOMPARE(dialog.values().qrzUsername, QStringLiteral("yo3abc"));
        QCOMPARE(dialog.values().qrzPassword, QStringLiteral("Tr0ub4dor&3"));

        dialog.accept();
        QSettings settings = store();
        QCOMPARE(settings.value(QStringLiteral("QRZ/Enabled")).toString(), QStringLiteral("0"));
        QCOMPARE(settings.value(QStringLiteral("QRZ/Username")).toString(), QStringLiteral("yo3abc"));
        QCOMPARE(unscrambled(settings.value(QStringLiteral("QRZ/Password")).toString()),
            QStringLiteral("Tr0ub4dor&3"));
    }

    void passwordUnderAnotherKeyLoadsEmpty()
    {
        writeAccount(true);
        // Inverting all bits gives a key sure to differ from the program's.
        const QString foreign = scrambled(QStringLiteral("Tr0ub4dor&3"), ~VarnelConfig::cipherKey);
        store().setValue(QStringLiteral("QRZ/Password"), foreign);

        GeneralSettings dialog;
        // An undecipherable password counts as empty and doesn't disturb the username.
        QCOMPARE(dialog.values().qrzPassword, QString());
        QCOMPARE(dialog.values().qrzUsername, QStringLiteral("yo3abc"));
        // Left alone until the next OK, which stores what the edit then holds.
        QCOMPARE(store().value(QStringLiteral("QRZ/Password")).toString(), foreign);
        dialog.accept();
        const QString stored = store().value(QStringLiteral("QRZ/Password")).toString();
        QVERIFY(stored != foreign);
        QCOMPARE(unscrambled(stored), QString());
    }

    void callsignIsServedAsTyped()
    {
        GeneralSettings dialog;
        // Surrounding spaces, small letters and the "/p" all have to survive, first in values()
        // and then through a save and reload.
        child<QLineEdit>(dialog, "lineEditCallsign")->setText(QStringLiteral(" yo3abc/p "));
        QCOMPARE(dialog.values().stationCallsign, QStringLiteral(" yo3abc/p "));
        dialog.accept();
        GeneralSettings reloaded;
        QCOMPARE(reloaded.values().stationCallsign, QStringLiteral(" yo3abc/p "));
    }

    void unwritableFileIsReportedAndNothingClaimsItSaved()
    {
        writeAccount(true);
        GeneralSettings dialog;
        QSignalSpy saved(&dialog, &GeneralSettings::generalSettingsSaved);
        QSignalSpy failed(&dialog, &GeneralSettings::generalSettingsSaveFailed);
        dialog.show();
        child<QLineEdit>(dialog, "lineEditCallsign")->setText(QStringLiteral("YO9XYZ"));

        // Blocked just for the click and restored ahead of the checks, each of which may leave the
        // function.
        const QByteArray before = blockStore();
        child<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok)->click();
        unblockStore(before);

        QCOMPARE(saved.count(), 0);
        QCOMPARE(failed.count(), 1);
        // takeFirst() also empties the spy, so the count of 0 further down means that the second
        // try brought no new failure.
        QCOMPARE(failed.takeFirst().value(0).toString(),
            QStringLiteral("The settings could not be written to %1; the stored settings are unchanged.")
                .arg(QDir::toNativeSeparators(storeFileName())));
        // Still open with the edit, to be tried again or cancelled.
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.values().stationCallsign, QStringLiteral("YO9XYZ"));
        QCOMPARE(store().value(QStringLiteral("Station/Callsign")).toString(), QStringLiteral("YO3ABC"));

        child<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok)->click();
        QCOMPARE(saved.count(), 1);
        QCOMPARE(failed.count(), 0);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(store().value(QStringLiteral("Station/Callsign")).toString(), QStringLiteral("YO9XYZ"));
    }

    void failedSaveIsReportedInTheMainWindowsStatusBar()
    {
        MainWindowHarness harness;
        harness.window().show();
        harness.window().findChild<QAction *>(QStringLiteral("actionGeneral_Settings"))->trigger();
        // trigger() has returned with the dialog still open, so the window doesn't wait for it in
        // a nested event loop; the active modal widget is how the test gets hold of it.
        auto *dialog = qobject_cast<GeneralSettings *>(QApplication::activeModalWidget());
        QVERIFY(dialog);

        const QByteArray before = blockStore();
        child<QDialogButtonBox>(*dialog, "buttonBox")->button(QDialogButtonBox::Ok)->click();
        unblockStore(before);

        QVERIFY2(harness.statusMessage().startsWith(QStringLiteral("The settings could not be written to ")),
            qPrintable(harness.statusMessage()));
        QVERIFY(dialog->isVisible());
        child<QDialogButtonBox>(*dialog, "buttonBox")->button(QDialogButtonBox::Cancel)->click();
        QVERIFY(!dialog->isVisible());
    }

    // The window reads the stored values at start, without the dialog, and takes the saved ones
    // when the dialog stores them.
    void theMainWindowFollowsTheStoredValues()
    {
        writeAccount(false);
        const QString backups = BackupCopy::defaultFolder();
        // Removes backups of earlier runs, as the test counts the files.
        QDir(backups).removeRecursively();

        MainWindowHarness harness;
        QVERIFY(!harness.window().findChild<GeneralSettings *>());
        const QString log = harness.copyFixture(QStringLiteral("app-log.adi"));
        QVERIFY(harness.loadAndWait(log, 5));
        harness.window().onSaveAdifTriggered();
        QVERIFY(harness.waitUntilIdle());
        QCOMPARE(harness.statusMessage(), QStringLiteral("app-log.adi saved"));
        // The stored 0 for backups holds for this save; a missing folder lists as empty too.
        QVERIFY(QDir(backups).entryList(QDir::Files).isEmpty());

        harness.window().findChild<QAction *>(QStringLiteral("actionGeneral_Settings"))->trigger();
        auto *dialog = qobject_cast<GeneralSettings *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        QCOMPARE(dialog->parentWidget(), &harness.window());
        QCOMPARE(dialog->values().stationCallsign, QStringLiteral("YO3ABC"));
        // Turns backups from off to on; the OK below hands the change to the running window.
        child<QCheckBox>(*dialog, "checkBoxBackupAdif")->click();
        child<QDialogButtonBox>(*dialog, "buttonBox")->button(QDialogButtonBox::Ok)->click();
        QVERIFY(!dialog->isVisible());

        harness.window().onSaveAdifTriggered();
        QVERIFY(harness.waitUntilIdle());
        QCOMPARE(harness.statusMessage(), QStringLiteral("app-log.adi saved"));
        // The same save now leaves exactly one file, without a restart of the window.
        QCOMPARE(QDir(backups).entryList(QDir::Files).size(), 1);
        QDir(backups).removeRecursively();
    }

    void storedValuesReadWithoutTheDialog()
    {
        writeAccount(true);
        const GeneralSettingsValues values = GeneralSettingsValues::load();
        const QString unlike = unlikeTheAccount(values, true);
        QVERIFY2(unlike.isEmpty(), qPrintable(unlike));

        // Saving what was read changes nothing a reader sees, and keeps the password scrambled.
        QVERIFY(values.save());
        QVERIFY(!storeFileContents().contains("Tr0ub4dor"));
        const QString unlikeAgain = unlikeTheAccount(GeneralSettingsValues::load(), true);
        QVERIFY2(unlikeAgain.isEmpty(), qPrintable(unlikeAgain));
    }

    void subscriptionLinkLeadsToTheCallbookWebSite()
    {
        GeneralSettings dialog;
        auto *info = child<QLabel>(dialog, "labelQrzInfo");
        const QString page = QString::fromUtf8(VarnelConfig::callbookWebSite) + "/page/subscriptions.html";
        QVERIFY2(
            info->text().contains(QStringLiteral("<a href=\"%1\">").arg(page)), qPrintable(info->text()));
        QCOMPARE(info->textFormat(), Qt::RichText);
        QVERIFY(info->openExternalLinks());
        // Turns the rich text into what a reader sees, so the wording is checked apart from its
        // markup; line breaks in the HTML come out as "\n".
        QTextDocument shown;
        shown.setHtml(info->text());
        QCOMPARE(shown.toPlainText(),
            QStringLiteral("This feature requires an annual subscription to the QRZ.com XML service.\n"
                           "For more information about QRZ.com subscriptions go to: ")
                + page);
    }

    void settingsFileIsPrivateAfterSaving()
    {
        writeAccount(true);
        const QString fileName = storeFileName();
        // Opened to group and others on purpose: a save that keeps the file's permissions would
        // fail the check below.
        QVERIFY(QFile::setPermissions(
            fileName, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
        GeneralSettings dialog;
        dialog.accept();
        const QFile::Permissions groupOrOther = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
            | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
        QCOMPARE(QFile::permissions(fileName) & groupOrOther, QFile::Permissions());
        QVERIFY(QFile::permissions(fileName) & QFile::ReadOwner);
    }

    void noSecretReachesAMessage()
    {
        writeAccount(true);
        // The scrambled form counts as a secret as well, both this old one and the one saved
        // below.
        const QString storedPassword = store().value(QStringLiteral("QRZ/Password")).toString();

        auto log = std::make_shared<MemoryDestination>();
        Logger::instance().addDestination(log);
        const int level = Logger::instance().level();
        Logger::instance().setLevel(0);
        QStringList messages;
        // Set before the handler is installed, which may write to the list at once.
        capturedMessages = &messages;
        const QtMessageHandler previous = qInstallMessageHandler(captureMessage);

        {
            // The block ends the dialog's life while messages are still captured, so its
            // destructor is covered too.
            GeneralSettings dialog;
            child<QLineEdit>(dialog, "lineEditPassword")->setText(QStringLiteral("N3wPassw0rd"));
            dialog.accept();
            dialog.reject();
        }
        const QString newStored = store().value(QStringLiteral("QRZ/Password")).toString();

        // Everything is put back before the checks, and the handler goes before its pointer is
        // cleared, so that no message can meet a null list.
        qInstallMessageHandler(previous);
        capturedMessages = nullptr;
        Logger::instance().setLevel(level);
        Logger::instance().removeDestination(log);

        // The program's log tells of them at its debug level, and nothing else does.
        for (const char *told :
            { "Loading station settings from registry.", "Saving station settings to registry." }) {
            const QStringList lines = log->lines.filter(QLatin1String(told));
            QVERIFY2(!lines.isEmpty() && lines.first().startsWith(QLatin1String("DEBUG ")),
                qPrintable(log->lines.join(QLatin1Char('\n'))));
            QVERIFY2(
                messages.filter(QLatin1String(told)).isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));
        }
        // Four secrets are searched for in each line from both channels: two plain passwords and
        // their two stored forms.
        const QStringList everything = messages + log->lines;
        for (const QString &secret :
            { QStringLiteral("Tr0ub4dor"), QStringLiteral("N3wPassw0rd"), storedPassword, newStored })
            for (const QString &line : everything)
                QVERIFY2(!line.contains(secret), qPrintable(line));
    }

    void retranslatesWhenTheLanguageChanges()
    {
        GeneralSettings dialog;
        auto *tabs = child<QTabWidget>(dialog, "tabWidget");
        QCOMPARE(tabs->tabText(1), QStringLiteral("My Station"));

        // The marker shows that texts are fetched anew: "My Station" turns into "RO My Station".
        MarkingTranslator translator;
        QVERIFY(QCoreApplication::installTranslator(&translator));
        // The change reaches each window as a posted event.
        QTRY_COMPARE(tabs->tabText(1), QStringLiteral("RO My Station"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("RO General Settings"));
        QCOMPARE(child<QLabel>(dialog, "labelCallsign")->text(), QStringLiteral("RO Callsign:"));
        QVERIFY(child<QLabel>(dialog, "labelQrzInfo")
                    ->text()
                    .contains(QStringLiteral("RO This feature requires")));

        // Removal is a language change too, so the source texts have to come back.
        QCoreApplication::removeTranslator(&translator);
        QTRY_COMPARE(tabs->tabText(1), QStringLiteral("My Station"));
    }
};

// Supplies a main() with a QApplication, which the widgets need. The moc include must stay, since
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestGeneralSettings)
#include "tst_generalsettings.moc"
