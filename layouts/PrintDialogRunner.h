#pragma once

class QPrinter;
class QWidget;

// Asks the user where and how to print. The print command goes through this seam so that tests
// can answer in place of the user; the default shows the platform's print dialog.
class PrintDialogRunner
{
public:
    virtual ~PrintDialogRunner() = default;

    // Shows the dialog modally on the printer, which takes every choice the user makes; true when
    // the user asked to print.
    virtual bool exec(QPrinter &printer, QWidget *parent);

    // A tab of the program's own choices that the dialog shows beside its own; the caller keeps
    // it, and reads it after the dialog.
    void setOptionsTab(QWidget *tab) { m_optionsTab = tab; }

protected:
    QWidget *optionsTab() const { return m_optionsTab; }

private:
    QWidget *m_optionsTab = nullptr;
};
