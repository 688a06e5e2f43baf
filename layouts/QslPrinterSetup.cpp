#include "QslPrinterSetup.h"

#include "PrintDialogRunner.h"
#include "QslLayout.h"

#include <QPageSize>
#include <QPrinter>

namespace {

QPageSize sheet(int width, int height)
{
    // No sheet may be smaller than a millimetre.
    return QPageSize(
        QSizeF(qMax(1, width), qMax(1, height)), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
}

} // namespace

std::unique_ptr<QPrinter> QslPrinterSetup::createPrinter(const QslLayout &layout)
{
    // Screen resolution keeps device pixels coarse; labels are laid out in whole millimetres.
    auto printer = std::make_unique<QPrinter>(QPrinter::ScreenResolution);
    printer->setDocName(QStringLiteral("Varnel Print Job"));
    setPage(*printer, layout);
    return printer;
}

std::unique_ptr<QPrinter> QslPrinterSetup::choosePrinter(
    const QslLayout &layout, PrintDialogRunner &dialog, QWidget *parent)
{
    std::unique_ptr<QPrinter> printer = createPrinter(layout);
    if (!dialog.exec(*printer, parent))
        return nullptr;
    setPage(*printer, layout);
    return printer;
}

void QslPrinterSetup::setPage(QPrinter &printer, const QslLayout &layout)
{
    printer.setFullPage(true);
    // A landscape label is a sheet of its height by its width, turned: the sheet a printer fed
    // with cards short edge first takes, and on which the print system turns the label.
    switch (layout.orientation()) {
    case QslLayout::Landscape:
        printer.setPageOrientation(QPageLayout::Landscape);
        printer.setPageSize(sheet(layout.height(), layout.width()));
        break;
    case QslLayout::Portrait:
        printer.setPageOrientation(QPageLayout::Portrait);
        printer.setPageSize(sheet(layout.width(), layout.height()));
        break;
    default:
        break;
    }
}
