#pragma once

#include <memory>

class QPrinter;
class QslLayout;

// Prepares a printer for a layout before the print dialog: one label per sheet, the sheet the
// size of the label, no margins.
class QslPrinterSetup
{
public:
    static std::unique_ptr<QPrinter> createPrinter(const QslLayout &layout);

    // A landscape label asks for a sheet of its height by its width turned to landscape, a
    // portrait label for a sheet of its width by its height; any other orientation leaves the
    // printer's paper as it is.
    static void setPage(QPrinter &printer, const QslLayout &layout);
};
