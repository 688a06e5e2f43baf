/*
 * Reads processor time from the process clock, and memory and load from the text Linux serves
 * under /proc. Nothing is kept between calls; a peak covers the time since resetPeakMemory last
 * took effect, or the whole run.
 */
#include "ProcessMeasures.h"

#include <QFile>
#include <QList>

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <ctime>

double ProcessMeasures::processorMilliseconds()
{
    timespec time {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
    return double(time.tv_sec) * 1e3 + double(time.tv_nsec) / 1e6;
}

namespace {

// A line of /proc/self/status in kilobytes; -1 where there is none.
long statusKilobytes(const QByteArray &name)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : status.readAll().split('\n')) {
            // The colon belongs to the match, so that a longer name with the same start is not
            // taken. A line ending in "20480 kB" gives 20480.
            if (line.startsWith(name + ':'))
                return line.mid(name.size() + 1).trimmed().split(' ').value(0).toLong();
        }
    }
    return -1;
}

} // namespace

long ProcessMeasures::peakMemoryKilobytes()
{
    const long peak = statusKilobytes("VmHWM");
    if (peak >= 0)
        return peak;
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

long ProcessMeasures::residentKilobytes()
{
    return statusKilobytes("VmRSS");
}

void ProcessMeasures::resetPeakMemory()
{
    // Freed heap still held by the process would otherwise count towards the new peak.
    malloc_trim(0);
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

QByteArray ProcessMeasures::loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    return file.open(QIODevice::ReadOnly) ? file.readAll().split(' ').mid(0, 3).join(' ') : QByteArray("?");
}

double ProcessMeasures::median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    // With 1, 2, 3, 4 middle is 2, and the mean of values 2 and 3 is 2.5.
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}
