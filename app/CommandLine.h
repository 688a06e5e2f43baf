#pragma once

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QString>
#include <QStringList>

// What the program is asked on its command line: `varnel [LOG.adi]`, as a desktop's file manager
// starts it for a log ("Open with"), and the usual --help and --version. It needs no application
// object, so that it is read before the program takes its lock or opens any file.
class CommandLine
{
    Q_DECLARE_TR_FUNCTIONS(CommandLine)

public:
    // arguments as the process got them, the program's name first.
    explicit CommandLine(const QStringList &arguments);

    // Whether the arguments could be read; errorText() says why not.
    bool isValid() const { return m_error.isEmpty(); }
    QString errorText() const { return m_error; }
    // --help or --version was asked for: the program only prints text() and ends.
    bool asksForText() const { return m_asksForHelp || m_asksForVersion; }
    // The help, the version, or the error followed by the help.
    QString text() const;

    // The log to open at the start, as an absolute path; empty when none was named.
    QString logFile() const { return m_logFile; }

private:
    QCommandLineParser m_parser;
    QString m_error;
    bool m_asksForHelp = false;
    bool m_asksForVersion = false;
    QString m_logFile;
};
