#pragma once

#include "QslLayouts.h"

// Keeps the label layouts in the per-user settings store: group "Layouts" holds every layout with
// its available and used items, "CurrentLayout" the name of the layout printing uses.
//
// Each layout and item is found through a placeholder key and read from the group of the same
// name; the name the user sees is stored inside that group. The key is the name itself whenever
// the store can keep it as one distinct key. A name that holds a key separator, is empty or is
// taken by an earlier sibling gets an escaped key instead, so any name and text survive. Where
// two layouts share the current layout's name, "CurrentLayoutKey" tells which one is current.
class QslLayoutStore
{
public:
    // Every stored layout, flagged current when its name is the stored current layout's.
    static QslLayouts load();

    // Replaces every stored layout with the list. The layout at currentIndex becomes the stored
    // current layout and the only one flagged current in the list; with no layout there, the
    // stored current layout is kept and no layout of the list is current.
    static void save(QslLayouts &layouts, int currentIndex);
};
