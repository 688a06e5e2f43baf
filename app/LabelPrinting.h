#pragma once

#include "PrintDialogRunner.h"
#include "PrintingThread.h"
#include "QslPrintOptions.h"
#include "QslPrintResult.h"
#include "WorkerActivity.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>

class Adif;
class PrefixTable;
class QslLayout;
class QWidget;

// The print command from the print dialog on: it asks where to print, hands the contacts to the
// printing thread and tells how the print went. One print runs at a time; the log is told of it
// through activity(), so that it is neither replaced nor saved while contacts are being marked.
//
// It shows nothing but the print dialog: the progress and the outcome are its signals' to show.
class LabelPrinting : public QObject
{
    Q_OBJECT

public:
    // The band table of adif is read while printing; adif must outlive this object. The country
    // prefix file names the primary prefix of each entity, by which the bureau order sorts.
    LabelPrinting(const Adif &adif, const QString &workingDatabase,
        const QString &countryPrefixFile = QString(), QObject *parent = nullptr);

    // From the start of a print until printEnded() has been handled.
    const WorkerActivity &activity() const { return m_activity; }

    // Tests answer the print dialog in place of the user.
    void setPrintDialogRunner(std::unique_ptr<PrintDialogRunner> runner);

    // Asks where to print the contacts rowIds, in this order, with the layout, then prints them on
    // a worker. False when the user cancelled the dialog; true once the user asked to print, even
    // when the print could not start, which printStarted() tells.
    bool print(const QslLayout &layout, const QList<qint64> &rowIds, const QString &stationCallsign,
        const PrefixTable &prefixes, QWidget *dialogParent);

    // Shows the pages that print() would send, with the choices of the last print, and marks
    // nothing. False, with the reason in previewError(), when they could not be drawn.
    bool preview(const QslLayout &layout, const QList<qint64> &rowIds, const QString &stationCallsign,
        const PrefixTable &prefixes, QWidget *parent);
    QString previewError() const { return m_previewError; }

    // Returns once no print runs any more.
    void waitForPrint();

Q_SIGNALS:
    void printStarted();
    // The contacts printed were marked as sent; result tells how many and what failed.
    void printFinished(const QslPrintResult &result);
    // The print's worker has stopped; activity() turns idle right after.
    void printEnded();

private:
    QslPrintRequest request(const QslLayout &layout, const QList<qint64> &rowIds,
        const QString &stationCallsign, const PrefixTable &prefixes);

    const Adif &m_adif;
    QString m_workingDatabase;
    QString m_countryPrefixFile;
    QHash<QString, QString> m_primaryPrefixes; // read from the country prefix file once needed
    // The choices of the last print; the start and the outlines only for this run of the program.
    QslPrintOptions m_options = QslPrintOptions::remembered();
    QString m_previewError;
    PrintingThread m_thread;
    WorkerActivity m_activity { m_thread };
    std::unique_ptr<PrintDialogRunner> m_dialogRunner = std::make_unique<PrintDialogRunner>();
};
