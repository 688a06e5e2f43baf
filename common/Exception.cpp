#include "Exception.h"

#include <QCoreApplication>
#include <QDebug>
#include <QtGlobal>

Exception::Exception(const QString &fileName, int lineNumber, int severity, const QString &message)
    : m_fileName(fileName)
    , m_lineNumber(lineNumber)
    , m_severity(severity)
    , m_message(message)
{
    buildText();
}

Exception::Exception(const QString &fileName, int lineNumber, int severity)
    : Exception(fileName, lineNumber, severity,
        QCoreApplication::translate("QObject", "An unknown error has occured."))
{
}

void Exception::buildText()
{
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
        return;
    }

    // One pass, so a "%1" inside the message stays as it is.
    m_text = pattern.arg(m_fileName, QString::number(m_lineNumber), m_message);

    // The report is data, never a format string: a '%' in a file name or an error text stays
    // verbatim. It is reduced to Latin-1, so characters outside it arrive as '?'.
    const QString report = QString::fromLatin1(m_text.toLatin1());
    switch (m_severity) {
    case Debug:
        qDebug().noquote().nospace() << report;
        break;
    case Warning:
        qWarning().noquote().nospace() << report;
        break;
    case Critical:
        qCritical().noquote().nospace() << report;
        break;
    case Fatal:
        qFatal("%s", report.toUtf8().constData());
    }
}
