// Loading and saving ADIF files, reported through the Adif object's signals.
#include "Adif.h"
#include "AdifLoader.h"
#include "AdifWriter.h"

bool Adif::loadAdif(const QString &fileName, QSqlDatabase db, Worked &worked)
{
    AdifLoader loader(*this, db, worked, [this](int percent) { Q_EMIT qsoLoaded(percent); });
    const bool loaded = loader.load(fileName);
    Q_EMIT loadFinished();
    return loaded;
}

bool Adif::saveAdif(const QString &fileName, QSqlDatabase db)
{
    AdifWriter writer(*this, db, [this](int percent) { Q_EMIT qsoSaved(percent); });
    const bool saved = writer.save(fileName);
    Q_EMIT saveFinished();
    return saved;
}
