#pragma once

// Helpers of the tests that measure where a window puts its widgets.

#include <QAbstractScrollArea>
#include <QRect>
#include <QString>
#include <QWidget>

namespace WidgetGeometry {

// "Class name at x,y wxh", for a failure message.
inline QString describe(const QWidget *widget, const QRect &rect)
{
    return QStringLiteral("%1 %2 at %3,%4 %5x%6")
        .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName())
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height());
}

// Whether the widget lies directly in a scroll area's viewport, which moves it about and may show
// only part of it: such a widget may be larger than its parent.
inline bool isScrolledContent(const QWidget *widget)
{
    const QWidget *parent = widget->parentWidget();
    const auto *area = parent ? qobject_cast<const QAbstractScrollArea *>(parent->parentWidget()) : nullptr;
    return area && area->viewport() == parent;
}

// Whether a scroll area of the window moves the widget about under its viewport, where it may
// stand partly outside what is shown.
inline bool isInScrolledContent(const QWidget *widget, const QWidget *window)
{
    for (; widget->parentWidget() && widget->parentWidget() != window; widget = widget->parentWidget()) {
        if (isScrolledContent(widget))
            return true;
    }
    return false;
}

} // namespace WidgetGeometry
