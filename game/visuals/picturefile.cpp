/*
 * Reads a picture in two steps: first with the decoder its suffix names, then by its contents.
 */
#include "picturefile.h"

#include <QFileInfo>
#include <QImageReader>

#include <algorithm>
#include <array>
#include <string_view>

namespace {

constexpr std::array<std::string_view, 7> BuiltInFormats { "png", "bmp", "ppm", "pgm", "pbm", "xbm", "xpm" };

} // namespace

QImage ReadPictureFile(const QString& path, QString* error)
{
    // Lower case lets "A.PNG" match the table.
    const QByteArray suffix = QFileInfo(path).suffix().toLower().toLatin1();
    if (std::ranges::find(BuiltInFormats, std::string_view(suffix.constData(), suffix.size()))
        != BuiltInFormats.end()) {
        QImageReader named(path, suffix);
        named.setAutoDetectImageFormat(false);
        QImage image = named.read();
        // The first failure is not reported; a fresh reader starts again, and its error is the one
        // the caller gets.
        if (!image.isNull())
            return image;
    }
    QImageReader reader(path);
    QImage image = reader.read();
    if (image.isNull() && error)
        *error = reader.errorString();
    return image;
}
