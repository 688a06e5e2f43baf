/*
 * Points the printer at a PDF file and reports acceptance without showing a dialog.
 */
#include "PdfDialogRunner.h"

#include <QPrinter>

PdfDialogRunner::PdfDialogRunner(const QString &fileName)
    : m_fileName(fileName)
{
}

bool PdfDialogRunner::exec(QPrinter &printer, QWidget *)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(m_fileName);
    return true;
}
