#include "LayoutName.h"
#include "ui_LayoutName.h"

#include "RoundedCornersMask.h"

#include <QEvent>

LayoutName::LayoutName(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::LayoutName>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Popup);
    setStyleSheet(QStringLiteral("LayoutName { background-color: rgb(210, 210, 210);}"));
    // A style sheet on a plain QWidget subclass only paints its background when asked to.
    setAttribute(Qt::WA_StyledBackground);
    setRoundedCornersMask(this, 5, 5, 5, 5);
    connect(ui->pushButtonLayoutNameOk, &QPushButton::clicked, this, &LayoutName::onOkClicked);
    connect(ui->lineEditLayoutName, &QLineEdit::returnPressed, this, &LayoutName::onOkClicked);
}

LayoutName::~LayoutName() = default;

void LayoutName::setLayoutName(const QString &name)
{
    ui->lineEditLayoutName->setText(name);
}

void LayoutName::setPrompt(const QString &prompt)
{
    ui->lineEditLayoutName->setPlaceholderText(prompt);
    ui->lineEditLayoutName->setToolTip(prompt);
}

void LayoutName::showAt(int x, int y)
{
    // The rounded corners were cut for this size; the popup must not grow out of them.
    setFixedSize(width(), height());
    move(x, y);
    ui->lineEditLayoutName->setFocus(Qt::OtherFocusReason);
    show();
}

void LayoutName::onOkClicked()
{
    emit layoutNameSet(ui->lineEditLayoutName->text());
    hide();
}

void LayoutName::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
}
