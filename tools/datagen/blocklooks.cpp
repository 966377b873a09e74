/*
 * Draws strips of coloured blocks in a choice of styles, one style per bitmap name. DrawBlockLook
 * finds the style function in the table that Styles holds, calls it once for each Palette colour
 * on a small image, and joins the results side by side. A style gets a painter, a colour and the
 * block's index; a few use the index to vary their pattern, the others ignore it. The styles count
 * on a fresh painter, with no brush and no antialiasing, and leave their own settings behind when
 * they return. Bevel and Rim are the shared finishing steps, with Rim last because it covers the
 * outermost pixels.
 */
#include "blocklooks.h"

#include "drawkit.h"

#include <QPainter>
#include <QRadialGradient>

#include <cmath>
#include <functional>
#include <map>

namespace datagen {
namespace {

// Every style draws one block into a 17 x 17 image. All of them close the
// block with a dark rim so a figure stays readable on a busy picture.
using TStyle = std::function<void(QPainter&, const QColor&, int)>;

// The position here is both the block's place in the strip and the index handed to the style, so a
// new order changes which figures get which colour and also which pattern variant goes with it.
const QColor Palette[BlockImages] = { QColor(222, 52, 52), QColor(242, 140, 30), QColor(236, 204, 38),
    QColor(58, 182, 70), QColor(38, 188, 210), QColor(52, 102, 224), QColor(152, 72, 204) };

// The whole block as a floating-point rectangle, so styles can inset it by fractions of a pixel.
const QRectF Cell(0, 0, BlockSize, BlockSize);

// The half-pixel inset puts the middle of a one-pixel pen on the centre of the border pixels, so
// the line fills columns and rows 0 and 16 and is not cut by the image edge.
void Rim(QPainter& p, const QColor& c, double radius = 0)
{
    // Gem and Pastel arrive with a brush still set; without this reset the rectangle would be
    // filled and hide the drawing.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(c, 1));
    if (radius > 0)
        p.drawRoundedRect(Cell.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    else
        p.drawRect(Cell.adjusted(0.5, 0.5, -0.5, -0.5));
}

// Draws nested square rings just inside the rim, light at the top and left, dark at the bottom and
// right. For width 2 the rings run from 1 to 15 and from 2 to 14, with amounts 0.55 and 0.37 for
// the light sides and 0.45 and 0.33 for the dark ones. A width above 4 would make both amounts
// negative.
void Bevel(QPainter& p, const QColor& c, int width)
{
    for (int i = 0; i < width; ++i) {
        const int a = 1 + i, b = BlockSize - 2 - i;
        p.setPen(Lighter(c, 0.55 - 0.18 * i));
        p.drawLine(a, a, b, a);
        p.drawLine(a, a, a, b);
        // The dark sides come second, so they own the two corners they share with the light sides,
        // (a, b) and (b, a).
        p.setPen(Darker(c, 0.45 - 0.12 * i));
        p.drawLine(a, b, b, b);
        p.drawLine(b, a, b, b);
    }
}

void Classic(QPainter& p, const QColor& c, int)
{
    p.fillRect(Cell, c);
    Bevel(p, c, 2);
    Rim(p, Darker(c, 0.7));
}

// The dark fill stays visible in the outer pixel and behind the rounded corners, which gives the
// rim without a call to Rim.
void Glossy(QPainter& p, const QColor& c, int)
{
    p.fillRect(Cell, Darker(c, 0.75));
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient body(0, 0, 0, BlockSize);
    body.setColorAt(0, Lighter(c, 0.25));
    body.setColorAt(1, Darker(c, 0.3));
    p.setPen(Qt::NoPen);
    p.setBrush(body);
    p.drawRoundedRect(Cell.adjusted(1, 1, -1, -1), 3, 3);
    // The ramp runs to y = 9 but the highlight ends at 8.5, so it still has a little white at its
    // lower edge and reads as a reflection with a border.
    QLinearGradient shine(0, 1, 0, 9);
    shine.setColorAt(0, QColor(255, 255, 255, 210));
    shine.setColorAt(1, QColor(255, 255, 255, 30));
    p.setBrush(shine);
    p.drawRoundedRect(QRectF(2.5, 2, 12, 6.5), 3, 3);
}

void Flat(QPainter& p, const QColor& c, int)
{
    p.fillRect(Cell, c);
    p.setPen(Darker(c, 0.35));
    // A one-pixel pen makes a stroked QRect one pixel larger than its size: 14 wide from 1 covers
    // pixels 1 to 15, which is the ring right inside the rim. The other styles that use BlockSize
    // - 3 rely on the same sum.
    p.drawRect(QRect(1, 1, BlockSize - 3, BlockSize - 3));
    Rim(p, Darker(c, 0.75));
}

void Rounded(QPainter& p, const QColor& c, int)
{
    p.fillRect(Cell, QColor(24, 24, 34));
    p.setRenderHint(QPainter::Antialiasing);
    // The centre lies up and left of the middle, so the block seems lit from that corner.
    QRadialGradient g(QPointF(6, 6), 13);
    g.setColorAt(0, Lighter(c, 0.35));
    g.setColorAt(1, Darker(c, 0.2));
    p.setBrush(g);
    p.setPen(QPen(Darker(c, 0.55), 1));
    p.drawRoundedRect(Cell.adjusted(1, 1, -1, -1), 5, 5);
}

void Glass(QPainter& p, const QColor& c, int)
{
    const QColor tint = Mix(c, QColor(40, 60, 80), 0.35);
    QLinearGradient g(0, 0, BlockSize, BlockSize);
    g.setColorAt(0, Lighter(tint, 0.45));
    g.setColorAt(0.5, tint);
    g.setColorAt(1, Darker(tint, 0.3));
    p.fillRect(Cell, g);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(255, 255, 255, 170), 1.5));
    p.drawLine(QPointF(3, 9), QPointF(9, 3));
    p.setPen(QPen(QColor(255, 255, 255, 90), 1));
    p.drawLine(QPointF(4, 13), QPointF(13, 4));
    // The slanted reflections need smoothing, but the frame and rim must be sharp single pixels,
    // so smoothing goes off before them.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Lighter(tint, 0.6));
    p.drawRect(QRect(1, 1, BlockSize - 3, BlockSize - 3));
    Rim(p, Darker(tint, 0.7));
}

// Builds brushed metal row by row. Rows 0 to 7 have an offset of 0.18 against a ripple of at most
// 0.12, so they are always lightened; from row 8 on the offset is -0.1, so they are mostly
// darkened.
void Metal(QPainter& p, const QColor& c, int)
{
    const QColor steel = Mix(QColor(150, 155, 165), c, 0.35);
    for (int y = 0; y < BlockSize; ++y) {
        const double wave = 0.12 * std::sin(y * 1.7) + (y < BlockSize / 2 ? 0.18 : -0.1);
        // The sign picks the function and the amount is passed as a positive number: row 0 gives
        // 0.18 and is lightened, row 9 gives about -0.05 and is darkened by 0.05.
        p.setPen(wave > 0 ? Lighter(steel, wave) : Darker(steel, -wave));
        p.drawLine(0, y, BlockSize - 1, y);
    }
    Bevel(p, steel, 1);
    // The four dots are rivets, drawn after the bevel and clear of its ring at 1 and 15.
    p.setPen(Darker(steel, 0.5));
    for (const QPoint& at : { QPoint(3, 3), QPoint(13, 3), QPoint(3, 13), QPoint(13, 13) })
        p.drawPoint(at);
    Rim(p, Darker(steel, 0.7));
}

void Stone(QPainter& p, const QColor& c, int index)
{
    // The seed depends on the index alone, so the grain is the same on each run yet differs
    // between the seven blocks.
    TStream noise(1000 + static_cast<std::uint64_t>(index));
    const QColor base = Mix(c, QColor(120, 115, 105), 0.45);
    for (int y = 0; y < BlockSize; ++y)
        for (int x = 0; x < BlockSize; ++x) {
            // One number is drawn per pixel, row by row; swapping the loops or drawing an extra
            // number would change the whole texture.
            const double n = noise.Range(-0.22, 0.22);
            p.setPen(n > 0 ? Lighter(base, n) : Darker(base, -n));
            p.drawPoint(x, y);
        }
    p.setPen(Darker(base, 0.5));
    p.drawLine(4, 6, 8, 9);
    p.drawLine(8, 9, 8, 13);
    Bevel(p, base, 1);
    Rim(p, Darker(base, 0.7));
}

void Candy(QPainter& p, const QColor& c, int)
{
    p.fillRect(Cell, c);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Lighter(c, 0.55), 2.5));
    // Stripes rise at 45 degrees from the bottom edge. Starting at -17 is needed to cover the
    // upper left half: the first line only touches the corner (0, 0), and the last, from 13,
    // leaves through the right side, where the image clips it.
    for (int k = -BlockSize; k < BlockSize; k += 6)
        p.drawLine(QPointF(k, BlockSize), QPointF(k + BlockSize, 0));
    p.setRenderHint(QPainter::Antialiasing, false);
    Rim(p, Darker(c, 0.6));
}

void Neon(QPainter& p, const QColor& c, int)
{
    // A bright tube inset from the edge, glowing into the dark on both sides.
    const QColor night(14, 14, 26);
    p.fillRect(Cell, night);
    const QColor bright = Lighter(c, 0.35);
    // The rings sit side by side without overlap: dim at 1 and 4, bright at 2, brightest at 3,
    // while pixel 0 keeps the night colour as the rim. The fill at the end covers 5 to 11, exactly
    // the space inside the inner ring.
    p.setPen(Mix(bright, night, 0.6));
    p.drawRect(QRect(1, 1, BlockSize - 3, BlockSize - 3));
    p.drawRect(QRect(4, 4, BlockSize - 9, BlockSize - 9));
    p.setPen(bright);
    p.drawRect(QRect(2, 2, BlockSize - 5, BlockSize - 5));
    p.setPen(Lighter(bright, 0.5));
    p.drawRect(QRect(3, 3, BlockSize - 7, BlockSize - 7));
    p.fillRect(QRect(5, 5, BlockSize - 10, BlockSize - 10), Mix(c, night, 0.8));
}

void Pixel(QPainter& p, const QColor& c, int)
{
    // 8-bit look: a 5 x 5 grid of 3-pixel dots inside a one-pixel frame.
    p.fillRect(Cell, c);
    // The two light bars form an L in the upper left corner and the two dark ones a matching L in
    // the lower right, which suggests light from above.
    p.fillRect(QRect(2, 2, 6, 3), Lighter(c, 0.6));
    p.fillRect(QRect(2, 5, 3, 3), Lighter(c, 0.6));
    p.fillRect(QRect(11, 11, 4, 4), Darker(c, 0.35));
    p.fillRect(QRect(8, 13, 3, 2), Darker(c, 0.35));
    Rim(p, QColor(20, 20, 20));
}

void Jelly(QPainter& p, const QColor& c, int)
{
    p.fillRect(Cell, Darker(c, 0.6));
    p.setRenderHint(QPainter::Antialiasing);
    // The bright centre is below the middle, so the body seems to glow from within, while the
    // small white ellipse above it acts as the surface reflection.
    QRadialGradient g(QPointF(8.5, 11), 10);
    g.setColorAt(0, Lighter(c, 0.2));
    g.setColorAt(0.8, c);
    g.setColorAt(1, Darker(c, 0.35));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(Cell.adjusted(1, 1, -1, -1), 6, 6);
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawEllipse(QRectF(4, 3, 4, 3));
}

// Colours whole columns from two sine waves, so the grain runs vertically. The index shifts the
// phase of the slow wave only, which gives the seven blocks related but different boards; together
// the waves never exceed 0.24.
void Wood(QPainter& p, const QColor& c, int index)
{
    const QColor wood = Mix(QColor(150, 100, 55), c, 0.35);
    for (int x = 0; x < BlockSize; ++x) {
        const double grain = 0.16 * std::sin(x * 1.3 + index) + 0.08 * std::sin(x * 3.1);
        p.setPen(grain > 0 ? Lighter(wood, grain) : Darker(wood, -grain));
        p.drawLine(x, 0, x, BlockSize - 1);
    }
    p.setPen(Darker(wood, 0.4));
    p.drawPoint(6, 8);
    p.drawPoint(7, 9);
    Bevel(p, wood, 1);
    Rim(p, Darker(wood, 0.7));
}

void Marble(QPainter& p, const QColor& c, int index)
{
    const QColor stone = Mix(c, QColor(235, 230, 225), 0.45);
    p.fillRect(Cell, stone);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath vein;
    // The vein starts at y = 4, 5 or 6 depending on the index, so neighbouring colours do not
    // share the same line; index 6 is back at 4.
    vein.moveTo(0, 4 + index % 3);
    vein.cubicTo(6, 1, 9, 14, 17, 10);
    p.strokePath(vein, QPen(Darker(stone, 0.35), 1));
    QPainterPath vein2;
    vein2.moveTo(3, 17);
    vein2.cubicTo(5, 11, 12, 9, 14, 0);
    p.strokePath(vein2, QPen(Darker(stone, 0.2), 0.8));
    p.setRenderHint(QPainter::Antialiasing, false);
    Rim(p, Darker(c, 0.6));
}

void Brick(QPainter& p, const QColor& c, int)
{
    const QColor mortar = Darker(c, 0.55);
    p.fillRect(Cell, mortar);
    // Each pair is a course's top and its height including one row of mortar, so bricks are 4
    // pixels high and mortar shows at y = 5, 10 and 15.
    const int rows[3][2] = { { 1, 5 }, { 6, 5 }, { 11, 5 } };
    for (int r = 0; r < 3; ++r) {
        // The middle course is moved by half of the 8-pixel brick pitch. Its joints fall at x = 4
        // and 12, against 0, 8 and 16 in the other two; the brick that starts at -3 is clipped by
        // the image.
        const int shift = r % 2 == 0 ? 0 : -4;
        for (int x = shift; x < BlockSize; x += 8)
            p.fillRect(QRect(x + 1, rows[r][0], 7, rows[r][1] - 1), r % 2 ? c : Lighter(c, 0.1));
    }
    Rim(p, Darker(c, 0.75));
}

// Four sloping faces join the block's corners to an inner square from 5 to 12, each shaded by its
// direction: the top is lightest, the bottom darkest. The square in the plain colour closes the
// middle.
void Gem(QPainter& p, const QColor& c, int)
{
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF a(0, 0), b(BlockSize, 0), cc(BlockSize, BlockSize), d(0, BlockSize);
    const QPointF ia(5, 5), ib(12, 5), ic(12, 12), id(5, 12);
    const auto face = [&](QPointF p1, QPointF p2, QPointF p3, QPointF p4, const QColor& fill) {
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawPolygon(QPolygonF({ p1, p2, p3, p4 }));
    };
    face(a, b, ib, ia, Lighter(c, 0.45));
    face(b, cc, ic, ib, Darker(c, 0.25));
    face(cc, d, id, ic, Darker(c, 0.45));
    face(d, a, ia, id, Lighter(c, 0.15));
    face(ia, ib, ic, id, c);
    p.setRenderHint(QPainter::Antialiasing, false);
    Rim(p, Darker(c, 0.7));
}

void Carbon(QPainter& p, const QColor& c, int)
{
    for (int y = 0; y < BlockSize; ++y)
        for (int x = 0; x < BlockSize; ++x) {
            // Integer halves turn pixels into 2 x 2 squares in a checker pattern: (0, 0) and (1,
            // 1) give an even sum and the lighter grey, (2, 0) gives 1 and the darker, (2, 2) is
            // light again.
            const bool weave = ((x / 2 + y / 2) % 2) == 0;
            p.setPen(weave ? QColor(52, 54, 60) : QColor(30, 31, 36));
            p.drawPoint(x, y);
        }
    p.setPen(c);
    p.drawRect(QRect(1, 1, BlockSize - 3, BlockSize - 3));
    p.fillRect(QRect(2, 2, BlockSize - 4, 2), Mix(c, QColor(30, 31, 36), 0.3));
    Rim(p, QColor(10, 10, 12));
}

void Pastel(QPainter& p, const QColor& c, int)
{
    const QColor soft = Lighter(c, 0.45);
    p.fillRect(Cell, soft);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Darker(c, 0.15), 1));
    p.setBrush(Lighter(soft, 0.25));
    p.drawEllipse(QRectF(4.5, 4.5, 8, 8));
    p.setRenderHint(QPainter::Antialiasing, false);
    Rim(p, Darker(c, 0.5));
}

void Outline(QPainter& p, const QColor& c, int)
{
    // Cartoon cel: a flat colour inside a heavy ink line, one highlight stroke.
    p.fillRect(Cell, QColor(16, 16, 20));
    // The inset of 2 leaves the ink fill showing as a line two pixels thick, so no Rim call is
    // needed. The shadow bar below spans 2 to 14, the full width of this area.
    p.fillRect(Cell.adjusted(2, 2, -2, -2), c);
    p.fillRect(QRect(4, 4, 6, 2), Lighter(c, 0.6));
    p.fillRect(QRect(4, 6, 2, 3), Lighter(c, 0.6));
    p.fillRect(QRect(2, 12, 13, 3), Darker(c, 0.2));
}

void Bubble(QPainter& p, const QColor& c, int)
{
    // This dark colour remains in the corners that the circle does not reach and takes the place
    // of a rim.
    p.fillRect(Cell, Darker(c, 0.7));
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient g(QPointF(6, 6), 11);
    g.setColorAt(0, Lighter(c, 0.7));
    g.setColorAt(0.35, Lighter(c, 0.15));
    g.setColorAt(1, Darker(c, 0.3));
    p.setBrush(g);
    p.setPen(QPen(Darker(c, 0.45), 1));
    p.drawEllipse(Cell.adjusted(1, 1, -1, -1));
}

void Sunset(QPainter& p, const QColor& c, int)
{
    QLinearGradient g(0, 0, 0, BlockSize);
    g.setColorAt(0, Lighter(c, 0.3));
    g.setColorAt(0.55, c);
    g.setColorAt(1, Mix(c, QColor(120, 20, 60), 0.55));
    p.fillRect(Cell, g);
    p.setPen(Lighter(c, 0.5));
    p.drawLine(2, 2, BlockSize - 3, 2);
    Rim(p, Mix(Darker(c, 0.6), QColor(60, 0, 40), 0.4));
}

void Ice(QPainter& p, const QColor& c, int)
{
    const QColor ice = Mix(c, QColor(200, 235, 250), 0.55);
    QLinearGradient g(0, 0, BlockSize, BlockSize);
    g.setColorAt(0, Lighter(ice, 0.4));
    g.setColorAt(1, Darker(ice, 0.1));
    p.fillRect(Cell, g);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(250, 252, 254), 1));
    // The three cracks meet at (7, 7), so moving that point means changing all three lines.
    p.drawLine(QPointF(3, 12), QPointF(7, 7));
    p.drawLine(QPointF(7, 7), QPointF(13, 5));
    p.drawLine(QPointF(7, 7), QPointF(9, 13));
    p.setRenderHint(QPainter::Antialiasing, false);
    Rim(p, Darker(c, 0.45));
}

void Lava(QPainter& p, const QColor& c, int index)
{
    p.fillRect(Cell, QColor(40, 18, 14));
    p.setRenderHint(QPainter::Antialiasing);
    const QColor glow = Mix(c, QColor(255, 170, 40), 0.35);
    QPainterPath cracks;
    // The index moves the crack's left end between y = 5 and 8. Each moveTo begins a new branch,
    // so one path holds the whole net and can be stroked twice.
    cracks.moveTo(1, 5 + index % 4);
    cracks.lineTo(7, 8);
    cracks.lineTo(10, 3);
    cracks.moveTo(7, 8);
    cracks.lineTo(9, 16);
    cracks.moveTo(9, 11);
    cracks.lineTo(16, 12);
    // The wide dim stroke must come before the narrow bright one, which then leaves a band of glow
    // on both sides.
    p.strokePath(cracks, QPen(Mix(glow, QColor(40, 18, 14), 0.5), 3));
    p.strokePath(cracks, QPen(glow, 1.3));
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Mix(glow, QColor(40, 18, 14), 0.4));
    p.drawRect(QRect(1, 1, BlockSize - 3, BlockSize - 3));
    Rim(p, QColor(12, 6, 4));
}

// The table is built on the first call and kept. Lookup is exact, including upper and lower case,
// and iteration follows the map's key order, not the order written here. A new style needs its
// function and one entry.
const std::map<std::string, TStyle>& Styles()
{
    static const std::map<std::string, TStyle> styles = {
        { "Standard.bmp", Classic },
        { "glossy.bmp", Glossy },
        { "flat.bmp", Flat },
        { "rounded.bmp", Rounded },
        { "glass.bmp", Glass },
        { "metal.bmp", Metal },
        { "stone.bmp", Stone },
        { "candy.bmp", Candy },
        { "neon.bmp", Neon },
        { "pixel.bmp", Pixel },
        { "jelly.bmp", Jelly },
        { "wood.bmp", Wood },
        { "marble.bmp", Marble },
        { "brick.bmp", Brick },
        { "gem.bmp", Gem },
        { "carbon.bmp", Carbon },
        { "pastel.bmp", Pastel },
        { "outline.bmp", Outline },
        { "bubble.bmp", Bubble },
        { "sunset.bmp", Sunset },
        { "ice.bmp", Ice },
        { "lava.bmp", Lava },
    };
    return styles;
}

} // namespace

// Builds a strip of 119 x 17 pixels, with block k starting at x = k * 17, so the last one covers
// 102 to 118.
QImage DrawBlockLook(const std::string& fileName)
{
    const auto style = Styles().find(fileName);
    if (style == Styles().end())
        return {};
    QImage strip = NewImage(BlockSize * BlockImages, BlockSize);
    QPainter strip_painter(&strip);
    for (int k = 0; k < BlockImages; ++k) {
        // A new image and painter per block keep pens, brushes and render hints from leaking into
        // the next one. It also clips strokes at the block's edge, where they would otherwise run
        // into the neighbour.
        QImage block = NewImage(BlockSize, BlockSize);
        {
            // The inner scope ends this painter before the block is read by drawImage.
            QPainter p(&block);
            style->second(p, Palette[k], k);
        }
        strip_painter.drawImage(k * BlockSize, 0, block);
    }
    // The painter has to let go of the strip before its pixels are changed directly and the image
    // is returned.
    strip_painter.end();
    // Strong highlights can reach pure white; this makes sure the strip holds no pixel of exactly
    // that colour.
    ReplaceWhite(strip);
    return strip;
}

// Names come in the map's order, where "Standard.bmp" is first because capitals sort before small
// letters.
std::vector<std::string> BlockLookNames()
{
    std::vector<std::string> names;
    for (const auto& [name, style] : Styles())
        names.push_back(name);
    return names;
}

} // namespace datagen
