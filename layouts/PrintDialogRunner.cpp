#include "PrintDialogRunner.h"

#include <QEvent>
#include <QPrintDialog>
#include <QWidget>

namespace {

// Each time the dialog shows, takes its print range away: with the CUPS print system, Qt's own
// dialog offers a page range and a page set (odd or even pages only) even to a program that turns
// its page range off, and hands them to the print system, which prints only those pages.
class PrintRangeRemover : public QObject
{
public:
    explicit PrintRangeRemover(QPrintDialog &dialog) { dialog.installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto *range = watched->findChild<QWidget *>(QStringLiteral("gbPrintRange")))
                range->hide();
        }
        return false;
    }
};

} // namespace

bool PrintDialogRunner::exec(QPrinter &printer, QWidget *parent)
{
    QPrintDialog dialog(&printer, parent);
    // The contacts selected in the log decide which labels print, and every one of them is marked
    // as sent: a page range would leave labels unprinted whose contacts are marked all the same.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    const PrintRangeRemover remover(dialog);
    if (m_optionsTab)
        dialog.setOptionTabs({ m_optionsTab });
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // The dialog took the tab as its child; it stays the caller's.
    if (m_optionsTab)
        m_optionsTab->setParent(nullptr);
    return accepted;
}
