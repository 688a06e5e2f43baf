#pragma once

#include "AdifAntPath.h"
#include "AdifArrlSection.h"
#include "AdifAward.h"
#include "AdifBand.h"
#include "AdifContest.h"
#include "AdifDxccEntity.h"
#include "AdifHeader.h"
#include "AdifHeaderField.h"
#include "AdifMode.h"
#include "AdifPropagationMode.h"
#include "AdifQsoField.h"
#include "AdifReport.h"
#include "AdifUserDefinition.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QSqlDatabase>
#include <QString>

class Worked;

// Reads and writes ADIF files and holds the tables of the ADIF standard: the catalogue tables that
// reading and writing consult, and the enumerations of the standard's values. The tables are
// filled once by initTables() on the GUI thread and are only read afterwards, so worker threads
// use them without a lock.
class Adif : public QObject
{
    Q_OBJECT

public:
    Adif(const QString &programId, const QString &programVersion);

    void initTables();

    // The lower edge of a band cut after the first digit behind the point ("17m" gives "18.0"),
    // or a null string for a band the table does not hold.
    QString bandFrequency(const QString &band) const;

    // Replaces the contacts of table qsos with the records of an ADIF file and the worked
    // statuses of worked_country with theirs, in one transaction: false, with the previous contacts
    // and statuses kept, when the file cannot be read or the records cannot be stored. Emits qsoLoaded
    // whenever the percentage read grows. The report, when given, gets why a load failed or that
    // the file ended inside a record.
    bool loadAdif(const QString &fileName, QSqlDatabase db, Worked &worked, AdifReport *report = nullptr);

    // Writes every contact of table qsos to an ADIF file, which is replaced only once the whole
    // log was written. Emits qsoSaved whenever the percentage written grows. The report, when
    // given, gets why a save failed.
    bool saveAdif(const QString &fileName, QSqlDatabase db, AdifReport *report = nullptr);

    const QString programId;
    const QString programVersion;

    QMap<QString, QString> dataTypes;
    QMap<QString, AdifAntPath> antPaths;
    QMap<QString, AdifArrlSection> arrlSections;
    QMap<QString, AdifAward> awards;
    QMap<QString, AdifBand> bands;
    QMap<QString, AdifContest> contestIds;
    QMap<QString, AdifMode> modes;
    QMap<QString, AdifPropagationMode> propagationModes;
    QMap<QString, AdifDxccEntity> dxccEntities;
    QMap<QString, AdifHeaderField> headerFields;
    QMap<QString, AdifQsoField> qsoFields;

    AdifHeader header; // every header field read by a load, in file order
    // The user-defined field definitions of the file the contacts came from, written back by a save.
    QList<AdifUserDefinition> userDefinitions;

Q_SIGNALS:
    // qsoCount: the contacts stored or written so far.
    void qsoLoaded(int loadProgress, int qsoCount);
    void qsoSaved(int saveProgress, int qsoCount);

private:
    void initDataTypes();
    void initAntPaths();
    void initArrlSections();
    void initAwards();
    void initBands();
    void initContestIds();
    void initModes();
    void initPropagationModes();
    void initDxccEntities();
    void initHeaderFields();
    void initQsoFields();
};
