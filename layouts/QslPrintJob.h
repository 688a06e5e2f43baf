#pragma once

#include "QslPrintRequest.h"
#include "QslPrintResult.h"

#include <functional>

class Adif;
class QPagedPaintDevice;
class QSqlDatabase;
class QsoRow;

// Prints one label per contact of a request and then marks those contacts sent, all on the
// calling thread and on a database connection of its own. A contact that cannot be read gets no
// page; nothing is marked unless the whole job reached the printer or, printing to a file, the
// whole file was written.
class QslPrintJob
{
public:
    using ProgressCallback = std::function<void(int printed, int total)>;

    // The band table of adif is only read; it must outlive the job.
    QslPrintJob(QslPrintRequest request, const Adif &adif);

    QslPrintResult run(QPagedPaintDevice &device, const ProgressCallback &progress = ProgressCallback());

private:
    QslPrintResult printAndMark(
        QSqlDatabase &db, QPagedPaintDevice &device, const ProgressCallback &progress);
    // Marks the contacts sent and records them so in the worked statuses, all or nothing.
    bool markSent(QSqlDatabase &db, const QList<QsoRow> &contacts) const;
    bool tallySent(QSqlDatabase &db, const QList<QsoRow> &contacts) const;

    QslPrintRequest m_request;
    const Adif &m_adif;
};
