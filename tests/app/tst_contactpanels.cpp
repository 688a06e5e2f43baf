#include "AdifCatalogue.h"
#include "CallbookLookup.h"
#include "CallbookPanel.h"
#include "LineEditWidth.h"
#include "LogCapture.h"
#include "Qrz.h"
#include "QsoDetailsPanel.h"
#include "TestDatabase.h"

#include <QLabel>
#include <QLineEdit>
#include <QNetworkProxy>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTest>

#include <memory>

namespace {

// A field of the details panel, the column it shows and a stored value with how it reads.
struct Detail
{
    const char *field;
    const char *column;
    const char *stored;
    const char *shown;
};

const Detail details[] = {
    { "lineEditQsoDetailsCall", "CALL", "DL1ABC", "DL1ABC" },
    { "lineEditQsoDetailsDate", "QSO_DATE", "20240315", "2024/03/15" },
    { "lineEditQsoDetailsStart", "TIME_ON", "143000", "14:30:00" },
    { "lineEditQsoDetailsEnd", "TIME_OFF", "143512", "14:35:12" },
    { "lineEditQsoDetailsRstSent", "RST_SENT", "599", "599" },
    { "lineEditQsoDetailsRstRcvd", "RST_RCVD", "579", "579" },
    { "lineEditQsoDetailsGrid", "GRIDSQUARE", "JO62", "JO62" },
    { "lineEditQsoDetailsName", "NAME", "Hans", "Hans" },
    { "lineEditQsoDetailsCountry", "COUNTRY", "Germany", "Germany" },
    { "lineEditQsoDetailsFrequency", "FREQ", "14.025", "14.025" },
    { "lineEditQsoDetailsBand", "BAND", "20m", "20m" },
    { "lineEditQsoDetailsMode", "MODE", "CW", "CW" },
    { "lineEditQsoDetailsQth", "QTH", "Berlin", "Berlin" },
};

} // namespace

class TestContactPanels : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The callbook client talks to the loopback only; no proxy of the environment may stand between.
        QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    }

    void init()
    {
        m_db = std::make_unique<TestDatabase>();
        QVERIFY(m_db->isOpen());
    }
    void cleanup() { m_db.reset(); }

    // Every field shows its own column of the contact, each value distinct so that two fields
    // swapped would show; the panel answers the call sign for the lookups that follow.
    void detailsShowEachColumnInItsField()
    {
        QsoDetailsPanel panel;
        const qint64 rowId = insertContact();
        QVERIFY(rowId > 0);
        QCOMPARE(
            panel.showContact(m_db->database(), rowId), std::optional<QString>(QStringLiteral("DL1ABC")));
        for (const Detail &detail : details)
            QCOMPARE(field(panel, detail.field)->text(), QLatin1String(detail.shown));
        QCOMPARE(panel.findChildren<QLineEdit *>().size(), int(std::size(details)));

        panel.clear();
        for (const QLineEdit *edit : panel.findChildren<QLineEdit *>())
            QCOMPARE(edit->text(), QString());
    }

    // The mode field is never too narrow for a mode the chart knows, however wide its letters run.
    void everyModeFitsTheModeField()
    {
        QsoDetailsPanel panel;
        const QLineEdit *mode = field(panel, "lineEditQsoDetailsMode");
        for (const QString &name : AdifCatalogue::modeNames())
            QVERIFY2(mode->minimumWidth() >= widthShowingWhole(*mode, name), qPrintable(name));
    }

    // A contact that cannot be read leaves the contact shown before; a failed read is told once.
    void anUnreadableContactLeavesThePanelAsItWas()
    {
        QsoDetailsPanel panel;
        const qint64 rowId = insertContact();
        QVERIFY(panel.showContact(m_db->database(), rowId));

        QCOMPARE(panel.showContact(m_db->database(), rowId + 1), std::nullopt);
        QCOMPARE(field(panel, "lineEditQsoDetailsCall")->text(), QStringLiteral("DL1ABC"));

        LogCapture log;
        QSqlQuery drop(m_db->database());
        QVERIFY2(
            drop.exec(QStringLiteral("DROP VIEW IF EXISTS qsos_gui")), qPrintable(drop.lastError().text()));
        QVERIFY2(drop.exec(QStringLiteral("DROP TABLE qsos")), qPrintable(drop.lastError().text()));
        QCOMPARE(panel.showContact(m_db->database(), rowId), std::nullopt);
        QCOMPARE(field(panel, "lineEditQsoDetailsQth")->text(), QStringLiteral("Berlin"));
        QCOMPARE(log.linesWith(QStringLiteral("could not be read")).size(), 1);
    }

    // A notice stands until an answer comes; the answer outdates it once, and only the notice
    // given last.
    void anAnswerOutdatesTheNoticeBeforeIt()
    {
        CallbookPanel panel;
        QSignalSpy shown(&panel, &CallbookPanel::noticeShown);
        QSignalSpy outdated(&panel, &CallbookPanel::noticeOutdated);
        answer(panel, QStringLiteral("DL1ABC"));
        QCOMPARE(outdated.count(), 0);

        panel.showNotice(QStringLiteral("first"));
        panel.showNotice(QStringLiteral("second"));
        QCOMPARE(shown.count(), 2);
        QCOMPARE(shown.last().constFirst().toString(), QStringLiteral("second"));
        answer(panel, QStringLiteral("K1ABC"));
        answer(panel, QStringLiteral("K1ABC"));
        QCOMPARE(outdated.count(), 1);
        QCOMPARE(outdated.constFirst().constFirst().toString(), QStringLiteral("second"));
    }

    // Cleared, the panel shows no data of the call sign before and offers no link to its page.
    void clearedTheCallbookOffersNoLink()
    {
        CallbookPanel panel;
        auto *link = panel.findChild<QLabel *>(QStringLiteral("labelQrzOpenInBrowser"));
        QVERIFY(!link->isEnabled());
        answer(panel, QStringLiteral("DL1ABC"));
        QVERIFY(link->isEnabled());
        QCOMPARE(field(panel, "lineEditCallsign")->text(), QStringLiteral("DL1ABC"));

        panel.clear();
        QVERIFY(!link->isEnabled());
        for (const QLineEdit *edit : panel.findChildren<QLineEdit *>())
            QCOMPARE(edit->text(), QString());
    }

    // Every answer of the client reaches the panel: a record fills each field with its own value,
    // a call sign the service does not know and a lookup that failed are told as notices, and the
    // record after them outdates the last one.
    void theClientsAnswersReachThePanel()
    {
        const std::unique_ptr<Qrz> client = makeClient();
        CallbookPanel panel;
        CallbookLookup lookup(*client, panel);
        QSignalSpy shown(&panel, &CallbookPanel::noticeShown);
        QSignalSpy outdated(&panel, &CallbookPanel::noticeOutdated);

        emit client->callsignNotFound(QStringLiteral("K1ABC"));
        emit client->lookupFailed(QStringLiteral("W1AW"), QStringLiteral("the service is down"));
        QCOMPARE(shown.count(), 2);
        QCOMPARE(shown.at(0).constFirst().toString(), QStringLiteral("K1ABC was not found in the callbook."));
        QCOMPARE(shown.at(1).constFirst().toString(),
            QStringLiteral("The callbook lookup of W1AW failed: the service is down"));
        QCOMPARE(shownFields(panel), QStringList());

        emit client->callsignDataRetrieved(QStringLiteral("DL1ABC"), QStringLiteral("Hans"),
            QStringLiteral("Meier"), QStringLiteral("Hauptstr. 1"), QStringLiteral("Berlin"),
            QStringLiteral("10115"), QStringLiteral("Germany"), QStringLiteral("dl1abc@example.org"));
        QCOMPARE(shownFields(panel),
            QStringList({ QStringLiteral("DL1ABC"), QStringLiteral("Hans"), QStringLiteral("Meier"),
                QStringLiteral("Hauptstr. 1, Berlin"), QStringLiteral("10115"), QStringLiteral("Germany"),
                QStringLiteral("dl1abc@example.org") }));
        QCOMPARE(outdated.count(), 1);
        QCOMPARE(outdated.constFirst().constFirst().toString(), shown.at(1).constFirst().toString());
    }

    // A lookup empties the panel of the call sign shown before, and its answer comes from the real
    // client; a lookup cleared before its answer comes leaves the panel empty and says nothing.
    // The service refuses every connection, so that each lookup soon fails.
    void aLookupStartsEmptyAndAClearedOneStaysSilent()
    {
        QTcpServer closedPort;
        QVERIFY(closedPort.listen(QHostAddress::LocalHost));
        const QUrl refusing(QStringLiteral("http://127.0.0.1:%1/xml/").arg(closedPort.serverPort()));
        closedPort.close();

        const std::unique_ptr<Qrz> clearedClient = makeClient(refusing);
        CallbookPanel clearedPanel;
        CallbookLookup cleared(*clearedClient, clearedPanel);
        QSignalSpy clearedNotices(&clearedPanel, &CallbookPanel::noticeShown);
        const std::unique_ptr<Qrz> client = makeClient(refusing);
        CallbookPanel panel;
        CallbookLookup lookup(*client, panel);
        QSignalSpy notices(&panel, &CallbookPanel::noticeShown);
        answer(panel, QStringLiteral("DL1ABC"));
        answer(clearedPanel, QStringLiteral("DL1ABC"));
        auto *link = panel.findChild<QLabel *>(QStringLiteral("labelQrzOpenInBrowser"));

        // The lookup to be cleared goes first: by the time the other one fails, it would have too.
        cleared.lookUp(QStringLiteral("W1AW"));
        cleared.clear();
        lookup.lookUp(QStringLiteral("K1ABC"));
        QCOMPARE(shownFields(panel), QStringList());
        QVERIFY(!link->isEnabled());

        QTRY_COMPARE(notices.count(), 1);
        QVERIFY2(notices.constFirst().constFirst().toString().startsWith(
                     QStringLiteral("The callbook lookup of K1ABC failed: ")),
            qPrintable(notices.constFirst().constFirst().toString()));
        QTest::qWait(50);
        QCOMPARE(clearedNotices.count(), 0);
        QCOMPARE(shownFields(clearedPanel), QStringList());
    }

private:
    static std::unique_ptr<Qrz> makeClient(const QUrl &serviceUrl = QUrl())
    {
        auto client = std::make_unique<Qrz>(QStringLiteral("Varnel"), QStringLiteral("Varnel"),
            QStringLiteral("1.0"), 1, 0, QStringLiteral("Ostrek"));
        if (serviceUrl.isValid()) {
            client->setServiceUrl(serviceUrl);
            client->setCredentials(QStringLiteral("op-user"), QStringLiteral("op-password"));
        }
        return client;
    }

    // What the fields show, in the order of the service's record, the empty ones left out.
    static QStringList shownFields(const CallbookPanel &panel)
    {
        QStringList texts;
        for (const char *name : { "lineEditCallsign", "lineEditFirstName", "lineEditLastName",
                 "lineEditAddress", "lineEditZip", "lineEditCountry", "lineEditEmail" })
            texts.append(field(panel, name)->text());
        texts.removeAll(QString());
        return texts;
    }

    static QLineEdit *field(const QWidget &panel, const char *name)
    {
        auto *edit = panel.findChild<QLineEdit *>(QLatin1String(name));
        if (!edit)
            qFatal("no field %s", name);
        return edit;
    }

    static void answer(CallbookPanel &panel, const QString &call)
    {
        panel.showCallsignData(call, QStringLiteral("Hans"), QStringLiteral("Meier"),
            QStringLiteral("Hauptstr. 1"), QString(), QStringLiteral("10115"), QStringLiteral("Germany"),
            QStringLiteral("dl1abc@example.org"));
    }

    qint64 insertContact() const
    {
        QStringList columns;
        QStringList marks;
        for (const Detail &detail : details) {
            columns.append(QLatin1Char('"') + QLatin1String(detail.column) + QLatin1Char('"'));
            marks.append(QStringLiteral("?"));
        }
        QSqlQuery query(m_db->database());
        query.prepare(QStringLiteral("INSERT INTO qsos (%1) VALUES (%2)")
                          .arg(columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))));
        for (const Detail &detail : details)
            query.addBindValue(QLatin1String(detail.stored));
        if (!query.exec())
            qWarning() << query.lastError().text();
        return query.lastInsertId().toLongLong();
    }

    std::unique_ptr<TestDatabase> m_db;
};

QTEST_MAIN(TestContactPanels)
#include "tst_contactpanels.moc"
