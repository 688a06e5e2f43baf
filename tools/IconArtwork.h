#pragma once

#include <QImage>
#include <QStringList>

// The program's icons, drawn with QPainter so that no bitmap lives in the repository. Each artwork
// is drawn on a 64 x 64 canvas and scaled to the size asked for.
class IconArtwork
{
public:
    static QStringList names();
    // A transparent square image of the given size, or a null image for an unknown name.
    static QImage render(const QString &name, int size);
};
