#include "CallbookPanel.h"

#include "LineEditWidth.h"
#include "VarnelConfig.h"
#include "WholeTextToolTip.h"
#include "ui_CallbookPanel.h"

#include <QEvent>
#include <QUrl>

CallbookPanel::CallbookPanel(QWidget *parent)
    : QGroupBox(parent)
    , ui(std::make_unique<Ui::CallbookPanel>())
{
    ui->setupUi(this);
    // The fields give way to a narrow window, down to what a call sign needs.
    for (QLineEdit *field : findChildren<QLineEdit *>()) {
        field->setMinimumWidth(widthShowingWhole(*field, QStringLiteral("VP2E/DL1ABC")));
        // An address longer than its field is read whole on hovering it.
        new WholeTextToolTip(field);
    }
    ui->labelQrzOpenInBrowser->setEnabled(false);
}

CallbookPanel::~CallbookPanel() = default;

void CallbookPanel::showCallsignData(const QString &qsCall, const QString &qsFName, const QString &qsName,
    const QString &qsAddr1, const QString &qsAddr2, const QString &qsZip, const QString &qsCountry,
    const QString &qsEmail)
{
    if (!m_notice.isEmpty())
        emit noticeOutdated(m_notice);
    m_notice.clear();

    ui->lineEditCallsign->setText(qsCall);
    ui->lineEditFirstName->setText(qsFName);
    ui->lineEditLastName->setText(qsName);
    ui->lineEditAddress->setText(qsAddr1.isEmpty() ? qsAddr2 : qsAddr1 + QLatin1String(", ") + qsAddr2);
    ui->lineEditZip->setText(qsZip);
    ui->lineEditCountry->setText(qsCountry);
    ui->lineEditEmail->setText(qsEmail);
    // A field too narrow for its text shows the text's beginning.
    for (QLineEdit *field : findChildren<QLineEdit *>())
        field->setCursorPosition(0);

    // The call sign comes from the network: it is percent-encoded into the address and the address
    // is escaped into the link.
    const QString page = QLatin1String(VarnelConfig::callbookWebSite) + QLatin1String("/db/")
        + QString::fromLatin1(QUrl::toPercentEncoding(qsCall));
    ui->labelQrzOpenInBrowser->setText(QLatin1String("<a href=\"") + page.toHtmlEscaped()
        + QLatin1String("\">") + tr("Open in browser").toHtmlEscaped() + QLatin1String("</a>"));
    ui->labelQrzOpenInBrowser->setEnabled(true);
}

void CallbookPanel::showNotice(const QString &notice)
{
    m_notice = notice;
    emit noticeShown(notice);
}

void CallbookPanel::clear()
{
    for (QLineEdit *field : findChildren<QLineEdit *>())
        field->clear();
    ui->labelQrzOpenInBrowser->setEnabled(false);
}

void CallbookPanel::changeEvent(QEvent *event)
{
    QGroupBox::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
}
