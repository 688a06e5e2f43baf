#include "AfterFirstPaint.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

AfterFirstPaint::AfterFirstPaint(QWidget *window, std::function<void()> work)
    : QObject(window)
    , m_window(window)
    , m_work(std::move(work))
{
    m_window->installEventFilter(this);
}

bool AfterFirstPaint::eventFilter(QObject *watched, QEvent *event)
{
    // The platform window exists once the widget is about to be shown; it is the one told when the
    // screen shows it.
    if (watched == m_window && event->type() == QEvent::Show) {
        if (QWindow *handle = m_window->windowHandle())
            handle->installEventFilter(this);
    } else if (watched == m_window->windowHandle() && event->type() == QEvent::Expose
        && m_window->windowHandle()->isExposed()) {
        // The widgets paint and flush while this expose is delivered; a queued call comes after.
        m_window->removeEventFilter(this);
        watched->removeEventFilter(this);
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_work();
                deleteLater();
            },
            Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}
