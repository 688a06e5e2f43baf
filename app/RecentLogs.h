#pragma once

#include <QObject>
#include <QStringList>

class SettingsWriter;

// The logs opened last, newest first, at most five: each log loaded or saved to a file of its
// own goes to the front. The settings store keeps them for the next run.
class RecentLogs : public QObject
{
    Q_OBJECT

public:
    static const QString SettingsKey;
    static constexpr int MaximumCount = 5;

    explicit RecentLogs(SettingsWriter &writer, QObject *parent = nullptr);

    QStringList files() const { return m_files; }

    void add(const QString &fileName);
    void remove(const QString &fileName);

Q_SIGNALS:
    void changed();

private:
    void store();

    SettingsWriter &m_writer;
    QStringList m_files;
};
