#pragma once

#include <QImage>
#include <QPixmap>

#include <algorithm>
#include <cmath>

// A skin picture for a label on a screen of `ratio` device pixels per pixel:
// enlarged by the whole factor below the ratio, each pixel a square of equal
// pixels (nearest neighbour), so that the label draws it one to one instead
// of smoothing it. Drawing through QPainter needs nothing of this: without
// the smoothing hint it already enlarges by nearest neighbour.
[[nodiscard]] inline QPixmap PixelArtPixmap(const QImage& image, qreal ratio)
{
    const int whole = std::max(1, static_cast<int>(std::floor(ratio)));
    if (whole == 1 || image.isNull())
        return QPixmap::fromImage(image);
    QPixmap pixmap = QPixmap::fromImage(
        image.scaled(image.size() * whole, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    pixmap.setDevicePixelRatio(whole);
    return pixmap;
}
