#pragma once

#include <memory>

class PrintDialogRunner;
class QPrinter;
class QWidget;
class QslLayout;

// Prepares a printer for a layout: one label per sheet, the sheet the size of the label, or the
// paper of the layout's sheet of labels; no margins.
class QslPrinterSetup
{
public:
    static std::unique_ptr<QPrinter> createPrinter(const QslLayout &layout);

    // A printer for the layout, after the user chose where to print in the dialog; null when the
    // user cancelled. The print dialog replaces a paper size that its printer does not list with
    // one it does, so the label's page is set again on the printer the dialog hands back.
    static std::unique_ptr<QPrinter> choosePrinter(
        const QslLayout &layout, PrintDialogRunner &dialog, QWidget *parent);

    // A landscape label asks for a sheet of its height by its width turned to landscape, a
    // portrait label for a sheet of its width by its height; either way the page is the label,
    // its width by its height. Any other orientation leaves the printer's paper as it is. A
    // layout printed on a sheet of labels asks for the sheet's paper, as it stands.
    static void setPage(QPrinter &printer, const QslLayout &layout);
};
