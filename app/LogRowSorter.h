#pragma once

#include "BandOrder.h"
#include "LogRows.h"

#include <QByteArrayView>

// Puts the contacts of the log table in the order of a column, stably: contacts whose cells are
// equal keep the order they had, so sorting by one column after another orders by both. Texts
// compare as the table has always compared them, by their UTF-16 code units, case-sensitively and
// without locale. The date column compares the time after the date; the band column orders the
// bands by frequency, as the chart does, with names the band table does not know after them; the
// report columns order numbers by their value, with other texts after them.
class LogRowSorter
{
public:
    explicit LogRowSorter(BandOrder bands = BandOrder());

    // Column -1 stands for rowid order.
    void sort(const LogRows &rows, SystemVector<int> &order, int column, Qt::SortOrder sortOrder) const;

private:
    struct Key;
    template<typename MakeKey>
    void sortByKey(SystemVector<int> &order, Qt::SortOrder sortOrder, const MakeKey &makeKey,
        const LogRows &rows, int column) const;
    void sortByText(const LogRows &rows, SystemVector<int> &order, int column, Qt::SortOrder sortOrder) const;
    void sortByBand(const LogRows &rows, SystemVector<int> &order, Qt::SortOrder sortOrder) const;
    void sortByReport(
        const LogRows &rows, SystemVector<int> &order, int column, Qt::SortOrder sortOrder) const;

    BandOrder m_bands;
};
