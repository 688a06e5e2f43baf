#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

// What the program was asked on its command line. Started with --print, it prints a log to a PDF
// file without a window:
//   varnel --print LOG.adi --layout NAME [--stock "BRAND PART"|page] [--start K] [--outlines]
//          [--unsent] [--mark] --pdf OUT.pdf
class CommandLine
{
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

    explicit CommandLine(const QStringList &arguments);

    // Whether the arguments ask for a print without a window; read before any application object
    // exists, since such a print needs no display.
    static bool asksToPrint(int argc, const char *const *argv);

    // False, with errorText(), when the arguments cannot be followed.
    bool isValid() const { return m_errorText.isEmpty(); }
    QString errorText() const { return m_errorText; }
    bool asksToPrint() const { return m_parser.isSet(m_printOption); }
    Print print() const;
    QString helpText() const { return m_parser.helpText(); }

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
    QString m_errorText;
};
