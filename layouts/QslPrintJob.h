#pragma once

#include "QslPrintRequest.h"
#include "QslPrintResult.h"

#include <functional>

class Adif;
class QPagedPaintDevice;
class QSqlDatabase;
class QPaintDevice;
class QslLabelPainter;
class QslLabelPlacement;
class QslLayout;
class QsoRow;
struct QslLabel;
class QslSentMarks;

// Prints the labels of a request's contacts and then marks those contacts sent, all on the calling
// thread and on a database connection of its own, in three steps: what is printed (the labels,
// each with its contacts), where each label goes (a page of its own or a cell of a sheet) and
// drawing each label there. A contact that cannot be read gets no label; nothing is marked unless
// the whole job reached the printer or, printing to a file, the whole file was written.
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
    QList<QsoRow> readContacts(QSqlDatabase &db, QString *error) const;
    void drawLabel(QslLabelPainter &painter, const QslLabel &label, const QslLabelPlacement &placement,
        int index, const QPaintDevice &device) const;
    void drawOutlines(
        QslLabelPainter &painter, const QslLabelPlacement &placement, const QPaintDevice &device) const;

    QslPrintRequest m_request;
    const Adif &m_adif;
};
