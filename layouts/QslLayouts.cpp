/*
 * Finds the current layout by a linear scan; the returned pointer aims into the list.
 */
#include "QslLayouts.h"

#include <algorithm>

const QslLayout *QslLayouts::firstCurrent() const
{
    const auto current
        = std::find_if(cbegin(), cend(), [](const QslLayout &layout) { return layout.isCurrent(); });
    return current == cend() ? nullptr : &*current;
}
