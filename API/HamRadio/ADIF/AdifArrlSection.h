/*
 * Holds one section entry; the constructor with two arguments leaves importOnly at the base class
 * default of false, the one with three passes it on to AdifEnumValue.
 */
#pragma once

#include "AdifEnumValue.h"

#include <QString>

// An ARRL section: abbreviation and name.
class AdifArrlSection : public AdifEnumValue
{
public:
    AdifArrlSection() = default;
    AdifArrlSection(const QString &abbreviation, const QString &name)
        : abbreviation(abbreviation)
        , name(name)
    {
    }
    AdifArrlSection(const QString &abbreviation, const QString &name, bool importOnly)
        : AdifEnumValue(importOnly)
        , abbreviation(abbreviation)
        , name(name)
    {
    }

    QString abbreviation;
    QString name;
};
