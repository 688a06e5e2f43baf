/*
 * Presents the log for display while the stored texts stay the basis for sorting. The view asks
 * data(), which maps the proxy index to the source and then reformats a date or time, colours a
 * QSL flag, or passes the source's value through. Sorting goes through lessThan(), which reads the
 * source directly and so never sees the separators.
 */
#include "MySortFilterProxyModel.h"

#include "LogTableModel.h"

#include <QColor>

namespace {
enum Column { DateColumn = 0, TimeColumn = 1, QslSentColumn = 8, QslReceivedColumn = 9 };
}

const QColor &MySortFilterProxyModel::qslGreen()
{
    static const QColor green(120, 255, 120);
    return green;
}

const QColor &MySortFilterProxyModel::qslRed()
{
    static const QColor red(255, 120, 120);
    return red;
}

// The stored forms are YYYYMMDD and HHMMSS; a shorter value still gets both separators, padded.
QString MySortFilterProxyModel::formattedDate(QString yyyymmdd)
{
    // The second position counts the slash already inserted: 20240131 becomes 2024/0131, then
    // 2024/01/31.
    return yyyymmdd.insert(4, QLatin1Char('/')).insert(7, QLatin1Char('/'));
}

QString MySortFilterProxyModel::formattedTime(QString hhmmss)
{
    return hhmmss.insert(2, QLatin1Char(':')).insert(5, QLatin1Char(':'));
}

void MySortFilterProxyModel::setSourceModel(QAbstractItemModel *sourceModel)
{
    // Set before the base call, which may already compare rows through lessThan(); null for
    // another kind of model, which then gets the base class's comparison.
    m_log = qobject_cast<const LogTableModel *>(sourceModel);
    QSortFilterProxyModel::setSourceModel(sourceModel);
}

QVariant MySortFilterProxyModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    const QModelIndex source = mapToSource(index);

    if (role == Qt::BackgroundRole) {
        // Tested on the source column, so the colours follow the field even if the proxy's columns
        // differ.
        if (source.column() != QslSentColumn && source.column() != QslReceivedColumn)
            return QVariant();
        const QString flag = source.data(Qt::DisplayRole).toString();
        if (flag == QLatin1String("Y"))
            return qslGreen();
        if (flag == QLatin1String("N"))
            return qslRed();
        return QVariant();
    }
    if (role == Qt::DisplayRole) {
        if (source.column() == DateColumn)
            return formattedDate(source.data(Qt::DisplayRole).toString());
        if (source.column() == TimeColumn)
            return formattedTime(source.data(Qt::DisplayRole).toString());
    }
    return source.data(role);
}

bool MySortFilterProxyModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    // The log's own model hands out its texts without copies, so a large log sorts quickly.
    if (m_log)
        return m_log->cell(left.row(), left.column()) < m_log->cell(right.row(), right.column());
    return QSortFilterProxyModel::lessThan(left, right);
}
