/*
 * Works out the edit's tool tip at construction and again after each change of its text, size or
 * font.
 */
#include "WholeTextToolTip.h"

#include "LineEditWidth.h"

#include <QEvent>
#include <QLineEdit>

WholeTextToolTip::WholeTextToolTip(QLineEdit *edit)
    : QObject(edit)
    , m_edit(edit)
{
    connect(edit, &QLineEdit::textChanged, this, &WholeTextToolTip::update);
    edit->installEventFilter(this);
    update();
}

bool WholeTextToolTip::eventFilter(QObject *watched, QEvent *event)
{
    // The filter runs before the edit handles the event, but width() already gives the new size.
    if (event->type() == QEvent::Resize || event->type() == QEvent::FontChange)
        update();
    return QObject::eventFilter(watched, event);
}

void WholeTextToolTip::update()
{
    const QString text = m_edit->text();
    const bool cut = !text.isEmpty() && widthShowingWhole(*m_edit, text) > m_edit->width();
    // An empty tool tip removes the one set for an earlier text.
    m_edit->setToolTip(cut ? text : QString());
}
