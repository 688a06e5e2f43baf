#pragma once

#include "AdifReport.h"

#include <QSqlDatabase>
#include <QString>
#include <QThread>

#include <atomic>

class Adif;

// Runs one ADIF job (a load or a save) off the GUI thread, on a database connection of its own
// that lives only as long as the job. The Adif object's progress signals reach the main window
// queued; the outcome is read once the thread has finished.
class AdifThread : public QThread
{
public:
    QString fileName() const { return m_fileName; }
    bool succeeded() const { return m_succeeded; }
    // Why the last job failed, or what it could not take; read once the thread has finished.
    const AdifReport &report() const { return m_report; }

protected:
    // The values of the next run; call only while the thread is not running.
    void prepare(Adif *adif, const QString &fileName, const QString &databasePath);

    void run() final;
    virtual QString connectionName() const = 0;
    virtual bool work(Adif &adif, const QString &fileName, const QSqlDatabase &db, AdifReport &report) = 0;

private:
    Adif *m_adif = nullptr;
    QString m_fileName;
    QString m_databasePath;
    std::atomic<bool> m_succeeded { false };
    AdifReport m_report;
};
