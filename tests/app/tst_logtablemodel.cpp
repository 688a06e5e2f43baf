#include "AdifBand.h"
#include "BandOrder.h"
#include "LogTableContacts.h"
#include "LogTableModel.h"
#include "TestDatabase.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

using LogTableContacts::columnNames;
using LogTableContacts::Contact;
using LogTableContacts::insert;

// A log made to catch a sort that is not the table's: few distinct values and so many ties, empty
// texts beside NULL, case, letters outside ASCII, texts alike in their first eight characters,
// times of four and six digits, and several contacts on one day.
QList<Contact> awkwardLog()
{
    const QStringList dates = { "20240315", "20230101", "", "20240315", "20221120", "2024031" };
    const QStringList times = { "1423", "142300", "142259", "", "0915", "235959", "1423" };
    const QStringList calls = { "DL1ABC", "dl1abc", "DL1ABC/P", "ÄB1CD", "K1ABC", "", "ABCDEFGHIJ",
        "ABCDEFGHIK", "ABCDEFGH", "ABCDEFGHÉ", "Иван", "DL1ABC" };
    const QStringList names = { "Hans", "Jürgen", "Zoë", "李小龍", "", "hans", "Ana", "Ánа" };
    const QStringList bands = { "20m", "40m", "2m", "20M", "" };
    const QStringList flags = { "Y", "N", "", "R", "y" };
    QList<Contact> contacts;
    for (int i = 0; i < 240; ++i) {
        const auto pick = [i](const QStringList &list, int stride) {
            const QString value = list.at((i * stride + i / 7) % list.size());
            // Every fifth empty text is stored as NULL, which the table shows the same.
            return value.isEmpty() && i % 5 == 0 ? QVariant() : QVariant(value);
        };
        contacts.append(
            { pick(dates, 5), pick(times, 3), pick(calls, 7), pick(names, 3), pick(bands, 2), pick(bands, 3),
                QString::number(50 + i % 10), QString::number(59 - i % 3), pick(flags, 2), pick(flags, 3) });
    }
    return contacts;
}

bool settle(LogTableModel &model)
{
    return QTest::qWaitFor([&model] { return !model.isWorking(); }, 20000);
}

// A model that shows the contacts of db; null when it does not get there.
std::unique_ptr<LogTableModel> filledModel(const TestDatabase &db)
{
    auto model = std::make_unique<LogTableModel>(db.path());
    model->refill();
    return settle(*model) ? std::move(model) : nullptr;
}

QList<qint64> shownRowIds(const LogTableModel &model)
{
    QList<qint64> rowIds;
    for (int row = 0; row < model.rowCount(); ++row)
        rowIds.append(model.rowId(row));
    return rowIds;
}

QList<qint64> rowIdsOf(TestDatabase &db, const QString &sql)
{
    QList<qint64> rowIds;
    QSqlQuery query(db.database());
    if (!query.exec(sql))
        qWarning() << query.lastQuery();
    while (query.next())
        rowIds.append(query.value(0).toLongLong());
    return rowIds;
}

QString orderedBy(const char *column, Qt::SortOrder order)
{
    return QStringLiteral("coalesce(\"%1\", '')%2")
        .arg(QLatin1String(column), order == Qt::DescendingOrder ? QStringLiteral(" DESC") : QString());
}

QStringList shownColumn(const LogTableModel &model, int column)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts.append(model.index(row, column).data(Qt::EditRole).toString());
    return texts;
}

// A few bands of the band table, with their lower edges in MHz.
BandOrder someBands()
{
    QMap<QString, AdifBand> bands;
    for (const auto &[band, lower] : { std::pair { "160m", "1.8" }, { "40m", "7.0" }, { "20m", "14.0" },
             { "15m", "21.0" }, { "2m", "144" }, { "70cm", "420" } })
        bands.insert(QLatin1String(band), AdifBand(QLatin1String(band), QLatin1String(lower), QString()));
    return BandOrder(bands);
}

} // namespace

class TestLogTableModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cellsComeBackAsStored_data()
    {
        QTest::addColumn<QVariant>("name");
        QTest::addColumn<QString>("shown");
        QTest::newRow("ascii") << QVariant(QStringLiteral("John")) << QStringLiteral("John");
        QTest::newRow("latin") << QVariant(QStringLiteral("Jürgen Weiß")) << QStringLiteral("Jürgen Weiß");
        QTest::newRow("cjk") << QVariant(QStringLiteral("李小龍")) << QStringLiteral("李小龍");
        QTest::newRow("outside the basic plane")
            << QVariant(QStringLiteral("Ana \U0001F4FB")) << QStringLiteral("Ana \U0001F4FB");
        QTest::newRow("empty") << QVariant(QStringLiteral("")) << QString();
        QTest::newRow("null") << QVariant() << QString();
    }
    void cellsComeBackAsStored()
    {
        QFETCH(QVariant, name);
        QFETCH(QString, shown);
        TestDatabase db;
        QVERIFY(insert(db,
            { { "20240315", "143000", "G0XYZ" },
                { "20240315", "143000", "DL1ABC", name, {}, {}, {}, {}, {}, "Y" },
                { "20240316", "1200", "YO3ABC", name, {}, {}, {}, {}, {}, "Y" } }));
        // The first contact goes: rows stand for the contacts that are there, whatever their rowid.
        QVERIFY(
            db.database().exec(QStringLiteral("DELETE FROM \"main\".\"qsos\" WHERE rowid = 1")).isActive());

        LogTableModel model(db.path());
        QSignalSpy refilled(&model, &LogTableModel::refilled);
        model.refill();
        QVERIFY(model.isWorking());
        QVERIFY(settle(model));
        QCOMPARE(refilled.size(), 1);
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.rowId(0), 2);
        QCOMPARE(model.rowId(1), 3);
        QCOMPARE(model.index(0, 2).data().toString(), QStringLiteral("DL1ABC"));
        QCOMPARE(model.index(1, 2).data().toString(), QStringLiteral("YO3ABC"));
        QCOMPARE(model.index(1, 3).data().toString(), shown);
        QCOMPARE(model.index(1, 4).data().toString(), QString());
        QCOMPARE(model.index(1, 9).data().toString(), QStringLiteral("Y"));
        // The stored value stays at hand beside the shown one.
        QCOMPARE(model.index(1, 1).data().toString(), QStringLiteral("12:00"));
        QCOMPARE(model.index(1, 1).data(Qt::EditRole).toString(), QStringLiteral("1200"));

        // A second refill reads the log again rather than adding to it.
        model.refill();
        QVERIFY(settle(model));
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(refilled.size(), 2);
    }

    void anEmptyLogHasNoRows()
    {
        TestDatabase db;
        LogTableModel model(db.path());
        QCOMPARE(model.rowCount(), 0);
        model.sort(2, Qt::AscendingOrder);
        QVERIFY(settle(model));
        model.refill();
        QVERIFY(settle(model));
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(model.columnCount(), 10);
    }

    // Without contacts there is nothing to filter: the filter holds at once and the model never
    // turns busy for it, so the window's table starts without a busy cursor. A filter set while a
    // refill is on its way waits for it, and the refill reads with it.
    void aFilterWithoutContactsHoldsAtOnce()
    {
        TestDatabase db;
        LogTableModel model(db.path());
        QSignalSpy reordering(&model, &LogTableModel::reorderingChanged);
        const LogFilter notSent(LogFilter::Cards::NotSent, QStringLiteral("YO"));
        model.setFilter(notSent);
        QVERIFY(!model.isReordering());
        QVERIFY(reordering.isEmpty());
        QVERIFY(model.filter() == notSent);

        model.refill();
        model.setFilter(LogFilter());
        QVERIFY(model.isReordering());
        QVERIFY(settle(model));
        QVERIFY(!model.isReordering());
        QVERIFY(model.filter() == LogFilter());
    }

    // Dates and times as operators read them, an empty value as nothing, and the QSL columns
    // coloured by their flags.
    void aCellAsShown_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QColor>("colour");
        const auto row = [](const char *name, int column, const QVariant &stored, const char *shown,
                             const QColor &colour = QColor()) {
            QTest::newRow(name) << column << stored << QString::fromUtf8(shown) << colour;
        };
        row("date", 0, "20240315", "2024/03/15");
        row("empty date", 0, "", "");
        row("no date", 0, QVariant(), "");
        row("date of seven digits as stored", 0, "2024031", "2024031");
        row("time", 1, "143000", "14:30:00");
        row("four-digit time", 1, "1423", "14:23");
        row("empty time", 1, "", "");
        row("no time", 1, QVariant(), "");
        row("time of five digits as stored", 1, "14230", "14230");
        row("call unchanged", 2, "DL1ABC", "DL1ABC");
        row("sent Y", 8, "Y", "Y", QColor(120, 255, 120));
        row("received N", 9, "N", "N", QColor(255, 120, 120));
        row("lower-case y", 8, "y", "y");
        row("requested", 9, "R", "R");
        row("queued", 8, "Q", "Q");
        row("empty flag", 8, "", "");
        row("Y and a blank", 9, "Y ", "Y ");
        row("Y outside the QSL columns", 2, "Y", "Y");
    }
    void aCellAsShown()
    {
        QFETCH(int, column);
        QFETCH(QVariant, stored);
        QFETCH(QString, shown);
        QFETCH(QColor, colour);
        TestDatabase db;
        Contact contact(10);
        contact[column] = stored;
        QVERIFY(insert(db, { contact }));
        const std::unique_ptr<LogTableModel> model = filledModel(db);
        QVERIFY(model);
        QCOMPARE(model->index(0, column).data().toString(), shown);
        const QVariant background = model->index(0, column).data(Qt::BackgroundRole);
        QCOMPARE(background.isValid() ? background.value<QColor>() : QColor(), colour);
    }

    // From file order, a sort puts the contacts in the order SQLite gives by the same column,
    // contacts with equal texts in file order; the date column orders by the time after the date.
    void sortMatchesOrderBy_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("order");
        for (int column = 0; column < 10; ++column) {
            for (const Qt::SortOrder order : { Qt::AscendingOrder, Qt::DescendingOrder }) {
                QTest::addRow("%s %s", columnNames[column], order == Qt::AscendingOrder ? "asc" : "desc")
                    << column << int(order);
            }
        }
    }
    void sortMatchesOrderBy()
    {
        QFETCH(int, column);
        QFETCH(int, order);
        const auto sortOrder = Qt::SortOrder(order);
        TestDatabase db;
        QVERIFY(insert(db, awkwardLog()));
        const std::unique_ptr<LogTableModel> filled = filledModel(db);
        QVERIFY(filled);
        LogTableModel &model = *filled;
        QCOMPARE(model.rowCount(), 240);

        model.sort(column, sortOrder);
        QVERIFY(model.isWorking());
        QVERIFY(settle(model));
        QString orderBy = orderedBy(columnNames[column], sortOrder);
        if (column == 0)
            orderBy += QLatin1Char(',') + orderedBy("TIME_ON", sortOrder);
        const QList<qint64> expected = rowIdsOf(
            db, QStringLiteral("SELECT rowid FROM \"main\".\"qsos\" ORDER BY %1, rowid").arg(orderBy));
        QCOMPARE(expected.size(), 240);
        QCOMPARE(shownRowIds(model), expected);
    }

    // Bands by frequency whatever the case of their names, names the band table does not know
    // after them; reports by their number, texts after the numbers.
    void bandsByFrequencyAndReportsByNumber_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QStringList>("ascending");
        QTest::newRow("band") << 4
                              << QStringList { "20m", "160m", "2m", "70CM", "xyz", "", "40M", "15m", "20M" }
                              << QStringList { "160m", "40M", "20M", "20m", "15m", "2m", "70CM", "", "xyz" };
        QTest::newRow("report sent") << 6
                                     << QStringList { "599", "59", "-10", "+05", "5nn", "", "57", "-3", " 9" }
                                     << QStringList { "-10", "-3", "+05", " 9", "57", "59", "599", "",
                                            "5nn" };
        QTest::newRow("report received")
            << 7 << QStringList { "339", "59+", "7", "59" } << QStringList { "7", "59", "339", "59+" };
    }
    void bandsByFrequencyAndReportsByNumber()
    {
        QFETCH(int, column);
        QFETCH(QStringList, stored);
        QFETCH(QStringList, ascending);
        TestDatabase db;
        QList<Contact> contacts;
        for (const QString &text : stored) {
            Contact contact(10);
            contact[column] = text;
            contacts.append(contact);
        }
        QVERIFY(insert(db, contacts));
        const std::unique_ptr<LogTableModel> model = filledModel(db);
        QVERIFY(model);
        model->setBandOrder(someBands());

        model->sort(column, Qt::AscendingOrder);
        QVERIFY(settle(*model));
        QCOMPARE(shownColumn(*model, column), ascending);
        model->sort(column, Qt::DescendingOrder);
        QVERIFY(settle(*model));
        // Descending turns the comparison round, also between names of one band.
        QStringList descending = ascending;
        std::reverse(descending.begin(), descending.end());
        QCOMPARE(shownColumn(*model, column), descending);
    }

    // Beyond the texts SQLite orders alike: characters from U+10000 on sort as their UTF-16 code
    // units do, before U+E000 to U+FFFF, as the table has always sorted them.
    void charactersAbovePlaneZeroSortAsUtf16()
    {
        TestDatabase db;
        const QStringList names
            = { QStringLiteral("\uFF21bc"), QStringLiteral("\U0001F4FB radio"), QStringLiteral("Zoë"),
                  QStringLiteral("\uE000"), QStringLiteral("\U0001F4FA"), QStringLiteral("\uFF21b") };
        QList<Contact> contacts;
        for (const QString &name : names)
            contacts.append({ {}, {}, {}, name });
        QVERIFY(insert(db, contacts));
        const std::unique_ptr<LogTableModel> model = filledModel(db);
        QVERIFY(model);
        model->sort(3, Qt::AscendingOrder);
        QVERIFY(settle(*model));
        QStringList shown;
        for (int row = 0; row < model->rowCount(); ++row)
            shown.append(model->index(row, 3).data().toString());
        QStringList expected = names;
        std::sort(expected.begin(), expected.end()); // QString compares UTF-16 code units
        QCOMPARE(shown, expected);
        QCOMPARE(shown.at(1), QStringLiteral("\U0001F4FA"));
    }

    // Sorting by one column after another orders by both, as the earlier order is kept among
    // equal texts; sorts asked for while one runs follow it in turn.
    void successiveSortsOrderByBoth()
    {
        TestDatabase db;
        QVERIFY(insert(db, awkwardLog()));
        const std::unique_ptr<LogTableModel> filled = filledModel(db);
        QVERIFY(filled);
        LogTableModel &model = *filled;

        model.sort(5, Qt::DescendingOrder);
        model.sort(2, Qt::AscendingOrder);
        QVERIFY(settle(model));
        QCOMPARE(shownRowIds(model),
            rowIdsOf(db,
                QStringLiteral("SELECT rowid FROM \"main\".\"qsos\" ORDER BY %1, %2, rowid")
                    .arg(orderedBy("CALL", Qt::AscendingOrder), orderedBy("MODE", Qt::DescendingOrder))));

        // Going back to file order.
        model.sort(-1, Qt::AscendingOrder);
        QVERIFY(settle(model));
        QCOMPARE(shownRowIds(model),
            rowIdsOf(db, QStringLiteral("SELECT rowid FROM \"main\".\"qsos\" ORDER BY rowid")));
    }

    // The selected contacts and the current one stay selected and current, wherever their rows go.
    void aSortKeepsTheSelectionOnTheSameContacts()
    {
        TestDatabase db;
        QVERIFY(insert(db, awkwardLog()));
        const std::unique_ptr<LogTableModel> filled = filledModel(db);
        QVERIFY(filled);
        LogTableModel &model = *filled;
        QItemSelectionModel selection(&model);
        QItemSelection chosen;
        for (const int row : { 3, 4, 5, 17, 200 })
            chosen.select(model.index(row, 0), model.index(row, 9));
        selection.select(chosen, QItemSelectionModel::Select);
        selection.setCurrentIndex(model.index(17, 2), QItemSelectionModel::NoUpdate);
        const auto selectedRowIds = [&] {
            QList<qint64> rowIds;
            for (const QModelIndex &index : selection.selectedRows())
                rowIds.append(model.rowId(index.row()));
            std::sort(rowIds.begin(), rowIds.end());
            return rowIds;
        };
        const QList<qint64> before = selectedRowIds();
        const qint64 current = model.rowId(17);

        for (const int column : { 2, 0, 4 }) {
            model.sort(column, Qt::DescendingOrder);
            QVERIFY(settle(model));
            QCOMPARE(selectedRowIds(), before);
            QCOMPARE(selection.selectedRows().size(), 5);
            QCOMPARE(model.rowId(selection.currentIndex().row()), current);
            QCOMPARE(selection.currentIndex().column(), 2);
        }
    }

    // A refill reads the changed values and shows them in the order the table is sorted by.
    void aRefillKeepsTheSort()
    {
        TestDatabase db;
        QVERIFY(insert(db, awkwardLog()));
        const std::unique_ptr<LogTableModel> filled = filledModel(db);
        QVERIFY(filled);
        LogTableModel &model = *filled;
        model.sort(8, Qt::AscendingOrder);
        QVERIFY(settle(model));
        QVERIFY(
            db.database()
                .exec(QStringLiteral("UPDATE \"main\".\"qsos\" SET \"QSL_SENT\" = 'Y' WHERE rowid % 3 = 0"))
                .isActive());

        // A sort asked for while the refill runs follows it.
        QSignalSpy refilled(&model, &LogTableModel::refilled);
        model.refill();
        model.sort(8, Qt::DescendingOrder);
        QVERIFY(settle(model));
        QCOMPARE(refilled.size(), 1);
        QCOMPARE(shownRowIds(model),
            rowIdsOf(db,
                QStringLiteral("SELECT rowid FROM \"main\".\"qsos\" ORDER BY %1, rowid")
                    .arg(orderedBy("QSL_SENT", Qt::DescendingOrder))));
    }

    // Each filter shows the contacts in the state it names, of those the ones whose call contains
    // the search text whatever its case, in the order the table is sorted by.
    void aFilterShowsTheCardsItNames_data()
    {
        QTest::addColumn<int>("cards");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("calls");
        using Cards = LogFilter::Cards;
        QTest::newRow("all") << int(Cards::All) << QString()
                             << QStringList { "DL1ABC", "dl2xyz", "K1ABC/P", "ÄB1ÖX", "G0AAA", "OH2ABC",
                                    "YO3ABC", "F5AAA" };
        QTest::newRow("not sent") << int(Cards::NotSent) << QString()
                                  << QStringList { "dl2xyz", "K1ABC/P", "ÄB1ÖX", "G0AAA", "OH2ABC", "F5AAA" };
        QTest::newRow("requested") << int(Cards::Requested) << QString()
                                   << QStringList { "dl2xyz", "K1ABC/P", "ÄB1ÖX", "G0AAA" };
        QTest::newRow("sent") << int(Cards::Sent) << QString() << QStringList { "DL1ABC", "YO3ABC" };
        QTest::newRow("search, any case") << int(Cards::All) << QStringLiteral(" abc ")
                                          << QStringList { "DL1ABC", "K1ABC/P", "OH2ABC", "YO3ABC" };
        QTest::newRow("search outside ASCII")
            << int(Cards::All) << QStringLiteral("äb1ö") << QStringList { "ÄB1ÖX" };
        QTest::newRow("search and filter")
            << int(Cards::NotSent) << QStringLiteral("ABC") << QStringList { "K1ABC/P", "OH2ABC" };
        QTest::newRow("nothing found") << int(Cards::Sent) << QStringLiteral("XYZ") << QStringList();
    }
    void aFilterShowsTheCardsItNames()
    {
        QFETCH(int, cards);
        QFETCH(QString, search);
        QFETCH(QStringList, calls);
        TestDatabase db;
        // Call, QSL_SENT, QSL_RCVD.
        const QList<QStringList> log
            = { { "DL1ABC", "Y", "N" }, { "dl2xyz", "R", "" }, { "K1ABC/P", "N", "Y" }, { "ÄB1ÖX", "q", "" },
                  { "G0AAA", "", "y" }, { "OH2ABC", "N", "N" }, { "YO3ABC", "y", "Y" }, { "F5AAA", "", "" } };
        QList<Contact> contacts;
        for (const QStringList &contact : log)
            contacts.append({ {}, {}, contact.at(0), {}, {}, {}, {}, {}, contact.at(1), contact.at(2) });
        QVERIFY(insert(db, contacts));
        const std::unique_ptr<LogTableModel> model = filledModel(db);
        QVERIFY(model);
        QSignalSpy counts(model.get(), &LogTableModel::countsChanged);

        model->setFilter(LogFilter(LogFilter::Cards(cards), search));
        QVERIFY(settle(*model));
        QCOMPARE(shownColumn(*model, 2), calls);
        QCOMPARE(model->contactCount(), 8);
        if (calls.size() != 8)
            QCOMPARE(counts.last(), QVariantList({ int(calls.size()), 8 }));

        // A refill reads the contacts with the filter, and a sort sorts what it shows.
        model->refill();
        model->sort(2, Qt::DescendingOrder);
        QVERIFY(settle(*model));
        QStringList descending = calls;
        std::sort(descending.begin(), descending.end(), std::greater<>());
        QCOMPARE(shownColumn(*model, 2), descending);
    }

    // A contact a filter hides leaves the selection; the contacts still shown stay selected and
    // the order of the sorts made before comes back with the hidden contacts.
    void aFilterKeepsTheSelectionOfWhatItShows()
    {
        TestDatabase db;
        QVERIFY(insert(db, awkwardLog()));
        const std::unique_ptr<LogTableModel> filled = filledModel(db);
        QVERIFY(filled);
        LogTableModel &model = *filled;
        model.sort(5, Qt::AscendingOrder);
        model.sort(2, Qt::DescendingOrder);
        QVERIFY(settle(model));
        const QList<qint64> sorted = shownRowIds(model);

        QItemSelectionModel selection(&model);
        for (int row = 0; row < model.rowCount(); row += 3)
            selection.select(model.index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        const auto selectedRowIds = [&] {
            QList<qint64> rowIds;
            for (const QModelIndex &index : selection.selectedRows())
                rowIds.append(model.rowId(index.row()));
            std::sort(rowIds.begin(), rowIds.end());
            return rowIds;
        };
        const QList<qint64> before = selectedRowIds();
        const QList<qint64> notSent = rowIdsOf(db,
            QStringLiteral(
                "SELECT rowid FROM \"main\".\"qsos\" WHERE upper(coalesce(\"QSL_SENT\", '')) <> 'Y'"));

        model.setFilter(LogFilter(LogFilter::Cards::NotSent, QString()));
        QVERIFY(settle(model));
        QCOMPARE(model.rowCount(), notSent.size());
        QList<qint64> stillSelected;
        for (const qint64 rowId : before) {
            if (notSent.contains(rowId))
                stillSelected.append(rowId);
        }
        QVERIFY(!stillSelected.isEmpty() && stillSelected.size() < before.size());
        QCOMPARE(selectedRowIds(), stillSelected);

        model.setFilter(LogFilter());
        QVERIFY(settle(model));
        QCOMPARE(shownRowIds(model), sorted);
        QCOMPARE(selectedRowIds(), stillSelected);
    }

    // Contacts read again show their new values in the rows they had, sorted or not, with the
    // selection where it was; nothing else is read and the rows are not reset.
    void aRereadChangesOnlyItsRows()
    {
        TestDatabase db;
        QVERIFY(insert(db, awkwardLog()));
        const std::unique_ptr<LogTableModel> filled = filledModel(db);
        QVERIFY(filled);
        LogTableModel &model = *filled;
        model.sort(8, Qt::AscendingOrder);
        QVERIFY(settle(model));
        const QList<qint64> order = shownRowIds(model);
        QItemSelectionModel selection(&model);
        selection.select(model.index(10, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        selection.select(model.index(200, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        const qint64 first = model.rowId(10);
        const qint64 second = model.rowId(200);
        const qint64 notAskedFor = model.rowId(50);
        QVERIFY(
            db.database()
                .exec(QStringLiteral("UPDATE \"main\".\"qsos\" SET \"QSL_SENT\" = 'Y', \"NAME\" = 'Ána Ö' "
                                     "WHERE rowid IN (%1, %2, %3)")
                          .arg(first)
                          .arg(second)
                          .arg(notAskedFor))
                .isActive());

        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy reread(&model, &LogTableModel::contactsReread);
        model.reread({ first, second, 999999 });
        QVERIFY(settle(model));
        QCOMPARE(reread.size(), 1);
        QCOMPARE(reset.size(), 0);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(shownRowIds(model), order);
        for (const int row : { 10, 200 }) {
            QCOMPARE(model.index(row, 8).data().toString(), QStringLiteral("Y"));
            QCOMPARE(model.index(row, 8).data(Qt::BackgroundRole).value<QColor>(), QColor(120, 255, 120));
            QCOMPARE(model.index(row, 3).data().toString(), QStringLiteral("Ána Ö"));
            QVERIFY(selection.isRowSelected(row));
        }
        // Another contact changed too, but was not asked for.
        QVERIFY(model.index(50, 3).data().toString() != QStringLiteral("Ána Ö"));
        QCOMPARE(selection.selectedRows().size(), 2);

        // A sort asked for later sorts with the new values.
        model.sort(8, Qt::DescendingOrder);
        QVERIFY(settle(model));
        const QStringList sent = shownColumn(model, 8);
        QVERIFY(std::is_sorted(sent.begin(), sent.end(), std::greater<>()));
        QCOMPARE(sent.at(int(shownRowIds(model).indexOf(first))), QStringLiteral("Y"));
        QCOMPARE(sent.at(int(shownRowIds(model).indexOf(second))), QStringLiteral("Y"));
    }

    // A database that cannot be read leaves an empty table and says why.
    void aRefillThatFailsSaysWhy_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("reason");
        QTest::newRow("not a database")
            << QByteArray("This is not a database, just some text.\n" + QByteArray(4096, 'x'))
            << "not a database";
        QTest::newRow("missing") << QByteArray() << "varnel.sqlite";
    }
    void aRefillThatFailsSaysWhy()
    {
        QFETCH(QByteArray, contents);
        QFETCH(QString, reason);
        QTemporaryDir folder;
        const QString broken = QDir(folder.path()).filePath(QStringLiteral("varnel.sqlite"));
        if (!contents.isEmpty()) {
            QFile file(broken);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(contents);
        }
        LogTableModel brokenModel(broken);
        QSignalSpy failed(&brokenModel, &LogTableModel::refillFailed);
        QSignalSpy refilled(&brokenModel, &LogTableModel::refilled);
        brokenModel.refill();
        QVERIFY(settle(brokenModel));
        QCOMPARE(failed.size(), 1);
        QCOMPARE(refilled.size(), 0);
        QVERIFY2(failed.first().first().toString().contains(reason),
            qPrintable(failed.first().first().toString()));
        QCOMPARE(brokenModel.rowCount(), 0);
        // Nothing is made where the database should have been.
        QCOMPARE(QFile::exists(broken), !contents.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestLogTableModel)
#include "tst_logtablemodel.moc"
