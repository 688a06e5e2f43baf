#pragma once

#include "AdifEnumValue.h"

// An enumeration entry that the ADIF standard may have withdrawn.
class AdifDeletableEnumValue : public AdifEnumValue
{
public:
    AdifDeletableEnumValue() = default;
    explicit AdifDeletableEnumValue(bool deleted)
        : deleted(deleted)
    {
    }

    bool deleted = false;
};
