#include "Adif.h"
#include "LogCapture.h"
#include "TestDatabase.h"
#include "WorkedChartModel.h"

#include <QBrush>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include <memory>

namespace {

struct Status
{
    const char *band;
    const char *mode;
    int status;
};

const QColor confirmed(120, 255, 120);
const QColor sent(255, 235, 10);
const QColor notConfirmed(255, 120, 120);

} // namespace

class TestWorkedChartModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { m_adif.initTables(); }

    void init()
    {
        m_db = std::make_unique<TestDatabase>();
        QVERIFY(m_db->isOpen());
        m_model = std::make_unique<WorkedChartModel>(m_db->database(), m_adif);
    }

    void cleanup()
    {
        m_model.reset();
        m_db.reset();
    }

    // Bands by frequency, the modes worked on any of them as columns, each cell coloured by its
    // status or left white; other entities stay out.
    void bandsByFrequencyModesAsColumns()
    {
        QVERIFY(store("Fed. Rep. of Germany",
            { { "20m", "SSB", 0 }, { "20m", "CW", 2 }, { "40m", "CW", 1 }, { "160m", "CW", 3 },
                { "2m", "FM", 0 }, { "15m", "JT65", 0 }, { "15m", "JT6M", 0 }, { "15m", "JT4A", 0 } }));
        QVERIFY(store("United States of America", { { "10m", "RTTY", 2 } }));
        m_model->showEntity(QStringLiteral("Fed. Rep. of Germany"));

        QCOMPARE(headers(Qt::Vertical), QStringList({ "160m", "40m", "20m", "15m", "2m" }));
        // Code units: digits before upper-case letters.
        QCOMPARE(headers(Qt::Horizontal), QStringList({ "CW", "FM", "JT4A", "JT65", "JT6M", "SSB" }));
        QCOMPARE(cell(0, 0), QVariant(QBrush(confirmed))); // status 3: received wins over sent
        QCOMPARE(cell(1, 0), QVariant(QBrush(sent)));
        QCOMPARE(cell(2, 0), QVariant(QBrush(confirmed)));
        QCOMPARE(cell(2, 5), QVariant(QBrush(notConfirmed)));
        QCOMPARE(cell(4, 1), QVariant(QBrush(notConfirmed)));
        QCOMPARE(cell(1, 5), QVariant()); // SSB not worked on 40m
        QCOMPARE(cell(0, 3), QVariant());
        // The cells carry colours only.
        QCOMPARE(m_model->index(0, 0).data(Qt::DisplayRole), QVariant());
    }

    // A band the band table does not know comes after the known ones, in the order of its name;
    // a band written in capitals is still known.
    void unknownBandsComeLast()
    {
        QVERIFY(store("Japan",
            { { "XYZ", "CW", 0 }, { "2M", "CW", 0 }, { "ABC", "CW", 0 }, { "13cm", "CW", 0 },
                { "160m", "CW", 0 } }));
        m_model->showEntity(QStringLiteral("Japan"));
        QCOMPARE(headers(Qt::Vertical), QStringList({ "160m", "2M", "13cm", "ABC", "XYZ" }));
    }

    // Names are bound values: an apostrophe is part of a name, and the empty name holds the
    // contacts of no known entity. An entity without data shows an empty chart.
    void eachEntityShowsItsOwnChart_data()
    {
        QTest::addColumn<QString>("entity");
        QTest::addColumn<QStringList>("bands");
        QTest::newRow("apostrophe") << "Cote d'Ivoire" << QStringList { "20m" };
        QTest::newRow("the empty name") << "" << QStringList { "40m" };
        QTest::newRow("no data") << "Atlantis" << QStringList();
    }
    void eachEntityShowsItsOwnChart()
    {
        QFETCH(QString, entity);
        QFETCH(QStringList, bands);
        QVERIFY(store("Japan", { { "20m", "CW", 0 }, { "40m", "SSB", 0 } }));
        QVERIFY(store("Cote d'Ivoire", { { "20m", "CW", 1 } }));
        QVERIFY(store("", { { "40m", "CW", 1 } }));
        m_model->showEntity(entity);
        QCOMPARE(headers(Qt::Vertical), bands);
        QCOMPARE(m_model->columnCount(), bands.isEmpty() ? 0 : 1);
        if (!bands.isEmpty())
            QCOMPARE(cell(0, 0), QVariant(QBrush(sent)));
    }

    // A print changes statuses: a refresh reads the entity shown again. A cleared chart has no
    // entity to read.
    void refreshReadsTheEntityShownAgain()
    {
        QVERIFY(store("Japan", { { "20m", "CW", 0 } }));
        QSignalSpy resets(m_model.get(), &QAbstractItemModel::modelReset);
        m_model->refresh();
        QCOMPARE(resets.count(), 0);

        m_model->showEntity(QStringLiteral("Japan"));
        QCOMPARE(cell(0, 0), QVariant(QBrush(notConfirmed)));
        QVERIFY(m_db->database().exec(QStringLiteral("UPDATE worked_country SET CW = 1")).isActive());
        QVERIFY(store("Japan", { { "40m", "SSB", 2 } }));
        m_model->refresh();
        QCOMPARE(headers(Qt::Vertical), QStringList({ "40m", "20m" }));
        QCOMPARE(cell(1, 0), QVariant(QBrush(sent)));
        QCOMPARE(cell(0, 1), QVariant(QBrush(confirmed)));

        m_model->clear();
        QCOMPARE(m_model->rowCount(), 0);
        QCOMPARE(m_model->columnCount(), 0);
        const int before = int(resets.count());
        m_model->refresh();
        QCOMPARE(resets.count(), before);
        QCOMPARE(m_model->rowCount(), 0);
    }

    // A chart that cannot be read says so in the log and shows empty, not the chart before.
    void anUnreadableChartIsLoggedAndEmpty()
    {
        QVERIFY(store("Japan", { { "20m", "CW", 0 } }));
        m_model->showEntity(QStringLiteral("Japan"));
        QCOMPARE(m_model->rowCount(), 1);
        QVERIFY(
            m_db->database().exec(QStringLiteral("DROP TABLE worked_country")).lastError().text().isEmpty());
        const LogCapture log;
        m_model->refresh();
        QCOMPARE(m_model->rowCount(), 0);
        QCOMPARE(m_model->columnCount(), 0);
        QCOMPARE(log.linesAt(LogLevel::Error).size(), 1);
        QVERIFY2(
            log.linesAt(LogLevel::Error).first().contains(QStringLiteral("Japan")), qPrintable(log.all()));
    }

private:
    // Adds statuses of an entity to table worked_country, one row per band as a load keeps them.
    bool store(const QByteArray &entity, const QList<Status> &statuses)
    {
        for (const Status &status : statuses) {
            QSqlQuery query(m_db->database());
            query.prepare(
                QStringLiteral("INSERT INTO worked_country (COUNTRY, BAND) SELECT ?, ? WHERE NOT "
                               "EXISTS (SELECT 1 FROM worked_country WHERE COUNTRY = ? AND BAND = ?)"));
            for (int i = 0; i < 2; ++i) {
                query.addBindValue(QString::fromUtf8(entity));
                query.addBindValue(QLatin1String(status.band));
            }
            if (!query.exec()) {
                qWarning() << query.lastError().text();
                return false;
            }
            query.prepare(
                QStringLiteral("UPDATE worked_country SET \"%1\" = ? WHERE COUNTRY = ? AND BAND = ?")
                    .arg(QLatin1String(status.mode)));
            query.addBindValue(status.status);
            query.addBindValue(QString::fromUtf8(entity));
            query.addBindValue(QLatin1String(status.band));
            if (!query.exec()) {
                qWarning() << query.lastError().text();
                return false;
            }
        }
        return true;
    }

    QStringList headers(Qt::Orientation orientation) const
    {
        QStringList names;
        const int count = orientation == Qt::Horizontal ? m_model->columnCount() : m_model->rowCount();
        for (int section = 0; section < count; ++section)
            names.append(m_model->headerData(section, orientation).toString());
        return names;
    }

    QVariant cell(int row, int column) const { return m_model->index(row, column).data(Qt::BackgroundRole); }

    Adif m_adif { QStringLiteral("Varnel"), QStringLiteral("1.1.91") };
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<WorkedChartModel> m_model;
};

QTEST_MAIN(TestWorkedChartModel)
#include "tst_workedchartmodel.moc"
