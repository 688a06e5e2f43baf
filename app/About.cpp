/*
 * Builds the dialog from its form and then writes the labels composed in code. Construction and a
 * language change both end in fillLabels(), so these labels are made in one place.
 */
#include "About.h"

#include "VarnelConfig.h"
#include "ui_About.h"

#include <QEvent>

About::About(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::About>())
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    connect(ui->pushButtonOk, &QPushButton::clicked, this, &About::onOkClicked);
    fillLabels();
}

About::~About() = default;

void About::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        // This puts the form's own texts back in the new language, so the composed labels have to
        // be filled after it.
        ui->retranslateUi(this);
        fillLabels();
    }
}

void About::onOkClicked()
{
    // Only hidden: the object and its widgets stay, ready for another show().
    hide();
}

void About::fillLabels()
{
    ui->labelApplicationName->setText(QStringLiteral("%1 %2").arg(
        QLatin1String(VarnelConfig::applicationName), QLatin1String(VarnelConfig::version)));
    ui->labelApplicationNotice->setText(tr("QSL label printing for radio amateurs, by %1.")
                                            .arg(QLatin1String(VarnelConfig::organisationName)));
    // The address is a build setting: escaped, so that it can only ever be shown as a link.
    const QString homePage = QString::fromUtf8(VarnelConfig::homePage).toHtmlEscaped();
    ui->labelAuthorPage->setText(QStringLiteral("<a href=\"%1\">%1</a>").arg(homePage));
}
