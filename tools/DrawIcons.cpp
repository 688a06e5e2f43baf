// Draws the program's icons at build time. Each argument names one file to write:
//   FILE=ARTWORK@SIZE          a PNG of one size
//   FILE.ico=ARTWORK@S1,S2,..  an icon file holding every listed size
// The list of files, names and sizes lives in the build description; this program only knows
// how each artwork looks. It needs a GUI platform for text, so the build runs it offscreen.
#include "IcoFile.h"
#include "IconArtwork.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QSaveFile>

#include <cstdio>

namespace {

struct Request
{
    QString fileName;
    QString artwork;
    QList<int> sizes;
};

bool parse(const QString &argument, Request *request)
{
    const int equals = argument.lastIndexOf(QLatin1Char('='));
    const int at = argument.lastIndexOf(QLatin1Char('@'));
    if (equals <= 0 || at < equals)
        return false;
    request->fileName = argument.left(equals);
    request->artwork = argument.mid(equals + 1, at - equals - 1);
    const QStringList sizes = argument.mid(at + 1).split(QLatin1Char(','));
    for (const QString &text : sizes) {
        bool ok = false;
        const int size = text.toInt(&ok);
        if (!ok || size <= 0 || size > 1024)
            return false;
        request->sizes << size;
    }
    const bool icon = request->fileName.endsWith(QLatin1String(".ico"), Qt::CaseInsensitive);
    return icon || request->sizes.size() == 1;
}

bool writePng(const QString &fileName, const QImage &image, QString *error)
{
    QSaveFile out(fileName);
    QImageWriter writer(&out, "png");
    if (!out.open(QIODevice::WriteOnly) || !writer.write(image) || !out.commit()) {
        *error = QStringLiteral("cannot write %1: %2").arg(fileName, out.errorString());
        return false;
    }
    return true;
}

bool draw(const Request &request, QString *error)
{
    QList<QImage> images;
    for (const int size : request.sizes) {
        const QImage image = IconArtwork::render(request.artwork, size);
        if (image.isNull()) {
            *error = QStringLiteral("no artwork named \"%1\" (known: %2)")
                         .arg(request.artwork, IconArtwork::names().join(QLatin1String(", ")));
            return false;
        }
        images << image;
    }
    if (!QDir().mkpath(QFileInfo(request.fileName).absolutePath())) {
        *error = QStringLiteral("cannot create the folder of %1").arg(request.fileName);
        return false;
    }
    if (request.fileName.endsWith(QLatin1String(".ico"), Qt::CaseInsensitive))
        return IcoFile::write(request.fileName, images, error);
    return writePng(request.fileName, images.constFirst(), error);
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    const QStringList arguments = application.arguments().mid(1);
    if (arguments.isEmpty()) {
        std::fprintf(stderr, "usage: %s FILE=ARTWORK@SIZE[,SIZE...]...\n", argv[0]);
        return 2;
    }
    for (const QString &argument : arguments) {
        Request request;
        if (!parse(argument, &request)) {
            std::fprintf(stderr,
                "bad request \"%s\": expected FILE=ARTWORK@SIZE (several sizes only for .ico)\n",
                qPrintable(argument));
            return 2;
        }
        QString error;
        if (!draw(request, &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
    }
    return 0;
}
