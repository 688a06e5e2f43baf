#pragma once

#include <QObject>
#include <QString>

class QMenu;
class RecentLogs;

// The File menu's list of the logs opened last, numbered for the keyboard: choosing one opens it,
// and one that is no longer there is dropped from the list. The menu stays the window's, which
// also decides when it is offered.
class RecentLogsMenu : public QObject
{
    Q_OBJECT

public:
    RecentLogsMenu(RecentLogs &logs, QMenu *menu, QObject *parent = nullptr);

Q_SIGNALS:
    void logChosen(const QString &fileName);
    void missingLogDropped(const QString &fileName);

private:
    void fill();
    void choose(const QString &fileName);

    RecentLogs &m_logs;
    QMenu *m_menu;
};
