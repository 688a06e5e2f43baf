#pragma once

#include <QByteArray>

#include <vector>

// What the benchmarks measure of their own process and of the machine they share.
class ProcessMeasures
{
public:
    // Processor time of this process, all its threads, which other work on the machine disturbs
    // less than the clock.
    static double processorMilliseconds();

    // The peak resident memory since the last reset, in kilobytes: Linux keeps it as VmHWM and
    // lets a process start it again from what it holds now, so that each measure has its own peak.
    static long peakMemoryKilobytes();
    // What the process freed goes back to the system first.
    static void resetPeakMemory();
    // The resident memory now, in kilobytes.
    static long residentKilobytes();

    // The machine's load average over 1, 5 and 15 minutes.
    static QByteArray loadAverage();

    static double median(std::vector<double> values);
};
