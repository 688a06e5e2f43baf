#pragma once

#include "AdifLoadReport.h"
#include "AdifThread.h"

class Worked;

// Loads an ADIF file into the working database.
class AdifLoadThread : public AdifThread
{
public:
    void prepare(Adif *adif, Worked *worked, const QString &fileName, const QString &databasePath);

    // Why the last load failed, or what it could not take; read once the thread has finished.
    const AdifLoadReport &report() const { return m_report; }

protected:
    QString connectionName() const override { return QStringLiteral("varnel-load"); }
    bool work(Adif &adif, const QString &fileName, const QSqlDatabase &db) override;

private:
    Worked *m_worked = nullptr;
    AdifLoadReport m_report;
};
