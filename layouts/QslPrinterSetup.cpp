#include "QslPrinterSetup.h"

#include "PrintDialogRunner.h"
#include "QslLayout.h"
#include "QslSheet.h"

#include <QPageSize>
#include <QPrinter>

namespace {

QPageSize labelPage(int width, int height)
{
    // No sheet may be smaller than a millimetre.
    return QPageSize(
        QSizeF(qMax(1, width), qMax(1, height)), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
}

QPageSize sheetPaper(const QslSheet &sheet)
{
    // Printers know the common papers by name, which a size alone does not give them.
    if (sheet.paperId() == QLatin1String("A4"))
        return QPageSize(QPageSize::A4);
    if (sheet.paperId() == QLatin1String("US-Letter"))
        return QPageSize(QPageSize::Letter);
    const QSizeF size = sheet.paperSize();
    return QPageSize(QSizeF(qMin(size.width(), size.height()), qMax(size.width(), size.height())),
        QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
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
    const QslSheet &sheet = layout.stock().sheet();
    if (layout.stock().isSheet() && sheet.isValid()) {
        // A sheet is fed as its paper stands; one wider than high is a paper turned.
        const QSizeF size = sheet.paperSize();
        printer.setPageOrientation(
            size.width() > size.height() ? QPageLayout::Landscape : QPageLayout::Portrait);
        printer.setPageSize(sheetPaper(sheet));
        return;
    }
    // A landscape label is a sheet of its height by its width, turned: the sheet a printer fed
    // with cards short edge first takes, and on which the print system turns the label.
    switch (layout.orientation()) {
    case QslLayout::Landscape:
        printer.setPageOrientation(QPageLayout::Landscape);
        printer.setPageSize(labelPage(layout.height(), layout.width()));
        break;
    case QslLayout::Portrait:
        printer.setPageOrientation(QPageLayout::Portrait);
        printer.setPageSize(labelPage(layout.width(), layout.height()));
        break;
    default:
        break;
    }
}
