#pragma once

#include "AdifEnumValue.h"

#include <QString>

// A contest identifier and its description (which may be empty).
class AdifContest : public AdifEnumValue
{
public:
    AdifContest() = default;
    AdifContest(const QString &id, const QString &description)
        : id(id)
        , description(description)
    {
    }

    QString id;
    QString description;
};
