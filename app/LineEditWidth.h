#pragma once

class QLineEdit;
class QString;

// The width at which a line edit shows text whole, measured as the line edit measures itself: the
// text, the edit's own margins and the frame its style draws around them.
int widthShowingWhole(const QLineEdit &edit, const QString &text);
