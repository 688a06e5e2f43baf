#pragma once

#include <QString>

// The SQL that creates the working database shipped beside the program. It is derived from the
// field catalogue and the mode list, so the tables cannot drift from the code that fills them.
class WorkingDatabaseSchema
{
public:
    static QString sql();

    // An identifier in double quotes, every double quote inside it doubled.
    static QString quoted(const QString &identifier);
};
