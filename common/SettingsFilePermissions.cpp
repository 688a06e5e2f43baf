#include "SettingsFilePermissions.h"

#include "LogMessage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#ifdef Q_OS_UNIX
namespace {

constexpr QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner;

void createOwnerOnly(const QString &fileName)
{
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    QFile file(fileName);
    // NewOnly: a file that appeared meanwhile is left to the permission fix after the write.
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly, ownerOnly))
        file.close();
}

} // namespace
#endif

bool syncSettingsOwnerOnly(QSettings &settings)
{
#ifdef Q_OS_UNIX
    const QString fileName = settings.fileName();
    if (!QFileInfo::exists(fileName))
        createOwnerOnly(fileName);

    settings.sync();
    if (settings.status() != QSettings::NoError) {
        VLOG_ERROR() << "Settings file" << QDir::toNativeSeparators(fileName) << "could not be written";
        return false;
    }
    if (!QFile::setPermissions(fileName, ownerOnly)) {
        VLOG_WARN() << "Settings file" << QDir::toNativeSeparators(fileName)
                    << "could not be made private to its owner";
        return false;
    }
    return true;
#else
    // Elsewhere the store lives in the user's own part of the registry or profile.
    settings.sync();
    return settings.status() == QSettings::NoError;
#endif
}
