#pragma once

#include "LogRows.h"

#include <QString>
#include <QThread>

#include <memory>
#include <vector>

// Does the log table's slow work off the GUI thread, one job at a time: reads every contact from
// the working database on a connection of its own, or sorts rows already read. The table gives it
// values and takes the outcome once the thread has finished; meanwhile the rows it hands over
// are only read, by both threads.
class LogTableWorker : public QThread
{
public:
    struct Outcome
    {
        std::shared_ptr<const LogRows> rows;
        std::vector<int> order; // the records in the order to show them
        std::vector<int> positions; // after a sort: where each record is shown, order inverted
        QString errorText; // why the contacts could not be read
    };

    ~LogTableWorker() override;

    // Reads the contacts of the database file and sorts them; call only while not running.
    void startReading(const QString &databasePath, int column, Qt::SortOrder sortOrder);
    // Sorts the records of order, starting from that order, so that equal texts keep it.
    void startSorting(
        std::shared_ptr<const LogRows> rows, std::vector<int> order, int column, Qt::SortOrder sortOrder);

    // The outcome of the finished job, taken once.
    Outcome takeOutcome();

protected:
    void run() override;

private:
    QString m_databasePath; // empty for a sort
    int m_column = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    Outcome m_outcome;
};
