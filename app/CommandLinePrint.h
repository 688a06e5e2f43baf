#pragma once

#include "CommandLine.h"

#include <QString>

class QTextStream;

// Prints a log to a PDF file without a window, with the painter of the print command. It works on
// a working database of its own, made afresh from the schema in a temporary folder, so a running
// window and its database are left alone. It marks nothing and changes no file unless asked to
// mark, and then saves the log as Save does. It tells what it did on out, what failed on err.
class CommandLinePrint
{
public:
    // The country prefix file gives the entities of the chart's statuses and the bureau order.
    CommandLinePrint(const CommandLine::Print &print, const QString &countryPrefixFile);

    // 0 when everything was done, else 1.
    int run(QTextStream &out, QTextStream &err);

private:
    CommandLine::Print m_print;
    QString m_countryPrefixFile;
};
