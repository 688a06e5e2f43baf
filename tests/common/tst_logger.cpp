/*
 * Tests which lines the logger lets through, how it formats them, and how a file destination
 * receives them. The logger is one instance for the whole process, so init() replaces its
 * destinations with a fresh in-memory one before each test. A test then sets the level, logs
 * through the VLOG macros and reads the collected lines back. The level is not reset between
 * tests, so a test that logs has to set its own.
 */
#include "FileDestination.h"
#include "LogDestination.h"
#include "LogMessage.h"
#include "Logger.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Keeps finished lines as the logger hands them over, so tests can count and match them without a
// file.
class MemoryDestination : public LogDestination
{
public:
    void write(const QString &line) override { lines.append(line); }
    QStringList lines;
};

} // namespace

class TestLogger : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_memory = std::make_shared<MemoryDestination>();
        Logger::instance().removeAllDestinations();
        Logger::instance().addDestination(m_memory);
    }

    void admitsByLevel_data()
    {
        QTest::addColumn<int>("configured");
        QTest::addColumn<int>("lineLevel");
        QTest::addColumn<bool>("written");
        // A line passes when its level is at least the configured one. Warn is 3 and falls below
        // 4, while Error is 4 and just passes.
        QTest::newRow("default level drops warnings") << 4 << int(LogLevel::Warn) << false;
        QTest::newRow("default level keeps errors") << 4 << int(LogLevel::Error) << true;
        QTest::newRow("default level keeps fatal") << 4 << int(LogLevel::Fatal) << true;
        QTest::newRow("info level keeps info") << 2 << int(LogLevel::Info) << true;
        QTest::newRow("info level drops debug") << 2 << int(LogLevel::Debug) << false;
        // Fatal, the highest line level, is 5, so a configured 6 or more shuts out everything; -1
        // lies below Trace at 0 and lets all levels in.
        QTest::newRow("off silences fatal") << 6 << int(LogLevel::Fatal) << false;
        QTest::newRow("above off silences fatal") << 9 << int(LogLevel::Fatal) << false;
        QTest::newRow("negative lets trace through") << -1 << int(LogLevel::Trace) << true;
    }
    void admitsByLevel()
    {
        QFETCH(int, configured);
        QFETCH(int, lineLevel);
        QFETCH(bool, written);
        Logger::instance().setLevel(configured);
        VLOG_AT(static_cast<LogLevel>(lineLevel)) << "line";
        QCOMPARE(m_memory->lines.size(), written ? 1 : 0);
    }

    void lineFormat_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("levelText");
        QTest::newRow("trace") << 0 << "TRACE";
        QTest::newRow("debug") << 1 << "DEBUG";
        QTest::newRow("info") << 2 << "INFO ";
        QTest::newRow("warn") << 3 << "WARN ";
        QTest::newRow("error") << 4 << "ERROR";
        QTest::newRow("fatal") << 5 << "FATAL";
    }
    void lineFormat()
    {
        QFETCH(int, level);
        QFETCH(QString, levelText);
        Logger::instance().setLevel(0);
        const QString name = QStringLiteral("K1ABC");
        VLOG_AT(static_cast<LogLevel>(level)) << "Looked up" << name << 42;
        QCOMPARE(m_memory->lines.size(), 1);
        // Five characters of level, which is why INFO and WARN carry a padding blank, then an ISO
        // date and time with milliseconds, then the message.
        const QRegularExpression format(
            QStringLiteral("^(.{5}) \\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3} (.*)$"));
        const auto match = format.match(m_memory->lines.first());
        QVERIFY2(match.hasMatch(), qPrintable(m_memory->lines.first()));
        QCOMPARE(match.captured(1), levelText);
        // Literal texts as they are, run-time strings in double quotes, each item followed by a blank.
        QCOMPARE(match.captured(2), QStringLiteral("Looked up \"K1ABC\" 42 "));
    }

    void messageIsNotBuiltWhenLevelExcludesIt()
    {
        // At level 4 the debug macro must skip its whole stream expression, so the lambda is not
        // called and the counter stays 0; the error line then raises it to 1.
        Logger::instance().setLevel(4);
        int evaluated = 0;
        auto expensive = [&evaluated] {
            ++evaluated;
            return QStringLiteral("x");
        };
        VLOG_DEBUG() << expensive();
        QCOMPARE(evaluated, 0);
        VLOG_ERROR() << expensive();
        QCOMPARE(evaluated, 1);
    }

    void fileDestinationTruncatesAtOpen()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("varnel.log"));
        {
            // The inner block closes this file, and so flushes the old line, before the
            // destination opens the same path.
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("line of an earlier run\n");
        }
        auto file = std::make_shared<FileDestination>(path);
        QVERIFY(file->isOpen());
        Logger::instance().addDestination(file);
        Logger::instance().setLevel(4);
        VLOG_ERROR() << "Fehler" << QStringLiteral("Ärger");
        // The logger's hold and the local pointer are both given up before reading, so the
        // destination is gone and its line can be expected in the file.
        Logger::instance().removeDestination(file);
        file.reset();

        QFile written(path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(written.readAll());
        QVERIFY(!text.contains(QStringLiteral("earlier run")));
        QVERIFY(text.startsWith(QStringLiteral("ERROR ")));
        // The literal stays bare and the QString gets quotes; the blank after the last item comes
        // before the line break.
        QVERIFY(text.endsWith(QStringLiteral("Fehler \"Ärger\" \n")));
    }

    void unopenableFileWritesNothing()
    {
        FileDestination file(QStringLiteral("/nonexistent-folder/varnel.log"));
        QVERIFY(!file.isOpen());
        file.write(QStringLiteral("ignored")); // must not crash
    }

private:
    std::shared_ptr<MemoryDestination> m_memory;
};

QTEST_GUILESS_MAIN(TestLogger)
#include "tst_logger.moc"
