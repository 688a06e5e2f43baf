/*
 * Stamps each message with level and time and passes the line to the registered destinations, one
 * thread at a time. The level is not tested here: callers ask admits() first, as the VLOG macros
 * do.
 */
#include "Logger.h"

#include "LogDestination.h"

#include <QDateTime>
#include <QMutexLocker>
#include <QString>

#include <algorithm>

Logger &Logger::instance()
{
    static Logger logger;
    return logger;
}

void Logger::addDestination(std::shared_ptr<LogDestination> destination)
{
    QMutexLocker locker(&m_mutex);
    m_destinations.push_back(std::move(destination));
}

void Logger::removeDestination(const std::shared_ptr<LogDestination> &destination)
{
    QMutexLocker locker(&m_mutex);
    // Compares pointers, so a destination added twice is removed twice over.
    m_destinations.erase(
        std::remove(m_destinations.begin(), m_destinations.end(), destination), m_destinations.end());
}

void Logger::removeAllDestinations()
{
    QMutexLocker locker(&m_mutex);
    m_destinations.clear();
}

void Logger::write(LogLevel level, const QString &message)
{
    const QString line = levelText(level) + QLatin1Char(' ')
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddThh:mm:ss.zzz")) + QLatin1Char(' ')
        + message;
    // Taken after the line is built, to keep formatting outside the lock. A destination must not
    // log from its own write(): the mutex is not recursive and would deadlock.
    QMutexLocker locker(&m_mutex);
    for (const auto &destination : m_destinations)
        destination->write(line);
}

QString Logger::levelText(LogLevel level)
{
    switch (level) {
    case LogLevel::Trace:
        return QStringLiteral("TRACE");
    case LogLevel::Debug:
        return QStringLiteral("DEBUG");
    case LogLevel::Info:
        // The blank pads the name to five characters, so the times line up.
        return QStringLiteral("INFO ");
    case LogLevel::Warn:
        return QStringLiteral("WARN ");
    case LogLevel::Error:
        return QStringLiteral("ERROR");
    case LogLevel::Fatal:
    case LogLevel::Off:
        break;
    }
    return QStringLiteral("FATAL");
}
