#pragma once

#include "LogDestination.h"

#include <QFile>

// Writes log lines as UTF-8 to a file that is emptied when the destination opens it, so each
// run starts a new log. A file that cannot be opened makes the destination write nothing.
class FileDestination : public LogDestination
{
public:
    explicit FileDestination(const QString &path);

    bool isOpen() const { return m_file.isOpen(); }
    void write(const QString &line) override;

private:
    QFile m_file;
};
