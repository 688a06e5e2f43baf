#include "CommandLine.h"

#include <QCoreApplication>

#include <cstring>

CommandLine::CommandLine(const QStringList &arguments)
    : m_printOption(QStringLiteral("print"),
        QCoreApplication::translate(
            "CommandLine", "Print the contacts of the ADIF log to a PDF file, without a window."),
        QStringLiteral("LOG.adi"))
    , m_layoutOption(QStringLiteral("layout"),
          QCoreApplication::translate("CommandLine", "The layout to print with, by its name."),
          QStringLiteral("NAME"))
    , m_stockOption(QStringLiteral("stock"),
          QCoreApplication::translate("CommandLine",
              "Print on this sheet of labels (\"BRAND PART\"), or on one label per page (\"page\"), instead "
              "of the layout's own stock."),
          QStringLiteral("STOCK"))
    , m_startOption(QStringLiteral("start"),
          QCoreApplication::translate(
              "CommandLine", "Start at this label of the first sheet, 1 being the top left one."),
          QStringLiteral("K"), QStringLiteral("1"))
    , m_outlinesOption(QStringLiteral("outlines"),
          QCoreApplication::translate("CommandLine", "Draw the border of every label of a sheet."))
    , m_unsentOption(QStringLiteral("unsent"),
          QCoreApplication::translate("CommandLine", "Print only the contacts whose QSL_SENT is not Y."))
    , m_markOption(QStringLiteral("mark"),
          QCoreApplication::translate("CommandLine", "Mark the printed contacts as sent and save the log."))
    , m_pdfOption(QStringLiteral("pdf"), QCoreApplication::translate("CommandLine", "The PDF file to write."),
          QStringLiteral("OUT.pdf"))
{
    m_parser.setApplicationDescription(
        QCoreApplication::translate("CommandLine", "Prints QSL labels for the contacts of an ADIF log."));
    m_parser.addHelpOption();
    m_parser.addVersionOption();
    m_parser.addOptions({ m_printOption, m_layoutOption, m_stockOption, m_startOption, m_outlinesOption,
        m_unsentOption, m_markOption, m_pdfOption });
    if (!m_parser.parse(arguments)) {
        m_errorText = m_parser.errorText();
        return;
    }
    if (!asksToPrint())
        return;
    if (!m_parser.isSet(m_layoutOption))
        m_errorText = QCoreApplication::translate("CommandLine", "--print needs --layout NAME.");
    else if (!m_parser.isSet(m_pdfOption))
        m_errorText = QCoreApplication::translate("CommandLine", "--print needs --pdf OUT.pdf.");
    bool number = false;
    const int start = m_parser.value(m_startOption).toInt(&number);
    if (m_errorText.isEmpty() && (!number || start < 1))
        m_errorText = QCoreApplication::translate(
            "CommandLine", "--start needs a label number of 1 or more, not \"%1\".")
                          .arg(m_parser.value(m_startOption));
}

bool CommandLine::asksToPrint(int argc, const char *const *argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--print") == 0 || std::strncmp(argv[i], "--print=", 8) == 0)
            return true;
    }
    return false;
}

CommandLine::Print CommandLine::print() const
{
    Print print;
    print.log = m_parser.value(m_printOption);
    print.layout = m_parser.value(m_layoutOption);
    print.stock = m_parser.value(m_stockOption);
    print.start = m_parser.value(m_startOption).toInt();
    print.outlines = m_parser.isSet(m_outlinesOption);
    print.unsentOnly = m_parser.isSet(m_unsentOption);
    print.mark = m_parser.isSet(m_markOption);
    print.pdf = m_parser.value(m_pdfOption);
    return print;
}
