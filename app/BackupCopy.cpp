/*
 * Copies a file under a time-stamped name that is still free in the backup folder. make() clears
 * the last error first, so errorString() speaks of the latest call.
 */
#include "BackupCopy.h"

#include "VarnelConfig.h"

#include <QDir>
#include <QFile>

BackupCopy::BackupCopy(const QString &folder)
    : m_folder(folder)
{
}

QString BackupCopy::defaultFolder()
{
    return QDir(QDir::homePath())
        .filePath(QLatin1String("Documents/") + QLatin1String(VarnelConfig::applicationName));
}

bool BackupCopy::make(const QString &fileName, const QDateTime &utc)
{
    m_error.clear();
    if (!QFile::exists(fileName))
        return true;
    const QDir folder(m_folder);
    if (!folder.mkpath(QStringLiteral("."))) {
        m_error = tr("the folder %1 could not be created").arg(QDir::toNativeSeparators(m_folder));
        return false;
    }
    const QString stem
        = QLatin1String("backup_") + utc.toUTC().toString(QStringLiteral("yyyy-MM-dd-hh-mm-ss"));
    QString target = folder.filePath(stem + QLatin1String(".adi"));
    // QFile::copy() does not overwrite an existing file, so the name must be free: with the plain
    // name and "_2" taken, the loop ends on "_3".
    for (int serial = 2; QFile::exists(target); ++serial)
        target = folder.filePath(stem + QLatin1Char('_') + QString::number(serial) + QLatin1String(".adi"));
    QFile source(fileName);
    if (!source.copy(target)) {
        m_error = source.errorString();
        return false;
    }
    return true;
}
