#include "LogTableModel.h"

#include "AdifCatalogue.h"
#include "LogMessage.h"
#include "SqliteStatement.h"
#include "WorkingDatabaseSchema.h"

#include <QSqlError>
#include <QStringDecoder>

LogTableModel::LogTableModel(const QSqlDatabase &db, QObject *parent)
    : QAbstractTableModel(parent)
    , m_db(db)
    , m_headers(AdifCatalogue::logTableColumns())
{
}

bool LogTableModel::select()
{
    beginResetModel();
    dropRows();
    sqlite3 *connection = SqliteStatement::connection(m_db);

    // Row ids run from 1 without gaps, so the largest one tells how many rows to make room for.
    // Room for the text is made generously: what is reserved but never written costs no memory.
    SqliteStatement last(connection, QStringLiteral("SELECT max(rowid) FROM \"main\".\"qsos\""));
    if (last.isValid() && last.step()) {
        const std::size_t rows = std::size_t(last.utf8(0).toLongLong());
        m_cellStarts.reserve(rows * columns + 1);
        m_text.reserve(rows * 128);
    }

    QStringList quotedColumns;
    for (const QString &column : AdifCatalogue::logTableColumns())
        quotedColumns.append(WorkingDatabaseSchema::quoted(column));
    SqliteStatement query(connection,
        QStringLiteral("SELECT %1 FROM \"main\".\"qsos_gui\"").arg(quotedColumns.join(QLatin1Char(','))));
    bool ok = query.isValid();
    // The stored UTF-8 is decoded straight into the buffer: no text is made per cell.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    std::size_t used = 0;
    while (ok && query.step()) {
        QByteArrayView values[columns];
        qsizetype bytes = 0;
        for (int column = 0; column < columns; ++column) {
            values[column] = query.utf8(column);
            bytes += values[column].size();
        }
        // A character never takes more UTF-16 units than UTF-8 bytes.
        m_text.resize(used + std::size_t(bytes));
        for (const QByteArrayView &value : values) {
            m_cellStarts.push_back(int(used));
            QChar *start = reinterpret_cast<QChar *>(m_text.data() + used);
            used += std::size_t(utf8.appendToBuffer(start, value) - start);
        }
        ++m_rowCount;
    }
    m_text.resize(used);
    m_cellStarts.push_back(int(used));
    if (!ok || query.hasFailed()) {
        VLOG_ERROR() << (query.isValid() ? query.errorText() : m_db.lastError().text());
        dropRows();
        ok = false;
    }
    endResetModel();
    return ok;
}

void LogTableModel::clear()
{
    beginResetModel();
    dropRows();
    endResetModel();
}

void LogTableModel::dropRows()
{
    m_text.clear();
    m_cellStarts.clear();
    m_rowCount = 0;
}

int LogTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rowCount;
}

int LogTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : columns;
}

QStringView LogTableModel::cell(int row, int column) const
{
    const std::size_t index = std::size_t(row) * columns + std::size_t(column);
    const int start = m_cellStarts[index];
    return QStringView(m_text.data() + start, m_cellStarts[index + 1] - start);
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
