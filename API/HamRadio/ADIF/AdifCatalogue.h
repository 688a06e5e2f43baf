#pragma once

#include "AdifQsoField.h"

#include <QList>
#include <QStringList>

// The built-in lists that several parts of the program must agree on: the QSO field catalogue
// (which is also the column list of table qsos), the mode list (which is also the column list of
// table worked_country and of the band-by-mode chart) and the columns of the log table. Each
// exists here once; the working database's schema is generated from them.
class AdifCatalogue
{
public:
    // The 128 QSO field definitions in catalogue order, values empty.
    static const QList<AdifQsoField> &qsoFields();
    static const QStringList &qsoFieldNames();

    // The 73 mode names, in chart order; the Adif object's mode table is built from it too.
    static const QStringList &modeNames();

    // The ten columns of view qsos_gui, in display order.
    static const QStringList &logTableColumns();

    // Column of table qsos that keeps every field of a record outside the catalogue.
    static QString extraFieldsColumn() { return QStringLiteral("APP_DEFINED"); }
};
