#pragma once

#include "PrefixTable.h"

#include <QCoreApplication>
#include <QMutex>
#include <QSqlDatabase>
#include <QString>

#include <optional>

// Finds the DXCC entity ("country") of a call sign through the country prefix file, which it
// reads into table prefixes. The GUI thread and a load worker may each use it with their own
// connection.
class Worked
{
    Q_DECLARE_TR_FUNCTIONS(Worked)

public:
    Worked() = default;

    // Reads the CTY file into table prefixes in one transaction; false, with nothing stored, when
    // it does not open, no entity could be read from it (empty, random bytes, some other text) or
    // the rows could not be stored, which ends the reading at the first row refused. The reason,
    // in words for the status bar, goes to error when given. The prefixes stored are then also
    // kept in memory, until the file is read again.
    bool loadCtyDat(const QString &fileName, QSqlDatabase db, QString *error = nullptr) const;

    // The entity stored for exactly this prefix (the first one the file listed), or "".
    QString countryFromPrefix(const QString &prefix, QSqlDatabase db) const;

    // The entity of a call sign as CallsignSearch finds it, or "".
    QString countryFromCall(const QString &call, QSqlDatabase db) const;

    // Every stored prefix, for a caller that looks up many call signs: those kept since the file
    // was read, or else those read from the database, which are then kept. Copies are cheap.
    PrefixTable prefixTable(QSqlDatabase db) const;

private:
    static PrefixTable readPrefixTable(QSqlDatabase db);

    // Each load of a log asks for the same table, whose reading would cost the load more than the
    // lookups it serves.
    mutable QMutex m_prefixesMutex;
    mutable std::optional<PrefixTable> m_prefixes;
};
