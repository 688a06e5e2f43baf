#pragma once

#include <QString>

// Base of the header and QSO field definitions: the definition also carries the field's value once
// one is read or is about to be written.
class AdifFieldValue
{
public:
    AdifFieldValue() = default;
    explicit AdifFieldValue(bool importOnly)
        : importOnly(importOnly)
    {
    }

    bool isImportOnly() const { return importOnly; }
    QString getValue() const { return value; }
    void setValue(const QString &newValue) { value = newValue; }

    bool importOnly = false; // may be read but is never written
    QString value;
};
