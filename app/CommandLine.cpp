/*
 * Parses and checks the whole command line once, in the constructor, which stops at the first
 * error and keeps its message. An empty message is what makes the object valid. The other methods
 * only read what the parser and the members hold, so print() has meaning only after isValid() and
 * asksToPrint() have both said yes.
 */
#include "CommandLine.h"

#include <QFileInfo>

CommandLine::CommandLine(const QStringList &arguments)
    : m_printOption(QStringLiteral("print"),
        tr("Print the contacts of the ADIF log to a PDF file, without a window."), QStringLiteral("LOG.adi"))
    , m_layoutOption(
          QStringLiteral("layout"), tr("The layout to print with, by its name."), QStringLiteral("NAME"))
    , m_stockOption(QStringLiteral("stock"),
          tr("Print on this sheet of labels (\"BRAND PART\"), or on one label per page (\"page\"), instead "
             "of the "
             "layout's own stock."),
          QStringLiteral("STOCK"))
    , m_startOption(QStringLiteral("start"),
          tr("Start at this label of the first sheet, 1 being the top left one."), QStringLiteral("K"),
          QStringLiteral("1"))
    , m_outlinesOption(QStringLiteral("outlines"), tr("Draw the border of every label of a sheet."))
    , m_unsentOption(QStringLiteral("unsent"), tr("Print only the contacts whose QSL_SENT is not Y."))
    , m_markOption(QStringLiteral("mark"), tr("Mark the printed contacts as sent and save the log."))
    , m_pdfOption(QStringLiteral("pdf"), tr("The PDF file to write."), QStringLiteral("OUT.pdf"))
{
    m_parser.setApplicationDescription(tr("Prints QSL labels for the contacts of an ADIF log."));
    const QCommandLineOption help = m_parser.addHelpOption();
    const QCommandLineOption version = m_parser.addVersionOption();
    m_parser.addPositionalArgument(QStringLiteral("log"),
        tr("The ADIF log to open, as File > Load ADIF does."), QStringLiteral("[LOG.adi]"));
    m_parser.addOptions({ m_printOption, m_layoutOption, m_stockOption, m_startOption, m_outlinesOption,
        m_unsentOption, m_markOption, m_pdfOption });
    // parse(), unlike process(), neither prints nor ends the program: an unknown option or --help
    // is left for the caller to deal with.
    if (!m_parser.parse(arguments)) {
        m_error = m_parser.errorText();
        return;
    }
    m_asksForHelp = m_parser.isSet(help);
    m_asksForVersion = m_parser.isSet(version);
    const QStringList logs = m_parser.positionalArguments();
    // The log of --print is the value of an option, not a positional argument. With --print, even
    // one positional name is therefore a second log: "--print A.adi B.adi" is refused.
    if (logs.size() > 1 || (asksToPrint() && !logs.isEmpty())) {
        m_error = tr("Only one log can be opened at a time.");
        return;
    }
    // Resolved against the current directory of this moment, so a later change of directory does
    // not matter. The file need not exist.
    if (!logs.isEmpty())
        m_logFile = QFileInfo(logs.constFirst()).absoluteFilePath();
    if (!asksToPrint())
        return;
    if (!m_parser.isSet(m_layoutOption)) {
        m_error = tr("--print needs --layout NAME.");
        return;
    }
    if (!m_parser.isSet(m_pdfOption)) {
        m_error = tr("--print needs --pdf OUT.pdf.");
        return;
    }
    bool number = false;
    // Without --start the default "1" is read and passes. "abc" fails the conversion, "0" the
    // range. The upper limit depends on the stock, so it is checked when the print runs.
    const int start = m_parser.value(m_startOption).toInt(&number);
    if (!number || start < 1)
        m_error
            = tr("--start needs a label number of 1 or more, not \"%1\".").arg(m_parser.value(m_startOption));
}

QString CommandLine::text() const
{
    if (!isValid())
        return m_error + QLatin1Char('\n') + m_parser.helpText();
    // The version goes before the help when both were asked for.
    if (m_asksForVersion)
        return QCoreApplication::applicationName() + QLatin1Char(' ') + QCoreApplication::applicationVersion()
            + QLatin1Char('\n');
    return m_parser.helpText();
}

CommandLine::Print CommandLine::print() const
{
    Print print;
    print.log = m_parser.value(m_printOption);
    print.layout = m_parser.value(m_layoutOption);
    print.stock = m_parser.value(m_stockOption);
    // No check is needed: the constructor has refused what is not a number from 1 up.
    print.start = m_parser.value(m_startOption).toInt();
    print.outlines = m_parser.isSet(m_outlinesOption);
    print.unsentOnly = m_parser.isSet(m_unsentOption);
    print.mark = m_parser.isSet(m_markOption);
    print.pdf = m_parser.value(m_pdfOption);
    return print;
}
