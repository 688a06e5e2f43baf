/*
 * Reads the log settings while the application object is built and hands them to the shared
 * Logger, so the start message already obeys them. Afterwards every event Qt delivers passes
 * through notify(), where an exception leaving a handler ends the process with a message naming
 * the event and its receiver.
 */
#include "QMyApplication.h"

#include "ApplicationFiles.h"
#include "FileDestination.h"
#include "LogMessage.h"
#include "SettingsStore.h"
#include "StandardErrorDestination.h"
#include "VarnelConfig.h"

#include <exception>
#include <typeinfo>

QMyApplication::QMyApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    SettingsStore settings;
    settings.beginGroup(QStringLiteral("General"));
    const int level = settings.value(QStringLiteral("LogLevel"), 4).toInt();
    const QString logFile
        = settings.value(QStringLiteral("LogFile"), ApplicationFiles::defaultLogFile()).toString();
    const bool logToFile = settings.value(QStringLiteral("LogToFile"), false).toBool();
    settings.endGroup();

    Logger &logger = Logger::instance();
    // The level and destinations must be in place before the first message below; standard error
    // is added regardless of LogToFile.
    logger.setLevel(level);
    logger.addDestination(std::make_shared<StandardErrorDestination>());
    if (logToFile)
        logger.addDestination(std::make_shared<FileDestination>(logFile));

    VLOG_INFO() << VarnelConfig::applicationName << VarnelConfig::version << "started";
}

bool QMyApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        const QByteArray text = QByteArray("==================================================== Error ")
            + e.what() + " sending event " + typeid(*event).name() + " to object "
            + receiver->objectName().toLocal8Bit() + " (" + typeid(*receiver).name() + ")";
        // The text goes in as an argument, since a percent sign in it would otherwise be read as a
        // format.
        qFatal("%s", text.constData());
    } catch (...) {
        const QByteArray text
            = QByteArray(
                  "==================================================== Error <unknown> sending event ")
            + typeid(*event).name() + " to object " + receiver->objectName().toLocal8Bit() + " ("
            + typeid(*receiver).name() + ")";
        qFatal("%s", text.constData());
    }
    // Reached by no path, as qFatal does not return.
    return false;
}
