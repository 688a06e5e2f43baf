#pragma once

#include <QSqlDatabase>
#include <QString>

// What the prefixes in the working database were read from: the size and the time of the country
// prefix file, and the version of the rules it was read by. Kept beside the prefixes, so that a start
// reads the file again only when the file or the rules changed since.
class CountryFileStamp
{
public:
    // The file as it is now; invalid when it cannot be looked at.
    static CountryFileStamp of(const QString &ctyDat);
    // As the last reading stored it; invalid when none is stored.
    static CountryFileStamp stored(const QSqlDatabase &db);
    // Forgets the stamp before the prefixes change: a reading cut short leaves none, and the next
    // start reads the file again. False when the database refused.
    static bool forget(const QSqlDatabase &db);

    bool isValid() const { return m_valid; }
    // Stores this stamp for the prefixes just read. False when the database refused.
    bool store(const QSqlDatabase &db) const;

    bool operator==(const CountryFileStamp &other) const;
    bool operator!=(const CountryFileStamp &other) const { return !(*this == other); }

private:
    bool m_valid = false;
    qint64 m_size = 0;
    qint64 m_modified = 0; // milliseconds since the epoch
    int m_rulesVersion = 0;
};
