/*
 * Checks that the program speaks Romanian once that language is chosen, and English again
 * afterwards. One test takes a snapshot of the texts of the open and hidden windows in each
 * language through allWindows and collect, then compares them key by key, with keptAsItIs excusing
 * texts that are the same in both. The others ask QCoreApplication::translate for plural forms and
 * failure messages, or check that the log table keeps its rows, order and selection. Each test
 * works through its own MainWindowHarness, whose menu actions switch the language.
 */
#include "MainWindowHarness.h"
#include "SettingsStore.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QTest>
#include <QTextDocument>

namespace {

// Every text a window shows, keyed by where it stands, so two languages can be compared.
using Texts = QMap<QString, QString>;

// Reduces a label to its words, so that markup does not hide a text from keptAsItIs: a bold
// "Email:" becomes plain "Email:" and is found in the list there.
QString plain(const QString &text)
{
    if (!Qt::mightBeRichText(text))
        return text.trimmed();
    QTextDocument document;
    document.setHtml(text);
    return document.toPlainText().trimmed();
}

// Adds the texts of one window to the map. A key is made of the window's class, the widget's
// object name and the kind of text, as in MainWindow/groupBoxQsoDetails/title; tabs and combo
// boxes use the item's number instead. Keys must not depend on the language, or the snapshots
// could not be matched. Inserting under a key already present replaces its text.
void collect(QWidget *window, Texts &texts)
{
    const QString prefix = QString::fromLatin1(window->metaObject()->className()) + QLatin1Char('/');
    texts.insert(prefix + QStringLiteral("title"), window->windowTitle());
    const QList<QWidget *> widgets = window->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        const QString at = prefix + widget->objectName() + QLatin1Char('/');
        // Buttons, groups and menus keep their text as it stands, with the & of a shortcut, which
        // is why keptAsItIs lists "&English" beside "English". Only labels go through plain. A
        // header made by its view has no object name, so its key takes the name of the parent view
        // and the column number, and its texts are asked of the model.
        if (auto *label = qobject_cast<QLabel *>(widget))
            texts.insert(at + QStringLiteral("text"), plain(label->text()));
        else if (auto *button = qobject_cast<QAbstractButton *>(widget))
            texts.insert(at + QStringLiteral("text"), button->text());
        else if (auto *group = qobject_cast<QGroupBox *>(widget))
            texts.insert(at + QStringLiteral("title"), group->title());
        else if (auto *tabs = qobject_cast<QTabWidget *>(widget))
            for (int i = 0; i < tabs->count(); ++i)
                texts.insert(at + QString::number(i), tabs->tabText(i));
        else if (auto *combo = qobject_cast<QComboBox *>(widget))
            for (int i = 0; i < combo->count(); ++i)
                texts.insert(at + QString::number(i), combo->itemText(i));
        else if (auto *menu = qobject_cast<QMenu *>(widget))
            texts.insert(at + QStringLiteral("title"), menu->title());
        else if (auto *header = qobject_cast<QHeaderView *>(widget); header && header->model()
                 && header->orientation() == Qt::Horizontal && widget->objectName().isEmpty())
            for (int i = 0; i < header->model()->columnCount(); ++i)
                texts.insert(at + widget->parentWidget()->objectName() + QString::number(i),
                    header->model()->headerData(i, Qt::Horizontal).toString());
    }
    // Actions are not widgets, so the search above does not find them. Those without an object
    // name are left out, as they would all share one key.
    const QList<QAction *> actions = window->findChildren<QAction *>();
    for (QAction *action : actions)
        if (!action->objectName().isEmpty())
            texts.insert(prefix + action->objectName() + QStringLiteral("/text"), action->text());
}

// Takes the snapshot in the language in force at the call; it must come after the events of a
// language change have been handled.
Texts allWindows()
{
    Texts texts;
    // topLevelWidgets lists hidden windows too, so a dialog that was closed but not deleted is
    // still read. Windows of the bare QWidget class are passed over. A menu is a top-level widget
    // of its own, but collect reaches it as a child of its window.
    const QList<QWidget *> windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows)
        if (qstrcmp(window->metaObject()->className(), "QWidget") != 0 && !qobject_cast<QMenu *>(window))
            collect(window, texts);
    return texts;
}

// Texts that read the same in both languages: names, units, and what the program keeps English.
bool keptAsItIs(const QString &text)
{
    // The match is exact, so case, colons and ampersands count: "Email:" is excused, "Email" is
    // not.
    static const QStringList same = {
        "OK",
        "General",
        "Locator:",
        "QRZ.com",
        "QTH:",
        "Transceiver:",
        "mm",
        "Text",
        "X:",
        "Y:",
        "W:",
        "H:",
        "Varnel",
        "English",
        "Română",
        "&English",
        "&Română",
        "QRZ",
        // A paper's name.
        "A4",
        "Varnel 1.1.91",
        "Email:",
        "Download",
        // Qt's own standard button, which Qt translates only with a catalogue Debian does not ship.
        "Cancel",
    };
    if (same.contains(text))
        return true;
    // The date and time patterns and anything without a letter stay as they are.
    static const QRegularExpression pattern(QStringLiteral("^[YMDHSon/ .:,-]*$|^[^A-Za-z]*$"));
    // The first half of the pattern takes texts built only from its own letters and separators,
    // such as YYYY/MM/DD; the second takes texts without any letter from A to Z, such as 599. Web
    // addresses are let through by their beginning.
    return pattern.match(text).hasMatch() || text.startsWith(QLatin1String("http"));
}

} // namespace

class TestRomanian : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls this before each test function and again before each data row, so settings
    // stored by one run do not reach the next.
    void init() { SettingsStore().clear(); }

    void everyWindowSpeaksRomanian()
    {
        MainWindowHarness harness;
        // The general settings are made when first opened; opened once, they are among the windows.
        harness.trigger("actionGeneral_Settings");
        // The dialog is still open when trigger returns, so it can be found as the active modal
        // widget; the pointer is null if none was opened.
        QWidget *settings = QApplication::activeModalWidget();
        QVERIFY(settings);
        settings->close();
        QCoreApplication::processEvents();
        // The English texts must be taken before the switch, since they supply the keys and the
        // values that the Romanian ones are held against.
        const Texts english = allWindows();
        QVERIFY(english.contains(QStringLiteral("GeneralSettings/title")));

        harness.trigger("actionRomana");
        // The language change travels as posted events, and handling one can post another: the
        // application passes it on to its windows. The queue is therefore run twice before the
        // texts are read.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        const Texts romanian = allWindows();

        // Gathers all leftovers so that one failure names each of them with its key. A "Close"
        // found under the same key in both snapshots would be listed, while "General" is excused
        // by keptAsItIs.
        QStringList stillEnglish;
        for (auto it = english.cbegin(); it != english.cend(); ++it) {
            const QString text = it.value();
            if (!text.isEmpty() && romanian.value(it.key()) == text && !keptAsItIs(text))
                stillEnglish.append(it.key() + QStringLiteral(": ") + text);
        }
        QVERIFY2(stillEnglish.isEmpty(), qPrintable(stillEnglish.join(QLatin1Char('\n'))));
        // Guards the comparison against passing because hardly any texts were collected.
        QVERIFY(english.size() > 100);

        // And back: English comes again, the window title stays.
        harness.trigger("actionEnglish");
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        const Texts back = allWindows();
        // The title is among the texts kept in both languages; the group box title shows that a
        // translated text really came back to English.
        QCOMPARE(back.value(QStringLiteral("MainWindow/title")), QStringLiteral("Varnel 1.1.91"));
        QCOMPARE(
            back.value(QStringLiteral("MainWindow/groupBoxQsoDetails/title")), QStringLiteral("QSO Details"));
    }

    void progressTextsUseTheRomanianPluralForms()
    {
        MainWindowHarness harness;
        harness.trigger("actionRomana");
        // The last argument is the count: it chooses the plural form and fills %n. The form for 1
        // spells the number out as a word, so no digit is expected.
        QCOMPARE(QCoreApplication::translate(
                     "MainWindow", "ADIF log loading in progress. Found %n records.", nullptr, 1),
            QStringLiteral("Se încarcă log-ul ADIF. A fost găsită o înregistrare."));
        // Qt's rules for Romanian have a form for 1, one for 0 and for counts whose last two
        // digits are 01 to 19, and one for the rest. Here 0, 2, 19 and 101 (101 % 100 = 1) take
        // the second and 20 takes the third; both must read the same but for the number.
        for (int count : { 0, 2, 19, 20, 101 })
            QCOMPARE(QCoreApplication::translate(
                         "MainWindow", "ADIF log saving in progress. Saved %n records.", nullptr, count),
                QStringLiteral("Se salvează log-ul ADIF. Au fost salvate %1 înregistrări.").arg(count));
        harness.trigger("actionEnglish");
    }

    // Failures are told in the status bar and the update dialog in the language chosen, reasons
    // included.
    void failureTextsSpeakRomanian_data()
    {
        // A translation is found by its context and its exact source text. If the wording in a row
        // differs from the catalogue by as little as a space, translate gives back the English
        // source and the row fails.
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("romanian");
        QTest::newRow("failed save") << "LogNotices"
                                     << "The ADIF file %1 could not be saved (%2); it was left as it was."
                                     << "Fișierul ADIF %1 nu a putut fi salvat (%2); a rămas așa cum era.";
        QTest::newRow("failed save, no file made")
            << "LogNotices"
            << "The ADIF file %1 could not be saved (%2); no file was made."
            << "Fișierul ADIF %1 nu a putut fi salvat (%2); niciun fișier nu a fost creat.";
        QTest::newRow("working database full at a load")
            << "LogNotices"
            << "The working database %1 could not take the contacts of %2 (%3); the log is unchanged."
            << "Baza de date de lucru %1 nu a putut primi contactele din %2 (%3); log-ul nu s-a schimbat.";
        // Neighbouring literals are joined into one string, so the space at the end of a piece is
        // part of the text that is looked up.
        QTest::newRow("database not writable") << "WorkingDatabaseSession"
                                               << "The working database %1 cannot be written (%2): logs "
                                                  "cannot be loaded. Make it writable; the next "
                                                  "load tries again."
                                               << "În baza de date de lucru %1 nu se poate scrie (%2): "
                                                  "log-urile nu pot fi încărcate. Faceți-o să "
                                                  "poată fi scrisă; următoarea încărcare va încerca din nou.";
        QTest::newRow("country file")
            << "WorkingDatabaseSession"
            << "The country prefix file %1 could not be read (%2): entities are not shown."
            << "Fișierul de prefixe %1 nu a putut fi citit (%2): entitățile nu sunt afișate.";
        QTest::newRow("database missing") << "WorkingDatabaseSession"
                                          << "the file does not exist"
                                          << "fișierul nu există";
        QTest::newRow("no entity") << "Worked"
                                   << "no entity could be read from it"
                                   << "nicio entitate nu a putut fi citită din el";
        QTest::newRow("prefixes refused") << "Worked"
                                          << "the working database did not take its prefixes: %1"
                                          << "baza de date de lucru nu i-a primit prefixele: %1";
        QTest::newRow("database damaged")
            << "WorkingDatabaseCheck"
            << "The working database %1 is damaged (%2): logs cannot be loaded. Put the varnel.sqlite of a "
               "fresh "
               "installation of the program in its place and start the program again."
            << "Baza de date de lucru %1 este deteriorată (%2): log-urile nu pot fi încărcate. Puneți în "
               "locul ei "
               "fișierul varnel.sqlite al unei instalări noi a programului și porniți din nou programul.";
        QTest::newRow("installation damaged")
            << "WorkingDatabaseCheck"
            << "The database %1 that came with the program is damaged (%2): logs cannot be loaded. Install "
               "the "
               "program again."
            << "Baza de date %1 livrată cu programul este deteriorată (%2): log-urile nu pot fi încărcate. "
               "Instalați din nou programul.";
        QTest::newRow("no room for the database")
            << "WorkingDatabaseCheck"
            << "The working database %1 could not be made: the disk holding it has %2 free, and it needs %3. "
               "Free "
               "some space on that disk and start the program again."
            << "Baza de date de lucru %1 nu a putut fi creată: discul pe care se află are %2 liberi, iar ea "
               "are "
               "nevoie de %3. Eliberați spațiu pe acel disc și porniți din nou programul.";
        // The placeholders are not filled in here: translate returns %1, %2 and %3 as they are, so
        // the comparison also holds the Romanian text to the places where the program puts its
        // values.
        QTest::newRow("database replaced")
            << "WorkingDatabaseCheck"
            << "The working database %1 was damaged (%2). The program started from a clean copy and kept the "
               "damaged file as %3; logs can be loaded as usual."
            << "Baza de date de lucru %1 era deteriorată (%2). Programul a pornit de la o copie curată și a "
               "păstrat fișierul deteriorat ca %3; log-urile pot fi încărcate ca de obicei.";
        QTest::newRow("database busy")
            << "WorkingDatabaseSession"
            << "The working database %1 is in use by another program: logs cannot be loaded while it is. "
               "Close "
               "that program; the next load tries again."
            << "Baza de date de lucru %1 este folosită de un alt program: log-urile nu pot fi încărcate cât "
               "timp "
               "este folosită. Închideți acel program; următoarea încărcare va încerca din nou.";
        QTest::newRow("tables missing") << "WorkingDatabaseCheck"
                                        << "the tables %1 are missing"
                                        << "lipsesc tabelele %1";
        QTest::newRow("callbook answer too large") << "Qrz"
                                                   << "The callbook service's answer was too large."
                                                   << "Răspunsul serviciului callbook a fost prea mare.";
        QTest::newRow("callbook lookup too long") << "Qrz"
                                                  << "The callbook lookup did not come to an end within %1 s."
                                                  << "Căutarea în callbook nu s-a încheiat în %1 s.";
        QTest::newRow("not in the callbook") << "CallbookLookup"
                                             << "%1 was not found in the callbook."
                                             << "%1 nu a fost găsit în callbook.";
        QTest::newRow("callbook lookup failed") << "CallbookLookup"
                                                << "The callbook lookup of %1 failed: %2"
                                                << "Căutarea lui %1 în callbook a eșuat: %2";
        QTest::newRow("load dialog, ADIF files") << "MainWindow"
                                                 << "ADIF Log Files (*.adi *.adif)"
                                                 << "Fișiere log ADIF (*.adi *.adif)";
        QTest::newRow("load dialog, every file") << "MainWindow"
                                                 << "All Files (*)"
                                                 << "Toate fișierele (*)";
        QTest::newRow("update dialog closes") << "Updater"
                                              << "Close"
                                              << "Închide";
        QTest::newRow("update answer too large") << "Updater"
                                                 << "The update server's answer was too large."
                                                 << "Răspunsul serverului de actualizări a fost prea mare.";
    }
    void failureTextsSpeakRomanian()
    {
        QFETCH(QString, context);
        QFETCH(QString, source);
        QFETCH(QString, romanian);
        MainWindowHarness harness;
        harness.trigger("actionRomana");
        // translate takes UTF-8 bytes, and those made by qUtf8Printable last until the end of the
        // statement, long enough for the call.
        QCOMPARE(QCoreApplication::translate(qUtf8Printable(context), qUtf8Printable(source)), romanian);
        harness.trigger("actionEnglish");
        // Back in English the source text itself must be returned, which shows that the Romanian
        // catalogue is no longer in use.
        QCOMPARE(QCoreApplication::translate(qUtf8Printable(context), qUtf8Printable(source)), source);
    }

    // A change of language renames the columns and leaves the table as it was: the log's rows,
    // their order and the selection.
    void theTableKeepsTheLogAcrossALanguageChange()
    {
        MainWindowHarness harness;
        QVERIFY(harness.loadAndWait(harness.copyFixture(QStringLiteral("app-log.adi")), 5));
        // Sorting by column 2 comes before the selection, so row 1 means the second row as sorted.
        // The row ids noted next are what the table must still show after each switch.
        QVERIFY(harness.clickHeader(2));
        harness.logView()->selectRow(1);
        const QList<qint64> shown = harness.shownRowIds();
        QCOMPARE(harness.selectedRowIds(), QList<qint64>({ shown.at(1) }));

        harness.trigger("actionRomana");
        QCoreApplication::processEvents();
        // The renamed header proves that the switch took place; without it the unchanged rows
        // below would prove nothing.
        QCOMPARE(harness.logModel()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Data"));
        QCOMPARE(harness.shownRowIds(), shown);
        // The selection is compared by row id and not by position, so it must still be the same
        // contact.
        QCOMPARE(harness.selectedRowIds(), QList<qint64>({ shown.at(1) }));
        // The order of the rows and the mark in the header are checked apart, since the rows could
        // stay sorted while the mark was lost.
        QCOMPARE(harness.logView()->horizontalHeader()->sortIndicatorSection(), 2);

        harness.trigger("actionEnglish");
        QCoreApplication::processEvents();
        QCOMPARE(harness.logModel()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Date"));
        QCOMPARE(harness.shownRowIds(), shown);
        // After two switches a click must still lead to the right contact: row 4, the fifth
        // counting from 0, has to fill the details with its call.
        harness.window().onQsoClicked(harness.logModel()->index(4, 0));
        QCOMPARE(harness.field("lineEditQsoDetailsCall"), QStringLiteral("YO3ABC"));
    }
};

QTEST_MAIN(TestRomanian)
#include "tst_romanian.moc"
