#pragma once

#include "AdifEnumValue.h"

#include <QString>

// A mode of ADIF contacts, the values of the field MODE.
class AdifMode : public AdifEnumValue
{
public:
    AdifMode() = default;
    explicit AdifMode(const QString &name)
        : name(name)
    {
    }

    QString name;
};
