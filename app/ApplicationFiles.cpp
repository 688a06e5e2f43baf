#include "ApplicationFiles.h"

#include "LogMessage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
const char databaseFileName[] = "varnel.sqlite";
const char logFileName[] = "pellmar.log";
} // namespace

QString ApplicationFiles::shippedFile(const QString &fileName)
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(fileName);
}

QString ApplicationFiles::writableFolder()
{
    const QString applicationFolder = QCoreApplication::applicationDirPath();
    if (QFileInfo(applicationFolder).isWritable())
        return applicationFolder;
    const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(dataFolder);
    return dataFolder;
}

QString ApplicationFiles::prepareWorkingDatabase()
{
    const QString shipped = shippedFile(QLatin1String(databaseFileName));
    const QString working = QDir(writableFolder()).filePath(QLatin1String(databaseFileName));
    if (working == shipped)
        return working;

    // The working copy is refreshed when the program was updated with a newer database.
    const QFileInfo workingInfo(working);
    if (!workingInfo.exists() || workingInfo.lastModified() < QFileInfo(shipped).lastModified()) {
        QFile::remove(working);
        if (!QFile::copy(shipped, working))
            VLOG_ERROR() << "Cannot copy the shipped database to" << working;
        QFile::setPermissions(working, QFile::ReadOwner | QFile::WriteOwner);
    }
    return working;
}

ApplicationFiles ApplicationFiles::locate()
{
    ApplicationFiles files;
    files.workingDatabase = prepareWorkingDatabase();
    // Run from a folder it may write, the program works in the shipped file itself: then no clean
    // copy is at hand.
    const QString shipped = shippedFile(QLatin1String(databaseFileName));
    files.databaseCheck = WorkingDatabaseCheck::run(
        files.workingDatabase, files.workingDatabase == shipped ? QString() : shipped);
    files.ctyDat = shippedCountryPrefixFile();
    files.windowIcon = shippedFile(QStringLiteral("Varnel.ico"));
    return files;
}

QString ApplicationFiles::defaultLogFile()
{
    return QDir(writableFolder()).filePath(QLatin1String(logFileName));
}

QString ApplicationFiles::shippedCountryPrefixFile()
{
    return shippedFile(QStringLiteral("cty.dat"));
}
