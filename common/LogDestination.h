#pragma once

class QString;

// Where finished log lines go. The logger serialises calls, so a destination needs no lock.
class LogDestination
{
public:
    virtual ~LogDestination() = default;
    virtual void write(const QString &line) = 0;
};
