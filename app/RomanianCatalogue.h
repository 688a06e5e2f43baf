#pragma once

class QTranslator;

// The Romanian catalogue of the user interface, embedded in the program. English is the language
// of the source texts and needs none.
class RomanianCatalogue
{
public:
    // False, with an error line in the log, when the catalogue cannot be read.
    static bool loadInto(QTranslator &translator);
};
