#pragma once

#include <QString>
#include <QThread>

#include <atomic>

class Adif;
class Worked;

// Runs the ADIF loader off the GUI thread, on a database connection of its own. The Adif object's
// progress and finished signals reach the main window queued; the outcome is read once the thread
// has finished.
class AdifLoadThread : public QThread
{
public:
    // The values of the next run; call only while the thread is not running.
    void prepare(Adif *adif, Worked *worked, const QString &fileName, const QString &databasePath);

    QString fileName() const { return m_fileName; }
    bool succeeded() const { return m_succeeded; }

protected:
    void run() override;

private:
    Adif *m_adif = nullptr;
    Worked *m_worked = nullptr;
    QString m_fileName;
    QString m_databasePath;
    std::atomic<bool> m_succeeded { false };
};
