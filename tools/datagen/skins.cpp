/*
 * Paints all pictures, hit masks and window regions of a skin from a design (sizes, outlines,
 * colours) and the positions in its parameters. The main picture is drawn first, because the main
 * window's buttons are painted over pieces copied from it and so blend with it when shown in
 * place. Coverage decides which pixels belong to an outline, and the pictures, masks and regions
 * all rest on that same hard-edged fill. DrawSkin runs the steps in order, and a TSkinWriter saves
 * each result and remembers whether any save failed.
 */
#include "skins.h"

#include "drawkit.h"
#include "region.h"
#include "regionfile.h"
#include "skinmembers.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>

namespace datagen {
namespace {

using namespace skintools;

// Both designs fill these colours by position, in exactly this order. All are QColor, so the
// compiler can't notice a swapped pair: a new or moved field means changing both lists as well.
struct TPalette {
    QColor BodyTop, BodyBottom, Edge, Title, TitleBottom, Well, WellEdge, Face, Accent, Glyph, Text;
};

// Sizes and look of one skin. Places come from its params.cfg.
struct TDesign {
    // Canvas of the main picture and of its coverage image; Silhouette is given in the same
    // coordinates and has to fit inside it.
    QSize Main;
    std::function<QPainterPath(const QSizeF&)> Shape; // silhouettes of windows and button faces
    // Unlike Shape, which starts at 0, 0 and gets only a size, this takes the rectangle at its
    // final place, so one function serves both the strip cells and the masks.
    std::function<QPainterPath(const QRectF&)> Face;
    QPainterPath Silhouette;
    TPalette Colours;
    // Sizes of the two button areas on the main window. Each gives the size of that area's hit
    // mask and of the dark tray painted behind it.
    QSize ButtonSurface, LauncherSurface;
    // SurfaceSet reads this with at(), which throws for a missing name, so each button of the two
    // main-window sets needs an entry.
    std::map<std::string, QSize> ButtonSizes; // by strip name
    QSize ImageButton { 20, 20 }, Send { 114, 35 }, Status { 150, 56 }, Record { 230, 120 };
    // Each menu is a whole number of tiles, since the tiles alone make up its picture: 112 x 250
    // with 56 x 50 tiles is 2 x 5, and 240 x 92 with 48 x 46 tiles is 5 x 2.
    QSize SettingsMenu, HelpMenu, SettingsTile, HelpTile;
    QString Motto;
};

QPainterPath Rounded(const QRectF& r, double radius)
{
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    return path;
}

// An octagon: the rectangle with each corner cut at 45 degrees, listed clockwise from the top
// left. The cut must not exceed half the shorter side, or neighbouring points pass each other.
QPainterPath Chamfered(const QRectF& r, double cut)
{
    QPainterPath path;
    path.addPolygon(QPolygonF({ QPointF(r.left() + cut, r.top()), QPointF(r.right() - cut, r.top()),
        QPointF(r.right(), r.top() + cut), QPointF(r.right(), r.bottom() - cut),
        QPointF(r.right() - cut, r.bottom()), QPointF(r.left() + cut, r.bottom()),
        QPointF(r.left(), r.bottom() - cut), QPointF(r.left(), r.top() + cut) }));
    path.closeSubpath();
    return path;
}

TDesign StandardDesign()
{
    TDesign d;
    d.Main = { 400, 500 };
    // The body starts at y = 18 and the title tab reaches down to y = 44, so they overlap by 26
    // pixels. Uniting them gives one outline; as two separate shapes, the border strokes would run
    // across the overlap.
    d.Silhouette = Rounded(QRectF(0, 18, 400, 482), 26).united(Rounded(QRectF(110, 0, 180, 44), 16));
    d.Shape = [](const QSizeF& s) { return Rounded(QRectF(0, 0, s.width(), s.height()), 14); };
    d.Face = [](const QRectF& r) { return Rounded(r, 8); };
    d.Colours = { QColor(58, 86, 140), QColor(24, 34, 66), QColor(150, 180, 230), QColor(92, 128, 196),
        QColor(48, 72, 130), QColor(12, 16, 34), QColor(120, 150, 210), QColor(70, 104, 170),
        QColor(250, 196, 60), QColor(252, 236, 190), QColor(230, 236, 250) };
    d.ButtonSurface = { 136, 176 };
    d.LauncherSurface = { 136, 40 };
    d.ButtonSizes = { { "b_start.bmp", { 64, 40 } }, { "b_stop.bmp", { 64, 40 } },
        { "b_pause.bmp", { 64, 40 } }, { "b_record.bmp", { 136, 36 } }, { "b_left.bmp", { 42, 42 } },
        { "b_rotate.bmp", { 42, 42 } }, { "b_right.bmp", { 42, 42 } }, { "b_down.bmp", { 88, 36 } },
        { "b_set.bmp", { 64, 40 } }, { "b_help.bmp", { 64, 40 } } };
    d.SettingsMenu = { 112, 250 };
    d.SettingsTile = { 56, 50 };
    d.HelpMenu = { 112, 200 };
    d.HelpTile = { 56, 50 };
    d.Motto = "Standard";
    return d;
}

TDesign AuroraDesign()
{
    TDesign d;
    d.Main = { 440, 420 };
    // The silhouette fills the whole canvas except its corners, each a triangle of 32 pixels a
    // side.
    d.Silhouette = Chamfered(QRectF(0, 0, 440, 420), 32);
    d.Shape = [](const QSizeF& s) { return Chamfered(QRectF(0, 0, s.width(), s.height()), 14); };
    d.Face = [](const QRectF& r) { return Chamfered(r, 7); };
    d.Colours = { QColor(20, 64, 70), QColor(8, 20, 30), QColor(80, 230, 190), QColor(26, 96, 96),
        QColor(12, 50, 56), QColor(4, 12, 16), QColor(60, 200, 170), QColor(26, 84, 90),
        QColor(120, 255, 200), QColor(190, 255, 230), QColor(200, 250, 240) };
    d.ButtonSurface = { 176, 150 };
    d.LauncherSurface = { 176, 34 };
    d.ButtonSizes = { { "b_start.bmp", { 84, 34 } }, { "b_stop.bmp", { 84, 34 } },
        { "b_pause.bmp", { 84, 34 } }, { "b_record.bmp", { 176, 30 } }, { "b_left.bmp", { 56, 36 } },
        { "b_rotate.bmp", { 56, 34 } }, { "b_right.bmp", { 56, 36 } }, { "b_down.bmp", { 56, 36 } },
        { "b_set.bmp", { 84, 34 } }, { "b_help.bmp", { 84, 34 } } };
    d.Status = { 150, 56 };
    d.Record = { 240, 110 };
    d.SettingsMenu = { 240, 92 };
    d.SettingsTile = { 48, 46 };
    d.HelpMenu = { 192, 92 };
    d.HelpTile = { 48, 46 };
    d.Motto = "Aurora";
    return d;
}

// Pixels inside a path, filled without antialiasing: the one definition of
// "inside" that the pictures, the hit masks and the regions all share.
QImage Coverage(const QPainterPath& path, const QSize& size, const QPointF& offset = {})
{
    // The format has no alpha and the fill no antialiasing, so every pixel is either pure white or
    // pure black. The threshold of 127 on the red channel, used wherever a coverage image is read,
    // therefore never meets a value in between.
    QImage cover(size, QImage::Format_RGB32);
    cover.fill(Qt::black);
    QPainter p(&cover);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.translate(offset);
    p.fillPath(path, Qt::white);
    return cover;
}

// Turns a coverage image into the bytes of a region file. The flags are stored row by row, so in
// an image 400 pixels wide the pixel at x = 10, y = 2 has index 2 * 400 + 10 = 810.
std::string RegionOf(const QImage& cover)
{
    std::vector<bool> inside(static_cast<std::size_t>(cover.width() * cover.height()));
    for (int y = 0; y < cover.height(); ++y)
        for (int x = 0; x < cover.width(); ++x)
            inside[static_cast<std::size_t>(y * cover.width() + x)] = qRed(cover.pixel(x, y)) > 127;
    const QByteArray bytes = FormatRegionFile(RegionFromShape(inside, cover.width(), cover.height()));
    return bytes.toStdString();
}

// Paints everything outside the coverage in one flat colour. The cover must be at least as large
// as the image, as both are read at the same coordinates.
void Cut(QImage& image, const QImage& cover, const QColor& outside)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qRed(cover.pixel(x, y)) <= 127)
                image.setPixel(x, y, outside.rgb());
}

// Yellow keys the main surfaces and lime the image buttons' glyphs: neither
// may appear in a skin picture by accident.
void AvoidKeyColours(QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // Masking drops the alpha byte, so the comparison sees colour only. A hit is moved by
            // a single step per channel, FFFF00 to FEFE00 and 00FF00 to 00FE00, which the eye
            // can't tell but an exact key comparison can.
            const QRgb c = image.pixel(x, y) & 0xFFFFFF;
            if (c == 0xFFFF00 || c == 0x00FF00)
                image.setPixel(x, y, c == 0xFFFF00 ? qRgb(254, 254, 0) : qRgb(0, 254, 0));
        }
}

void Well(QPainter& p, const QRectF& inner, const TPalette& c, int width)
{
    // A recessed frame around a view: dark above and left, light below and right.
    for (int i = width; i >= 1; --i) {
        // The rectangles are drawn from the largest inward, each covering the middle of the last,
        // so only a one-pixel ring of each stays visible. With a width of 6 the mixing factor
        // grows from 0 at the outer ring to 5 / 6 * 0.6 = 0.5 at the inner one.
        const QRectF r = inner.adjusted(-i, -i, i, i);
        p.setPen(Qt::NoPen);
        p.setBrush(Mix(Darker(c.BodyBottom, 0.5), c.Edge, static_cast<double>(width - i) / width * 0.6));
        p.drawRect(r);
    }
    QLinearGradient fill(inner.topLeft(), inner.bottomLeft());
    fill.setColorAt(0, c.Well);
    fill.setColorAt(1, Darker(c.Well, 0.3));
    p.fillRect(inner, fill);
    p.setPen(QPen(c.WellEdge, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(inner.adjusted(-0.5, -0.5, 0.5, 0.5));
}

// Paints the window background that the game's views and buttons sit on. The button areas get
// their dark trays here, before any strip is made, so that the pieces copied for the strips
// already contain them.
QImage MainPicture(const TDesign& d, const TSkinParams& s, const QImage& cover)
{
    const TPalette& c = d.Colours;
    QImage image = NewImage(d.Main.width(), d.Main.height());
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient body(0, 0, d.Main.width() * 0.3, d.Main.height());
    body.setColorAt(0, c.BodyTop);
    body.setColorAt(1, c.BodyBottom);
    p.fillPath(d.Silhouette, body);
    p.save();
    // Keeps the hatching and the title bar inside the window's outline; the matching restore()
    // lifts the clip before the outline itself is stroked.
    p.setClipPath(d.Silhouette);
    // Faint diagonal hatching. The lines start as far left as minus the height, because a line
    // falling at 45 degrees from x = -500 only reaches x = 0 at the bottom of a window 500 high;
    // starting at 0 would leave the lower left bare.
    p.setPen(QPen(QColor(255, 255, 255, 10), 1));
    for (int k = -d.Main.height(); k < d.Main.width(); k += 6)
        p.drawLine(QPointF(k, 0), QPointF(k + d.Main.height(), d.Main.height()));
    const QRectF drag(s[DragLeft], s[DragTop], s[DragRight] - s[DragLeft], s[DragBottom] - s[DragTop]);
    QLinearGradient title(drag.topLeft(), drag.bottomLeft());
    title.setColorAt(0, c.Title);
    title.setColorAt(1, c.TitleBottom);
    p.setPen(Qt::NoPen);
    p.setBrush(title);
    p.drawRoundedRect(drag, 10, 10);
    p.setPen(QPen(Mix(c.Title, c.Edge, 0.5), 1));
    for (int k = 0; k < 3; ++k) // grip lines tell the player where the window can be dragged
        p.drawLine(QPointF(drag.left() + 12, drag.bottom() - 8 - 4 * k),
            QPointF(drag.left() + 40, drag.bottom() - 8 - 4 * k));
    p.restore();
    // Strokes are centred on the outline and Cut removes their outer half. What remains is about
    // 1.5 pixels of the edge colour with a half-pixel dark line at the very rim.
    p.strokePath(d.Silhouette, QPen(c.Edge, 3));
    p.strokePath(d.Silhouette, QPen(Darker(c.BodyBottom, 0.5), 1));

    // Antialiasing is off for the two wells so that their rings fall on whole pixels.
    p.setRenderHint(QPainter::Antialiasing, false);
    // 204 x 374 here and 68 x 68 below repeat FieldWidth, FieldHeight and PreviewSize from
    // pictures.h; they have to change together.
    Well(p, QRectF(s[FieldX], s[FieldY], 204, 374), c, 6);
    Well(p, QRectF(s[PreviewX], s[PreviewY], 68, 68), c, 5);
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(Font("Liberation Sans", 13, true));
    OutlinedText(p, QRectF(s[PreviewX], s[PreviewY] - 24, 68, 18), Qt::AlignCenter, "NEXT", c.Accent,
        Darker(c.BodyBottom, 0.6));
    // One panel behind both score and level, whichever of them the layout puts higher. With ScoreY
    // 100 and LevelY 130 it starts at y = 95 and is 30 + 30 = 60 high.
    const QRectF plaque(std::min(s[ScoreX], s[LevelX]) - 8, std::min(s[ScoreY], s[LevelY]) - 5, 124,
        std::abs(s[ScoreY] - s[LevelY]) + 30);
    p.setPen(QPen(c.WellEdge, 1));
    p.setBrush(QColor(c.Well.red(), c.Well.green(), c.Well.blue(), 200));
    p.drawRoundedRect(plaque, 6, 6);
    for (const auto& [x, y, size] : { std::tuple(ButtonsX, ButtonsY, d.ButtonSurface),
             std::tuple(LaunchersX, LaunchersY, d.LauncherSurface) }) {
        p.setPen(QPen(QColor(0, 0, 0, 90), 1));
        p.setBrush(QColor(0, 0, 0, 60));
        p.drawRoundedRect(QRectF(s[x] - 5, s[y] - 5, size.width() + 10, size.height() + 10), 10, 10);
    }
    // The painter is closed before the pixels are edited directly. Cutting comes after all
    // drawing, so antialiased rims that spill over the silhouette are removed as well.
    p.end();
    Cut(image, cover, QColor(0, 0, 0));
    AvoidKeyColours(image);
    return image;
}

// The order is the order of the cells in a button strip: Strip casts the cell number 0, 1 or 2
// straight to this type.
enum class TLook { Normal, Hover, Pressed };

struct TFaceArt {
    TGlyph Glyph;
    QColor Colour; // of the glyph
    QString Caption; // short word beside the glyph on wide buttons
    bool Web = false; // a small globe says the button opens a web page
};

// One button face inside a cell drawn over `background`. Whatever the face's
// art spills (antialiased rims, glows) is cut back to the face's pixels, the
// same non-antialiased fill the hit mask is painted with.
QImage Cell(const TDesign& d, const QImage& background, const QRectF& face, const TFaceArt& art, TLook look)
{
    const TPalette& c = d.Colours;
    QImage cell = background.copy();
    QPainter p(&cell);
    const QPainterPath shape = d.Face(face);
    QLinearGradient g(face.topLeft(), face.bottomLeft());
    const QColor base = look == TLook::Hover ? Lighter(c.Face, 0.22)
        : look == TLook::Pressed             ? Darker(c.Face, 0.3)
                                             : c.Face;
    // A pressed face has its gradient turned over, darker at the top, so that it looks sunken; the
    // other two looks are lighter at the top.
    g.setColorAt(0, look == TLook::Pressed ? Darker(base, 0.2) : Lighter(base, 0.3));
    g.setColorAt(1, look == TLook::Pressed ? base : Darker(base, 0.35));
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(shape, g);
    const QColor rim = look == TLook::Hover ? c.Accent
        : look == TLook::Pressed            ? Darker(c.Face, 0.6)
                                            : Lighter(c.Face, 0.45);
    // The rim follows a face shrunk by one pixel on each side, which keeps it visible inside the
    // dark outline stroked next.
    p.strokePath(d.Face(face.adjusted(1, 1, -1, -1)), QPen(rim, look == TLook::Hover ? 2.5 : 1.5));
    p.strokePath(shape, QPen(Darker(c.BodyBottom, 0.5), 1.5));
    // Pressed art moves one pixel right and down while the face itself stays put, so the clickable
    // shape is the same in every look.
    const double shift = look == TLook::Pressed ? 1 : 0;
    // Low faces leave the glyph a 2-pixel margin, others 5 pixels with a limit of 30. A 20 x 20
    // image button has a face 18 high and a glyph of 14; a 64 x 40 button has a face of 62 x 38
    // and a glyph of min(28, 52, 30) = 28.
    const double side
        = face.height() <= 24 ? face.height() - 4 : std::min({ face.height() - 10, face.width() - 10, 30.0 });
    const QColor glyphColour = look == TLook::Hover ? Lighter(art.Colour, 0.25) : art.Colour;
    QRectF glyphBox(0, 0, side, side);
    if (art.Caption.isEmpty()) {
        glyphBox.moveCenter(face.center() + QPointF(shift, shift));
    } else {
        p.setFont(Font("Liberation Sans", std::min(15.0, face.height() * 0.42), true));
        const double textWidth = QFontMetricsF(p.font()).horizontalAdvance(art.Caption);
        // Glyph, a gap of 6 and the caption are centred as one group, so the text has to be
        // measured in the chosen font first.
        const double left = face.center().x() - (side + 6 + textWidth) / 2;
        glyphBox.moveTopLeft(QPointF(left + shift, face.center().y() - side / 2 + shift));
        OutlinedText(p, QRectF(glyphBox.right() + 6, face.top() + shift, textWidth + 4, face.height()),
            Qt::AlignLeft | Qt::AlignVCenter, art.Caption, look == TLook::Hover ? c.Accent : c.Text,
            Darker(c.BodyBottom, 0.6));
    }
    DrawGlyph(p, art.Glyph, glyphBox, glyphColour, Darker(c.BodyBottom, 0.7));
    if (art.Web)
        DrawGlyph(p, TGlyph::Globe, QRectF(face.right() - 15 + shift, face.bottom() - 15 + shift, 12, 12),
            QColor(120, 200, 255), QColor(10, 20, 40));
    p.end();
    // Pixels outside the face get the background back, not a flat colour, so a cell drawn over the
    // window shows no seam around the button.
    const QImage inside = Coverage(shape, cell.size());
    for (int y = 0; y < cell.height(); ++y)
        for (int x = 0; x < cell.width(); ++x)
            if (qRed(inside.pixel(x, y)) <= 127)
                cell.setPixel(x, y, background.pixel(x, y));
    AvoidKeyColours(cell);
    return cell;
}

// Lays the looks side by side, each cell as large as the background. At most three cells make
// sense, because TLook has no fourth value.
QImage Strip(const TDesign& d, const QImage& background, const QRectF& face, const TFaceArt& art, int cells)
{
    QImage strip = NewImage(background.width() * cells, background.height());
    QPainter p(&strip);
    for (int k = 0; k < cells; ++k)
        p.drawImage(k * background.width(), 0, Cell(d, background, face, art, static_cast<TLook>(k)));
    return strip;
}

// Splits a 0xRRGGBB number into an opaque colour; 0x102030 becomes red 16, green 32, blue 48.
QRgb MaskRgb(std::uint32_t rrggbb)
{
    return qRgb((rrggbb >> 16) & 0xFF, (rrggbb >> 8) & 0xFF, rrggbb & 0xFF);
}

// Carries the design, the parameters and the target folder through the drawing steps. The first
// two are held by reference, so they must outlive the writer. Ok turns false at the first failed
// save and stays false.
struct TSkinWriter {
    const TDesign& D;
    const TSkinParams& S;
    const QString Folder;
    bool Ok = true;

    // The save comes before "&& Ok", so the remaining members are still written after one has
    // failed.
    void Bmp(const QImage& image, const char* name) { Ok = SaveBmp(image, Folder + "/" + name) && Ok; }
    void Bytes(const std::string& bytes, const char* name)
    {
        Ok = SaveBytes(bytes, Folder + "/" + name) && Ok;
    }
};

// Glyph, colour and caption for each strip name, shared by all designs. The strips are looked up
// with at(), so a button added to a set without an entry here ends in an exception.
const std::map<std::string, TFaceArt>& Arts()
{
    static const std::map<std::string, TFaceArt> arts = {
        { "b_start.bmp", { TGlyph::Play, QColor(90, 230, 110), {} } },
        { "b_stop.bmp", { TGlyph::Stop, QColor(240, 90, 80), {} } },
        { "b_pause.bmp", { TGlyph::Pause, QColor(250, 200, 70), {} } },
        { "b_record.bmp", { TGlyph::Trophy, QColor(250, 200, 60), "Scores" } },
        { "b_left.bmp", { TGlyph::Left, QColor(230, 240, 255), {} } },
        { "b_rotate.bmp", { TGlyph::Rotate, QColor(230, 240, 255), {} } },
        { "b_right.bmp", { TGlyph::Right, QColor(230, 240, 255), {} } },
        { "b_down.bmp", { TGlyph::Drop, QColor(230, 240, 255), {} } },
        { "b_set.bmp", { TGlyph::Gear, QColor(210, 220, 235), {} } },
        { "b_help.bmp", { TGlyph::Help, QColor(120, 200, 255), {} } },
        { "bs_save.bmp", { TGlyph::Save, QColor(120, 180, 255), {} } },
        { "bs_load.bmp", { TGlyph::Load, QColor(250, 200, 90), {} } },
        { "bs_snd.bmp", { TGlyph::Speaker, QColor(230, 240, 255), {} } },
        { "bs_back.bmp", { TGlyph::Picture, QColor(140, 220, 140), {} } },
        { "bs_sndl.bmp", { TGlyph::SoundFolder, QColor(250, 200, 90), {} } },
        { "bs_level.bmp", { TGlyph::Level, QColor(250, 150, 80), {} } },
        { "bs_fig.bmp", { TGlyph::Figures, QColor(200, 140, 250), {} } },
        { "bs_skin.bmp", { TGlyph::Skin, QColor(240, 170, 220), {} } },
        { "bs_set.bmp", { TGlyph::Controls, QColor(200, 220, 240), {} } },
        { "bs_close.bmp", { TGlyph::Close, QColor(240, 90, 80), {} } },
        { "bh_con.bmp", { TGlyph::Book, QColor(140, 200, 255), {} } },
        { "bh_best.bmp", { TGlyph::Trophy, QColor(250, 200, 60), {}, true } },
        { "bh_home.bmp", { TGlyph::House, QColor(250, 170, 90), {}, true } },
        { "bh_skins.bmp", { TGlyph::Skin, QColor(240, 170, 220), {}, true } },
        { "bh_pict.bmp", { TGlyph::Picture, QColor(140, 220, 140), {}, true } },
        { "bh_fig.bmp", { TGlyph::Figures, QColor(200, 140, 250), {}, true } },
        { "bh_about.bmp", { TGlyph::Info, QColor(140, 200, 255), {} } },
        { "bh_close.bmp", { TGlyph::Close, QColor(240, 90, 80), {} } },
    };
    return arts;
}

// A main-window button set: strips drawn over the main picture where each
// button sits, and the hit mask of the surface.
void SurfaceSet(TSkinWriter& w, const QImage& main, const TButtonSet& set, const QSize& surface)
{
    // White marks the places where there is no button; each button's shape is then filled with its
    // own mask colour.
    QImage mask = NewImage(surface.width(), surface.height(), QColor(255, 255, 255));
    // Only the number of the X parameter is stored. The Y parameter has to follow it directly in
    // the enumeration, for surfaces and buttons alike.
    const QPoint origin(w.S[set.SurfaceXParam], w.S[set.SurfaceXParam + 1]);
    for (const TButtonInfo& button : set.Buttons) {
        const QSize size = w.D.ButtonSizes.at(button.Strip);
        const QPoint at(w.S[button.XParam], w.S[button.XParam + 1]);
        // The face keeps one pixel of background around it. The mask below fills this same
        // rectangle, moved to the button's place, so what can be clicked is exactly what is drawn.
        const QRectF face(1, 1, size.width() - 2, size.height() - 2);
        // Button places are relative to the surface. The picture is copied from window coordinates
        // and therefore needs the origin added, while the mask covers only the surface and does
        // not.
        const QImage background = main.copy(QRect(origin + at, size));
        w.Bmp(Strip(w.D, background, face, Arts().at(button.Strip), 3), button.Strip);
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.fillPath(w.D.Face(face.translated(at)), QColor(MaskRgb(button.MaskColour)));
    }
    w.Bmp(mask, set.Mask);
}

// A menu window: its picture is nothing but its buttons, so the tiles cover
// the whole window and each tile carries its piece of the panel.
void MenuSet(TSkinWriter& w, const TButtonSet& set, const QSize& window, const QSize& tile)
{
    const TPalette& c = w.D.Colours;
    const QPainterPath shape = w.D.Shape(QSizeF(window));
    const QImage cover = Coverage(shape, window);
    QImage panel = NewImage(window.width(), window.height());
    {
        // The inner block destroys the painter, and so finishes the drawing, before Cut edits the
        // pixels.
        QPainter p(&panel);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient g(0, 0, window.width(), window.height());
        g.setColorAt(0, c.Title);
        g.setColorAt(1, c.BodyBottom);
        p.fillPath(shape, g);
        p.strokePath(shape, QPen(c.Edge, 3));
    }
    Cut(panel, cover, QColor(0, 0, 0));
    QImage mask = NewImage(window.width(), window.height(), QColor(255, 255, 255));
    for (const TButtonInfo& button : set.Buttons) {
        const QPoint at(w.S[button.XParam], w.S[button.XParam + 1]);
        // The face stands 5 pixels inside its tile, so the panel shows through as a 10-pixel gap
        // between neighbouring buttons.
        const QRectF face(5, 5, tile.width() - 10, tile.height() - 10);
        w.Bmp(Strip(w.D, panel.copy(QRect(at, tile)), face, Arts().at(button.Strip), 3), button.Strip);
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.fillPath(w.D.Face(face.translated(at)), QColor(MaskRgb(button.MaskColour)));
    }
    w.Bmp(mask, set.Mask);
    // The region comes from the coverage that cut the panel, so the window's shape and its picture
    // agree to the pixel.
    w.Bytes(RegionOf(cover), set.Region);
}

// Two-state image buttons: each cell over what lies behind the button.
QImage HoverPair(
    const TDesign& d, const QImage& background, TGlyph glyph, const QColor& colour, const QString& caption)
{
    // The caller passes the piece of picture behind the button, and its size alone sets the size
    // of the button.
    const QRectF face(1, 1, background.width() - 2, background.height() - 2);
    QImage pair = NewImage(background.width() * 2, background.height());
    QPainter p(&pair);
    const TFaceArt art { glyph, colour, caption };
    p.drawImage(0, 0, Cell(d, background, face, art, TLook::Normal));
    p.drawImage(background.width(), 0, Cell(d, background, face, art, TLook::Hover));
    return pair;
}

void ImageButtons(TSkinWriter& w, const QImage& main)
{
    const QSize b = w.D.ImageButton;
    // Two buttons share this bitmap: close in the upper row, minimize in the lower, with the
    // normal look on the left and hover on the right. For 20 x 20 buttons it is 40 x 40.
    QImage minClose = NewImage(b.width() * 2, b.height() * 2);
    {
        QPainter p(&minClose);
        p.drawImage(0, 0,
            HoverPair(w.D, main.copy(QRect(QPoint(w.S[CloseX], w.S[CloseY]), b)), TGlyph::Close,
                QColor(240, 100, 90), {}));
        p.drawImage(0, b.height(),
            HoverPair(w.D, main.copy(QRect(QPoint(w.S[MinimizeX], w.S[MinimizeY]), b)), TGlyph::Minimize,
                QColor(220, 230, 250), {}));
    }
    w.Bmp(minClose, "b_min.bmp");
    w.Bmp(HoverPair(w.D, main.copy(QRect(QPoint(w.S[SendX], w.S[SendY]), w.D.Send)), TGlyph::Send,
              QColor(120, 200, 255), "Send"),
        "b_send.bmp");
}

// Stacks the two messages in one bitmap, paused above and game over below, each of the size the
// design gives.
QImage StatusPictures(const TDesign& d)
{
    const TPalette& c = d.Colours;
    const QSize cell = d.Status;
    QImage strip = NewImage(cell.width(), cell.height() * 2, c.BodyBottom);
    QPainter p(&strip);
    p.setRenderHint(QPainter::Antialiasing);
    const struct {
        TGlyph Glyph;
        QString Text;
        QColor Colour;
    } states[2] = { { TGlyph::Pause, "PAUSED", QColor(250, 200, 70) },
        { TGlyph::Stop, "GAME OVER", QColor(240, 90, 80) } };
    for (int k = 0; k < 2; ++k) {
        const QRectF r(0, k * cell.height(), cell.width(), cell.height());
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, c.Title);
        g.setColorAt(1, c.BodyBottom);
        p.fillRect(r, g);
        p.setPen(QPen(c.Edge, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r.adjusted(1, 1, -1, -1));
        DrawGlyph(p, states[k].Glyph, QRectF(r.left() + 10, r.center().y() - 14, 28, 28), states[k].Colour,
            QColor(0, 0, 0));
        QFont font = Font("Liberation Sans", 20, true);
        const QRectF textBox = r.adjusted(44, 0, -8, 0);
        // Shrinks the text a pixel at a time until it fits beside the glyph; a cell 150 wide
        // leaves 150 - 44 - 8 = 98. It stops at 9 pixels, whether or not the text fits by then.
        while (
            font.pixelSize() > 9 && QFontMetricsF(font).horizontalAdvance(states[k].Text) > textBox.width())
            font.setPixelSize(font.pixelSize() - 1);
        p.setFont(font);
        OutlinedText(p, textBox, Qt::AlignCenter, states[k].Text, states[k].Colour, QColor(0, 0, 0), 3);
    }
    p.end();
    AvoidKeyColours(strip);
    return strip;
}

QImage RecordPicture(const TDesign& d, const TSkinParams& s)
{
    const TPalette& c = d.Colours;
    QImage image = NewImage(d.Record.width(), d.Record.height());
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, d.Record.height());
    g.setColorAt(0, c.Title);
    g.setColorAt(1, c.BodyBottom);
    p.fillRect(image.rect(), g);
    p.setPen(QPen(c.Edge, 3));
    p.drawRect(QRectF(1.5, 1.5, d.Record.width() - 3, d.Record.height() - 3));
    DrawGlyph(p, TGlyph::Trophy, QRectF(12, 12, 40, 40), QColor(250, 200, 60), QColor(0, 0, 0));
    p.setFont(Font("Liberation Sans", 19, true));
    OutlinedText(p, QRectF(58, 12, d.Record.width() - 90, 26), Qt::AlignLeft | Qt::AlignVCenter,
        "New record!", c.Accent, QColor(0, 0, 0), 3);
    p.setFont(Font("Liberation Sans", 12));
    OutlinedText(p, QRectF(58, 38, d.Record.width() - 70, 18), Qt::AlignLeft | Qt::AlignVCenter,
        "Enter your name:", c.Text, QColor(0, 0, 0));
    p.setRenderHint(QPainter::Antialiasing, false);
    // Frame for the name entry, 107 x 22, placed relative to the corner of this picture and not of
    // the main window.
    Well(p, QRectF(s[RecordNameX], s[RecordNameY], 107, 22), c, 3);
    p.end();
    AvoidKeyColours(image);
    return image;
}

} // namespace

// Every name listed here needs a branch in DesignOf, or DrawSkin refuses it.
std::vector<std::string> SkinNames()
{
    return { "standard", "aurora" };
}

// The designs are built once and live until the program ends, so the returned pointer stays valid.
// An unknown name gives a null pointer.
static const TDesign* DesignOf(const std::string& name)
{
    static const TDesign standard = StandardDesign();
    static const TDesign aurora = AuroraDesign();
    return name == "standard" ? &standard : name == "aurora" ? &aurora : nullptr;
}

// Returns false for an unknown name before anything is written, and also when a save fails, though
// the other members are then still attempted.
bool DrawSkin(const std::string& name, const TSkinParams& params, const QString& folder)
{
    const TDesign* design = DesignOf(name);
    if (!design) {
        std::fprintf(stderr, "datagen: no skin design is called %s\n", name.c_str());
        return false;
    }
    TSkinWriter w { *design, params, folder };
    const QImage cover = Coverage(design->Silhouette, design->Main);
    const QImage main = MainPicture(*design, params, cover);
    w.Bmp(main, "mainform.bmp");
    w.Bytes(RegionOf(cover), "backgrn.msk");
    // The sets are picked by index: 0 and 1 lie on the main window, 2 and 3 are the settings and
    // help menus. Reordering ButtonSets would pair them with the wrong sizes.
    SurfaceSet(w, main, ButtonSets[0], design->ButtonSurface);
    SurfaceSet(w, main, ButtonSets[1], design->LauncherSurface);
    MenuSet(w, ButtonSets[2], design->SettingsMenu, design->SettingsTile);
    MenuSet(w, ButtonSets[3], design->HelpMenu, design->HelpTile);
    ImageButtons(w, main);
    w.Bmp(StatusPictures(*design), "status.bmp");
    const QImage record = RecordPicture(*design, params);
    w.Bmp(record, "recform.bmp");
    // This close button sits on the record window, so its background is taken from that picture
    // instead of the main one.
    w.Bmp(HoverPair(*design,
              record.copy(QRect(QPoint(params[RecordCloseX], params[RecordCloseY]), design->ImageButton)),
              TGlyph::Close, QColor(240, 100, 90), {}),
        "br_close.bmp");
    return w.Ok;
}

} // namespace datagen
