#pragma once

#include <QImage>
#include <QList>
#include <QString>

// Writes several sizes of one icon into a single .ico file. Qt's "ico" image plugin writes one
// image per file; this gathers those images under one icon directory.
class IcoFile
{
public:
    // False, with a reason in *error, when an image cannot be encoded or the file cannot be written.
    static bool write(const QString &fileName, const QList<QImage> &images, QString *error);
};
