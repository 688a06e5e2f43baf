#include "StartupPreload.h"

#include <QFontDatabase>
#include <QImageReader>
#include <QThreadPool>

void StartupPreload::start()
{
    QThreadPool::globalInstance()->start([] { QFontDatabase::families(); });
    QThreadPool::globalInstance()->start([] { QImageReader::supportedImageFormats(); });
}
