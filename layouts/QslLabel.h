#pragma once

#include "QsoRow.h"

#include <QList>

// One label to print: the contacts with one station that it shows, one row each, in the order of
// their rows.
struct QslLabel
{
    QList<QsoRow> contacts;
};
