/*
 * Finds a contact's field by a linear search; the const overload borrows the mutable one, which
 * itself changes nothing.
 */
#include "Qso.h"

#include <algorithm>

AdifQsoField *Qso::field(const QString &name)
{
    const auto found = std::find_if(
        fields.begin(), fields.end(), [&name](const AdifQsoField &field) { return field.name == name; });
    return found == fields.end() ? nullptr : &*found;
}

const AdifQsoField *Qso::field(const QString &name) const
{
    return const_cast<Qso *>(this)->field(name);
}
