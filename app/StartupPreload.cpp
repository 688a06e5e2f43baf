#include "StartupPreload.h"

#include <QDBusConnection>
#include <QFontDatabase>
#include <QImageReader>
#include <QThreadPool>

void StartupPreload::start()
{
    QThreadPool::globalInstance()->start([] { QFontDatabase::families(); });
    QThreadPool::globalInstance()->start([] { QImageReader::supportedImageFormats(); });
    QThreadPool::globalInstance()->start([] { QDBusConnection::sessionBus(); });
}
