/*
 * Takes one print request from contact rows to printed labels and a marked log. run() turns away
 * empty or unprintable requests and opens a database connection; printAndMark() then reads the
 * contacts, groups them into labels, paints these page by page and closes the output. Only after
 * painter and output both report success does markSent() update the log and, through tallySent(),
 * the worked statuses, inside one transaction. A failure before that point leaves the log
 * unmarked, while a failed marking still reports the labels and pages printed.
 */
#include "QslPrintJob.h"

#include "LogMessage.h"
#include "QslLabel.h"
#include "QslLabelContent.h"
#include "QslLabelGrouping.h"
#include "QslLabelPainter.h"
#include "QslLabelPlacement.h"
#include "QslLayout.h"
#include "QslPrintOutput.h"
#include "QsoRowReader.h"
#include "ScopedDatabaseConnection.h"
#include "WorkedCountryTally.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

#include <atomic>

namespace {

// The card's route is the one chosen in the print step, unless the contact names one already.
const QString MarkSentSql
    = QStringLiteral("UPDATE \"main\".\"qsos\" SET \"QSL_SENT\" = 'Y', \"QSLSDATE\" = ?, "
                     "\"QSL_SENT_VIA\" = coalesce(nullif(\"QSL_SENT_VIA\", ''), ?) WHERE  \"rowid\" = ?");

// Kept untranslated here and looked up when shown, so the text follows the language in use at that
// moment.
const char *const DatabaseNotOpened
    = QT_TRANSLATE_NOOP("MainWindow", "The log database could not be opened; nothing was printed.");

// The context must equal the one in the QT_TRANSLATE_NOOP marks, or the lookup finds nothing and
// returns the English text.
QString translated(const char *text)
{
    return QCoreApplication::translate("MainWindow", text);
}

// Qt finds database connections by name across the whole process, so two jobs must not share one.
// The atomic counter gives "QslPrintJob-1", "QslPrintJob-2" and so on, even to jobs on different
// threads.
QString uniqueConnectionName()
{
    static std::atomic<quint64> counter { 0 };
    return QStringLiteral("QslPrintJob-%1").arg(++counter);
}

QslPrintResult failure(const char *text)
{
    return QslPrintResult::failure(translated(text));
}

QslPrintResult fileNotWritten(const QslPrintOutput &output)
{
    VLOG_ERROR() << "The print file" << output.fileName() << "could not be written:" << output.errorString();
    QslPrintResult result;
    // Both values go in with one arg() call: a file name that itself contains "%2" is then not
    // taken for the second placeholder.
    result.errorMessage = translated(
        QT_TRANSLATE_NOOP("MainWindow",
            "The labels were not printed: %1 could not be written (%2). No contact was marked as sent."))
                              .arg(QDir::toNativeSeparators(output.fileName()), output.errorString());
    return result;
}

} // namespace

QslPrintJob::QslPrintJob(QslPrintRequest request, const Adif &adif)
    : m_request(std::move(request))
    , m_adif(adif)
{
}

QString QslPrintJob::refusal(const QslLayout &layout)
{
    if (layout.usedItemCount() > 0)
        return QString();
    return translated(QT_TRANSLATE_NOOP("MainWindow",
                          "The layout \"%1\" has no items: place items on it in Layout Settings. Nothing was "
                          "printed and no contact was marked as sent."))
        .arg(layout.name());
}

QslPrintResult QslPrintJob::run(QPagedPaintDevice &device, const ProgressCallback &progress)
{
    // Nothing selected counts as success: the result has no error message and all its counts are
    // 0.
    if (m_request.rowIds.isEmpty())
        return QslPrintResult();
    // Checked before the database is opened or the device touched, so a refused layout leaves both
    // as they were.
    const QString refused = refusal(m_request.layout);
    if (!refused.isEmpty()) {
        VLOG_ERROR() << "The layout" << m_request.layout.name() << "has no items; nothing was printed.";
        return QslPrintResult::failure(refused);
    }

    const ScopedDatabaseConnection connection(uniqueConnectionName(), m_request.databasePath);
    if (!connection.isOpen()) {
        VLOG_ERROR() << "The working database" << m_request.databasePath
                     << "could not be opened for printing:" << connection.errorText();
        return failure(DatabaseNotOpened);
    }
    // Declared after connection, this handle is destroyed before it; Qt wants no handle left in
    // use when a connection is removed.
    QSqlDatabase db = connection.database();
    return printAndMark(db, device, progress);
}

// Fills error only when the reader itself cannot be set up. A single contact that fails is left
// out, so five row ids with one unreadable give four contacts, still in the order of the request.
QList<QsoRow> QslPrintJob::readContacts(QSqlDatabase &db, QString *error) const
{
    QsoRowReader reader(db);
    if (!reader.isValid()) {
        *error = reader.lastError();
        return {};
    }
    QList<QsoRow> contacts;
    contacts.reserve(m_request.rowIds.size());
    for (const qint64 rowId : std::as_const(m_request.rowIds)) {
        // An empty result without an error text means that no contact came back for this id; it is
        // skipped without a log entry.
        std::optional<QsoRow> contact = reader.read(rowId);
        if (contact)
            contacts.append(std::move(*contact));
        else if (!reader.lastError().isEmpty())
            VLOG_ERROR() << "Contact" << rowId << "could not be read for printing:" << reader.lastError();
    }
    return contacts;
}

void QslPrintJob::drawLabel(QslLabelPainter &painter, const QslLabel &label,
    const QslLabelPlacement &placement, int index, const QPaintDevice &device) const
{
    const QslLayout &layout = m_request.layout;
    if (placement.isSheet()) {
        // Scale from the sheet's millimetres to device pixels, per axis: a page 210 mm wide on a
        // device 840 pixels wide gives 4 pixels per millimetre.
        const QSizeF pixelsPerMm(
            device.width() / placement.pageSize().width(), device.height() / placement.pageSize().height());
        // The print offset moves the cell before the scale is applied, so it counts in the cell's
        // own unit, not in pixels.
        painter.setLabelInCell(placement.place(index).cell.translated(layout.printOffset()), pixelsPerMm);
    } else {
        painter.setLabel(layout, QRect(0, 0, device.width(), device.height()));
        if (!layout.printOffset().isNull())
            painter.painter().translate(layout.printOffset());
    }
    QList<QslLabelContent> rows;
    rows.reserve(label.contacts.size());
    for (const QsoRow &contact : label.contacts)
        rows.append(QslLabelContent(contact, m_request.stationCallsign, m_adif));
    painter.drawLabel(layout, rows);
}

QslPrintResult QslPrintJob::printAndMark(
    QSqlDatabase &db, QPagedPaintDevice &device, const ProgressCallback &progress)
{
    QString readError;
    const QList<QsoRow> contacts = readContacts(db, &readError);
    // A reader that could not start is told apart from one that found no contact, since the user
    // gets a different message for each.
    if (!readError.isEmpty()) {
        VLOG_ERROR() << "The contacts to print could not be read:" << readError;
        return failure(
            QT_TRANSLATE_NOOP("MainWindow", "The contacts could not be read; nothing was printed."));
    }
    if (contacts.isEmpty()) {
        VLOG_ERROR() << "None of the selected contacts could be read.";
        return failure(QT_TRANSLATE_NOOP(
            "MainWindow", "None of the selected contacts could be read; nothing was printed."));
    }

    const QslLayout &layout = m_request.layout;
    // Grouping decides which contacts share a label and in which order labels come; placement
    // below only turns a label's index into a page and a cell.
    QslLabelGrouping grouping(layout.contactsPerLabel(), m_request.options.order, m_request.stationCallsign);
    grouping.setEntities(m_request.prefixes, m_request.primaryPrefixes);
    const QList<QslLabel> labels = grouping.labels(contacts);
    const QslLabelPlacement placement(layout, m_request.options.startPosition);

    QList<QsoRow> printed;
    QslPrintOutput output(device);
    QPainter painter;
    QslLabelPainter labelPainter(painter);
    // No page yet: the first label always differs from -1, so the first page gets its outlines
    // too.
    int page = -1;
    for (int index = 0; index < labels.size(); ++index) {
        const int labelPage = placement.place(index).page;
        // The output opens only at the first label. Opening a print file truncates it, so a failed
        // read of the contacts above leaves an existing file untouched.
        if (!painter.isActive()) {
            if (!output.open())
                return fileNotWritten(output);
            if (!painter.begin(&output.device())) {
                VLOG_ERROR() << "The printer could not be started.";
                output.close();
                return failure(QT_TRANSLATE_NOOP(
                    "MainWindow", "The printer could not be started; no contact was marked as sent."));
            }
        } else if (labelPage != page && !output.device().newPage()) {
            VLOG_ERROR() << "The printer could not start a new page.";
            // The job is given up before the painter ends, and the output closes last, once
            // nothing paints on it any more.
            output.abort();
            painter.end();
            // A file that failed is reported first, because that message can name the file and the
            // reason; a print queue has no file name and gets the general text.
            if (!output.close() && !output.fileName().isEmpty())
                return fileNotWritten(output);
            return failure(QT_TRANSLATE_NOOP(
                "MainWindow", "The printer could not start a new page; no contact was marked as sent."));
        }
        // Drawn once per page and before its first label, so the labels are painted over the
        // lines.
        if (labelPage != page && placement.isSheet() && m_request.options.printOutlines)
            drawOutlines(labelPainter, placement, output.device());
        page = labelPage;
        drawLabel(labelPainter, labels.at(index), placement, index, output.device());
        // Collected in label order, which can differ from the order of the request; the marks
        // follow this list.
        printed.append(labels.at(index).contacts);
        if (progress)
            progress(index + 1, int(labels.size()));
    }

    // Ending the painter completes the document, which for a PDF still writes to the file. The
    // output must therefore close afterwards, and both results count.
    const bool ended = painter.end();
    const bool delivered = output.close();
    if (!delivered && !output.fileName().isEmpty())
        return fileNotWritten(output);
    if (!ended || !delivered) {
        VLOG_ERROR() << "The print job could not be completed.";
        return failure(QT_TRANSLATE_NOOP(
            "MainWindow", "The print job could not be completed; no contact was marked as sent."));
    }

    QslPrintResult result;
    result.labelCount = int(labels.size());
    // Pages count from 0: when the last label lies on page 2, three pages were used.
    result.pageCount = page + 1;
    if (!m_request.markSent)
        return result;
    QslSentMarks marks;
    // If marking fails, the label and page counts stay in the result beside the error message,
    // since the labels are already printed.
    if (markSent(db, printed, marks)) {
        result.markedCount = int(printed.size());
        result.markedRowIds = marks.rowIds();
        result.marks = marks;
    } else {
        result.errorMessage = translated(QT_TRANSLATE_NOOP(
            "MainWindow", "The labels were printed, but the contacts could not be marked as sent."));
    }
    return result;
}

void QslPrintJob::drawOutlines(
    QslLabelPainter &painter, const QslLabelPlacement &placement, const QPaintDevice &device) const
{
    // The same scale and offset as in drawLabel(), so outlines and labels shift together.
    const QSizeF pixelsPerMm(
        device.width() / placement.pageSize().width(), device.height() / placement.pageSize().height());
    for (const QRectF &cell : placement.cells())
        painter.drawCellOutline(
            cell.translated(m_request.layout.printOffset()), placement.cornerRadius(), pixelsPerMm);
}

// Runs as one transaction: marked carries the first failure past the remaining steps to the
// rollback at the end.
bool QslPrintJob::markSent(QSqlDatabase &db, const QList<QsoRow> &contacts, QslSentMarks &marks) const
{
    if (!db.transaction()) {
        VLOG_ERROR() << "The printed contacts could not be marked as sent:" << db.lastError().text();
        return false;
    }
    QList<qint64> rowIds;
    rowIds.reserve(contacts.size());
    for (const QsoRow &contact : contacts)
        rowIds.append(contact.rowId());
    QString error;
    // The old values must be read before the update below overwrites them, or there would be
    // nothing to restore.
    bool marked = marks.recordContacts(db, rowIds, &error);
    if (!marked)
        VLOG_ERROR() << "The printed contacts' marks could not be read:" << error;

    const QDate day
        = m_request.printDate.isValid() ? m_request.printDate : QDateTime::currentDateTimeUtc().date();
    const QString sentDate = day.toString(QStringLiteral("yyyyMMdd"));
    const QString route = QslPrintOptions::routeCode(m_request.options.route);
    QSqlQuery update(db);
    marked = marked && update.prepare(MarkSentSql);
    for (auto rowId = rowIds.cbegin(); marked && rowId != rowIds.cend(); ++rowId) {
        update.bindValue(0, sentDate);
        // Used only where the contact has no route: with "B" bound, an empty QSL_SENT_VIA becomes
        // "B" while a stored "D" stays "D".
        update.bindValue(1, route);
        update.bindValue(2, *rowId);
        marked = update.exec();
        if (!marked)
            VLOG_ERROR() << "The printed contacts could not be marked as sent:" << update.lastError().text();
    }
    // Releases the statement before the tally and the commit work on the same connection.
    update.finish();
    // The band-by-mode chart shows the cards sent from the moment the marks are there.
    if (marked)
        marked = tallySent(db, contacts, marks);
    if (marked && !db.commit()) {
        VLOG_ERROR() << "The printed contacts could not be marked as sent:" << db.lastError().text();
        marked = false;
    }
    // Also reached when the commit fails, so neither the marks nor the worked statuses remain half
    // written.
    if (!marked)
        db.rollback();
    return marked;
}

// Works inside the transaction of markSent(), which rolls back the contacts' marks as well when
// this returns false.
bool QslPrintJob::tallySent(QSqlDatabase &db, const QList<QsoRow> &contacts, QslSentMarks &marks) const
{
    // The entity as a load finds it; a contact without call sign, band or mode has none to show.
    WorkedCountryTally tally(db);
    QSet<QString> recorded;
    for (const QsoRow &contact : contacts) {
        const QString call = contact.value(QStringLiteral("CALL"));
        const QString band = contact.value(QStringLiteral("BAND"));
        const QString mode = contact.value(QStringLiteral("MODE"));
        // A skipped contact keeps its mark in the log; it just adds nothing to the worked
        // statuses.
        if (call.isNull() || band.isNull() || mode.isNull())
            continue;
        QString country = m_request.prefixes.countryFromCall(call);
        if (country.isNull())
            country = QStringLiteral(""); // a call sign without entity is kept under the empty name
        // What the cell held before, once per cell, for taking the marks back.
        const QString cell
            = country + QLatin1Char('\n') + band.toLower() + QLatin1Char('\n') + mode.toUpper();
        // Band and mode are brought to one case for the key: "20M" with "cw" and "20m" with "CW"
        // in one country are one cell, recorded once but tallied twice. The line breaks keep
        // neighbouring parts from running together.
        if (!recorded.contains(cell)) {
            recorded.insert(cell);
            QString error;
            // Must come before tally.write() changes the stored statuses, for the same reason the
            // contacts' old values are read first.
            if (!marks.recordChartCell(db, country, band, mode, &error)) {
                VLOG_ERROR() << "The worked statuses of the printed contacts could not be read:" << error;
                return false;
            }
        }
        tally.add(country, band, mode, WorkedCountryTally::QslSent);
    }
    if (tally.write())
        return true;
    VLOG_ERROR() << "The printed contacts could not be marked as sent in the worked statuses:"
                 << tally.lastError();
    VLOG_DEBUG() << "The statement refused:" << tally.lastStatement();
    return false;
}
