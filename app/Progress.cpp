#include "Progress.h"

#include "RoundedCornersMask.h"
#include "ui_Progress.h"

#include <QCloseEvent>
#include <QKeyEvent>

namespace {
constexpr int cornerRadius = 5;
}

Progress::Progress(QWidget *parent)
    : QDialog(parent)
{
}

Progress::~Progress() = default;

Ui::Progress &Progress::form()
{
    // Built when first needed: the window that owns it shows itself sooner, and many runs never
    // load, save or print.
    if (!ui) {
        ui = std::make_unique<Ui::Progress>();
        ui->setupUi(this);
        setStyleSheet(QStringLiteral("Progress { background-color: rgb(235, 235, 235);}"));
        // The form fixes the size, so the mask computed now stays right.
        setRoundedCornersMask(this, cornerRadius, cornerRadius, cornerRadius, cornerRadius);
    }
    return *ui;
}

void Progress::setMarqueeMode(bool marquee)
{
    form().progressBar->setVisible(!marquee);
    ui->progressBarMarquee->setVisible(marquee);
}

void Progress::setDescription(const QString &text)
{
    form().labelProgressDescription->setText(text);
}

void Progress::setProgressValue(int value)
{
    form().progressBar->setValue(value);
    if (value == 100)
        hide();
}

void Progress::showStarted()
{
    form().progressBar->setValue(0);
    ui->labelProgressDescription->clear();
    show();
}

void Progress::keyPressEvent(QKeyEvent *event)
{
    // Escape would reject the dialog while the work goes on.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void Progress::closeEvent(QCloseEvent *event)
{
    event->ignore();
}

void Progress::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange && ui)
        ui->retranslateUi(this);
}
