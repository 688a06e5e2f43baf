#pragma once

// Kind of an ADIF tag as the tag reader reports it.
enum TagKind : int {
    NoTag = 0, // the tag text could not be read
    FieldTag = 1,
    ApplicationFieldTag = 2, // name begins with "APP_"
    UserDefinitionTag = 3, // name begins with "USERDEF"
    EndOfHeaderTag = 4,
    EndOfRecordTag = 5,
};
