/*
 * Draws with the real graphic object into two in-memory views and judges the result by its pixels;
 * the name fitting and the block layer are then tested on their own. The fixture writes a block
 * strip, a next-figure background and a picture to a temporary folder and hands their paths over
 * in a config, which must be accepted before a test draws. Landed blocks live in the field image,
 * the frame adds the picture behind them, and the falling figure goes on the view alone. Many
 * checks therefore compare the view with the frame, or search one of them for a colour.
 */
#include "blocklayer.h"
#include "casename.h"
#include "figura.h"
#include "stakkographic.h"
#include "visuals_fixtures.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <tuple>

namespace {

// The tests find things by exact colour, so each thing drawn has a colour of its own. White is the
// exception: in a block image it means transparent.
const QRgb Green = qRgb(0, 150, 0);
const QRgb Magenta = qRgb(255, 0, 255);
const QRgb Grey = qRgb(100, 100, 100);
const QRgb White = qRgb(255, 255, 255);
const QRgb Paused = qRgb(255, 128, 0);
const QRgb GameOver = qRgb(90, 0, 90);

class TFakeSkin final : public IGraphicSkin {
public:
    QImage StatusPicture(int cell) const override
    {
        // The two pictures differ in size as well as colour, so the rectangle found on the view
        // tells which one was drawn.
        return cell == 0 ? Filled(20, 10, Paused) : Filled(30, 15, GameOver);
    }
    QImage MainImage() const override
    {
        // Every pixel tells where it stands, so a wrong cut shows.
        QImage image(400, 600, QImage::Format_RGB32);
        // The remainders keep both channels below 256: pixel (213, 411) gets red 13 and green 161.
        // Blue is the same throughout, which leaves it free to reveal text.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, qRgb(x % 200, y % 250, 77));
        return image;
    }
    // A field of 204 by 374 cut from here ends at x 217 and y 415, inside the 400 by 600 artwork.
    QPoint FieldPosition() const override { return { 13, 41 }; }
    QRgb LandingColour() const override { return qRgb(0, 0, 0xFF); }
};

// A solid rectangle of blocks, with cells addressed by column first. The image index may exceed
// the number of images, which several tests rely on.
TFigura Shape(int width, int height, int imageIndex = 0)
{
    TFigura shape;
    shape.Width = width;
    shape.Height = height;
    shape.ImageIndex = imageIndex;
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            shape.Cells[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = true;
    return shape;
}

// The bounding rectangle of every pixel of the given colour.
QRect Extent(const QImage& image, QRgb colour)
{
    // Starts as a null rectangle, which uniting with a pixel simply replaces, so a colour that is
    // absent gives an empty result. One stray pixel widens the rectangle, which is how leftovers
    // from an earlier drawing are caught. Alpha is masked off before comparing.
    QRect extent;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & RGB_MASK) == (colour & RGB_MASK))
                extent |= QRect(x, y, 1, 1);
    return extent;
}

QImage Cell(const QImage& image, int column, int row)
{
    return image.copy(column * B, row * B, B, B);
}

class GraphicTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureGuiApp();
        ASSERT_TRUE(Dir.isValid());
        QImage strip = BlockStrip({ Red, Blue });
        // The hole is at the centre of the cell, away from its edges, so the rectangle found for a
        // whole red block is still 17 by 17.
        strip.setPixel(8, 8, White); // a hole in block 0 that shows the picture through
        ASSERT_TRUE(Save(strip, Path("blocks.bmp")));
        // The background is larger than the 68 by 68 box on purpose: magenta on the view would
        // mean that the surplus was scaled in or the cut misplaced.
        QImage back = Filled(80, 80, Magenta);
        for (int y = 0; y < 68; ++y)
            for (int x = 0; x < 68; ++x)
                back.setPixel(x, y, Green);
        ASSERT_TRUE(Save(back, Path("next.bmp")));
        // PNG keeps the grey exact, and a single colour stays exact when the 30 by 40 picture is
        // stretched.
        ASSERT_TRUE(Save(Filled(30, 40, Grey), Path("1.png")));
        // Keeps the last message reported, so a test can compare it with what ConfigureError
        // returns.
        Graphic = std::make_unique<TStakkoGraphic>(FieldBox, NextBox, &Skin, Dir.path().toStdString(),
            [this](const std::string& message) { Reported = message; });
        Graphic->Configure(Config());
        ASSERT_EQ(Graphic->ConfigureError(), "");
    }

    std::string Path(const char* name) const { return Dir.filePath(name).toStdString(); }

    // Each call builds a fresh, valid config, so a test can spoil one path and know that this is
    // the only fault.
    TGraphicConfig Config() const
    {
        TGraphicConfig config;
        config.PictureName = "1.png";
        config.BlockBitmapPath = Path("blocks.bmp");
        config.NextBackgroundPath = Path("next.bmp");
        return config;
    }

    QTemporaryDir Dir;
    TFakeSkin Skin;
    TImageView FieldBox;
    TImageView NextBox;
    std::unique_ptr<TStakkoGraphic> Graphic;
    std::string Reported;
};

TEST_F(GraphicTest, ConfigureSizesBoxesAndCountsBlockImages)
{
    // Twelve columns by 22 rows of 17-pixel cells make 204 by 374; the next-figure box is four
    // cells each way, 68 by 68.
    EXPECT_EQ(FieldBox.Image().size(), QSize(204, 374));
    EXPECT_EQ(NextBox.Image().size(), QSize(68, 68));
    EXPECT_EQ(Graphic->ImageCount(), 2);
    EXPECT_EQ(Graphic->PictureImage().size(), QSize(204, 374));
    // This point lies beyond the picture's own 30 by 40, so grey here shows that the whole field
    // is covered.
    EXPECT_EQ(Graphic->PictureImage().pixel(150, 300), Grey);
}

TEST_F(GraphicTest, LandedBlockShowsPictureThroughItsWhitePixels)
{
    Graphic->ClearAll();
    // Column 3, row 10 puts the block's corner at (51, 170) and its hole at (59, 178). The next
    // cell begins at x 68 and must still show the picture.
    Graphic->StampBlock(3, 10, 0, -1);
    Graphic->RedrawField();
    const QImage& screen = FieldBox.Image();
    EXPECT_EQ(screen.pixel(3 * B, 10 * B), Red);
    EXPECT_EQ(screen.pixel(3 * B + 8, 10 * B + 8), Grey) << "white in a block image is the transparent key";
    EXPECT_EQ(screen.pixel(4 * B, 10 * B), Grey);
    EXPECT_EQ(screen, Graphic->FrameImage());
}

TEST_F(GraphicTest, MissingPictureLeavesThePictureAsItWas)
{
    // No file of this name exists yet: the call has to return false and keep the old picture. The
    // same name succeeds once the file is written.
    EXPECT_FALSE(Graphic->LoadPicture("2.jpg"));
    EXPECT_EQ(Graphic->PictureImage().pixel(0, 0), Grey);
    ASSERT_TRUE(Save(Filled(10, 10, Blue), Path("2.jpg")));
    EXPECT_TRUE(Graphic->LoadPicture("2.jpg"));
    const QRgb loaded = Graphic->PictureImage().pixel(100, 100);
    // JPEG does not keep colours exactly, so the errors of the three channels are added up and 12
    // is allowed in all.
    EXPECT_LE(qAbs(qBlue(loaded) - 200) + qRed(loaded) + qGreen(loaded), 12) << "JPEG stretched to the field";
}

TEST_F(GraphicTest, BadBlockBitmapGivesAMessageAndDrawsNoBlocks)
{
    // Ten pixels are less than one 17-pixel block, so the strip holds no image at all.
    ASSERT_TRUE(Save(Filled(10, 17, Red), Path("narrow.bmp")));
    TGraphicConfig config = Config();
    config.BlockBitmapPath = Path("narrow.bmp");
    Graphic->Configure(config);
    EXPECT_NE(Graphic->ConfigureError().find("narrow.bmp"), std::string::npos);
    EXPECT_EQ(Reported, Graphic->ConfigureError());
    EXPECT_EQ(Graphic->ImageCount(), 0);
    // With no images, index 5 modulo the count would divide by zero; both calls have to cope and
    // leave the box without blocks.
    Graphic->PrepareFigure(Shape(2, 2, 5));
    Graphic->DrawPreview(Shape(2, 2, 5));
    EXPECT_TRUE(Extent(NextBox.Image(), Red).isEmpty());

    config.BlockBitmapPath = Path("absent.bmp");
    Graphic->Configure(config);
    EXPECT_NE(Graphic->ConfigureError().find("absent.bmp"), std::string::npos);
    // The good block strip comes back first, so the missing background is the only thing left to
    // complain about.
    config = Config();
    config.NextBackgroundPath = Path("absent_nxt.bmp");
    Graphic->Configure(config);
    EXPECT_NE(Graphic->ConfigureError().find("absent_nxt.bmp"), std::string::npos);
}

// The figure's block image is its ImageIndex modulo the number of images.
class ImageIndexTest : public GraphicTest,
                       public ::testing::WithParamInterface<std::tuple<int, int, int>> { };

TEST_P(ImageIndexTest, FigureWearsImageIndexModuloImageCount)
{
    const auto [count, index, expected] = GetParam();
    std::vector<QRgb> colours;
    // Red rises by 10 from image to image, so the colour names the image: index 9 of 7 must give
    // image 2, with red 25.
    for (int k = 0; k < count; ++k)
        colours.push_back(qRgb(10 * k + 5, 40, 80));
    ASSERT_TRUE(Save(BlockStrip(colours), Path("strip.bmp")));
    TGraphicConfig config = Config();
    config.BlockBitmapPath = Path("strip.bmp");
    Graphic->Configure(config);
    ASSERT_EQ(Graphic->ConfigureError(), "");
    ASSERT_EQ(Graphic->ImageCount(), count);
    Graphic->PrepareFigure(Shape(1, 1, index));
    EXPECT_EQ(Graphic->FigureImage().pixel(5, 5), colours[expected]);
}

// The cases cover wrapping to a middle image, to the last one and to the first, and a strip with
// one image, where each index must give image 0.
INSTANTIATE_TEST_SUITE_P(Strips, ImageIndexTest,
    ::testing::Values(std::make_tuple(7, 9, 2), std::make_tuple(2, 3, 1), std::make_tuple(2, 4, 0),
        std::make_tuple(1, 6, 0)),
    CaseNamedBy([](const auto& p) {
        return "Index" + std::to_string(std::get<1>(p)) + "Of" + std::to_string(std::get<0>(p));
    }));

TEST_F(GraphicTest, DrawFigureTouchesOnlyItsSaveAreaAndKeepsTheFrameClean)
{
    Graphic->ClearAll();
    // A landed block in the bottom left corner, outside the area drawn later, gives the comparison
    // something more than plain picture to find.
    Graphic->StampBlock(0, 21, 1, -1);
    Graphic->RedrawField();
    // A copy, not a reference: QImage shares its pixels until one side changes, so this keeps the
    // frame as it was before the figure is drawn.
    const QImage frame = Graphic->FrameImage();
    Graphic->PrepareFigure(Shape(2, 1, 0));
    QRect updated;
    // Set only after the field has been redrawn, so the rectangle recorded belongs to DrawFigure.
    FieldBox.OnUpdate = [&](const QRect& r) { updated = r; };

    Graphic->DrawFigure(4, 6);
    // The area starts one cell left of and above the figure and is six cells each way: columns 3
    // to 8 and rows 5 to 10 for a figure at (4, 6). That holds a figure of up to four by four with
    // a margin of one cell, so a move by one cell stays inside it.
    const QRect area(3 * B, 5 * B, 6 * B, 6 * B);
    EXPECT_EQ(updated, area);
    EXPECT_EQ(Graphic->FrameImage(), frame) << "the falling figure never stays in the frame";
    EXPECT_EQ(Extent(FieldBox.Image(), Red), QRect(4 * B, 6 * B, 2 * B, B));
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            // Outside the area the view must match the frame pixel for pixel, which shows that
            // nothing else was repainted.
            if (!area.contains(x, y)) {
                ASSERT_EQ(FieldBox.Image().pixel(x, y), frame.pixel(x, y)) << x << "," << y;
            }
        }
    }
}

// Moves by one cell in any direction leave no trace of the old place, and a
// save area reaching outside the field is clipped.
class FigureMoveTest : public GraphicTest,
                       public ::testing::WithParamInterface<std::tuple<int, int, int, int>> { };

TEST_P(FigureMoveTest, MovedFigureLeavesNoTrace)
{
    const auto [x0, y0, x1, y1] = GetParam();
    Graphic->ClearAll();
    const QImage frame = Graphic->FrameImage();
    Graphic->PrepareFigure(Shape(3, 2, 1));
    Graphic->DrawFigure(x0, y0);
    Graphic->DrawFigure(x1, y1);
    // Blue left at the old place would stretch this rectangle beyond the figure's three by two
    // cells.
    EXPECT_EQ(Extent(FieldBox.Image(), Blue), QRect(x1 * B, y1 * B, 3 * B, 2 * B));
    EXPECT_EQ(Graphic->FrameImage(), frame);
    EXPECT_EQ(FieldBox.Image().size(), QSize(204, 374));
}

// At column or row 0 the area begins at -1, and at (9, 20) it would run to column 13 and row 24 of
// a field that ends at 11 and 21. In that last place the figure itself just fits into the corner.
INSTANTIATE_TEST_SUITE_P(Moves, FigureMoveTest,
    ::testing::Values(std::make_tuple(5, 5, 5, 6), std::make_tuple(5, 5, 4, 5), std::make_tuple(5, 5, 6, 5),
        std::make_tuple(1, 0, 0, 0), std::make_tuple(0, 0, 0, 1), std::make_tuple(9, 19, 9, 20),
        std::make_tuple(8, 20, 9, 20)),
    CaseNamedBy([](const auto& p) {
        const auto [x0, y0, x1, y1] = p;
        return "From" + std::to_string(x0) + "_" + std::to_string(y0) + "To" + std::to_string(x1) + "_"
            + std::to_string(y1);
    }));

TEST_F(GraphicTest, StampFigureAddsTheFigureToTheLandedBlocks)
{
    Graphic->ClearAll();
    Graphic->PrepareFigure(Shape(2, 2, 1));
    // No redraw follows: the call has to put the blocks into the field image and onto the view by
    // itself. Two by two at (10, 20) fills the bottom right corner exactly.
    Graphic->StampFigure(10, 20);
    EXPECT_EQ(Extent(Graphic->FieldImage(), Blue), QRect(10 * B, 20 * B, 2 * B, 2 * B));
    EXPECT_EQ(Extent(FieldBox.Image(), Blue), QRect(10 * B, 20 * B, 2 * B, 2 * B));
    Graphic->PrepareFigure(Shape(1, 1, 0));
    EXPECT_TRUE(Extent(Graphic->FigureImage(), Blue).isEmpty()) << "a new figure blanks the previous one";
}

// Removing one row moves the band on the pile's side by one row as a block;
// the far edge row keeps its pixels.
class ShiftRowsTest : public GraphicTest, public ::testing::WithParamInterface<std::tuple<int, bool>> { };

TEST_P(ShiftRowsTest, RowsMoveAsOneBlock)
{
    const auto [row, bottomUp] = GetParam();
    Graphic->ClearAll();
    for (int r = 0; r < 22; ++r)
        Graphic->StampBlock(r % 12, r, r % 2, -1); // every row different from its neighbours
    // The copy holds the old rows for comparison, since ShiftRows changes the field image in
    // place.
    const QImage before = Graphic->FieldImage();
    Graphic->ShiftRows(row, bottomUp);
    const QImage& after = Graphic->FieldImage();
    for (int r = 0; r < 22; ++r) {
        // Works out where each row should have come from. Removing row 10 from the top down fills
        // rows 1 to 10 from 0 to 9 and leaves row 0 as it was; bottom up, rows 10 to 20 come from
        // 11 to 21 and row 21 stays. Rows on the other side of the removed one do not move.
        int from = r;
        if (!bottomUp && r >= 1 && r <= row)
            from = r - 1;
        if (bottomUp && r >= row && r < 21)
            from = r + 1;
        for (int c = 0; c < 12; ++c)
            ASSERT_EQ(Cell(after, c, r), Cell(before, c, from)) << "cell " << c << "," << r;
    }
    // The view was not redrawn by the test, so ShiftRows must have brought it up to date.
    EXPECT_EQ(FieldBox.Image(), Graphic->FrameImage());
}

// Row 0 from the top and row 21 from the bottom are the edges where nothing moves; row 21 from the
// top and row 0 from the bottom move the most, 21 rows.
INSTANTIATE_TEST_SUITE_P(Rows, ShiftRowsTest,
    ::testing::Values(std::make_tuple(21, false), std::make_tuple(10, false), std::make_tuple(1, false),
        std::make_tuple(0, false), std::make_tuple(0, true), std::make_tuple(10, true),
        std::make_tuple(20, true), std::make_tuple(21, true)),
    CaseNamedBy([](const auto& p) {
        return "Row" + std::to_string(std::get<0>(p)) + (std::get<1>(p) ? "BottomUp" : "TopDown");
    }));

// The next figure stands centred on the box's background, offsets truncated.
class PreviewTest : public GraphicTest,
                    public ::testing::WithParamInterface<std::tuple<int, int, int, int>> { };

TEST_P(PreviewTest, FigureIsCentredWithTruncatedOffsets)
{
    const auto [width, height, ox, oy] = GetParam();
    QRect updated;
    NextBox.OnUpdate = [&](const QRect& r) { updated = r; };
    // A red figure that fills the whole box goes first, so whatever the second preview fails to
    // clear shows as red.
    Graphic->DrawPreview(Shape(4, 4, 0));
    Graphic->DrawPreview(Shape(width, height, 1));
    const QImage& box = NextBox.Image();
    EXPECT_EQ(updated, QRect(0, 0, 68, 68));
    EXPECT_EQ(Extent(box, Blue), QRect(ox, oy, width * B, height * B));
    EXPECT_TRUE(Extent(box, Red).isEmpty()) << "the previous preview is gone";
    EXPECT_TRUE(Extent(box, Magenta).isEmpty()) << "only the top-left 68 x 68 of the background is used";
    // A figure four wide starts at x 0 and may cover the corner, so the background is looked for
    // there only when the figure leaves a margin.
    if (ox > 0) {
        EXPECT_EQ(box.pixel(0, 0), Green);
    }
    EXPECT_EQ(box, Graphic->PreviewFrameImage());
}

// The offset is half of what the figure leaves free, rounded down: three cells leave 68 - 51 = 17
// and give 8, one cell leaves 51 and gives 25, four leave nothing and give 0.
INSTANTIATE_TEST_SUITE_P(Sizes, PreviewTest,
    ::testing::Values(std::make_tuple(2, 2, 17, 17), std::make_tuple(1, 4, 25, 0),
        std::make_tuple(3, 2, 8, 17), std::make_tuple(4, 4, 0, 0), std::make_tuple(1, 1, 25, 25),
        std::make_tuple(4, 1, 0, 25)),
    CaseNamedBy([](const auto& p) {
        return "Figure" + std::to_string(std::get<0>(p)) + "x" + std::to_string(std::get<1>(p));
    }));

TEST_F(GraphicTest, StatusPictureStaysUntilTheFieldIsRedrawn)
{
    Graphic->ClearAll();
    Graphic->ShowStatus(TPoleStatus::Paused);
    EXPECT_EQ(Extent(FieldBox.Image(), Paused), QRect(27, 110, 20, 10));
    // Both pictures start at the same point and the second is larger, so it covers the first
    // completely.
    Graphic->ShowStatus(TPoleStatus::GameOver);
    EXPECT_EQ(Extent(FieldBox.Image(), GameOver), QRect(27, 110, 30, 15));
    // Unlike the falling figure, a status picture is drawn into the frame as well, so it takes a
    // redraw of the field to remove it.
    EXPECT_EQ(Extent(Graphic->FrameImage(), GameOver), QRect(27, 110, 30, 15));
    Graphic->RedrawField();
    EXPECT_TRUE(Extent(FieldBox.Image(), GameOver).isEmpty());
    // Whatever a status of 3 draws or leaves out, view and frame must still agree afterwards.
    Graphic->ShowStatus(static_cast<TPoleStatus>(3));
    EXPECT_EQ(FieldBox.Image(), Graphic->FrameImage());
}

// Pixels near pure yellow or aqua inside a rectangle: the text's colours.
int CountColour(const QImage& image, const QRect& rect, QRgb colour)
{
    int count = 0;
    // The rectangle is clipped to the image first, since reading a pixel outside it is not valid.
    // The loops include bottom() and right() because QRect counts them as the last row and column
    // inside.
    const QRect inside = rect.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            // The differences of the three channels are summed, so only nearly pure pixels count
            // and the softened edges of letters mostly drop out. That is why the tests ask for a
            // minimum and not for an exact number.
            if (qAbs(qRed(p) - qRed(colour)) + qAbs(qGreen(p) - qGreen(colour))
                    + qAbs(qBlue(p) - qBlue(colour))
                < 40)
                ++count;
        }
    return count;
}

TEST_F(GraphicTest, BestScoresAreWrittenOnTheSkinsArtwork)
{
    const QRgb yellow = qRgb(255, 255, 0);
    const QRgb aqua = qRgb(0, 255, 255);
    std::vector<std::string> lines;
    // The score stands before the separator and the name after it, as in "1000`$`Player0".
    for (int i = 0; i < 10; ++i)
        lines.push_back(std::to_string(1000 - i) + "`$`Player" + std::to_string(i));
    lines[2] = "no separator here";
    Graphic->ShowBestScores(lines);
    const QImage& view = FieldBox.Image();
    EXPECT_EQ(view, Graphic->FrameImage());
    EXPECT_EQ(view.pixel(200, 370), qRgb((13 + 200) % 200, (41 + 370) % 250, 77))
        << "skin's artwork from (13, 41)";
    EXPECT_EQ(view.pixel(0, 0), qRgb(13, 41, 77));

    EXPECT_GT(CountColour(view, QRect(10, 10, 110, 30), yellow), 20) << "\"    Name: \"";
    // Strokes found from x 10 on but none before x 29 prove that the leading spaces are drawn and
    // not trimmed.
    EXPECT_EQ(CountColour(view, QRect(0, 10, 29, 30), yellow), 0) << "four spaces before \"Name:\"";
    EXPECT_GT(CountColour(view, QRect(130, 10, 70, 30), yellow), 20) << "\"Score:\"";
    for (int i = 0; i < 10; ++i) {
        // Lines are 25 pixels apart and begin at y 50: the tenth starts at 275 and its strip ends
        // at 299, just above the region checked for being empty.
        const int top = 50 + 25 * i;
        EXPECT_GT(CountColour(view, QRect(10, top, 115, 24), aqua), 10) << "number and name of line " << i;
        const int scorePixels = CountColour(view, QRect(130, top, 74, 24), aqua);
        if (i == 2) {
            EXPECT_EQ(scorePixels, 0) << "a line without separator has no score";
        } else {
            EXPECT_GT(scorePixels, 10) << "score of line " << i;
        }
    }
    EXPECT_EQ(CountColour(view, QRect(0, 300, 204, 74), aqua), 0) << "nothing below the tenth line";
    // The table goes over the field only until the next redraw, which brings the picture back.
    Graphic->RedrawField();
    EXPECT_EQ(CountColour(FieldBox.Image(), FieldBox.Image().rect(), aqua), 0);
}

// A twelve-character name ran on into the score column ("Tester123456100")
// and a ten-digit score was cut at the field's right edge: each name ends
// short of the score, and each score starts at its column with every digit on
// the field. A line without a score leaves its name the room up to the
// field's edge, and no further.
TEST_F(GraphicTest, LongNamesAndScoresStayInsideTheirColumns)
{
    const QRgb aqua = qRgb(0, 255, 255);
    // Four lines for four situations: an ordinary long name, the widest letters with an empty
    // score, the largest 32-bit score, and the widest letters beside a short score.
    Graphic->ShowBestScores(
        { "100`$`Tester123456", "`$`WWWWWWWWWWWW", "2147483647`$`Ann", "5`$`WWWWWWWWWWWW" });
    const QImage& view = FieldBox.Image();
    for (int i = 0; i < 4; ++i) {
        const int top = 50 + 25 * i;
        EXPECT_GT(CountColour(view, QRect(10, top, 110, 24), aqua), 10) << "the name of line " << i;
        // The second line has no score, so its name may cross the gap that the others must leave
        // free at x 126 to 129.
        if (i != 1) {
            EXPECT_EQ(CountColour(view, QRect(126, top, 4, 24), aqua), 0)
                << "the gap before the score of line " << i;
        }
    }
    EXPECT_GT(CountColour(view, QRect(130, 75, 70, 24), aqua), 10) << "the name of a line without a score";
    EXPECT_GT(CountColour(view, QRect(130, 100, 20, 24), aqua), 10) << "the score begins at its column";
    EXPECT_GT(CountColour(view, QRect(180, 100, 20, 24), aqua), 10) << "the score's last digits are shown";
    EXPECT_EQ(CountColour(view, QRect(201, 50, 3, 99), aqua), 0) << "nothing passes the field's edge";
    // The picture under the table has no blue above 77: text is what has.
    int rightmostInk = -1;
    // The columns are walked from left to right, so the value that remains is the rightmost one
    // with text. The rows 125 to 148 belong to the fourth line.
    for (int x = 10; x < 130; ++x)
        for (int y = 125; y < 149; ++y)
            if (qBlue(view.pixel(x, y)) > 120)
                rightmostInk = x;
    EXPECT_GE(rightmostInk, 118) << "a long name beside a score takes its column's room";
    EXPECT_LT(rightmostInk, 126) << "and stops short of the score";
}

// A name is narrowed to its room rather than cut ("1. WWWWWWWWWWWW" showed as
// "1. WWWW..." beside a short score): the widest name the record window takes
// fits whole on the tenth line; only a longer one is cut, and what is drawn
// never needs more than the room.
TEST(FitName, NarrowsBeforeItCutsAndNeverOverrunsTheRoom)
{
    EnsureGuiApp();
    QFont font(QStringLiteral("Times"));
    font.setPixelSize(19);
    const QFontMetrics metrics(font);
    const QString twelve = QStringLiteral("10. WWWWWWWWWWWW");
    const QString forty = QStringLiteral("1. ") + QString(40, QLatin1Char('W'));
    // The same width as the table gives a name, from x 10 to the gap at x 126.
    const int room = 116;
    struct TCase {
        QString Text;
        bool Whole;
        bool Narrowed;
    };
    // The short name needs nothing, twelve wide letters are narrowed but kept whole, and forty are
    // narrowed and cut too.
    for (const TCase& c : { TCase { QStringLiteral("1. Ann"), true, false }, TCase { twelve, true, true },
             TCase { forty, false, true } }) {
        const TNameFit fit = FitName(metrics, c.Text, room);
        EXPECT_EQ(fit.Text == c.Text, c.Whole) << fit.Text.toStdString();
        EXPECT_EQ(fit.Scale < 1.0, c.Narrowed) << c.Text.toStdString();
        EXPECT_GE(fit.Scale, 0.45);
        // The drawn width is the text's natural width times the scale; the small addition only
        // allows for rounding in the division and multiplication.
        EXPECT_LE(metrics.horizontalAdvance(fit.Text) * fit.Scale, room + 0.01) << c.Text.toStdString();
        if (!c.Whole) {
            // U+2026 is the single ellipsis character, which shows that the name was shortened.
            EXPECT_TRUE(fit.Text.endsWith(QChar(0x2026))) << fit.Text.toStdString();
        }
    }
    // The system may put another font in place of Times. If twelve letters fitted without help,
    // the narrowing above would go untested, so that counts as a failure.
    EXPECT_GT(metrics.horizontalAdvance(twelve), room) << "the case narrows nothing";
}

} // namespace

namespace {

// The landed blocks' layer keeps one tile per cell in a pool that drops the
// tiles no cell uses any more: after every change, of many more distinct
// tiles than the pool keeps at once and of row moves past either edge, the
// layer's picture equals a plain image changed by the same pixel copies.
TEST(BlockLayer, EqualsAPlainImageThroughTileChangesAndRowMoves)
{
    // This B hides the shared cell size of 17: cells of 3 pixels keep the image at 15 by 21, small
    // enough to compare after each of 600 steps.
    constexpr int B = 3, Columns = 5, Rows = 7;
    TBlockLayer layer;
    layer.Reset(Columns, Rows, B, White);
    QImage plain = Filled(Columns * B, Rows * B, White);
    // The fixed seed repeats the same run of numbers, so a failing step can be reached again.
    std::mt19937 random(7);
    const auto below = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int step = 0; step < 600; ++step) {
        if (below(4) != 0) {
            const int column = below(Columns), row = below(Rows);
            // Ninety reds, nine places for the dot and 256 greens allow far more tiles than 600
            // steps can use, so repeats are rare and the pool has to keep letting old tiles go.
            QImage tile = Filled(B, B, qRgb(below(90), 0, 0));
            tile.setPixel(below(B), below(B), qRgb(0, below(256), 0));
            layer.SetTile(column, row, tile);
            for (int y = 0; y < B; ++y)
                for (int x = 0; x < B; ++x)
                    plain.setPixel(column * B + x, row * B + y, tile.pixel(x, y));
        } else {
            // Both row numbers run from -1 to 7 and the count from 0 to 7, so bands begin above
            // the first row, reach past the last one, or are empty.
            const int to = below(Rows + 2) - 1, from = below(Rows + 2) - 1, count = below(Rows + 1);
            layer.MoveRows(to, from, count);
            // Source and target may overlap, so the model reads from a copy; reading from plain
            // would pick up rows it had just overwritten.
            const QImage before = plain;
            // The band is clipped at its source here and at its target below. Moving seven rows
            // from 0 to 1 shifts pixel rows 0 to 20 down by 3, and the three that would land on 21
            // to 23 are dropped. Rows that nothing lands on keep their old pixels.
            const QRect source = QRect(0, from * B, Columns * B, count * B).intersected(before.rect());
            for (int y = source.top(); y <= source.bottom(); ++y)
                if (const int target = y + (to - from) * B; target >= 0 && target < plain.height())
                    for (int x = 0; x < plain.width(); ++x)
                        plain.setPixel(x, target, before.pixel(x, y));
        }
        ASSERT_EQ(layer.Image(), plain) << "step " << step;
    }
    layer.Fill(Green);
    EXPECT_EQ(layer.Image(), Filled(Columns * B, Rows * B, Green));
    // Column 4, row 6 is the last cell, so the fill must have reached the far corner. The same
    // cell must then be refused for another colour.
    EXPECT_TRUE(layer.KeyOnly(4, 6, Green | 0xff000000));
    EXPECT_FALSE(layer.KeyOnly(4, 6, White));
}

} // namespace
