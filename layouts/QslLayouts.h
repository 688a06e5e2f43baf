#pragma once

#include "QslLayout.h"

#include <QList>

// Every label layout of the program, in the order the designer lists them and the store writes
// them.
class QslLayouts : public QList<QslLayout>
{
public:
    using QList<QslLayout>::QList;

    // The layout that printing uses: the first one flagged current, or none.
    const QslLayout *firstCurrent() const;
};
