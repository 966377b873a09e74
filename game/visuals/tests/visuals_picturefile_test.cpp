/*
 * Checks that ReadPictureFile decodes PNG and BMP files without a plug-in, copes with names that
 * do not match the contents, and reports failure through a null image and an error text. The cases
 * write small files into a temporary folder, read them back and compare pixels or size.
 */
#include "picturefile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

namespace {

// The image plug-ins this process has mapped so far.
std::set<std::string> MappedImagePlugins()
{
    // One library is mapped in several segments, each on its own line with its own addresses.
    // Cutting the line at the folder name drops the addresses, so the set holds each plug-in once.
    std::set<std::string> plugins;
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (const auto at = line.find("/imageformats/"); at != std::string::npos)
            plugins.insert(line.substr(at));
    return plugins;
}

QImage Sample()
{
    // The blue pixel sits off centre so that a mirrored result shows: flipped vertically it would
    // land in row 3, flipped horizontally in column 4.
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(qRgb(200, 30, 30));
    image.setPixel(3, 2, qRgb(0, 0, 255));
    return image;
}

class PictureFile : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Dir.isValid()); }
    QString Write(const QString& name, const char* format) const
    {
        const QString path = Dir.filePath(name);
        EXPECT_TRUE(Sample().save(path, format)) << name.toStdString();
        return path;
    }
    QString WriteBytes(const QString& name, const QByteArray& bytes) const
    {
        const QString path = Dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    QTemporaryDir Dir;
};

// Kept first in the file: the cases below load plug-ins on purpose.
TEST_F(PictureFile, FormatsQtDecodesItselfWakeNoImagePlugin)
{
    const QString png = Write(QStringLiteral("icon.png"), "PNG");
    const QString bmp = Write(QStringLiteral("strip.bmp"), "BMP");
    // Taken after both files are written, so a plug-in that saving might load is not blamed on
    // reading.
    const auto before = MappedImagePlugins();
    EXPECT_EQ(ReadPictureFile(png).pixel(3, 2), qRgb(0, 0, 255));
    EXPECT_EQ(ReadPictureFile(bmp).pixel(3, 2), qRgb(0, 0, 255));
    EXPECT_EQ(MappedImagePlugins(), before);
}

TEST_F(PictureFile, ReadsByNameThenByContents)
{
    struct TCase {
        QString Name;
        const char* Format; // written with it
    };
    const TCase cases[] {
        { QStringLiteral("a.png"), "PNG" },
        { QStringLiteral("a.bmp"), "BMP" },
        { QStringLiteral("UPPER.PNG"), "PNG" },
        { QStringLiteral("png-called.bmp"), "PNG" }, // contents do not match the name
        { QStringLiteral("bmp-called.png"), "BMP" },
        { QStringLiteral("no-ending"), "PNG" },
        { QStringLiteral("a.jpg"), "JPEG" }, // a plug-in's format
    };
    for (const TCase& c : cases) {
        QString error;
        const QImage image = ReadPictureFile(Write(c.Name, c.Format), &error);
        // Only the size is compared, because JPEG is lossy and would not keep the exact colours.
        EXPECT_EQ(image.size(), QSize(8, 6)) << c.Name.toStdString();
        EXPECT_TRUE(error.isEmpty()) << c.Name.toStdString();
    }
}

TEST_F(PictureFile, UnreadableFilesGiveANullImageAndSayWhy)
{
    const QString cases[] {
        // The length 17 is 8 signature bytes, 8 of " garbage" and the closing zero: a correct PNG
        // start with no valid chunk after it.
        WriteBytes(QStringLiteral("broken.png"), QByteArray("\x89PNG\r\n\x1a\n garbage", 17)),
        WriteBytes(QStringLiteral("empty.bmp"), QByteArray()),
        Dir.filePath(QStringLiteral("missing.png")),
    };
    for (const QString& path : cases) {
        QString error;
        EXPECT_TRUE(ReadPictureFile(path, &error).isNull()) << path.toStdString();
        EXPECT_FALSE(error.isEmpty()) << path.toStdString();
    }
}

} // namespace
