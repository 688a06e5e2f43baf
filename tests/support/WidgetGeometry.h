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

// Whether a scroll area of the window moves the widget about under its viewport, where it may
// stand partly outside what is shown.
inline bool isInScrolledContent(const QWidget *widget, const QWidget *window)
{
    for (const QWidget *parent = widget->parentWidget(); parent && parent != window;
         parent = parent->parentWidget()) {
        const auto *area = qobject_cast<const QAbstractScrollArea *>(parent->parentWidget());
        if (area && area->viewport() == parent)
            return true;
    }
    return false;
}

} // namespace WidgetGeometry
