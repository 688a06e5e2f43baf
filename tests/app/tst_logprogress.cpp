// How the progress window follows the log's load and save: the percentage only grows within one
// run, each run starts again from nothing, and whatever way a run ends takes the window away.
// The signals of the log and of the ADIF engine are emitted by the test, in the order the workers
// send them.
#include "Adif.h"
#include "LogDocument.h"
#include "LogProgress.h"
#include "LogQuestions.h"
#include "Progress.h"
#include "Worked.h"

#include <QLabel>
#include <QProgressBar>
#include <QTest>

namespace {

class NoQuestions : public LogQuestions
{
public:
    UnsavedMarksAnswer askAboutUnsavedMarks() override { return UnsavedMarksAnswer::Cancel; }
    QString askFileToSaveTo() override { return QString(); }
    bool askToStopLoad(const QString &) override { return false; }
};

} // namespace

class TestLogProgress : public QObject
{
    Q_OBJECT

private:
    int percent() const
    {
        return m_progress.findChild<QProgressBar *>(QStringLiteral("progressBar"))->value();
    }
    QString description() const
    {
        return m_progress.findChild<QLabel *>(QStringLiteral("labelProgressDescription"))->text();
    }

private Q_SLOTS:
    void init() { m_progress.hide(); }

    // A report that arrives behind a larger one changes nothing; the next run starts from nothing,
    // so its first small step shows.
    void thePercentageOnlyGrowsWithinARun()
    {
        emit m_log.loadStarted();
        QVERIFY(m_progress.isVisible());
        QCOMPARE(percent(), 0);
        emit m_adif.qsoLoaded(40, 120);
        QCOMPARE(percent(), 40);
        QCOMPARE(description(), QStringLiteral("loading 120"));
        emit m_adif.qsoLoaded(30, 90);
        QCOMPARE(percent(), 40);
        QCOMPARE(description(), QStringLiteral("loading 120"));
        emit m_log.loaded(QStringLiteral("log.adi"), AdifReport());
        QVERIFY(m_progress.isHidden());

        emit m_log.saveStarted();
        emit m_adif.qsoSaved(10, 30);
        QCOMPARE(percent(), 10);
        QCOMPARE(description(), QStringLiteral("saving 30"));
        emit m_adif.qsoSaved(5, 15);
        QCOMPARE(percent(), 10);
        emit m_log.saveFailed(QStringLiteral("log.adi"), AdifReport());

        emit m_log.loadStarted();
        emit m_adif.qsoLoaded(5, 15);
        QCOMPARE(percent(), 5);
        QCOMPARE(description(), QStringLiteral("loading 15"));
    }

    void everyEndTakesTheWindowAway_data()
    {
        QTest::addColumn<int>("end");
        QTest::newRow("loaded") << 0;
        QTest::newRow("load failed") << 1;
        QTest::newRow("saved") << 2;
        QTest::newRow("save failed") << 3;
        QTest::newRow("save refused") << 4;
    }

    void everyEndTakesTheWindowAway()
    {
        QFETCH(int, end);
        const QString file = QStringLiteral("log.adi");
        if (end < 2)
            emit m_log.loadStarted();
        else
            emit m_log.saveStarted();
        QVERIFY(m_progress.isVisible());
        switch (end) {
        case 0:
            emit m_log.loaded(file, AdifReport());
            break;
        case 1:
            emit m_log.loadFailed(file, AdifReport());
            break;
        case 2:
            emit m_log.saved(file, QString());
            break;
        case 3:
            emit m_log.saveFailed(file, AdifReport());
            break;
        default:
            emit m_log.saveRefused(file, 1, 2);
        }
        QVERIFY(m_progress.isHidden());
    }

private:
    Adif m_adif { QStringLiteral("Varnel"), QStringLiteral("test") };
    Worked m_worked;
    NoQuestions m_questions;
    LogDocument m_log { m_adif, m_worked, QString(), m_questions };
    Progress m_progress;
    LogProgress m_shown { m_adif, m_log, m_progress,
        [](int records) { return QStringLiteral("loading %1").arg(records); },
        [](int records) { return QStringLiteral("saving %1").arg(records); } };
};

QTEST_MAIN(TestLogProgress)
#include "tst_logprogress.moc"
