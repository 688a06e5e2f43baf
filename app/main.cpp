#include "AlreadyRunningNotice.h"
#include "ApplicationFiles.h"
#include "CommandLine.h"
#include "CommandLinePrint.h"
#include "HeapTuning.h"
#include "LogMessage.h"
#include "MainWindow.h"
#include "QMyApplication.h"
#include "SingleInstanceLock.h"
#include "VarnelConfig.h"

#include <QTextStream>

int main(int argc, char **argv)
{
    // Before the first large block is allocated, so that all of them are served alike.
    const bool heapTuned = HeapTuning::keepLargeBlocksForReuse();
    QCoreApplication::setApplicationName(QLatin1String(VarnelConfig::applicationName));
    QCoreApplication::setApplicationVersion(QLatin1String(VarnelConfig::version));
    QCoreApplication::setOrganizationName(QLatin1String(VarnelConfig::organisationName));
    QCoreApplication::setOrganizationDomain(QLatin1String(VarnelConfig::homePage));

    // A print from the command line needs no display and leaves a running window alone: it takes
    // no lock and works on a database of its own.
    if (CommandLine::asksToPrint(argc, argv)) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication application(argc, argv);
        QTextStream out(stdout);
        QTextStream err(stderr);
        const CommandLine commandLine(QCoreApplication::arguments());
        if (!commandLine.isValid()) {
            err << QCoreApplication::applicationName().toLower() << ": " << commandLine.errorText()
                << Qt::endl;
            return 2;
        }
        return CommandLinePrint(commandLine.print(), ApplicationFiles::shippedCountryPrefixFile())
            .run(out, err);
    }

    // Taken before anything opens the working database or the log file, which a second copy would
    // share with the running one.
    const SingleInstanceLock instanceLock;
    if (instanceLock.state() == SingleInstanceLock::State::HeldByAnotherCopy) {
        QApplication application(argc, argv);
        AlreadyRunningNotice::show();
        return 1;
    }

    QMyApplication application(argc, argv);
    if (!heapTuned)
        VLOG_WARN() << "The memory allocator kept its own settings; printing many labels will be slower";
    if (instanceLock.state() == SingleInstanceLock::State::Unavailable)
        VLOG_ERROR() << "The lock file" << instanceLock.fileName()
                     << "could not be created; a second copy of the program would not be noticed";
    int result = 0;
    {
        MainWindow window(ApplicationFiles::locate());
        window.show();
        result = QApplication::exec();
    }
    return result;
}
