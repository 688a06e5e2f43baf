#pragma once

#include "QrzRecord.h"

#include <array>

// The children of the answer's Session element.
struct QrzSessionFields
{
    enum Field { Key, Count, SubExp, GMTime, Message, Error, FieldCount };

    static constexpr std::array<const char *, FieldCount> elementNames {
        "Key",
        "Count",
        "SubExp",
        "GMTime",
        "Message",
        "Error",
    };
};

// What the callbook said about the session: above all the session key that every lookup sends,
// and the error text of a refused request.
class QrzSession : public QrzRecord<QrzSessionFields>
{
};
