// Loading and saving ADIF files, their progress reported through the Adif object's signals.
#include "Adif.h"
#include "AdifLoader.h"
#include "AdifWriter.h"

bool Adif::loadAdif(const QString &fileName, QSqlDatabase db, Worked &worked, AdifReport *report)
{
    // The loader reports progress while storing, on the thread that called loadAdif(), so
    // qsoLoaded is emitted there and not on the reading thread.
    AdifLoader loader(
        *this, db, worked, [this](int percent, int qsoCount) { Q_EMIT qsoLoaded(percent, qsoCount); });
    const bool loaded = loader.load(fileName);
    // Copied after a failure too, since the report then carries the reason.
    if (report)
        *report = loader.report();
    return loaded;
}

bool Adif::saveAdif(const QString &fileName, QSqlDatabase db, AdifReport *report)
{
    AdifWriter writer(*this, db, [this](int percent, int qsoCount) { Q_EMIT qsoSaved(percent, qsoCount); });
    const bool saved = writer.save(fileName);
    if (report)
        *report = writer.report();
    return saved;
}
