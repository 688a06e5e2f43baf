#pragma once

#include "LogLevel.h"
#include "Logger.h"
#include "MemoryLogDestination.h"

#include <QMutex>
#include <QMutexLocker>
#include <QStringList>
#include <QtGlobal>

#include <memory>

// What the program says while the capture lives: the lines of its own log, from the level given
// on, and whatever goes to Qt's message output, kept as "Qt <type>: <text>". A failure is told by
// one line of the log and nowhere else, so a test counts every line that names it.
class LogCapture
{
public:
    explicit LogCapture(LogLevel level = LogLevel::Error)
        : m_previousLevel(Logger::instance().level())
    {
        Logger::instance().setLevel(int(level));
        Logger::instance().addDestination(m_log);
        {
            const QMutexLocker lock(&qtMutex());
            qtMessages().clear();
        }
        m_previousHandler = qInstallMessageHandler(&LogCapture::keepQtMessage);
    }
    ~LogCapture()
    {
        qInstallMessageHandler(m_previousHandler);
        Logger::instance().removeDestination(m_log);
        Logger::instance().setLevel(m_previousLevel);
    }

    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    // The lines of the log, then Qt's messages.
    QStringList lines() const
    {
        const QMutexLocker lock(&qtMutex());
        return m_log->lines + qtMessages();
    }
    QStringList linesWith(const QString &fragment) const { return lines().filter(fragment); }
    // The lines of the log at one level.
    QStringList linesAt(LogLevel level) const
    {
        QStringList found;
        for (const QString &line : m_log->lines) {
            if (line.startsWith(Logger::levelText(level) + QLatin1Char(' ')))
                found.append(line);
        }
        return found;
    }
    // Everything, one line after the other, for the message of a failed check.
    QString all() const { return lines().join(QLatin1Char('\n')); }

private:
    static QMutex &qtMutex()
    {
        static QMutex mutex;
        return mutex;
    }
    static QStringList &qtMessages()
    {
        static QStringList messages;
        return messages;
    }
    static void keepQtMessage(QtMsgType type, const QMessageLogContext &, const QString &text)
    {
        static const char *const names[] = { "debug", "warning", "critical", "fatal", "info" };
        const QMutexLocker lock(&qtMutex());
        qtMessages().append(
            QStringLiteral("Qt %1: %2").arg(QLatin1String(names[qBound(0, int(type), 4)]), text));
    }

    std::shared_ptr<MemoryLogDestination> m_log = std::make_shared<MemoryLogDestination>();
    int m_previousLevel;
    QtMessageHandler m_previousHandler = nullptr;
};
