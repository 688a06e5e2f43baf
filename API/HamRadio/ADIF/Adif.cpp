/*
 * Fills the lookup tables one after another and answers band edge queries from the band table,
 * which stays empty until initTables() has run.
 */
#include "Adif.h"

Adif::Adif(const QString &programId, const QString &programVersion)
    : programId(programId)
    , programVersion(programVersion)
{
}

void Adif::initTables()
{
    initDataTypes();
    initAntPaths();
    initArrlSections();
    initAwards();
    initBands();
    initContestIds();
    initModes();
    initPropagationModes();
    initDxccEntities();
    initHeaderFields();
    initQsoFields();
}

QString Adif::bandFrequency(const QString &band) const
{
    const auto entry = bands.constFind(band.toLower());
    if (entry == bands.constEnd())
        return QString();
    const QString lower = entry->getLowerText();
    const qsizetype point = lower.indexOf(QLatin1Char('.'));
    // "5.102" gives "5.1" and ".136" gives ".1"; "50" has no point and is returned whole.
    return point < 0 ? lower : lower.left(point + 2);
}
