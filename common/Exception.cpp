/*
 * Carries the place, severity and message of a failure, and turns them into a translated report
 * only when text() is asked for. The shorter constructor delegates to the full one with a general
 * message.
 */
#include "Exception.h"

#include <QCoreApplication>

Exception::Exception(const QString &fileName, int lineNumber, int severity, const QString &message)
    : m_fileName(fileName)
    , m_lineNumber(lineNumber)
    , m_severity(severity)
    , m_message(message)
{
}

Exception::Exception(const QString &fileName, int lineNumber, int severity)
    : Exception(fileName, lineNumber, severity,
        QCoreApplication::translate("QObject", "An unknown error has occured."))
{
}

QString Exception::text() const
{
    // The source text and the "QObject" context together are the key of a translation, so changing
    // either here without the translation files brings back the untranslated text. Severity 1
    // picks the warning heading, for example.
    QString pattern;
    switch (m_severity) {
    case Debug:
        pattern = QCoreApplication::translate("QObject", "Debug message:\nFile: %1\nLine: %2\nMessage: %3\n");
        break;
    case Warning:
        pattern = QCoreApplication::translate(
            "QObject", "A warning has occured:\nFile: %1\nLine: %2\nMessage: %3\n");
        break;
    case Critical:
        pattern = QCoreApplication::translate(
            "QObject", "A critical error has occured:\nFile: %1\nLine: %2\nMessage: %3\n");
        break;
    case Fatal:
        pattern = QCoreApplication::translate(
            "QObject", "A fatal error has occured:\nFile: %1\nLine: %2\nMessage: %3\n");
        break;
    default:
        return QString();
    }
    // One pass, so a "%1" inside the message stays as it is.
    return pattern.arg(m_fileName, QString::number(m_lineNumber), m_message);
}
