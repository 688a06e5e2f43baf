#pragma once

#include <QObject>
#include <QString>

#include <functional>

class Adif;
class LogDocument;
class Progress;

// Shows in the progress window how far the log's load or save has come, from its start until
// the log tells how it ended. The percentage only ever grows: a report that arrives late, behind
// a larger one, changes nothing.
class LogProgress : public QObject
{
    Q_OBJECT

public:
    // The description of the progress after the given number of records, in the owner's words.
    using Wording = std::function<QString(int records)>;

    LogProgress(const Adif &adif, const LogDocument &log, Progress &progress, Wording loading, Wording saving,
        QObject *parent = nullptr);

private:
    void start();
    void show(int percent, const QString &description);

    Progress &m_progress;
    Wording m_loading;
    Wording m_saving;
    int m_lastLoadProgress = 0;
    int m_lastSaveProgress = 0;
};
