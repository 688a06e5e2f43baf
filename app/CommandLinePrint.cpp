/*
 * Carries a print through from the layout's name to the PDF file and, if asked, back into the log.
 * Names and numbers are checked first, before a file is made. The log is then loaded into a
 * temporary database, from which the row ids and prefixes for the print job are taken. Marking
 * changes that database, and only the save at the end brings the marks to the log. A failure on
 * the way ends the run with 1, so no later step works on half a result.
 */
#include "CommandLinePrint.h"

#include "Adif.h"
#include "AdifReport.h"
#include "QslLabelPlacement.h"
#include "QslLayoutStore.h"
#include "QslPrintJob.h"
#include "QslPrinterSetup.h"
#include "QslStockDatabase.h"
#include "ScopedDatabaseConnection.h"
#include "VarnelConfig.h"
#include "Worked.h"
#include "WorkingDatabaseSchema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// A working database as the build makes the shipped one, from the schema.
bool createDatabase(QSqlDatabase db, QString *error)
{
    // One statement is executed at a time, because the SQLite driver refuses several in one call.
    // The split needs a schema in which ";\n" only ever ends a statement: inside a trigger's body
    // it would cut the trigger in two.
    for (const QString &statement :
        WorkingDatabaseSchema::sql().split(QStringLiteral(";\n"), Qt::SkipEmptyParts)) {
        // SkipEmptyParts drops empty pieces but keeps those of blanks or line ends, which are no
        // statements to execute.
        if (statement.trimmed().isEmpty())
            continue;
        QSqlQuery query(db);
        if (!query.exec(statement)) {
            *error = query.lastError().text();
            return false;
        }
    }
    return true;
}

// An empty list means either no contacts or a failed query. Only error tells them apart, so it
// must be empty when passed in.
QList<qint64> contactsToPrint(QSqlDatabase db, bool unsentOnly, QString *error)
{
    QSqlQuery query(db);
    // NULL has to be asked for by itself: NULL <> 'Y' is not true in SQL, so contacts without the
    // field would be left out. 'y' counts as sent, while 'N' and NULL are printed.
    const QString sql = unsentOnly
        ? QStringLiteral("SELECT rowid FROM \"main\".\"qsos\" WHERE \"QSL_SENT\" IS NULL "
                         "OR upper(\"QSL_SENT\") <> 'Y' ORDER BY rowid")
        : QStringLiteral("SELECT rowid FROM \"main\".\"qsos\" ORDER BY rowid");
    QList<qint64> rowIds;
    if (!query.exec(sql)) {
        *error = query.lastError().text();
        return rowIds;
    }
    while (query.next())
        rowIds.append(query.value(0).toLongLong());
    return rowIds;
}

} // namespace

CommandLinePrint::CommandLinePrint(const CommandLine::Print &print, const QString &countryPrefixFile)
    : m_print(print)
    , m_countryPrefixFile(countryPrefixFile)
{
}

int CommandLinePrint::run(QTextStream &out, QTextStream &err)
{
    // Returns the exit code along with writing the message, so that a refusal is a single "return
    // fail(...)".
    const auto fail = [&err](const QString &text) {
        err << QCoreApplication::applicationName().toLower() << ": " << text << Qt::endl;
        return 1;
    };

    QslLayout layout;
    const QslLayouts layouts = QslLayoutStore::load();
    // The name must match exactly, case included. Of two layouts with the same name the first is
    // taken.
    const auto found = std::find_if(layouts.cbegin(), layouts.cend(),
        [this](const QslLayout &candidate) { return candidate.name() == m_print.layout; });
    if (found == layouts.cend()) {
        QStringList names;
        for (const QslLayout &candidate : layouts)
            names.append(QLatin1Char('"') + candidate.name() + QLatin1Char('"'));
        return fail(names.isEmpty() ? QCoreApplication::translate(
                        "CommandLinePrint", "There is no layout named \"%1\": no layout has been made yet.")
                                          .arg(m_print.layout)
                                    : QCoreApplication::translate("CommandLinePrint",
                                        "There is no layout named \"%1\"; the layouts are %2.")
                                          .arg(m_print.layout, names.join(QStringLiteral(", "))));
    }
    layout = *found;
    const QString refused = QslPrintJob::refusal(layout);
    if (!refused.isEmpty())
        return fail(refused);

    // The word "page" is tested first, so it is never looked up as a sheet. An empty stock matches
    // neither branch and leaves the layout its own.
    if (m_print.stock.compare(QLatin1String("page"), Qt::CaseInsensitive) == 0) {
        layout.setStock(QslStock());
    } else if (!m_print.stock.isEmpty()) {
        // Opened only for a named sheet: a missing stock database does not hinder the other
        // prints.
        const QslStockDatabase stocks = QslStockDatabase::installed();
        if (!stocks.isAvailable())
            return fail(stocks.errorString());
        const std::optional<QslStockTemplate> stock = stocks.find(m_print.stock);
        if (!stock)
            return fail(QCoreApplication::translate(
                "CommandLinePrint", "The label stock database knows no sheet \"%1\".")
                            .arg(m_print.stock));
        layout.setStock(stock->stock());
    }
    // Worked out after the stock is settled, which decides the number of labels. On a sheet of 24,
    // --start 24 passes and 25 is refused.
    const QslLabelPlacement placement(layout);
    if (placement.isSheet() && m_print.start > placement.cells().size())
        return fail(QCoreApplication::translate(
            "CommandLinePrint", "--start %1 lies past the last of the %2 labels of a sheet.")
                        .arg(m_print.start)
                        .arg(placement.cells().size()));

    // Deletes the folder and the database in it when run() returns, by whichever way. It is
    // declared before the connections, so it outlives them.
    const QTemporaryDir folder;
    if (!folder.isValid())
        return fail(QCoreApplication::translate(
            "CommandLinePrint", "No temporary folder could be made for the working database: %1")
                        .arg(folder.errorString()));
    const QString databasePath = folder.filePath(QStringLiteral("varnel.sqlite"));
    // An empty file is a database without tables, which the schema then fills.
    QFile(databasePath).open(QIODevice::WriteOnly);
    // The same object loads the log, serves the print job and saves the log again.
    Adif adif{QLatin1String(VarnelConfig::applicationName), QLatin1String(VarnelConfig::version)};
    adif.initTables();
    Worked worked;
    // Filled in the block below and needed after it, when its connection is gone.
    PrefixTable prefixes;
    QList<qint64> rowIds;
    {
        // This connection lives only as long as the block, so it is gone before the print job gets
        // the path of the database.
        const ScopedDatabaseConnection connection(QStringLiteral("CommandLinePrint"), databasePath);
        QString error;
        // The schema is run only on an open connection; the message then takes the text of
        // whichever step failed.
        if (!connection.isOpen() || !createDatabase(connection.database(), &error))
            return fail(
                QCoreApplication::translate(
                    "CommandLinePrint", "The working database could not be made in %1: %2")
                    .arg(native(folder.path()), connection.isOpen() ? error : connection.errorText()));
        QString ctyFailure;
        // A country file that cannot be read costs only the entities, so the print goes on with a
        // warning.
        if (!worked.loadCtyDat(m_countryPrefixFile, connection.database(), &ctyFailure))
            err << QCoreApplication::translate(
                "CommandLinePrint", "Warning: the entities of call signs are not known (%1: %2).")
                       .arg(native(m_countryPrefixFile), ctyFailure)
                << Qt::endl;
        AdifReport report;
        if (!adif.loadAdif(m_print.log, connection.database(), worked, &report))
            return fail(QCoreApplication::translate("CommandLinePrint", "The log %1 could not be read: %2")
                            .arg(native(m_print.log), report.error));
        // Saved, the log would lose the record it ends inside.
        if (report.lastRecordCutShort && m_print.mark)
            return fail(QCoreApplication::translate("CommandLinePrint",
                "The log %1 ends inside a record; nothing was printed or marked, so that saving "
                "it loses nothing. Mend the file's end first.")
                            .arg(native(m_print.log)));
        // Reached only without --mark: the log is not written then, and its complete records can
        // be printed.
        if (report.lastRecordCutShort)
            err << QCoreApplication::translate(
                "CommandLinePrint", "Warning: the log %1 ends inside a record, which is not printed.")
                       .arg(native(m_print.log))
                << Qt::endl;
        // error is still empty here, since createDatabase() sets it only on failure. Text in it
        // afterwards comes from this query.
        rowIds = contactsToPrint(connection.database(), m_print.unsentOnly, &error);
        if (!error.isEmpty())
            return fail(QCoreApplication::translate("CommandLinePrint", "The contacts could not be read: %1")
                            .arg(error));
        prefixes = worked.prefixTable(connection.database());
    }
    // Nothing to print is no failure: no PDF file is written and the code is 0, so a script that
    // regularly prints the unsent contacts does not stop here.
    if (rowIds.isEmpty()) {
        out << QCoreApplication::translate(
            "CommandLinePrint", "%1 holds no contact to print; nothing was printed.")
                   .arg(native(m_print.log))
            << Qt::endl;
        return 0;
    }

    QslPrintRequest request(databasePath, rowIds, layout, QString(), prefixes);
    // The remembered options come first and the command line's values replace two of them; the
    // other way round they would be lost. They are not remembered in turn, so the next print from
    // the window keeps its own.
    request.options = QslPrintOptions::remembered();
    request.options.startPosition = m_print.start;
    request.options.printOutlines = m_print.outlines;
    request.markSent = m_print.mark;
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setDocName(QStringLiteral("Varnel Print Job"));
    // Set explicitly, because Qt chooses PDF by itself only for a file name ending in ".pdf".
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(m_print.pdf);
    // The layout already carries the stock of --stock here, so the page follows the sheet really
    // used.
    QslPrinterSetup::setPage(printer, layout);
    const QslPrintResult result = QslPrintJob(request, adif).run(printer);
    // Without a single label there is nothing to sum up. A print that failed after some labels
    // goes on to the summary and fails below it.
    if (result.labelCount == 0)
        return fail(result.errorMessage);

    const QString stock = placement.isSheet()
        ? (layout.stock().kind() == QslStock::NamedSheet
                ? layout.stock().name()
                : QCoreApplication::translate("CommandLinePrint", "a custom sheet"))
        : QCoreApplication::translate("CommandLinePrint", "one label per page");
    out << QCoreApplication::translate(
        "CommandLinePrint", "Labels printed: %1, of %2 contacts; pages: %3 (%4); written to %5.")
               .arg(result.labelCount)
               .arg(rowIds.size())
               .arg(result.pageCount)
               .arg(stock, native(m_print.pdf))
        << Qt::endl;
    // Checked before the save: after an incomplete print the log stays as it was even with --mark,
    // and marks already made vanish with the temporary database.
    if (!result.succeeded())
        return fail(result.errorMessage);
    if (!m_print.mark) {
        out << QCoreApplication::translate(
            "CommandLinePrint", "No contact was marked and %1 was left as it was.")
                   .arg(native(m_print.log))
            << Qt::endl;
        return 0;
    }

    // A new connection, opened after the print, reads the marks from the working database for the
    // save.
    const ScopedDatabaseConnection connection(QStringLiteral("CommandLineSave"), databasePath);
    AdifReport report;
    // The PDF file is already written at this point and stays, even when the save fails and the
    // code is 1.
    if (!connection.isOpen() || !adif.saveAdif(m_print.log, connection.database(), &report))
        return fail(
            QCoreApplication::translate(
                "CommandLinePrint", "The contacts were marked as sent, but %1 could not be saved: %2")
                .arg(native(m_print.log), connection.isOpen() ? report.error : connection.errorText()));
    out << QCoreApplication::translate("CommandLinePrint", "Contacts marked as sent: %1; %2 saved.")
               .arg(result.markedCount)
               .arg(native(m_print.log))
        << Qt::endl;
    return 0;
}
