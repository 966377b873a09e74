#pragma once

#include "picturesets.h"

#include <QBuffer>
#include <QDir>
#include <QFile>

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QString>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

// Cell edge in pixels, and the colours of the two-image block strip the
// tests draw with.
constexpr int B = 17;
inline const QRgb Red = qRgb(200, 0, 0);
inline const QRgb Blue = qRgb(0, 0, 200);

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

inline std::string JpegBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 95);
    return bytes.toStdString();
}

using TMembers = std::vector<std::pair<std::string, std::string>>;

// Archives as lists of members; extracting writes the members asked for
// (without regard to case) into the folder under lower-case names and reports
// the others, as the real unpacker does; an archive it does not know
// extracts nothing.
class TFakeUnpacker final : public IArchiveUnpacker {
public:
    explicit TFakeUnpacker(QString folder)
        : Folder(std::move(folder))
    {
    }
    TUnpackReport ExtractMembers(const std::string& archivePath, const std::string& password,
        const std::vector<std::string>& names) override
    {
        Calls.emplace_back(archivePath, password);
        TUnpackReport report;
        const auto archive = Archives.find(archivePath);
        if (archive == Archives.end())
            return report;
        for (const auto& [name, content] : archive->second) {
            const QString stored = QString::fromStdString(name);
            const bool asked = std::any_of(names.begin(), names.end(), [&](const std::string& n) {
                return stored.compare(QString::fromStdString(n), Qt::CaseInsensitive) == 0;
            });
            if (!asked) {
                report.Unexpected.push_back(name);
                continue;
            }
            QFile file(QDir(Folder).filePath(stored.toLower()));
            if (file.open(QIODevice::WriteOnly))
                file.write(content.data(), static_cast<qint64>(content.size()));
        }
        return report;
    }
    QString Folder;
    std::map<std::string, TMembers> Archives;
    std::vector<std::pair<std::string, std::string>> Calls;
};
