/*
 * Appends each log line to one file; a failed open is reported on stderr, and write() then returns
 * early.
 */
#include "FileDestination.h"

#include <cstdio>

FileDestination::FileDestination(const QString &path)
    : m_file(path)
{
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        std::fprintf(stderr, "Cannot open the log file %s\n", qPrintable(path));
}

void FileDestination::write(const QString &line)
{
    if (!m_file.isOpen())
        return;
    m_file.write(line.toUtf8());
    m_file.write("\n");
    // Without this, buffered lines would be lost in a crash.
    m_file.flush();
}
