#pragma once

#include "AdifFieldValue.h"

#include <QStringList>

// Definition of one field of an ADIF record, as held by the QSO field catalogue.
class AdifQsoField : public AdifFieldValue
{
public:
    // Where the allowed values of a field come from.
    enum Enumeration {
        NoEnumeration = 0,
        AntPaths = 1,
        ArrlSections = 2,
        Bands = 4,
        Modes = 6,
        PropagationModes = 7,
        DxccEntities = 10,
        OwnValues = 11,
    };

    AdifQsoField() = default;
    AdifQsoField(const QString &name, const QString &type)
        : name(name)
        , type(type)
    {
    }
    AdifQsoField(const QString &name, const QString &type, int enumeration)
        : name(name)
        , type(type)
        , enumeration(enumeration)
    {
    }
    AdifQsoField(const QString &name, const QString &type, bool importOnly)
        : AdifFieldValue(importOnly)
        , name(name)
        , type(type)
    {
    }

    QString getName() const { return name; }

    // Adds a value to the field's own list; the field's values then come from that list.
    void addValue(const QString &allowed)
    {
        if (!values.contains(allowed))
            values.append(allowed);
        enumeration = OwnValues;
    }

    QString name; // upper case, such as "CALL"
    QString type; // an ADIF data type name
    int enumeration = NoEnumeration;
    QStringList values; // each value at most once, in the order added
};
