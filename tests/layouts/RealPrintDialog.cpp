/*
 * Finds Qt's print dialog as the active modal window and works its widgets by their object names.
 * Each public method looks the dialog up afresh, so nothing is kept between calls, and answers
 * with an empty string or a reason. The methods that set options leave the dialog open on success,
 * so they have to run before one of the accepting methods ends it.
 */
#include "RealPrintDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace {

struct DialogFields
{
    QPrintDialog *dialog = nullptr;
    QComboBox *printers = nullptr;
    QLineEdit *fileName = nullptr;
};

DialogFields openDialog()
{
    DialogFields fields;
    // The cast gives null when no modal widget is active or another kind of window is on top; the
    // other fields then stay null too, so callers test dialog first.
    fields.dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
    if (fields.dialog) {
        fields.printers = fields.dialog->findChild<QComboBox *>(QStringLiteral("printers"));
        fields.fileName = fields.dialog->findChild<QLineEdit *>(QStringLiteral("filename"));
    }
    return fields;
}

QString cancel(QPrintDialog *dialog, const QString &reason)
{
    // Rejects the dialog before the reason goes back, so that code waiting for the dialog goes on
    // after a failed answer.
    dialog->reject();
    return reason;
}

} // namespace

QString RealPrintDialog::acceptToFile(const QString &path)
{
    const DialogFields fields = openDialog();
    if (!fields.dialog)
        return QStringLiteral("no print dialog is open");
    if (!fields.printers || !fields.fileName)
        return cancel(fields.dialog, QStringLiteral("the dialog has no printer list or file field"));
    // Without print queues the one destination is the file.
    if (fields.printers->count() != 1)
        return cancel(fields.dialog,
            QStringLiteral("the dialog offers %1 destinations, not the file alone")
                .arg(fields.printers->count()));
    fields.fileName->setText(path);
    fields.dialog->accept();
    return QString();
}

QString RealPrintDialog::acceptToQueue(const QString &queue)
{
    const DialogFields fields = openDialog();
    if (!fields.dialog)
        return QStringLiteral("no print dialog is open");
    if (!fields.printers)
        return cancel(fields.dialog, QStringLiteral("the dialog has no printer list"));
    // findText matches the whole entry, case included, and gives -1 when there is none.
    const int index = fields.printers->findText(queue);
    if (index < 0)
        return cancel(fields.dialog, QStringLiteral("the dialog does not offer %1").arg(queue));
    fields.printers->setCurrentIndex(index);
    fields.dialog->accept();
    return QString();
}

QString RealPrintDialog::choosePageRange(int first, int last)
{
    const DialogFields fields = openDialog();
    if (!fields.dialog)
        return QStringLiteral("no print dialog is open");
    // The options are folded away until the user opens them.
    const QList<QPushButton *> buttons = fields.dialog->findChildren<QPushButton *>();
    // The button is known by the >> in its text, so options already unfolded are not folded back.
    for (QPushButton *button : buttons) {
        if (button->text().contains(QLatin1String(">>")))
            button->click();
    }
    auto *range = fields.dialog->findChild<QRadioButton *>(QStringLiteral("printRange"));
    auto *from = fields.dialog->findChild<QSpinBox *>(QStringLiteral("from"));
    auto *to = fields.dialog->findChild<QSpinBox *>(QStringLiteral("to"));
    // isVisibleTo asks whether the range would show with the dialog, so options still folded away
    // count as no range.
    if (!range || !from || !to || !range->isVisibleTo(fields.dialog) || !range->isEnabled())
        return QStringLiteral("the dialog offers no page range");
    range->click();
    from->setValue(first);
    to->setValue(last);
    return QString();
}

QString RealPrintDialog::chooseStartAtLabel(int position)
{
    const DialogFields fields = openDialog();
    if (!fields.dialog)
        return QStringLiteral("no print dialog is open");
    auto *start = fields.dialog->findChild<QSpinBox *>(QStringLiteral("spinBoxStartAtLabel"));
    if (!start || !start->isEnabled())
        return cancel(fields.dialog, QStringLiteral("the dialog shows no start position"));
    start->setValue(position);
    return QString();
}
