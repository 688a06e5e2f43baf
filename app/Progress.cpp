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
    , ui(std::make_unique<Ui::Progress>())
{
    ui->setupUi(this);
    setStyleSheet(QStringLiteral("Progress { background-color: rgb(235, 235, 235);}"));
    // The form fixes the size, so the mask computed now stays right.
    setRoundedCornersMask(this, cornerRadius, cornerRadius, cornerRadius, cornerRadius);
}

Progress::~Progress() = default;

void Progress::setMarqueeMode(bool marquee)
{
    ui->progressBar->setVisible(!marquee);
    ui->progressBarMarquee->setVisible(marquee);
}

void Progress::setDescription(const QString &text)
{
    ui->labelProgressDescription->setText(text);
}

void Progress::setProgressValue(int value)
{
    ui->progressBar->setValue(value);
    if (value == 100)
        hide();
}

void Progress::showStarted()
{
    ui->progressBar->setValue(0);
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
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
}
