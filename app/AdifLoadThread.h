/*
 * Declares the loading job, which differs from its base in its connection name and its work.
 */
#pragma once

#include "AdifThread.h"

class Worked;

// Loads an ADIF file into the working database.
class AdifLoadThread : public AdifThread
{
public:
    void prepare(Adif *adif, Worked *worked, const QString &fileName, const QString &databasePath);

protected:
    QString connectionName() const override { return QStringLiteral("varnel-load"); }
    bool work(Adif &adif, const QString &fileName, const QSqlDatabase &db, AdifReport &report) override;

private:
    // Not owned: prepare() has to set it before work() dereferences it.
    Worked *m_worked = nullptr;
};
