/*
 * Writes each line in the local 8-bit encoding and flushes it at once.
 */
#include "StandardErrorDestination.h"

#include <QString>

#include <cstdio>

void StandardErrorDestination::write(const QString &line)
{
    const QByteArray bytes = line.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}
