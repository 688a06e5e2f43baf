#pragma once

#include <QFrame>
#include <QList>
#include <QString>

#include <functional>

class QLabel;
class QMainWindow;
class QToolButton;

// A bar above a main window's contents that tells what keeps the program from working as it
// should (a damaged or busy working database, a country prefix file that could not be read), in as
// many lines as the text takes at the window's width. It asks its sources for their texts when
// refreshed and again on each change of language, so a notice speaks the language in use and goes
// once its source has nothing more to tell. The user can close it; a refresh that still finds
// something to tell shows it again.
class NoticeBar : public QFrame
{
    Q_OBJECT

public:
    using Source = std::function<QString()>;

    // Puts the bar above the window's central widget.
    explicit NoticeBar(QMainWindow *window);

    // A source's empty text tells nothing.
    void addSource(Source source);
    void refresh();

    // What the bar tells; empty while it tells nothing.
    QString text() const;

protected:
    void changeEvent(QEvent *event) override;

private:
    void addButtons();

    QList<Source> m_sources;
    QLabel *m_label;
    QToolButton *m_closeButton = nullptr; // made by addButtons()
};
