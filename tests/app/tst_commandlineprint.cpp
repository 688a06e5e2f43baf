// The print without a window, as a user starts it: the real program, a process of its own, a log
// file and a layout of the user's settings, a PDF file read back.
#include "DatabaseProbe.h"
#include "ProgramFolder.h"
#include "QslLayoutStore.h"
#include "SheetLabels.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSettings>
#include <QTest>

namespace {

// What one run of the program gave back: how it ended and all it wrote to its two output channels.
struct Outcome
{
    // Stays -1 unless the process ended normally, so a timeout or a crash never passes for the 0
    // of a success.
    int exitCode = -1;
    QString out;
    QString err;
};

// Two equal digests, taken before and after a run, show that the program left the file's bytes as
// they were.
QByteArray digest(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

} // namespace

// The settings and the program's folder are made once for all tests, the log anew before each one.
// A test then calls run() with its arguments and compares the Outcome, the PDF and the log on disk
// with what it expects.
class TestCommandLinePrint : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // One copy of the program for every test: it carries its debugging information.
    void initTestCase()
    {
        m_folder = std::make_unique<ProgramFolder>();
        QVERIFY2(m_folder->isReady(), qPrintable(m_folder->unavailableReason()));
        // The user's layouts, as the designer stores them, in the program's settings.
        QSettings(QStringLiteral("Ostrek"), QStringLiteral("Varnel")).clear();
        // This layout is given no items, which is what the row "an empty layout" needs to fail.
        QslLayout empty(QStringLiteral("Blank"), QslLayout::Landscape, 99, 38);
        QslLayouts layouts { SheetLabels::averyL7163Layout(), empty };
        layouts[0].setStock(QslStock()); // one label per page unless asked for a sheet
        // The store writes into the settings of this test's user; the loop below carries each key
        // over to the folder's settings, where the started program finds them.
        QslLayoutStore::save(layouts, 0);
        const QSettings mine(QStringLiteral("Ostrek"), QStringLiteral("Varnel"));
        for (const QString &key : mine.allKeys())
            m_folder->setSetting(key, mine.value(key));
    }

    // Qt Test calls this before every test and every data row, so a log that one of them marked
    // and saved does not reach the next.
    void init()
    {
        m_log = QDir(m_files.path()).filePath(QStringLiteral("log.adi"));
        QFile log(m_log);
        QVERIFY(log.open(QIODevice::WriteOnly));
        // Text before the first tag tells an ADIF reader that a header follows, which lasts until
        // <EOH>.
        log.write("Exported for the test\n<ADIF_VER:5>3.0.2 <EOH>\n");
        for (const QString &call : SheetLabels::calls(30)) {
            // The number in an ADIF tag is the length of its value, so K1AB becomes <CALL:4>K1AB.
            // That call alone is written as already sent, which leaves 29 of the 30 unsent.
            log.write(
                QStringLiteral("<CALL:%1>%2 <QSO_DATE:8>20240315 <TIME_ON:4>1200 <BAND:3>20m <MODE:2>CW "
                               "<QSL_SENT:1>%3 <EOR>\n")
                    .arg(call.size())
                    .arg(call, call == QLatin1String("K1AB") ? QStringLiteral("Y") : QStringLiteral("N"))
                    .toUtf8());
        }
    }

    // Through --print --pdf: 30 contacts on Avery L7163 from position 5 give the three sheets
    // that the print dialog gives; the log, and the working database of a running window, untouched.
    void printsASheetWithoutAWindow()
    {
        QProcess window;
        m_folder->start(window);
        QVERIFY(window.waitForStarted());
        // A check that fails returns from the test at once; the guard ends the window's process on
        // that way out too.
        const auto closeWindow = qScopeGuard([&window] {
            window.kill();
            window.waitForFinished(20000);
        });
        // The lock naming this very process shows that the window has its database in hand before
        // the print starts beside it.
        QTRY_VERIFY_WITH_TIMEOUT(m_folder->lockHolder() == window.processId(), 20000);
        // Started up: the country prefixes read into its database, which it then leaves alone.
        QTRY_VERIFY_WITH_TIMEOUT(DatabaseProbe(m_folder->database()).count("prefixes") > 10000, 20000);
        const QByteArray logBefore = digest(m_log);

        const QString pdf = QDir(m_files.path()).filePath(QStringLiteral("labels.pdf"));
        const Outcome outcome = run({ QStringLiteral("--print"), m_log, QStringLiteral("--layout"),
            QStringLiteral("Avery"), QStringLiteral("--stock"), QStringLiteral("Avery L7163"),
            QStringLiteral("--start"), QStringLiteral("5"), QStringLiteral("--pdf"), pdf });
        QVERIFY2(outcome.exitCode == 0, qPrintable(outcome.err));
        QVERIFY2(outcome.out.contains(
                     QStringLiteral("Labels printed: 30, of 30 contacts; pages: 3 (Avery L7163)")),
            qPrintable(outcome.out));
        // A sheet has 14 labels. Starting at position 5 leaves 14 - 4 = 10 on the first, the
        // second takes 14, and 30 - 24 = 6 remain for the third.
        const QString wrong = SheetLabels::check(
            pdf, SheetLabels::averyL7163Layout(), 5, SheetLabels::calls(30), { 10, 14, 6 });
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        // Without --mark a print must not write to the log, not even to save it unchanged in
        // another form.
        QCOMPARE(digest(m_log), logBefore);
        // The 30 contacts went into a database of the print's own, not into the window's.
        QCOMPARE(DatabaseProbe(m_folder->database()).count("qsos"), 0);
        QCOMPARE(window.state(), QProcess::Running);
    }

    // --unsent leaves out the contact already sent; --mark marks and saves the log as Save does.
    void marksAndSavesWhenAsked()
    {
        const QString pdf = QDir(m_files.path()).filePath(QStringLiteral("marked.pdf"));
        const Outcome outcome
            = run({ QStringLiteral("--print"), m_log, QStringLiteral("--layout"), QStringLiteral("Avery"),
                QStringLiteral("--unsent"), QStringLiteral("--mark"), QStringLiteral("--pdf"), pdf });
        QVERIFY2(outcome.exitCode == 0, qPrintable(outcome.err));
        QVERIFY2(
            outcome.out.contains(QStringLiteral("Contacts marked as sent: 29;")), qPrintable(outcome.out));
        QFile log(m_log);
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QByteArray saved = log.readAll();
        // All 30 now read as sent, but only the 29 just printed carry the bureau and a date: the
        // contact sent before must not be given either. The date's tag alone is counted, as its
        // value is not fixed here.
        QCOMPARE(saved.count("<QSL_SENT:1>Y"), 30);
        QCOMPARE(saved.count("<QSL_SENT_VIA:1>B"), 29);
        QCOMPARE(saved.count("<QSLSDATE:8>"), 29);
    }

    void failuresSayWhyAndEndBadly_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("reason");
        // The rows are made before init() has set the path of the log, so a word stands for it
        // until the test itself replaces it.
        const QString log = QStringLiteral("LOG");
        // The layouts listed in the message are those stored by initTestCase(); one added there
        // changes this text.
        QTest::newRow("no such layout") << QStringList { "--print", log, "--layout", "Club", "--pdf",
            "out.pdf" } << "There is no layout named \"Club\"; the layouts are \"Avery\", \"Blank\".";
        QTest::newRow("an empty layout")
            << QStringList { "--print", log, "--layout", "Blank", "--pdf", "out.pdf" } << "has no items";
        QTest::newRow("no such log") << QStringList { "--print", "missing.adi", "--layout", "Avery", "--pdf",
            "out.pdf" } << "could not be read";
        QTest::newRow("an unwritable PDF") << QStringList { "--print", log, "--layout", "Avery", "--pdf",
            "/nonexistent/out.pdf" } << "could not be written";
        QTest::newRow("no such stock")
            << QStringList { "--print", log, "--layout", "Avery", "--stock", "Avery X1", "--pdf", "out.pdf" }
            << "knows no sheet \"Avery X1\"";
        // 15 is the first position that a sheet of 14 labels does not have.
        QTest::newRow("a start past the sheet") << QStringList { "--print", log, "--layout", "Avery",
            "--stock", "Avery L7163", "--start", "15", "--pdf", "out.pdf" }
                                                << "past the last of the 14 labels";
        QTest::newRow("no PDF named") << QStringList { "--print", log, "--layout", "Avery" } << "--pdf";
        QTest::newRow("a start of no number") << QStringList { "--print", log, "--layout", "Avery", "--start",
            "first", "--pdf", "out.pdf" } << "--start";
    }
    void failuresSayWhyAndEndBadly()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, reason);
        // The search minds upper and lower case and replaces only LOG, so "missing.adi" and the
        // options stay as they are.
        arguments.replaceInStrings(QStringLiteral("LOG"), m_log);
        const QByteArray logBefore = digest(m_log);
        QDir::setCurrent(m_files.path());
        const Outcome outcome = run(arguments);
        // A timeout would pass here with its -1, but its empty error text then fails the next
        // check.
        QVERIFY(outcome.exitCode != 0);
        QVERIFY2(outcome.err.contains(reason), qPrintable(outcome.err));
        QCOMPARE(digest(m_log), logBefore);
        QVERIFY(!QFile::exists(QDir(m_files.path()).filePath(QStringLiteral("out.pdf"))));
    }

private:
    // Runs the program to its end and collects the result. After two minutes without an end the
    // default Outcome goes back, and the destructor of QProcess kills what still runs.
    Outcome run(const QStringList &arguments)
    {
        QProcess process;
        // Relative names such as out.pdf are resolved here, in the folder where the failure tests
        // look for a PDF left behind.
        process.setWorkingDirectory(m_files.path());
        m_folder->start(process, arguments);
        Outcome outcome;
        if (!process.waitForFinished(120000))
            return outcome;
        // The exit code means nothing after a crash, so it is taken only from a normal exit.
        outcome.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        outcome.out = QString::fromUtf8(process.readAllStandardOutput());
        outcome.err = QString::fromUtf8(process.readAllStandardError());
        return outcome;
    }

    std::unique_ptr<ProgramFolder> m_folder;
    // Holds the log and the PDF files of all tests, and is removed with the test object.
    QTemporaryDir m_files;
    QString m_log;
};

// The test itself runs on a QCoreApplication and opens no window; windows belong to the processes
// it starts.
QTEST_GUILESS_MAIN(TestCommandLinePrint)
#include "tst_commandlineprint.moc"
