/*
 * Works out file paths from two folders: the executable's for what is shipped, and
 * writableFolder() for what the program writes. When the executable's folder is writable the two
 * are the same, so both database paths are equal and hasCleanCopy() is false.
 */
#include "ApplicationFiles.h"

#include <QCoreApplication>
#include <QDir>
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
    // Qt only names this folder and does not create it, hence the mkpath() before the path is
    // handed out.
    const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(dataFolder);
    return dataFolder;
}

ApplicationFiles ApplicationFiles::locate()
{
    ApplicationFiles files;
    files.shippedDatabase = shippedFile(QLatin1String(databaseFileName));
    files.workingDatabase = QDir(writableFolder()).filePath(QLatin1String(databaseFileName));
    files.ctyDat = shippedCountryPrefixFile();
    files.windowIcon = shippedFile(QStringLiteral("Varnel.ico"));
    return files;
}

QString ApplicationFiles::defaultLogFile()
{
    // Follows the same choice of folder as the working database, so the two lie side by side.
    return QDir(writableFolder()).filePath(QLatin1String(logFileName));
}

QString ApplicationFiles::shippedCountryPrefixFile()
{
    return shippedFile(QStringLiteral("cty.dat"));
}
