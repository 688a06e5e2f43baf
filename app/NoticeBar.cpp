#include "NoticeBar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

NoticeBar::NoticeBar(QMainWindow *window)
    : QFrame(nullptr)
    , m_label(new QLabel(this))
{
    setObjectName(QStringLiteral("noticeBar"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::ToolTipBase);
    setForegroundRole(QPalette::ToolTipText);

    // A long notice wraps at the window's edge, and its file names can be copied.
    m_label->setObjectName(QStringLiteral("noticeText"));
    m_label->setWordWrap(true);
    m_label->setTextFormat(Qt::PlainText);
    m_label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_label, 1);

    // The window's contents go below the bar, as they were.
    auto *contents = new QWidget(window);
    auto *column = new QVBoxLayout(contents);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(this);
    if (QWidget *central = window->takeCentralWidget())
        column->addWidget(central, 1);
    window->setCentralWidget(contents);
    hide();
}

void NoticeBar::addButtons()
{
    // Made with the first notice: the style's icons load the image readers, which most starts
    // would pay for a bar they never show.
    if (m_closeButton)
        return;
    auto *icon = new QLabel(this);
    const int iconSize = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, this).pixmap(iconSize));
    icon->setAlignment(Qt::AlignTop);

    m_closeButton = new QToolButton(this);
    m_closeButton->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton, nullptr, this));
    m_closeButton->setAutoRaise(true);
    m_closeButton->setToolTip(tr("Close this notice"));
    connect(m_closeButton, &QToolButton::clicked, this, &QWidget::hide);

    auto *row = static_cast<QHBoxLayout *>(layout());
    row->insertWidget(0, icon, 0, Qt::AlignTop);
    row->addWidget(m_closeButton, 0, Qt::AlignTop);
}

void NoticeBar::addSource(Source source)
{
    m_sources.append(std::move(source));
}

void NoticeBar::refresh()
{
    QStringList texts;
    for (const Source &source : qAsConst(m_sources)) {
        const QString text = source();
        if (!text.isEmpty())
            texts.append(text);
    }
    if (!texts.isEmpty())
        addButtons();
    m_label->setText(texts.join(QLatin1Char('\n')));
    setVisible(!texts.isEmpty());
}

QString NoticeBar::text() const
{
    return isHidden() ? QString() : m_label->text();
}

void NoticeBar::changeEvent(QEvent *event)
{
    QFrame::changeEvent(event);
    if (event->type() != QEvent::LanguageChange)
        return;
    if (m_closeButton)
        m_closeButton->setToolTip(tr("Close this notice"));
    // A notice the user closed stays closed in the other language.
    if (!isHidden())
        refresh();
}
