#pragma once

#include "PrefixTable.h"
#include "QslLayout.h"
#include "QslPrintOptions.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

#include <utility>

// Everything a print needs from the window, taken as values on the GUI thread before the print
// starts, so the worker never reaches back into widgets, models or settings.
struct QslPrintRequest
{
    QslPrintRequest() = default;
    QslPrintRequest(QString databasePath, QList<qint64> rowIds, QslLayout layout, QString stationCallsign,
        PrefixTable prefixes)
        : databasePath(std::move(databasePath))
        , rowIds(std::move(rowIds))
        , layout(std::move(layout))
        , stationCallsign(std::move(stationCallsign))
        , prefixes(std::move(prefixes))
    {
    }

    QString databasePath; // the working database file
    QList<qint64> rowIds; // contacts of table qsos, one label each, in this order
    QslLayout layout;
    QString stationCallsign; // own call sign for contacts that name none
    PrefixTable prefixes; // the entities of call signs, for the band-by-mode chart's statuses
    QslPrintOptions options; // the choices of the print step
    QDate printDate; // the day (UTC) recorded as the cards' date sent; null: the day of the marks
    QHash<QString, QString> primaryPrefixes; // of each entity, by which the bureau order sorts
    bool markSent = true; // false for a preview or a print that leaves the log as it is
};
