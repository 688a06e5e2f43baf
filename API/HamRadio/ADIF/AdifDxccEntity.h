#pragma once

#include "AdifDeletableEnumValue.h"

#include <QSet>
#include <QString>

// A DXCC entity: its code as decimal text and its name in upper case.
class AdifDxccEntity : public AdifDeletableEnumValue
{
public:
    AdifDxccEntity() = default;
    AdifDxccEntity(const QString &code, const QString &name, bool deleted = false)
        : AdifDeletableEnumValue(deleted)
        , code(code)
        , name(name)
    {
    }

    QString code;
    QString name;
    QSet<int> zones; // not filled by any table; kept for the ADIF entity record's shape
};
