#pragma once

#include "LogDestination.h"

// Stands in for the debugger output of the desktop platform: every line goes to standard error.
class StandardErrorDestination : public LogDestination
{
public:
    void write(const QString &line) override;
};
