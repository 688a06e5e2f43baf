#pragma once

#include "QslSheet.h"
#include "QslStock.h"

#include <QString>

// One sheet of labels of the stock database: its maker's brand and part number, the maker's
// description and where its labels sit. A part sold under several numbers is one sheet with
// aliases; an alias names the part it stands for.
struct QslStockTemplate
{
    QString brand;
    QString part;
    QString description;
    QString aliasOf; // the part of the same brand this one is sold as; empty for the original
    QslSheet sheet;

    // "BRAND PART", as the user names a stock.
    QString name() const { return brand + QLatin1Char(' ') + part; }
    bool isAlias() const { return !aliasOf.isEmpty(); }
    QslStock stock() const { return QslStock::named(brand, part, sheet); }
};
