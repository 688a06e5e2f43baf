/*
 * Checks what a QSL label prints for a contact: date and time formatting, the choice of the own
 * callsign and its portable suffix, which marks are shown, and the text of each item. Most tests
 * are table driven: a _data slot fills rows, and the slot of the same name runs once per row.
 * Those that need a contact fill a QsoRow, build a QslLabelContent from it with a fallback
 * callsign and the shared Adif tables, and query the result. The tables are filled once before the
 * first test. The last test compares the item catalogue with the list of fields read for a
 * contact.
 */
#include "Adif.h"
#include "QslItemCatalogue.h"
#include "QslLabelContent.h"
#include "QslLayoutItem.h"
#include "QsoRow.h"

#include <QTest>

namespace {

// The third constructor argument is false, so the text comes from the contact;
// customTextIsShownUnchanged() passes true to get the item's own text instead.
QslLayoutItem textItem(const QString &id)
{
    return QslLayoutItem(id, true, false, QslLayoutItem::Text);
}

} // namespace

class TestQslLabelContent : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this slot once before all others, so the tables are filled by the time a test
    // hands m_adif to a QslLabelContent.
    void initTestCase() { m_adif.initTables(); }

    void date_data()
    {
        // Dates are stored as eight digits, year first; the pattern decides the order and the
        // separators in the output.
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("text");
        QTest::newRow("day first") << "DD/MM/YYYY"
                                   << "20230315"
                                   << "15/03/2023";
        // "Mon" is a token of its own beside "MM" and gives the short English month name: month 03
        // becomes "Mar".
        QTest::newRow("month name") << "DD Mon YYYY"
                                    << "20230315"
                                    << "15 Mar 2023";
        QTest::newRow("month name first") << "Mon DD, YYYY"
                                          << "20230315"
                                          << "Mar 15, 2023";
        QTest::newRow("month first") << "MM/DD/YYYY"
                                     << "20230315"
                                     << "03/15/2023";
        QTest::newRow("iso") << "YYYY-MM-DD"
                             << "20231201"
                             << "2023-12-01";
        // Replacing only the first match of a token would leave "04.DD 07.MM" here.
        QTest::newRow("every token twice") << "DD.DD MM.MM"
                                           << "20230704"
                                           << "04.04 07.07";
        // Tokens without a value become empty while the rest of the pattern stays, so only the two
        // slashes remain.
        QTest::newRow("empty date") << "DD/MM/YYYY"
                                    << ""
                                    << "//";
        // Day and year are taken by position, so "15" and "2023" survive the unreadable month. The
        // month name becomes empty, which leaves the two spaces around it side by side.
        QTest::newRow("malformed date, no month name") << "DD Mon YYYY"
                                                       << "2023xx15"
                                                       << "15  2023";
        // The month digits 02 are readable, but February has no 31st day: a name is given only
        // when the whole date is valid.
        QTest::newRow("impossible date") << "Mon"
                                         << "20230231"
                                         << "";
        QTest::newRow("no tokens") << "date"
                                   << "20230315"
                                   << "date";
    }
    void date()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, date);
        QTEST(QslLabelContent::formatDate(pattern, date), "text");
    }

    void time_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("text");
        QTest::newRow("hhmm") << "HH:MM"
                              << "1234"
                              << "12:34";
        // A time stored without seconds prints them as "00".
        QTest::newRow("hhmm with seconds") << "HH.MM.SS"
                                           << "1234"
                                           << "12.34.00";
        QTest::newRow("hhmmss") << "HH:MM:SS"
                                << "123456"
                                << "12:34:56";
        // Seconds are cut off and not rounded: 23:59:59 stays 23:59.
        QTest::newRow("hhmmss without seconds") << "HH:MM"
                                                << "235959"
                                                << "23:59";
        QTest::newRow("empty time") << "HH:MM"
                                    << ""
                                    << ":";
    }
    void time()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, time);
        QTEST(QslLabelContent::formatTime(pattern, time), "text");
    }

    void ownCallsignAndPortableOperation_data()
    {
        QTest::addColumn<QString>("station");
        QTest::addColumn<QString>("operatorCall");
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QString>("own");
        // The enum travels as int, so it needs no metatype declaration for the test table.
        QTest::addColumn<int>("portable");
        // All three sources are filled, and the station call wins over the operator and the
        // settings. The suffix is matched without regard to case, yet the call is printed as it
        // was entered.
        QTest::newRow("station call, /p in lower case") << "K1ABC/p"
                                                        << "K1XYZ/M"
                                                        << "YO3ZZ"
                                                        << "K1ABC/p" << int(QslLabelContent::Portable);
        // The whole suffix after the slash has to match; a test for a leading "/M" would wrongly
        // report Mobile here.
        QTest::newRow("/MM is not /M") << "K1ABC/MM"
                                       << ""
                                       << ""
                                       << "K1ABC/MM" << int(QslLabelContent::MaritimeMobile);
        QTest::newRow("/M") << "K1ABC/M"
                            << ""
                            << ""
                            << "K1ABC/M" << int(QslLabelContent::Mobile);
        QTest::newRow("/QRP is nothing") << "K1ABC/QRP"
                                         << ""
                                         << ""
                                         << "K1ABC/QRP" << int(QslLabelContent::NotPortable);
        // The operator comes second, ahead of the call from the settings. The suffix is read from
        // the call that was chosen, so the "/P" in the settings has no effect.
        QTest::newRow("operator when no station call")
            << ""
            << "K1ABC/AM"
            << "YO3ZZ/P"
            << "K1ABC/AM" << int(QslLabelContent::AeronauticalMobile);
        QTest::newRow("settings when neither") << ""
                                               << ""
                                               << "YO3ZZ/P"
                                               << "YO3ZZ/P" << int(QslLabelContent::Portable);
        QTest::newRow("nothing at all") << ""
                                        << ""
                                        << ""
                                        << "" << int(QslLabelContent::NotPortable);
        // A "P" counts only after the call, not in front of the slash.
        QTest::newRow("prefix is not a suffix") << "P/K1ABC"
                                                << ""
                                                << ""
                                                << "P/K1ABC" << int(QslLabelContent::NotPortable);
    }
    void ownCallsignAndPortableOperation()
    {
        QFETCH(QString, station);
        QFETCH(QString, operatorCall);
        QFETCH(QString, settings);
        QsoRow contact;
        contact.setValue(QStringLiteral("STATION_CALLSIGN"), station);
        contact.setValue(QStringLiteral("OPERATOR"), operatorCall);
        // The settings callsign is an argument of its own because it is not part of the contact.
        const QslLabelContent content(contact, settings, m_adif);
        QTEST(content.ownCallsign(), "own");
        QTEST(int(content.portableOperation()), "portable");
    }

    // Which ticks and ellipses a label shows; text items always pass.
    void conditionalMarks_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("received");
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("shown");
        const int tick = QslLayoutItem::CheckMark;
        const int ellipse = QslLayoutItem::Ellipse;
        const int text = QslLayoutItem::Text;
        // TNX and PSE exclude each other: "Y" in QSL_RCVD shows the first and hides the second,
        // while "N" does the reverse.
        QTest::newRow("received: TNX") << "K1ABC"
                                       << "Y"
                                       << "_QSL_TNX" << tick << true;
        QTest::newRow("received: no PSE") << "K1ABC"
                                          << "Y"
                                          << "_QSL_PSE" << tick << false;
        QTest::newRow("not received: PSE") << "K1ABC"
                                           << "N"
                                           << "_QSL_PSE" << tick << true;
        QTest::newRow("not received: no TNX") << "K1ABC"
                                              << "N"
                                              << "_QSL_TNX" << tick << false;
        // Unlike the portable suffix, this value is case sensitive: "y" counts as not received, so
        // PSE is shown.
        QTest::newRow("lower-case y is not received") << "K1ABC"
                                                      << "y"
                                                      << "_QSL_PSE" << tick << true;
        QTest::newRow("empty is not received") << "K1ABC"
                                               << ""
                                               << "_QSL_TNX" << tick << false;
        QTest::newRow("/P shown") << "K1ABC/P"
                                  << ""
                                  << "_P" << tick << true;
        QTest::newRow("/P hidden") << "K1ABC"
                                   << ""
                                   << "_P" << tick << false;
        QTest::newRow("/M hidden on /MM") << "K1ABC/MM"
                                          << ""
                                          << "_M" << tick << false;
        QTest::newRow("/MM shown") << "K1ABC/MM"
                                   << ""
                                   << "_MM" << tick << true;
        QTest::newRow("/AM shown") << "K1ABC/AM"
                                   << ""
                                   << "_AM" << tick << true;
        // The condition hangs on the Id and applies to ticks and ellipses alike. The next row has
        // the same Id and call as a text item, which is shown.
        QTest::newRow("/P as ellipse follows the rule") << "K1ABC"
                                                        << ""
                                                        << "_P" << ellipse << false;
        QTest::newRow("/P as text is not conditional") << "K1ABC"
                                                       << ""
                                                       << "_P" << text << true;
        // Ids that carry no condition are shown whatever the contact holds.
        QTest::newRow("check mark copy always") << "K1ABC"
                                                << ""
                                                << "_CHECK_MARK_0" << tick << true;
        QTest::newRow("ellipse copy always") << "K1ABC"
                                             << ""
                                             << "_ELLIPSE_3" << ellipse << true;
        // With "Y", a plain "_QSL_PSE" would be hidden. The added "_0" makes it a different Id
        // without a condition, so a match on the start of the Id would fail here.
        QTest::newRow("Id compared exactly") << "K1ABC"
                                             << "Y"
                                             << "_QSL_PSE_0" << tick << true;
    }
    void conditionalMarks()
    {
        QFETCH(QString, call);
        QFETCH(QString, received);
        QFETCH(QString, id);
        QFETCH(int, type);
        QsoRow contact;
        contact.setValue(QStringLiteral("STATION_CALLSIGN"), call);
        contact.setValue(QStringLiteral("QSL_RCVD"), received);
        // The settings callsign is left empty, so the suffix can come only from STATION_CALLSIGN.
        const QslLabelContent content(contact, QString(), m_adif);
        QTEST(content.showsItem(QslLayoutItem(id, true, false, type)), "shown");
    }

    void itemTexts_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("bandFormat");
        QTest::addColumn<QString>("text");
        QTest::newRow("call") << "CALL" << 0 << "DL1XYZ";
        // Format 0 turns the stored band "20M" into a frequency, and format 1 gives the wave
        // length in lower case. Another value such as 2 prints nothing.
        QTest::newRow("band as frequency") << "BAND" << 0 << "14.0";
        QTest::newRow("band as wave length") << "BAND" << 1 << "20m";
        QTest::newRow("band in another format") << "BAND" << 2 << "";
        // The stored string is printed as it is, trailing zeros included; it is not read as a
        // number and formatted again.
        QTest::newRow("frequency as stored") << "FREQ" << 0 << "14.07400";
        QTest::newRow("mode") << "MODE" << 0 << "FT8";
        QTest::newRow("report") << "RST_SENT" << 0 << "-12";
        // No pattern is set on the item, so this row and the next also fix the default patterns:
        // 20230315 gives 15/03/2023, and 090512 gives 09:05.
        QTest::newRow("date") << "QSO_DATE" << 0 << "15/03/2023";
        QTest::newRow("time") << "TIME_ON" << 0 << "09:05";
        // Even when showsItem() lets such an item pass as text, there is nothing to print for it.
        QTest::newRow("a tick's Id as text") << "_P" << 0 << "";
        // The contact does hold a name, "Hans", so the empty result comes from the Id and not from
        // a missing value.
        QTest::newRow("a field no item shows") << "NAME" << 0 << "";
    }
    void itemTexts()
    {
        QFETCH(QString, id);
        QFETCH(int, bandFormat);
        QsoRow contact;
        // One contact serves all rows, so a row that expects empty text shows that the item yields
        // nothing although the contact is filled.
        const std::pair<const char *, const char *> fields[] = { { "CALL", "DL1XYZ" }, { "BAND", "20M" },
            { "FREQ", "14.07400" }, { "MODE", "FT8" }, { "RST_SENT", "-12" }, { "QSO_DATE", "20230315" },
            { "TIME_ON", "090512" }, { "NAME", "Hans" } };
        for (const auto &[field, value] : fields)
            contact.setValue(QLatin1String(field), QLatin1String(value));
        const QslLabelContent content(contact, QString(), m_adif);
        QslLayoutItem item = textItem(id);
        // Set for each item, though only the BAND rows use a value other than 0.
        item.setBandFormat(bandFormat);
        QTEST(content.text(item), "text");
    }

    void unknownBandPrintsNothingAsFrequency()
    {
        QsoRow contact;
        // A band that is in no table must give empty text, not a zero or the stored name.
        contact.setValue(QStringLiteral("BAND"), QStringLiteral("99m"));
        const QslLabelContent content(contact, QString(), m_adif);
        QVERIFY(content.text(textItem(QStringLiteral("BAND"))).isEmpty());
    }

    void customTextIsShownUnchanged()
    {
        QsoRow contact;
        contact.setValue(QStringLiteral("CALL"), QStringLiteral("DL1XYZ"));
        const QslLabelContent content(contact, QString(), m_adif);
        // The Id names a filled contact field on purpose: if the custom flag were ignored,
        // "DL1XYZ" would be printed.
        QslLayoutItem item(QStringLiteral("CALL"), true, true, QslLayoutItem::Text);
        // Contains "DD" and "MM", which must not be replaced as they would be in a date pattern.
        item.setCustomText(QStringLiteral("TNX/73 DD MM"));
        QCOMPARE(content.text(item), QStringLiteral("TNX/73 DD MM"));
        // An empty custom text stays empty and does not fall back to the callsign.
        item.setCustomText(QString());
        QVERIFY(content.text(item).isEmpty());
    }

    // A contact is read with every field that an item of the catalogue shows: a field missing
    // there would print empty on every label.
    void contactsAreReadWithEveryFieldTheCatalogueShows()
    {
        int fields = 0;
        for (const QslLayoutItem &item : QslItemCatalogue::items()) {
            if (!QslItemCatalogue::showsContactField(item.id()))
                continue;
            ++fields;
            // The Id is passed as the message, so a failure names the field that is missing from
            // QsoRow::fields().
            QVERIFY2(QsoRow::fields().contains(item.id()), qPrintable(item.id()));
        }
        // Without this count the loop would also pass if no item were recognised as showing a
        // contact field. Adding such an item to the catalogue means raising the number.
        QCOMPARE(fields, 7);
    }

private:
    // Shared by all tests, as filling the tables once is enough; after initTestCase() it is only
    // handed on.
    Adif m_adif { QStringLiteral("Varnel"), QStringLiteral("1.1.91") };
};

// Starts a QCoreApplication without a GUI, so no test in this class may create a widget.
QTEST_GUILESS_MAIN(TestQslLabelContent)
#include "tst_qsllabelcontent.moc"
