/*
 * Paints still pictures of a skin's windows from the bitmaps in a folder and the numbers in the
 * skin's parameters. Both composers work alike: load a bitmap, cut the wanted cell from it, draw
 * it at the parameters' position, and last cut the result to the window's region. Bitmaps are read
 * anew at each use, and no state is kept between calls. A bitmap that fails to load leaves a gap,
 * except the main form's, without which there is no picture.
 */
#include "skinpreview.h"

#include "regionfile.h"
#include "skinmembers.h"

#include <QFile>
#include <QPainter>

namespace skintools {
namespace {

QImage Load(const QString& folder, const char* name)
{
    return QImage(folder + "/" + name).convertToFormat(QImage::Format_RGB32);
}

// Cells count row by row from the top left: in a 2 by 2 strip, index 2 is column 0, row 1, the
// lower left one.
QImage CellOf(const QImage& strip, int columns, int rows, int index)
{
    if (strip.isNull())
        return {};
    const int w = strip.width() / columns, h = strip.height() / rows;
    return strip.copy((index % columns) * w, (index / columns) * h, w, h);
}

// The shape the game gives the window: nothing for a missing or damaged file
// or one without a region.
std::optional<QRegion> RegionFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const TRegionFileResult parsed = ParseRegionFile(file.readAll(), path);
    if (!parsed.File || !parsed.File->HasRegion)
        return std::nullopt;
    return parsed.File->Region;
}

// Everything outside the region is painted `outside`, as the desktop would show.
void ApplyRegion(QImage& image, const std::optional<QRegion>& region, const QColor& outside)
{
    // Without a region the picture stays whole.
    if (!region)
        return;
    QImage cut(image.size(), QImage::Format_RGB32);
    cut.fill(outside);
    QPainter p(&cut);
    // Each rectangle is copied to the place it came from, so the region's coordinates must be
    // those of the image.
    for (const QRect& r : *region)
        p.drawImage(r.topLeft(), image, r);
    p.end();
    image = cut;
}

// The lowest byte is red: 0xFF8000 gives red 0, green 128, blue 255.
QColor ColourOf(std::int32_t value)
{
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

void Blocks(QPainter& p, const QImage& look, const QPoint& origin)
{
    if (look.isNull() || look.height() == 0)
        return;
    // The look is a row of square blocks as wide as the strip is high.
    const int b = look.height(), count = look.width() / b;
    // A few landed rows and a falling T: enough to judge how blocks read on the skin.
    const char* rows[] = { "............", "....###.....", ".....#......", "............", "#.....##..##",
        "##.#.###.###", "####.#######", "#####.######" };
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 12; ++c)
            if (rows[r][c] == '#') {
                const int k = (r * 5 + c * 3) % count;
                const QImage block = look.copy(k * b, 0, b, b);
                // The eight rows start at row 14 and end at row 21, the bottom of a field 22
                // blocks high.
                p.drawImage(origin + QPoint(c * b, (r + 14) * b), block);
            }
}

} // namespace

QImage ComposeMainWindow(const QString& folder, const TSkinParams& s, const QImage& fieldPicture,
    const QImage& blockLook, const QImage& nextBackground, const QColor& outside)
{
    QImage image = Load(folder, "mainform.bmp");
    if (image.isNull())
        return {};
    QPainter p(&image);
    const QPoint field(s[FieldX], s[FieldY]);
    // The picture is scaled to this size, 12 by 22 blocks of 17 pixels.
    p.drawImage(QRect(field, QSize(204, 374)), fieldPicture);
    Blocks(p, blockLook, field);
    const QPoint preview(s[PreviewX], s[PreviewY]);
    p.drawImage(preview, nextBackground.copy(0, 0, 68, 68));
    if (!blockLook.isNull()) {
        const int b = blockLook.height();
        // Three by two cells; with 17-pixel blocks they take 51 by 34, which the offset centres in
        // the 68-pixel square.
        for (const QPoint& cell : { QPoint(0, 0), QPoint(1, 0), QPoint(1, 1), QPoint(2, 1) })
            p.drawImage(
                preview + QPoint(8, 17) + cell * b, blockLook.copy(4 * b % blockLook.width(), 0, b, b));
    }
    for (std::size_t set = 0; set < 2; ++set) {
        const TButtonSet& buttons = ButtonSets[set];
        // A Y parameter directly follows its X, here and for the buttons and labels below.
        const QPoint origin(s[buttons.SurfaceXParam], s[buttons.SurfaceXParam + 1]);
        for (const TButtonInfo& button : buttons.Buttons)
            p.drawImage(origin + QPoint(s[button.XParam], s[button.XParam + 1]),
                CellOf(Load(folder, button.Strip), 3, 1, 0));
    }
    const QImage minClose = Load(folder, "b_min.bmp");
    p.drawImage(QPoint(s[CloseX], s[CloseY]), CellOf(minClose, 2, 2, 0));
    p.drawImage(QPoint(s[MinimizeX], s[MinimizeY]), CellOf(minClose, 2, 2, 2));
    QFont caption("Liberation Sans");
    caption.setPointSize(s[CaptionFontSize]);
    caption.setBold(true);
    p.setFont(caption);
    if (s[CaptionVisible]) {
        // Text is drawn from its baseline, so the ascent turns the top edge into one.
        const QPoint at(s[CaptionX], s[CaptionY] + QFontMetrics(caption).ascent());
        p.setPen(ColourOf(s[CaptionHighlight]));
        p.drawText(at + QPoint(2, 2), "Brikavo");
        p.setPen(Qt::black);
        p.drawText(at, "Brikavo");
    }
    for (const auto& [x, colour, size, text] : { std::tuple(ScoreX, ScoreColour, ScoreFontSize, "Score: 00"),
             std::tuple(LevelX, LevelColour, LevelFontSize, "Level: 1") }) {
        QFont font("Liberation Serif");
        font.setPointSize(s[size]);
        p.setFont(font);
        p.setPen(ColourOf(s[colour]));
        p.drawText(QPoint(s[x], s[x + 1] + QFontMetrics(font).ascent()), text);
    }
    // Painting must end before the image is replaced.
    p.end();
    ApplyRegion(image, RegionFile(folder + "/backgrn.msk"), outside);
    return image;
}

QImage ComposeMenu(const QString& folder, const TSkinParams& s, int setIndex, const QColor& outside)
{
    const TButtonSet& set = ButtonSets[static_cast<std::size_t>(setIndex)];
    const std::optional<QRegion> region = RegionFile(folder + "/" + set.Region);
    if (!region)
        return {};
    const QRect bound = region->boundingRect();
    // The size reaches from the origin to the region's far edges, so button positions need no
    // shift: a region at x 10, 100 wide, gives 110.
    QImage image(bound.x() + bound.width(), bound.y() + bound.height(), QImage::Format_RGB32);
    image.fill(outside);
    QPainter p(&image);
    for (const TButtonInfo& button : set.Buttons)
        p.drawImage(
            QPoint(s[button.XParam], s[button.XParam + 1]), CellOf(Load(folder, button.Strip), 3, 1, 0));
    p.end();
    ApplyRegion(image, region, outside);
    return image;
}

} // namespace skintools
