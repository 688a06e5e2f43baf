#pragma once

#include "AdifHeaderField.h"

#include <QList>

// The header of an ADIF file: the preamble text and the header fields in file order.
class AdifHeader
{
public:
    void append(const AdifHeaderField &field) { fields.append(field); }

    QString getText() const { return text; }
    int getFieldCount() const { return int(fields.size()); }
    // nullptr for an index outside 0 .. getFieldCount() - 1.
    const AdifHeaderField *getField(int index) const
    {
        return index >= 0 && index < fields.size() ? &fields.at(index) : nullptr;
    }

    QString text;
    QList<AdifHeaderField> fields;
};
