#pragma once

#include "LogDestination.h"

#include <QStringList>

// Keeps the program's log lines in memory, for a test to read what the program said.
class MemoryLogDestination : public LogDestination
{
public:
    void write(const QString &line) override { lines.append(line); }
    // The lines that hold fragment.
    QStringList linesWith(const QString &fragment) const { return lines.filter(fragment); }

    QStringList lines;
};
