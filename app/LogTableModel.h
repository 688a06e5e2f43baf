#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <array>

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
    // One contact's columns, kept in one string: a large log costs one allocation per contact.
    struct Row
    {
        QString text;
        std::array<int, 11> offsets;
    };

    QSqlDatabase m_db;
    QList<Row> m_rows;
    QStringList m_headers;
};
