#include "RecentLogsMenu.h"

#include "RecentLogs.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>

RecentLogsMenu::RecentLogsMenu(RecentLogs &logs, QMenu *menu, QObject *parent)
    : QObject(parent)
    , m_logs(logs)
    , m_menu(menu)
{
    // Logs of the same name in different folders are told apart by their paths.
    m_menu->setToolTipsVisible(true);
    connect(&m_logs, &RecentLogs::changed, this, &RecentLogsMenu::fill);
    fill();
}

void RecentLogsMenu::fill()
{
    m_menu->clear();
    const QStringList files = m_logs.files();
    for (int i = 0; i < files.size(); ++i) {
        const QString &file = files.at(i);
        // A name's own ampersands are shown, not taken for the number's mnemonic.
        QString name = QFileInfo(file).fileName();
        name.replace(QLatin1Char('&'), QLatin1String("&&"));
        QAction *action = m_menu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(name));
        action->setToolTip(QDir::toNativeSeparators(file));
        // Handled once the action's trigger has returned: what follows may fill the menu anew,
        // which deletes the action.
        connect(
            action, &QAction::triggered, this, [this, file] { choose(file); }, Qt::QueuedConnection);
    }
}

void RecentLogsMenu::choose(const QString &fileName)
{
    if (QFileInfo::exists(fileName)) {
        emit logChosen(fileName);
        return;
    }
    m_logs.remove(fileName);
    emit missingLogDropped(fileName);
}
