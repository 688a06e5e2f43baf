#pragma once

#include <QAbstractTableModel>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <vector>

// The contacts of the log table: the ten columns of view qsos_gui for every contact, read in one
// pass when selected. Nothing of the database stays open afterwards, so the load, save and print
// workers are never locked out, and a large log sorts from memory. Row r is the contact whose
// rowid is r + 1. The model is read-only.
class LogTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    LogTableModel(const QSqlDatabase &db, QObject *parent = nullptr);

    // Reads every contact again; false, with the rows cleared, when the database refused.
    bool select();
    void clear();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setHeaderData(
        int section, Qt::Orientation orientation, const QVariant &value, int role = Qt::EditRole) override;

    // The stored text of a cell, without a copy; what sorting compares.
    QStringView cell(int row, int column) const;

private:
    static constexpr int columns = 10;

    void dropRows(); // between beginResetModel() and endResetModel()

    // Every cell's text, row after row, in one buffer: a large log costs a few allocations, not
    // one or more per contact, and little memory to touch.
    std::vector<char16_t> m_text;
    // Where each cell starts in m_text, row after row, and one more where the last cell ends.
    std::vector<int> m_cellStarts;
    int m_rowCount = 0;
    QSqlDatabase m_db;
    QStringList m_headers;
};
