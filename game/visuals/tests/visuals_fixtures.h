#pragma once

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QString>

#include <string>
#include <vector>

// Text drawing and image plugins need a running application object; the
// tests share one, created on first use.
inline void EnsureGuiApp()
{
    static int argc = 1;
    static char name[] = "visuals_test";
    static char* argv[] = { name, nullptr };
    static QGuiApplication* app = QGuiApplication::instance() ? nullptr : new QGuiApplication(argc, argv);
    (void)app;
}

// A strip of square block images side by side, block k filled with colours[k].
inline QImage BlockStrip(const std::vector<QRgb>& colours, int size = 17)
{
    QImage strip(size * static_cast<int>(colours.size()), size, QImage::Format_RGB32);
    for (int k = 0; k < static_cast<int>(colours.size()); ++k)
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                strip.setPixel(k * size + x, y, colours[k]);
    return strip;
}

inline QImage Filled(int width, int height, QRgb colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

inline bool Save(const QImage& image, const std::string& path)
{
    return image.save(QString::fromStdString(path));
}
