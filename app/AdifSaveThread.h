#pragma once

#include <QString>
#include <QThread>

#include <atomic>

class Adif;

// Runs the ADIF writer off the GUI thread, on a database connection of its own.
class AdifSaveThread : public QThread
{
public:
    // The values of the next run; call only while the thread is not running.
    void prepare(Adif *adif, const QString &fileName, const QString &databasePath);

    QString fileName() const { return m_fileName; }
    bool succeeded() const { return m_succeeded; }

protected:
    void run() override;

private:
    Adif *m_adif = nullptr;
    QString m_fileName;
    QString m_databasePath;
    std::atomic<bool> m_succeeded { false };
};
