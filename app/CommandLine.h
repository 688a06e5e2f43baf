#pragma once

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QString>
#include <QStringList>

// What the program is asked on its command line: `varnel [LOG.adi]`, as a desktop's file manager
// starts it for a log ("Open with"), the usual --help and --version, or a print of a log to a PDF
// file without a window:
//   varnel --print LOG.adi --layout NAME [--stock "BRAND PART"|page] [--start K] [--outlines]
//          [--unsent] [--mark] --pdf OUT.pdf
// It needs no application object, so that it is read before the program takes its lock or opens
// any file.
class CommandLine
{
    Q_DECLARE_TR_FUNCTIONS(CommandLine)

public:
    struct Print
    {
        QString log;
        QString layout;
        QString stock; // "BRAND PART", "page", or empty for the layout's own
        int start = 1;
        bool outlines = false;
        bool unsentOnly = false;
        bool mark = false;
        QString pdf;
    };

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

    // A print without a window was asked for; it needs no display.
    bool asksToPrint() const { return m_parser.isSet(m_printOption); }
    Print print() const;

private:
    QCommandLineParser m_parser;
    QCommandLineOption m_printOption;
    QCommandLineOption m_layoutOption;
    QCommandLineOption m_stockOption;
    QCommandLineOption m_startOption;
    QCommandLineOption m_outlinesOption;
    QCommandLineOption m_unsentOption;
    QCommandLineOption m_markOption;
    QCommandLineOption m_pdfOption;
    QString m_error;
    bool m_asksForHelp = false;
    bool m_asksForVersion = false;
    QString m_logFile;
};
