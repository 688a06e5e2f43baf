#pragma once

#include "QslLayout.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// A print on a sheet of labels checked as it came out: the labels of the calls given, one each,
// in this order from a start position, every word of each label inside its cell.
class SheetLabels
{
public:
    // Avery L7163 from the installed stock database: 2 x 7 labels of 99.1 x 38.1 mm on A4, with
    // the call and the date of the contact on each.
    static QslLayout averyL7163Layout();
    // K1AA, K1AB, ...: calls that tell the labels apart and sort in the table's order.
    static QStringList calls(int count);
    // Stores a contact not yet sent for each call, in this order; their row ids, or none when one
    // could not be stored.
    static QList<qint64> storeContacts(const QSqlDatabase &database, const QStringList &calls);

    // What is wrong with the PDF file, or nothing.
    static QString check(const QString &pdfPath, const QslLayout &layout, int startPosition,
        const QStringList &calls, const QList<int> &labelsPerPage);
};
