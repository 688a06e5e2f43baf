#pragma once

#include <QString>

// What a label shows of one contact: the columns of table qsos that printing reads, as text.
struct QslContact
{
    qint64 rowId = 0;
    QString call;
    QString band;
    QString date;
    QString mode;
    QString report;
    QString time;
    QString stationCallsign;
    QString operatorCallsign;
    QString qslReceived;
    QString frequency;
};
