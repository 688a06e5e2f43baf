#include "LineEditWidth.h"

#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

int widthShowingWhole(const QLineEdit &edit, const QString &text)
{
    const int innerMargin = 2; // what a line edit keeps between its frame and its text, on each side
    const QMargins margins = edit.textMargins();
    const QSize contents(edit.fontMetrics().horizontalAdvance(text) + 2 * innerMargin + margins.left()
            + margins.right() + 1, // the cursor after the last character
        edit.sizeHint().height());
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.lineWidth
        = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
    return edit.style()->sizeFromContents(QStyle::CT_LineEdit, &option, contents, &edit).width();
}
