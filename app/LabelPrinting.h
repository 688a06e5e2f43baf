#pragma once

#include "PrintDialogRunner.h"
#include "PrintingThread.h"
#include "QslPrintResult.h"
#include "WorkerActivity.h"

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
    // The band table of adif is read while printing; adif must outlive this object.
    LabelPrinting(const Adif &adif, const QString &workingDatabase, QObject *parent = nullptr);

    // From the start of a print until printEnded() has been handled.
    const WorkerActivity &activity() const { return m_activity; }

    // Tests answer the print dialog in place of the user.
    void setPrintDialogRunner(std::unique_ptr<PrintDialogRunner> runner);

    // Asks where to print the contacts rowIds, in this order, with the layout, then prints them on
    // a worker. False when the user cancelled the dialog; true once the user asked to print, even
    // when the print could not start, which printStarted() tells.
    bool print(const QslLayout &layout, const QList<qint64> &rowIds, const QString &stationCallsign,
        const PrefixTable &prefixes, QWidget *dialogParent);

    // Returns once no print runs any more.
    void waitForPrint();

Q_SIGNALS:
    void printStarted();
    // The contacts printed were marked as sent; result tells how many and what failed.
    void printFinished(const QslPrintResult &result);
    // The print's worker has stopped; activity() turns idle right after.
    void printEnded();

private:
    QString m_workingDatabase;
    PrintingThread m_thread;
    WorkerActivity m_activity { m_thread };
    std::unique_ptr<PrintDialogRunner> m_dialogRunner = std::make_unique<PrintDialogRunner>();
};
