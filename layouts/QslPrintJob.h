#pragma once

#include "QslPrintRequest.h"
#include "QslPrintResult.h"

#include <functional>

class Adif;
class QPagedPaintDevice;
class QSqlDatabase;
class QslLayout;
class QsoRow;
class QslSentMarks;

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

    // Why the layout cannot print, for the user; empty when it can. A layout with nothing placed
    // on it would give blank labels for contacts then marked as sent.
    static QString refusal(const QslLayout &layout);

private:
    QslPrintResult printAndMark(
        QSqlDatabase &db, QPagedPaintDevice &device, const ProgressCallback &progress);
    // Marks the contacts sent, with the day and the route, and records them so in the worked
    // statuses, all or nothing; marks receives what the marks replaced.
    bool markSent(QSqlDatabase &db, const QList<QsoRow> &contacts, QslSentMarks &marks) const;
    bool tallySent(QSqlDatabase &db, const QList<QsoRow> &contacts, QslSentMarks &marks) const;

    QslPrintRequest m_request;
    const Adif &m_adif;
};
