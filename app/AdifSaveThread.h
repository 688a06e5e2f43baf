#pragma once

#include "AdifThread.h"

// Writes the working database's contacts to an ADIF file.
class AdifSaveThread : public AdifThread
{
public:
    using AdifThread::prepare;

protected:
    QString connectionName() const override { return QStringLiteral("varnel-save"); }
    bool work(Adif &adif, const QString &fileName, const QSqlDatabase &db) override;
};
