#pragma once

#include <QSortFilterProxyModel>

class LogTableModel;

// Sits between the log table's model and its view: sorts on the stored values, shows dates and
// times with separators and colours the two QSL columns. It changes nothing in the database.
class MySortFilterProxyModel : public QSortFilterProxyModel
{
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    void setSourceModel(QAbstractItemModel *sourceModel) override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

protected:
    // Compares the stored texts (YYYYMMDD, HHMMSS), case-sensitively and without locale, so dates
    // and times sort chronologically.
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

public:
    // Shared with the QSO details, which show the same fields the same way.
    static QString formattedDate(QString yyyymmdd);
    static QString formattedTime(QString hhmmss);
    static const QColor &qslGreen();
    static const QColor &qslRed();

private:
    const LogTableModel *m_log = nullptr; // the source when it is the log's own model
};
