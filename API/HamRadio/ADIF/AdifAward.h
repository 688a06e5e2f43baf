#pragma once

#include "AdifEnumValue.h"

#include <QString>

// An award named in ADIF award lists.
class AdifAward : public AdifEnumValue
{
public:
    AdifAward() = default;
    explicit AdifAward(const QString &name)
        : name(name)
    {
    }

    QString name;
};
