#pragma once

#include "LogLevel.h"
#include "Logger.h"

#include <QDebug>
#include <QString>

// One log line under construction. Items streamed into it are each followed by a blank; strings
// computed at run time come out in double quotes, literal texts as they are. The line is handed
// to the logger when the message goes out of scope.
class LogMessage
{
public:
    explicit LogMessage(LogLevel level)
        : m_level(level)
        , m_stream(&m_text)
    {
    }
    ~LogMessage() { Logger::instance().write(m_level, m_text); }

    LogMessage(const LogMessage &) = delete;
    LogMessage &operator=(const LogMessage &) = delete;

    QDebug &stream() { return m_stream; }

private:
    LogLevel m_level;
    QString m_text;
    QDebug m_stream;
};

// The level is tested before anything of the message is built. The loop form runs the statement
// at most once and, unlike an if/else, is safe inside an unbraced if.
#define VLOG_AT(level)                                                                                       \
    for (bool varnelLogOnce = Logger::instance().admits(level); varnelLogOnce; varnelLogOnce = false)        \
    LogMessage(level).stream()

#define VLOG_TRACE() VLOG_AT(LogLevel::Trace)
#define VLOG_DEBUG() VLOG_AT(LogLevel::Debug)
#define VLOG_INFO() VLOG_AT(LogLevel::Info)
#define VLOG_WARN() VLOG_AT(LogLevel::Warn)
#define VLOG_ERROR() VLOG_AT(LogLevel::Error)
#define VLOG_FATAL() VLOG_AT(LogLevel::Fatal)
