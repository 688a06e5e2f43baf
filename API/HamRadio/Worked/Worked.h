#pragma once

#include "PrefixTable.h"

#include <QSqlDatabase>
#include <QString>

// Finds the DXCC entity ("country") of a call sign through the country prefix file, which it
// reads into table prefixes. It keeps nothing between calls, so the GUI thread and a load worker
// may each use it with their own connection.
class Worked
{
public:
    Worked() = default;

    // Reads the CTY file into table prefixes in one transaction; false when it does not open or
    // the rows could not be stored.
    bool loadCtyDat(const QString &fileName, QSqlDatabase db) const;

    // The entity stored for exactly this prefix (the first one the file listed), or "".
    QString countryFromPrefix(const QString &prefix, QSqlDatabase db) const;

    // The entity of a call sign as CallsignSearch finds it, or "".
    QString countryFromCall(const QString &call, QSqlDatabase db) const;

    // Every stored prefix, read once, for a caller that looks up many call signs.
    PrefixTable prefixTable(QSqlDatabase db) const;
};
