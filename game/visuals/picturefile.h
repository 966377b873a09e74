#pragma once

#include <QImage>
#include <QString>

// Reads a picture file. A file whose name ends in a format Qt decodes itself
// (.png, .bmp, .ppm, .pgm, .pbm, .xbm, .xpm) is read with that decoder
// alone: a plain QImageReader would first ask every image plug-in whether it
// can read the file, and so load them all (GIF, ICO, JPEG, SVG and the SVG
// library) before the first window shows. Any other file, and one whose
// contents do not match its name, is read as QImageReader reads it, by its
// contents. A null image when it cannot be read; `error` then says why.
[[nodiscard]] QImage ReadPictureFile(const QString& path, QString* error = nullptr);
