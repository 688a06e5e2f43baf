#pragma once

#include "PrintDialogRunner.h"

#include <QString>

// Answers the print dialog at once, as a user who prints to a PDF file would.
class PdfDialogRunner : public PrintDialogRunner
{
public:
    explicit PdfDialogRunner(const QString &fileName);
    bool exec(QPrinter &printer, QWidget *parent) override;

private:
    QString m_fileName;
};
