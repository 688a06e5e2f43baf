#include "CommandLine.h"

#include <QFileInfo>

CommandLine::CommandLine(const QStringList &arguments)
{
    m_parser.setApplicationDescription(tr("Prints QSL labels for the contacts of an ADIF log."));
    const QCommandLineOption help = m_parser.addHelpOption();
    const QCommandLineOption version = m_parser.addVersionOption();
    m_parser.addPositionalArgument(QStringLiteral("log"),
        tr("The ADIF log to open, as File > Load ADIF does."), QStringLiteral("[LOG.adi]"));
    if (!m_parser.parse(arguments)) {
        m_error = m_parser.errorText();
        return;
    }
    m_asksForHelp = m_parser.isSet(help);
    m_asksForVersion = m_parser.isSet(version);
    const QStringList logs = m_parser.positionalArguments();
    if (logs.size() > 1) {
        m_error = tr("Only one log can be opened at a time.");
        return;
    }
    if (!logs.isEmpty())
        m_logFile = QFileInfo(logs.constFirst()).absoluteFilePath();
}

QString CommandLine::text() const
{
    if (!isValid())
        return m_error + QLatin1Char('\n') + m_parser.helpText();
    if (m_asksForVersion)
        return QCoreApplication::applicationName() + QLatin1Char(' ') + QCoreApplication::applicationVersion()
            + QLatin1Char('\n');
    return m_parser.helpText();
}
