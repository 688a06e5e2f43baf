#pragma once

#include "AdifFieldValue.h"

// Definition of a field that may stand in the header of an ADIF file.
class AdifHeaderField : public AdifFieldValue
{
public:
    AdifHeaderField() = default;
    AdifHeaderField(const QString &name, const QString &type)
        : name(name)
        , type(type)
    {
    }

    QString getName() const { return name; }
    QString getType() const { return type; }

    QString name;
    QString type;
};
