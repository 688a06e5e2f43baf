#pragma once

#include <QString>

// How a call sign is matched against the country prefixes: the text searched (portable marks
// and call areas resolved), then that text and each shortening of it, longest first. Shared by
// the database lookup and the in-memory table so both give the same entity.
class CallsignSearch
{
public:
    // "DL/W1AW" gives "DL", "W1AW/4" gives "W4AW", "W1AW/P" stays, "W1AW/KH6" gives "W1AW".
    static QString searchText(const QString &call);

    // The first non-empty result of lookup(candidate), or an empty string.
    template<typename Lookup> static QString findEntity(const QString &call, Lookup &&lookup)
    {
        QString candidate = searchText(call);
        while (!candidate.isEmpty()) {
            QString entity = lookup(candidate);
            if (!entity.isEmpty())
                return entity;
            candidate.chop(1);
        }
        return QString();
    }
};
