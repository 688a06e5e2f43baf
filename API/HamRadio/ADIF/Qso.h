#pragma once

#include "AdifQsoField.h"

#include <QList>
#include <QMetaType>

// One contact as read from an ADIF file: its known fields in file order.
class Qso
{
public:
    void append(const AdifQsoField &field) { fields.append(field); }

    // The first field of that exact (case-sensitive) name, or nullptr.
    AdifQsoField *field(const QString &name);
    const AdifQsoField *field(const QString &name) const;

    QList<AdifQsoField> fields;
};

Q_DECLARE_METATYPE(Qso)
