#pragma once

#include <QObject>

// Enter in a field of the layout designer takes what was typed there and goes no further. A field
// passes the key on, and the dialog would take it for its OK button and close; the designer stays
// open for the next edit instead, as the user expects after confirming one value.
class EnterKeyFilter : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Filters the keys of every spin box and line edit inside the widget.
    void watchFieldsOf(QWidget *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
