/*
 * Loads the translation from the program's resources into the caller's translator and reports
 * failure in the log.
 */
#include "RomanianCatalogue.h"

#include "LogMessage.h"

#include <QTranslator>

bool RomanianCatalogue::loadInto(QTranslator &translator)
{
    if (translator.load(QStringLiteral(":/lang/varnel_ro")))
        return true;
    VLOG_ERROR() << "The Romanian translation could not be loaded";
    return false;
}
