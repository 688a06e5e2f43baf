#include "LogTableModel.h"

#include "AdifCatalogue.h"
#include "LogMessage.h"
#include "SqliteStatement.h"
#include "WorkingDatabaseSchema.h"

#include <QSqlError>

namespace {
const int columns = 10;
}

LogTableModel::LogTableModel(const QSqlDatabase &db, QObject *parent)
    : QAbstractTableModel(parent)
    , m_db(db)
    , m_headers(AdifCatalogue::logTableColumns())
{
}

bool LogTableModel::select()
{
    beginResetModel();
    m_rows.clear();
    QStringList quotedColumns;
    for (const QString &column : AdifCatalogue::logTableColumns())
        quotedColumns.append(WorkingDatabaseSchema::quoted(column));
    SqliteStatement query(SqliteStatement::connection(m_db),
        QStringLiteral("SELECT %1 FROM \"main\".\"qsos_gui\"").arg(quotedColumns.join(QLatin1Char(','))));
    bool ok = query.isValid();
    while (ok && query.step()) {
        Row &row = m_rows.emplace_back();
        qsizetype length = 0;
        for (int column = 0; column < columns; ++column)
            length += query.text(column).size();
        row.text.reserve(length);
        row.offsets[0] = 0;
        for (int column = 0; column < columns; ++column) {
            row.text.append(query.text(column));
            row.offsets[column + 1] = int(row.text.size());
        }
    }
    if (!ok || query.hasFailed()) {
        VLOG_ERROR() << (query.isValid() ? query.errorText() : m_db.lastError().text());
        m_rows.clear();
        ok = false;
    }
    endResetModel();
    return ok;
}

void LogTableModel::clear()
{
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

int LogTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int LogTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : columns;
}

QStringView LogTableModel::cell(int row, int column) const
{
    const Row &r = m_rows.at(row);
    return QStringView(r.text).mid(r.offsets[column], r.offsets[column + 1] - r.offsets[column]);
}

QVariant LogTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    return cell(index.row(), index.column()).toString();
}

QVariant LogTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && (role == Qt::DisplayRole || role == Qt::EditRole) && section >= 0
        && section < columns)
        return m_headers.at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool LogTableModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant &value, int role)
{
    if (orientation != Qt::Horizontal || role != Qt::EditRole || section < 0 || section >= columns)
        return false;
    m_headers[section] = value.toString();
    Q_EMIT headerDataChanged(orientation, section, section);
    return true;
}
