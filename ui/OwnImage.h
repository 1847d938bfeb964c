#pragma once
// The program's own picture (the window icon, the About page's image),
// read by Qt's built-in PNG reader. Left to guess the format, Qt would
// first load every image format plugin to ask each (about 0.2 MiB that
// stays for the whole run).
#include <QImageReader>
#include <QPixmap>

namespace qm {

inline QPixmap OwnImage()
{
    QImageReader reader(QStringLiteral(":/quillmoor.png"), "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

} // namespace qm
