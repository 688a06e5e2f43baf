#pragma once

#include "PrefixTable.h"

#include <QMutex>
#include <QSqlDatabase>
#include <QString>

#include <optional>

// Finds the DXCC entity ("country") of a call sign through the country prefix file, which it
// reads into table prefixes. The GUI thread and a load worker may each use it with their own
// connection.
class Worked
{
public:
    Worked() = default;

    // Reads the CTY file into table prefixes in one transaction; false when it does not open or
    // the rows could not be stored. The prefixes stored are then also kept in memory, until the
    // file is read again.
    bool loadCtyDat(const QString &fileName, QSqlDatabase db) const;

    // The entity stored for exactly this prefix (the first one the file listed), or "".
    QString countryFromPrefix(const QString &prefix, QSqlDatabase db) const;

    // The entity of a call sign as CallsignSearch finds it, or "".
    QString countryFromCall(const QString &call, QSqlDatabase db) const;

    // Every stored prefix, for a caller that looks up many call signs: those kept since the file
    // was read, or else those read from the database now. Copies are cheap.
    PrefixTable prefixTable(QSqlDatabase db) const;

private:
    static PrefixTable readPrefixTable(QSqlDatabase db);

    // Each load of a log asks for the same table, whose reading would cost the load more than the
    // lookups it serves.
    mutable QMutex m_prefixesMutex;
    mutable std::optional<PrefixTable> m_prefixes;
};
