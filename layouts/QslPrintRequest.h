#pragma once

#include "PrefixTable.h"
#include "QslLayout.h"

#include <QList>
#include <QString>

// Everything a print needs from the window, taken as values on the GUI thread before the print
// starts, so the worker never reaches back into widgets, models or settings.
struct QslPrintRequest
{
    QString databasePath; // the working database file
    QList<qint64> rowIds; // contacts of table qsos, one label each, in this order
    QslLayout layout;
    QString stationCallsign; // own call sign for contacts that name none
    PrefixTable prefixes; // the entities of call signs, for the band-by-mode chart's statuses
};
