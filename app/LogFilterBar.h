#pragma once

#include "LogFilter.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;

// Above the log table: which contacts it shows, by the state of their cards, and a search for a
// part of a call. The filter takes effect as it is chosen and as the search is typed.
class LogFilterBar : public QWidget
{
    Q_OBJECT

public:
    explicit LogFilterBar(QWidget *parent = nullptr);

    LogFilter filter() const;
    // A new log keeps the choice of cards but starts without a search.
    void clearSearch();

Q_SIGNALS:
    void filterChanged(const LogFilter &filter);

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
    void tellFilter();

    QLabel *m_cardsLabel;
    QComboBox *m_cards;
    QLineEdit *m_search;
};
