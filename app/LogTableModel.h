#pragma once

#include "LogFilter.h"
#include "LogRows.h"
#include "LogTableWorker.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class BandOrder;

// The contacts of the log table: the ten columns of view qsos_gui for the contacts the filter
// shows, with dates and times as operators read them and the two QSL columns coloured. Reading
// the contacts, sorting and filtering them run on a worker, and the result is swapped in on the
// GUI thread, so a large log never freezes the window; until then the table shows what it showed
// before. A row stands for the contact rowId(row) whatever the order; a sort or a new filter
// keeps the selection on the same contacts while they are shown. Nothing of the database stays
// open between reads, so the load, save and print workers are never locked out. The model is
// read-only.
class LogTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    LogTableModel(const QString &databasePath, QObject *parent = nullptr);
    ~LogTableModel() override;

    // How the Band column orders the bands; none is known until it is given.
    void setBandOrder(const BandOrder &bands);

    // Reads every contact again, in the order the table is sorted by. Ends with refilled(), or
    // with refillFailed() and no rows.
    void refill();
    // Reads the contacts rowIds again after they changed in the working database: their rows
    // show the new values where they are, the selection stays, and nothing else is read. Ends
    // with contactsReread(), or with contactsRereadFailed().
    void reread(const QList<qint64> &rowIds);
    // Lets go of every contact until the next refill, which may then take their room.
    void clear();

    // Starts showing only the contacts that filter shows.
    void setFilter(const LogFilter &filter);
    LogFilter filter() const { return m_wantedFilter; }
    // Starts sorting; the rows move once the sort is done. Column -1 stands for rowid order.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // A read, a sort or a filter is under way or its outcome not yet shown.
    bool isWorking() const { return m_working; }
    // The rows shown are about to be replaced or to move: a click now would choose a contact that
    // is then shown elsewhere.
    bool isReordering() const { return m_reordering; }

    // The rowid in table qsos of the contact that row shows.
    qint64 rowId(int row) const;
    // Every contact read, shown or not.
    int contactCount() const { return m_rows ? m_rows->count() : 0; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setHeaderData(
        int section, Qt::Orientation orientation, const QVariant &value, int role = Qt::EditRole) override;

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
    void contactsReread();
    void contactsRereadFailed(const QString &reason);
    // The number of contacts shown, or of every contact, changed.
    void countsChanged(int shown, int total);
    void reorderingChanged(bool reordering);

private:
    enum class Job { None, Read, Reread, Reorder };

    void scheduleNextJob();
    void startNextJob();
    void onWorkerFinished();
    void showRows(LogTableWorker::Outcome outcome);
    void showOrder(LogTableWorker::Outcome outcome);
    void showContacts(const LogRows::ContactsById &contacts);
    void updateState();

    QString m_databasePath;
    QStringList m_headers;
    std::shared_ptr<LogRows> m_rows;
    std::shared_ptr<const LogRows> m_jobRows; // the rows the running job started from
    SystemVector<int> m_sorted; // every record, in the order of the sorts
    SystemVector<int> m_shown; // the record each row shows
    LogTableWorker::Sort m_shownSort;
    LogTableWorker::Sort m_wantedSort;
    LogTableWorker::Sort m_jobSort; // of the running job
    LogFilter m_shownFilter;
    LogFilter m_wantedFilter;
    LogFilter m_jobFilter;
    bool m_refillWanted = false;
    QList<qint64> m_rereadWanted;
    Job m_job = Job::None; // until the handler of its end has run
    bool m_jobScheduled = false;
    bool m_working = false;
    bool m_reordering = false;
    LogTableWorker m_worker;
};
