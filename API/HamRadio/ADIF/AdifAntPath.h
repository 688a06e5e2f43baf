#pragma once

#include "AdifEnumValue.h"

#include <QString>

// An antenna path: a one-letter code and what it means.
class AdifAntPath : public AdifEnumValue
{
public:
    AdifAntPath() = default;
    AdifAntPath(const QString &code, const QString &meaning)
        : code(code)
        , meaning(meaning)
    {
    }

    QString code;
    QString meaning;
};
