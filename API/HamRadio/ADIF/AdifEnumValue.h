#pragma once

// Base of every entry of the ADIF enumerations held by the Adif object.
class AdifEnumValue
{
public:
    AdifEnumValue() = default;
    explicit AdifEnumValue(bool importOnly)
        : importOnly(importOnly)
    {
    }

    bool importOnly = false; // the value may be read but is not to be written
};
