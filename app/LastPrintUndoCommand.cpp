#include "LastPrintUndoCommand.h"

#include <QAction>
#include <QEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLocale>
#include <QStatusBar>

LastPrintUndoCommand::LastPrintUndoCommand(QAction *action, QStatusBar *statusBar, QObject *parent)
    : QObject(parent)
    , m_action(action)
    , m_notice(new QLabel(statusBar))
{
    m_action->setShortcut(QKeySequence::Undo);
    connect(m_action, &QAction::triggered, this, &LastPrintUndoCommand::undoRequested);

    m_notice->setObjectName(QStringLiteral("labelPrintMarks"));
    m_notice->setTextFormat(Qt::RichText);
    m_notice->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(m_notice, &QLabel::linkActivated, this, &LastPrintUndoCommand::undoRequested);
    // A message of the status bar covers the notice for as long as it is shown.
    statusBar->addWidget(m_notice);
    m_notice->hide();
    // The notice hears of a change of language as every widget does, after the window has set the
    // form's texts again; the action does not hear of it.
    m_notice->installEventFilter(this);
    retranslate();
}

void LastPrintUndoCommand::setOffered(int contactCount)
{
    m_contactCount = contactCount;
    retranslate();
    m_action->setEnabled(contactCount > 0);
    m_notice->setVisible(contactCount > 0);
}

bool LastPrintUndoCommand::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_notice && event->type() == QEvent::LanguageChange)
        retranslate();
    return QObject::eventFilter(watched, event);
}

void LastPrintUndoCommand::retranslate()
{
    const int count = m_contactCount;
    if (count == 0)
        m_action->setText(tr("&Undo Marks of the Last Print"));
    else if (count == 1)
        m_action->setText(tr("&Undo Marks of the Last Print (1 contact)"));
    else
        m_action->setText(tr("&Undo Marks of the Last Print (%Ln contacts)", nullptr, count));

    // The link's text is the program's own; no text from outside goes into this rich text.
    const QString link = QStringLiteral("<a href=\"undo\">%1</a>").arg(tr("Undo").toHtmlEscaped());
    const QString marked
        = count == 1 ? tr("1 contact marked sent") : tr("%Ln contacts marked sent", nullptr, count);
    m_notice->setText(marked.toHtmlEscaped() + QStringLiteral(" \u2014 ") + link);
}
