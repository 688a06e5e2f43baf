#pragma once

#include "LogRows.h"
#include "LogTableWorker.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// The contacts of the log table: the ten columns of view qsos_gui for every contact, shown with
// dates and times as operators read them and the two QSL columns coloured. Reading the contacts
// and sorting them runs on a worker, and the result is swapped in on the GUI thread, so a large
// log never freezes the window; until then the table shows what it showed before. A row stands
// for the contact rowId(row) whatever the order; a sort keeps the selection on the same
// contacts. Nothing of the database stays open between reads, so the load, save and print
// workers are never locked out. The model is read-only.
class LogTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    LogTableModel(const QString &databasePath, QObject *parent = nullptr);
    ~LogTableModel() override;

    // Reads every contact again, in the order the table is sorted by. Ends with refilled(), or
    // with refillFailed() and no rows.
    void refill();
    // A read or a sort is under way or its outcome not yet shown.
    bool isWorking() const { return m_working; }

    // The rowid in table qsos of the contact that row shows.
    qint64 rowId(int row) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setHeaderData(
        int section, Qt::Orientation orientation, const QVariant &value, int role = Qt::EditRole) override;
    // Starts sorting; the rows move once the sort is done. Column -1 stands for rowid order.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // Shared with the QSO details, which show the same fields the same way: YYYYMMDD as
    // YYYY/MM/DD, HHMMSS as HH:MM:SS and HHMM as HH:MM; an empty value stays empty, and a value of
    // another length is shown as stored.
    static QString formattedDate(QStringView yyyymmdd);
    static QString formattedTime(QStringView time);
    static const QColor &qslGreen();
    static const QColor &qslRed();

Q_SIGNALS:
    // The contacts read after the last call of refill() are shown.
    void refilled();
    void refillFailed(const QString &reason);

private:
    void startNextJob();
    void onWorkerFinished();
    void showRows(LogTableWorker::Outcome outcome);
    void showOrder(LogTableWorker::Outcome outcome);

    QString m_databasePath;
    QStringList m_headers;
    std::shared_ptr<const LogRows> m_rows;
    std::vector<int> m_order; // the record each row shows
    int m_sortColumn = -1; // as shown
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    int m_wantedSortColumn = -1; // as last asked for
    Qt::SortOrder m_wantedSortOrder = Qt::AscendingOrder;
    int m_jobSortColumn = -1; // of the running job
    Qt::SortOrder m_jobSortOrder = Qt::AscendingOrder;
    bool m_refillWanted = false;
    bool m_jobRunning = false; // until the handler of its end has run
    bool m_reading = false; // the running job reads the contacts
    bool m_working = false;
    LogTableWorker m_worker;
};
