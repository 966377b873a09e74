#include "figura.h"
#include "figuresymbols.h"
#include "graphicview.h"
#include "stakkographic.h"
#include "visuals_fixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A 1 x 1 figure of the given kind and block image.
TFigura OneBlock(int kind, int imageIndex)
{
    TFigura figure;
    figure.Kind = kind;
    figure.ImageIndex = imageIndex;
    figure.Cells[0][0] = true;
    return figure;
}

int Luma(QRgb pixel)
{
    return (qRed(pixel) * 299 + qGreen(pixel) * 587 + qBlue(pixel) * 114) / 1000;
}

// Draws single blocks with a block bitmap and hands back what the falling
// figure's image shows.
class TBlockPainter {
public:
    TBlockPainter(const std::string& blockBitmap, const std::string& nextBackground)
    {
        EnsureGuiApp();
        Graphic.Configure(Config(blockBitmap, nextBackground));
    }

    static TGraphicConfig Config(const std::string& blockBitmap, const std::string& nextBackground)
    {
        TGraphicConfig config;
        config.BlockBitmapPath = blockBitmap;
        config.NextBackgroundPath = nextBackground;
        return config;
    }

    QImage Block(const TFigura& figure)
    {
        Graphic.PrepareFigure(figure);
        return Graphic.FigureImage().copy(0, 0, B, B);
    }

    TImageView FieldBox;
    TImageView NextBox;
    TStakkoGraphic Graphic { FieldBox, NextBox, nullptr, "." };
};

class KindSymbolsTest : public testing::Test {
protected:
    void SetUp() override
    {
        EnsureGuiApp();
        ASSERT_TRUE(Dir.isValid());
        ASSERT_TRUE(Save(BlockStrip({ qRgb(240, 230, 60), qRgb(20, 20, 120) }), Path("blocks.bmp")));
        ASSERT_TRUE(Save(Filled(68, 68, qRgb(0, 120, 0)), Path("next.bmp")));
    }
    std::string Path(const char* name) const { return Dir.filePath(name).toStdString(); }

    QTemporaryDir Dir;
};

// With the aid off the blocks must be exactly the block bitmap's, as before
// the aid existed.
TEST_F(KindSymbolsTest, OffDrawsThePlainBlock)
{
    TBlockPainter painter(Path("blocks.bmp"), Path("next.bmp"));
    EXPECT_EQ(painter.Block(OneBlock(3, 0)), Filled(B, B, qRgb(240, 230, 60)));
}

// The mark's ink dots must be exactly the kind's picture, dark on a bright
// block and light on a dark one, so that it reads on any look; a figure of no
// file gets none.
TEST_F(KindSymbolsTest, InkDotsAreTheKindsPictureInTheContrastingShade)
{
    TBlockPainter painter(Path("blocks.bmp"), Path("next.bmp"));
    painter.Graphic.SetKindSymbols(true);
    for (const int imageIndex : { 0, 1 }) {
        const QImage block = painter.Block(OneBlock(4, imageIndex));
        const QRgb plain = imageIndex == 0 ? qRgb(240, 230, 60) : qRgb(20, 20, 120);
        const QRgb ink = block.pixel(4 + 1, 4 + 1); // the square's top-left dot
        EXPECT_GE(std::abs(Luma(ink) - Luma(plain)), 100) << "image " << imageIndex;
        const TFigureSymbol& symbol = *FigureSymbolOf(4);
        for (int y = 0; y < TFigureSymbol::Size; ++y)
            for (int x = 0; x < TFigureSymbol::Size; ++x)
                EXPECT_EQ(block.pixel(5 + x, 5 + y) == ink, symbol.Dot(x, y)) << x << "," << y;
        EXPECT_EQ(block.pixel(0, 0), plain) << "the block's edge stays as drawn";
    }
    EXPECT_EQ(painter.Block(OneBlock(-1, 0)), Filled(B, B, qRgb(240, 230, 60)));
}

TEST_F(KindSymbolsTest, NextFigureBoxAndLandedBlocksCarryTheMark)
{
    TBlockPainter painter(Path("blocks.bmp"), Path("next.bmp"));
    painter.Graphic.SetKindSymbols(true);
    painter.Graphic.ClearAll();
    const TFigura figure = OneBlock(0, 1);
    const QImage marked = painter.Block(figure);
    painter.Graphic.DrawPreview(figure);
    EXPECT_EQ(painter.NextBox.Image().copy(25, 25, B, B), marked); // a 1 x 1 figure sits at (25, 25)
    painter.Graphic.StampFigure(2, 5);
    EXPECT_EQ(painter.Graphic.FieldImage().copy(2 * B, 5 * B, B, B), marked);
}

// A pile rebuilt block by block (a restored game) shows the marks its
// figures had; a block of no known kind shows the plain image.
TEST_F(KindSymbolsTest, BlocksStampedWithTheirKindCarryItsMark)
{
    TBlockPainter painter(Path("blocks.bmp"), Path("next.bmp"));
    painter.Graphic.SetKindSymbols(true);
    painter.Graphic.ClearAll();
    const QImage marked = painter.Block(OneBlock(5, 1));
    painter.Graphic.StampBlock(7, 20, 1, 5);
    painter.Graphic.StampBlock(8, 20, 1, -1);
    EXPECT_EQ(painter.Graphic.FieldImage().copy(7 * B, 20 * B, B, B), marked);
    EXPECT_EQ(painter.Graphic.FieldImage().copy(8 * B, 20 * B, B, B), Filled(B, B, qRgb(20, 20, 120)));
    painter.Graphic.SetKindSymbols(false);
    painter.Graphic.StampBlock(7, 19, 1, 5);
    EXPECT_EQ(painter.Graphic.FieldImage().copy(7 * B, 19 * B, B, B), Filled(B, B, qRgb(20, 20, 120)));
}

// Every block look the game ships: in each of its block images the seven
// figures of the standard set must show seven different blocks.
TEST(KindSymbolsShippedLooks, TheSevenStandardKindsDifferInEveryLook)
{
    const QDir figures(QStringLiteral(BRIKAVO_APPDIR "/FIGURES"));
    QFile list(figures.filePath(QStringLiteral("blooks_f.cfg")));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly | QIODevice::Text));
    QTextStream lines(&list);
    int looks = 0;
    while (!lines.atEnd()) {
        const QString name = lines.readLine().trimmed();
        if (name.isEmpty())
            continue;
        ++looks;
        TBlockPainter painter(figures.filePath(name).toStdString(), "");
        painter.Graphic.SetKindSymbols(true);
        ASSERT_GT(painter.Graphic.ImageCount(), 0) << name.toStdString();
        for (int k = 0; k < painter.Graphic.ImageCount(); ++k) {
            std::vector<QImage> blocks;
            for (int kind = 0; kind < 7; ++kind)
                blocks.push_back(painter.Block(OneBlock(kind, k)));
            for (int a = 0; a < 7; ++a)
                for (int b = a + 1; b < 7; ++b)
                    EXPECT_NE(blocks[a], blocks[b])
                        << name.toStdString() << " image " << k << ": kinds " << a << " and " << b;
        }
    }
    EXPECT_GE(looks, 3);
}

} // namespace
