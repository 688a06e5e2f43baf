#pragma once

#include <QObject>

class QLineEdit;

// Gives a line edit too narrow for its text that text as its tool tip, so that the part cut off
// can still be read; a text shown whole needs none. It follows the text and the edit's width, and
// lives as the edit's child.
class WholeTextToolTip : public QObject
{
public:
    explicit WholeTextToolTip(QLineEdit *edit);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void update();

    QLineEdit *m_edit;
};
