/*
 * Serves a chart of one entity, bands as rows and modes as columns, whose cells carry only a
 * background colour. read() copies the entity's rows from the database into the band names, the
 * mode names and one flat list of statuses, which must always match in size and order. The view is
 * answered from these copies, so a later change in the database shows only after refresh() or
 * showEntity(). Both replace the copies within a model reset, as clear() does.
 */
#include "WorkedChartModel.h"

#include "Adif.h"
#include "BandOrder.h"
#include "LogMessage.h"
#include "LogTableModel.h"
#include "WorkedCountryTally.h"

#include <QBrush>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <set>

namespace {

const QString BandColumn = QStringLiteral("BAND");
const QString CountryColumn = QStringLiteral("COUNTRY");

const QColor &sentColour()
{
    static const QColor yellow(255, 235, 10);
    return yellow;
}

} // namespace

WorkedChartModel::WorkedChartModel(QSqlDatabase db, const Adif &adif, QObject *parent)
    : QAbstractTableModel(parent)
    , m_db(std::move(db))
    , m_adif(adif)
{
}

void WorkedChartModel::showEntity(const QString &entity)
{
    beginResetModel();
    read(entity);
    endResetModel();
}

void WorkedChartModel::refresh()
{
    // The argument refers to the string inside m_entity, so read() must not reset m_entity while
    // it still uses its parameter. Without an entity there is nothing to reload.
    if (m_entity)
        showEntity(*m_entity);
}

void WorkedChartModel::clear()
{
    beginResetModel();
    m_entity.reset();
    m_bands.clear();
    m_modes.clear();
    m_statuses.clear();
    endResetModel();
}

void WorkedChartModel::read(const QString &entity)
{
    // Set before the query, so that after a failed read the chart is empty but refresh() can try
    // the same entity again.
    m_entity = entity;
    m_bands.clear();
    m_modes.clear();
    m_statuses.clear();

    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("SELECT * FROM \"main\".\"worked_country\" WHERE \"COUNTRY\" = ?"));
    query.addBindValue(entity);
    if (!query.exec()) {
        VLOG_ERROR() << "The chart of" << entity << "could not be read:" << query.lastError().text();
        return;
    }
    std::vector<QSqlRecord> bands;
    while (query.next())
        bands.push_back(query.record());
    // Bands run by frequency; a band the table does not know comes after the known ones, in the
    // order of its name.
    const BandOrder order(m_adif.bands);
    std::stable_sort(bands.begin(), bands.end(), [&order](const QSqlRecord &a, const QSqlRecord &b) {
        const QString bandA = a.value(BandColumn).toString();
        const QString bandB = b.value(BandColumn).toString();
        const quint32 rankA = order.rank(bandA);
        const quint32 rankB = order.rank(bandB);
        if (rankA != rankB)
            return rankA < rankB;
        return bandA < bandB;
    });

    // Columns are the modes worked on any band, in code-unit order of their names.
    std::set<QString> workedModes;
    // The table's columns other than country and band are taken as modes by their names. A mode
    // that is NULL in all of the entity's rows gets no column.
    for (const QSqlRecord &record : bands) {
        m_bands.append(record.value(BandColumn).toString());
        for (int field = 0; field < record.count(); ++field) {
            const QString name = record.fieldName(field);
            if (!record.isNull(field) && name != CountryColumn && name != BandColumn)
                workedModes.insert(name);
        }
    }
    m_modes = QStringList(workedModes.cbegin(), workedModes.cend());
    m_statuses.reserve(bands.size() * size_t(m_modes.size()));
    // Stored row by row, as data() expects: with 3 modes, row 2 and column 1 lie at 2 * 3 + 1 = 7.
    for (const QSqlRecord &record : bands) {
        for (const QString &mode : std::as_const(m_modes)) {
            const int field = record.indexOf(mode);
            // NULL becomes -1 to stay apart from 0, which is a status with no flag set and gets a
            // colour.
            m_statuses.push_back(record.isNull(field) ? -1 : record.value(field).toInt());
        }
    }
}

int WorkedChartModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and cells in a table have no children.
    return parent.isValid() ? 0 : int(m_bands.size());
}

int WorkedChartModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_modes.size());
}

QVariant WorkedChartModel::data(const QModelIndex &index, int role) const
{
    // The index check also protects the list access below, which checks no bounds itself.
    if (role != Qt::BackgroundRole || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return QVariant();
    const QColor colour
        = statusColour(m_statuses[size_t(index.row()) * size_t(m_modes.size()) + size_t(index.column())]);
    return colour.isValid() ? QVariant(QBrush(colour)) : QVariant();
}

QColor WorkedChartModel::statusColour(int status)
{
    // This test must come first: -1 has all its bits set and would pass the flag tests below.
    if (status < 0)
        return QColor();
    // Received outranks sent, so a status with both flags is green.
    if (status & WorkedCountryTally::QslReceived)
        return LogTableModel::qslGreen();
    if (status & WorkedCountryTally::QslSent)
        return sentColour();
    return LogTableModel::qslRed();
}

QVariant WorkedChartModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    const QStringList &names = orientation == Qt::Horizontal ? m_modes : m_bands;
    return section >= 0 && section < names.size() ? QVariant(names.at(section)) : QVariant();
}
