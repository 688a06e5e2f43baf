#include "ContactCountLabel.h"

#include <QEvent>
#include <QLocale>

ContactCountLabel::ContactCountLabel(QWidget *parent)
    : QLabel(parent)
{
    showCounts();
}

void ContactCountLabel::setCounts(int shown, int total)
{
    m_shown = shown;
    m_total = total;
    showCounts();
}

void ContactCountLabel::showCounts()
{
    // Nothing to count before a log is loaded.
    if (m_total == 0 && m_shown == 0) {
        clear();
        return;
    }
    const QLocale locale;
    //: %1 contacts shown of %n in the log
    setText(tr("%1 of %Ln contacts", nullptr, m_total).arg(locale.toString(m_shown)));
}

void ContactCountLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        showCounts();
}
