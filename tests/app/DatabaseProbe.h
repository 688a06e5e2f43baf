#pragma once

#include <QString>

// A connection of the test's own on a database that a program started by the test works in.
class DatabaseProbe
{
public:
    explicit DatabaseProbe(const QString &path);
    ~DatabaseProbe();

    DatabaseProbe(const DatabaseProbe &) = delete;
    DatabaseProbe &operator=(const DatabaseProbe &) = delete;

    // The rows of a table, or -1 when it cannot be counted.
    int count(const char *table) const;
    bool exec(const QString &sql) const;

private:
    static QString name() { return QStringLiteral("probe"); }
};
