#pragma once

#include <QLabel>

// In the status bar: how many of the log's contacts the table shows, in the language chosen.
class ContactCountLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ContactCountLabel(QWidget *parent = nullptr);

    void setCounts(int shown, int total);

protected:
    void changeEvent(QEvent *event) override;

private:
    void showCounts();

    int m_shown = 0;
    int m_total = 0;
};
