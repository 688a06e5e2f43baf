#pragma once

#include "LogFilter.h"
#include "LogRowSorter.h"
#include "LogRows.h"

#include <QList>
#include <QString>
#include <QThread>

#include <memory>
#include <optional>

// Does the log table's slow work off the GUI thread, one job at a time: reads every contact from
// the working database on a connection of its own, reads a few contacts again, or puts the
// contacts read in a new order and picks those a filter shows. The table gives it values and
// takes the outcome once the thread has finished; meanwhile the rows it hands over are only
// read, by both threads.
class LogTableWorker : public QThread
{
public:
    struct Sort
    {
        int column = -1; // -1 for rowid order
        Qt::SortOrder order = Qt::AscendingOrder;
        friend bool operator==(const Sort &a, const Sort &b)
        {
            return a.column == b.column && a.order == b.order;
        }
        friend bool operator!=(const Sort &a, const Sort &b) { return !(a == b); }
    };

    struct Outcome
    {
        std::shared_ptr<LogRows> rows; // after a read
        SystemVector<int> sorted; // every record, in the order of the sort
        SystemVector<int> shown; // the records the filter shows, in that order
        // After a new order of rows already shown: the row of each record, -1 where not shown.
        SystemVector<int> positions;
        LogRows::ContactsById contacts; // read again
        QString errorText; // why the contacts could not be read
    };

    explicit LogTableWorker(LogRowSorter sorter = LogRowSorter());
    ~LogTableWorker() override;

    void setSorter(LogRowSorter sorter) { m_sorter = std::move(sorter); }

    // Each starts a job; call only while none runs.
    // Reads every contact of the database file, in the order of sort, picking what filter shows.
    void startReading(const QString &databasePath, Sort sort, const LogFilter &filter);
    // Reads the contacts rowIds again.
    void startRereading(const QString &databasePath, const QList<qint64> &rowIds);
    // Sorts the records of sorted, which keep their order where the cells are equal, when sort is
    // given, and picks what filter shows.
    void startReordering(std::shared_ptr<const LogRows> rows, SystemVector<int> sorted,
        std::optional<Sort> sort, const LogFilter &filter);

    // The outcome of the finished job, taken once.
    Outcome takeOutcome();

protected:
    void run() override;

private:
    enum class Job { Read, Reread, Reorder };
    void startJob(Job job);
    void read();
    void reread();
    void reorder();

    LogRowSorter m_sorter;
    Job m_job = Job::Read;
    QString m_databasePath;
    std::shared_ptr<const LogRows> m_rows;
    QList<qint64> m_rowIds;
    SystemVector<int> m_sorted;
    std::optional<Sort> m_sort;
    LogFilter m_filter;
    Outcome m_outcome;
};
