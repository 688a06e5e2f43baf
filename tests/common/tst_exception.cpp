/*
 * Checks the text an Exception builds from file name, line, severity and message, and that
 * creating, reading, throwing or catching one prints nothing through Qt's messages. A handler
 * swapped in around each test function collects those messages in a list shared by the file. The
 * tests read the exception first and then expect that list to be empty.
 */
#include "Exception.h"

#include <QTest>

namespace {

struct CapturedMessage
{
    QtMsgType type;
    QString text;
};
// At file scope because a Qt message handler is a plain function pointer and cannot carry an
// object with it.
QList<CapturedMessage> captured;

void capture(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    captured.append({ type, text });
}

} // namespace

class TestException : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test function and each data row, so messages of an earlier one cannot fail
    // the next. The handler found here is put back by cleanup().
    void init()
    {
        captured.clear();
        m_previous = qInstallMessageHandler(capture);
    }
    void cleanup() { qInstallMessageHandler(m_previous); }

    // The one who catches it tells the log; raising it says nothing, whatever its severity.
    void formatsItsReportButSaysNothing_data()
    {
        QTest::addColumn<int>("severity");
        QTest::addColumn<QString>("heading");
        QTest::newRow("debug") << 0 << "Debug message:";
        QTest::newRow("warning") << 1 << "A warning has occured:";
        QTest::newRow("critical") << 2 << "A critical error has occured:";
        QTest::newRow("fatal") << 3 << "A fatal error has occured:";
    }
    void formatsItsReportButSaysNothing()
    {
        QFETCH(int, severity);
        QFETCH(QString, heading);
        const Exception e(QStringLiteral("Adif.cpp"), 17, severity, QStringLiteral("Invalid ADIF format."));
        const QString expected
            = heading + QStringLiteral("\nFile: Adif.cpp\nLine: 17\nMessage: Invalid ADIF format.\n");
        QCOMPARE(e.text(), expected);
        QCOMPARE(e.fileName(), QStringLiteral("Adif.cpp"));
        QCOMPARE(e.lineNumber(), 17);
        QCOMPARE(e.severity(), severity);
        QVERIFY(captured.isEmpty());
    }

    void unknownSeverityReportsNothing()
    {
        // Severity 7 lies outside the four known values 0 to 3, so text() has no heading to choose
        // and stays empty.
        const Exception e(QStringLiteral("x.cpp"), 1, 7, QStringLiteral("ignored"));
        QVERIFY(e.text().isEmpty());
        QVERIFY(captured.isEmpty());
    }

    void defaultMessage()
    {
        const Exception e(QStringLiteral("Adif.cpp"), 3, 2);
        QCOMPARE(e.message(), QStringLiteral("An unknown error has occured."));
    }

    void placeholdersAndPercentSignsStayVerbatim()
    {
        // A text built by successive arg() calls could take the message's own %1 for a
        // placeholder; the expected report shows both strings unchanged.
        const Exception e(QStringLiteral("50%.cpp"), 9, 2, QStringLiteral("%1 %2 %s %n 100%"));
        QCOMPARE(e.text(),
            QStringLiteral(
                "A critical error has occured:\nFile: 50%.cpp\nLine: 9\nMessage: %1 %2 %s %n 100%\n"));
    }

    void textKeepsEveryCharacter()
    {
        const QString message = QStringLiteral("Fișier lipsă ✓ é");
        const Exception e(QStringLiteral("Worked.cpp"), 5, 2, message);
        QCOMPARE(e.message(), message);
        QVERIFY(e.text().endsWith(QStringLiteral("Message: ") + message + QLatin1Char('\n')));
    }

    void caughtLikeTheRaisingRoutinesDo()
    {
        bool caught = false;
        try {
            throw Exception(QStringLiteral("Adif.cpp"), 1, 2, QStringLiteral("Unexpected end of file."));
        } catch (const Exception &e) {
            caught = e.message() == QStringLiteral("Unexpected end of file.");
        }
        QVERIFY(caught);
        QVERIFY(captured.isEmpty());
    }

private:
    QtMessageHandler m_previous = nullptr;
};

QTEST_GUILESS_MAIN(TestException)
#include "tst_exception.moc"
