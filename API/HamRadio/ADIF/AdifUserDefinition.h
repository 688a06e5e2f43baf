#pragma once

#include <QString>

// A user-defined field definition of an ADIF header ("USERDEF1", "USERDEF2", ...), kept as read,
// so that a log is written back with the definitions of the user-defined fields its records use.
struct AdifUserDefinition
{
    QString name; // as read, such as "USERDEF1"
    QString typeIndicator; // such as "N", or empty
    QString value; // the field's name, with its enumeration or range, such as "SWR" or "EPC,{A,B}"
};
