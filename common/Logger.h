#pragma once

#include "LogLevel.h"

#include <QMutex>

#include <atomic>
#include <memory>
#include <vector>

class LogDestination;
class QString;

// The program's activity log: one level and a list of destinations. It is configured once at
// start-up and shared by every thread; the line format is fixed here.
class Logger
{
public:
    static Logger &instance();

    void setLevel(int level) { m_level.store(level, std::memory_order_relaxed); }
    int level() const { return m_level.load(std::memory_order_relaxed); }
    bool admits(LogLevel level) const { return static_cast<int>(level) >= this->level(); }

    void addDestination(std::shared_ptr<LogDestination> destination);
    void removeDestination(const std::shared_ptr<LogDestination> &destination);
    void removeAllDestinations();

    // Formats "LEVEL yyyy-MM-ddThh:mm:ss.zzz message" and hands it to every destination.
    void write(LogLevel level, const QString &message);

    static QString levelText(LogLevel level);

private:
    Logger() = default;

    std::atomic<int> m_level { static_cast<int>(LogLevel::Error) };
    QMutex m_mutex;
    std::vector<std::shared_ptr<LogDestination>> m_destinations;
};
