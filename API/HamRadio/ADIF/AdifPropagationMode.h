#pragma once

#include "AdifEnumValue.h"

#include <QString>

// A propagation mode: its code and description.
class AdifPropagationMode : public AdifEnumValue
{
public:
    AdifPropagationMode() = default;
    AdifPropagationMode(const QString &code, const QString &description)
        : code(code)
        , description(description)
    {
    }

    QString code;
    QString description;
};
