#include "AlreadyRunningNotice.h"
#include "ApplicationFiles.h"
#include "CommandLine.h"
#include "CommandLinePrint.h"
#include "HeapTuning.h"
#include "LogMessage.h"
#include "MainWindow.h"
#include "QMyApplication.h"
#include "SingleInstanceLock.h"
#include "StartupPreload.h"
#include "VarnelConfig.h"

#include <QTextStream>

#include <cstdio>

int main(int argc, char **argv)
{
    // Before the first large block is allocated, so that all of them are served alike.
    const bool heapTuned = HeapTuning::keepLargeBlocksForReuse();
    QCoreApplication::setApplicationName(QLatin1String(VarnelConfig::applicationName));
    QCoreApplication::setApplicationVersion(QLatin1String(VarnelConfig::version));
    QCoreApplication::setOrganizationName(QLatin1String(VarnelConfig::organisationName));
    QCoreApplication::setOrganizationDomain(QLatin1String(VarnelConfig::homePage));

    // Asking for the help or the version starts nothing, not even a connection to the display.
    QStringList rawArguments;
    for (int i = 0; i < argc; ++i)
        rawArguments.append(QString::fromLocal8Bit(argv[i]));
    if (const CommandLine early(rawArguments); early.isValid() && early.asksForText()) {
        const QCoreApplication textOnly(argc, argv); // the usage line names the program by it
        std::fputs(early.text().toLocal8Bit().constData(), stdout);
        return 0;
    }

    // A print from the command line needs no display and leaves a running window alone: it takes
    // no lock and works on a database of its own.
    if (const CommandLine early(rawArguments); early.asksToPrint()) {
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
    StartupPreload::start();
    if (!heapTuned)
        VLOG_WARN() << "The memory allocator kept its own settings; printing many labels will be slower";
    if (instanceLock.state() == SingleInstanceLock::State::Unavailable)
        VLOG_ERROR() << "The lock file" << instanceLock.fileName()
                     << "could not be created; a second copy of the program would not be noticed";
    // Read once the application object has taken the options that are Qt's own (-style, ...).
    const CommandLine commandLine(QCoreApplication::arguments());
    if (!commandLine.isValid()) {
        std::fputs(commandLine.text().toLocal8Bit().constData(), stderr);
        return 1;
    }
    int result = 0;
    {
        MainWindow window(ApplicationFiles::locate());
        window.show();
        // By the same road as File > Load ADIF, once the window shows the progress.
        if (!commandLine.logFile().isEmpty())
            window.loadAdifFile(commandLine.logFile());
        result = QApplication::exec();
    }
    return result;
}
