// Qt's own hook for reading how much its pixmap cache holds.
#define Q_TEST_QPIXMAPCACHE
#include <QPixmapCache>

#include "trayicon.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class GameIconTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Folder.isValid());
        ASSERT_TRUE(QDir(Folder.path()).mkpath(QStringLiteral("IMAGES")));
    }

    void WritePicture(QSize size, QColor colour)
    {
        QImage picture(size, QImage::Format_ARGB32);
        picture.fill(colour);
        ASSERT_TRUE(picture.save(Folder.filePath(QStringLiteral("IMAGES/brikavo.png"))));
    }

    QTemporaryDir Folder;
};

// The window system takes the icon at each of its sizes. Qt's icon of a
// picture would put each into Qt's pixmap cache, whose upkeep timer then
// wakes the still game 30 s later; the game's icon keeps nothing there.
TEST_F(GameIconTest, GivesItsPicturesWithoutFillingQtsPixmapCache)
{
    for (const bool withFile : { true, false }) {
        SCOPED_TRACE(withFile ? "picture file" : "drawn picture");
        QFile::remove(Folder.filePath(QStringLiteral("IMAGES/brikavo.png")));
        QPixmapCache::clear();
        if (withFile)
            WritePicture(QSize(64, 64), QColor(200, 30, 40));
        const QIcon icon = GameIcon(Folder.path());
        ASSERT_FALSE(icon.isNull());
        const QList<QSize> sizes = icon.availableSizes();
        ASSERT_EQ(sizes, QList<QSize> { withFile ? QSize(64, 64) : QSize(32, 32) });
        const QImage picture = icon.pixmap(sizes.front()).toImage();
        EXPECT_EQ(picture.size(), sizes.front());
        if (withFile)
            EXPECT_EQ(picture.pixelColor(10, 10), QColor(200, 30, 40));
        else
            EXPECT_EQ(picture.pixelColor(8, 8), QColor(255, 200, 0)); // the lit block
        EXPECT_EQ(QPixmapCache::totalUsed(), 0);
    }
}

// Asked for another size, the picture is scaled down to fit it, keeping its
// shape, and never scaled up.
TEST_F(GameIconTest, ScalesItsPictureDownToFitAndNeverUp)
{
    WritePicture(QSize(64, 32), Qt::blue);
    QPixmapCache::clear();
    const QIcon icon = GameIcon(Folder.path());
    const struct {
        QSize Asked;
        QSize Given;
    } cases[] = {
        { { 64, 32 }, { 64, 32 } },
        { { 128, 128 }, { 64, 32 } },
        { { 32, 32 }, { 32, 16 } },
        { { 64, 16 }, { 32, 16 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Asked.width() << "x" << c.Asked.height());
        EXPECT_EQ(icon.actualSize(c.Asked), c.Given);
        const QImage picture = icon.pixmap(c.Asked).toImage();
        EXPECT_EQ(picture.size(), c.Given);
        EXPECT_EQ(picture.pixelColor(picture.width() / 2, picture.height() / 2), QColor(Qt::blue));
    }
    EXPECT_EQ(QPixmapCache::totalUsed(), 0);
}

} // namespace
