/*
 * Holds the tools the generators share: a repeatable number stream, colour mixing, saving and
 * reading of files, fonts and text, and the pictograms for buttons. The save functions first
 * create the target folder, then write, and print one message for the step that failed, so callers
 * need only pass the result on. Pictograms are built by GlyphPath as outlines on a fixed grid;
 * DrawGlyph scales one to the wanted box, strokes its rim and fills it.
 */
#include "drawkit.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>

#include <cmath>
#include <cstdio>
#include <numbers>

namespace datagen {

// A linear congruential step modulo 2 to the 64, where unsigned overflow wraps as intended. The
// upper half is returned because the low bits of such a generator repeat after short periods.
// Changing the constants changes every texture drawn from the stream.
std::uint32_t TStream::Next()
{
    State = State * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<std::uint32_t>(State >> 32);
}

// Blends each channel from a at t = 0 to b at t = 1 and rounds: 222 towards 40 at 0.35 gives
// 158.3, so 158. Keep t within 0 to 1, or a channel may leave the valid range. Alpha is not
// carried over, and the result is opaque.
QColor Mix(const QColor& a, const QColor& b, double t)
{
    const auto lerp = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
    return QColor(lerp(a.red(), b.red()), lerp(a.green(), b.green()), lerp(a.blue(), b.blue()));
}

// Moves pure white to (254, 254, 254), a change the eye does not notice. The mask leaves alpha out
// of the comparison. The image must store colours directly, since setPixel on a palette image
// expects an index.
void ReplaceWhite(QImage& image)
{
    const QRgb white = qRgb(255, 255, 255);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFFu) == (white & 0xFFFFFFu))
                image.setPixel(x, y, qRgb(254, 254, 254));
}

namespace {

// An existing folder counts as success, so it can be called before each write.
bool MakeFolderFor(const QString& path)
{
    if (QDir().mkpath(QFileInfo(path).absolutePath()))
        return true;
    std::fprintf(stderr, "cannot create the folder of %s\n", qPrintable(path));
    return false;
}

// Hands the result through unchanged, so a save can return it in the same expression.
bool Report(bool ok, const QString& path)
{
    if (!ok)
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return ok;
}

} // namespace

bool SaveBmp(const QImage& image, const QString& path)
{
    // 24-bit Windows bitmaps: the format the skins and block looks have always used.
    return MakeFolderFor(path)
        && Report(image.convertToFormat(QImage::Format_RGB888).save(path, "BMP"), path);
}

bool SaveJpeg(const QImage& image, const QString& path, int quality)
{
    if (!MakeFolderFor(path))
        return false;
    QImageWriter writer(path, "jpeg");
    writer.setQuality(quality);
    writer.setOptimizedWrite(true);
    // The conversion drops any alpha channel, which JPEG cannot store.
    return Report(writer.write(image.convertToFormat(QImage::Format_RGB32)), path);
}

// Saves the image in its own format, so transparency survives, unlike in the other two picture
// savers.
bool SavePng(const QImage& image, const QString& path)
{
    return MakeFolderFor(path) && Report(image.save(path, "PNG"), path);
}

bool SaveBytes(const std::string& bytes, const QString& path)
{
    if (!MakeFolderFor(path))
        return false;
    QFile file(path);
    // Comparing the count catches a partial write as well as an outright failure.
    const bool ok = file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
    return Report(ok, path);
}

// Accepts LF, CR LF and a lone CR, also mixed, and writes CR LF for each. Text that already has CR
// LF comes out unchanged, and no line end is added to a last line without one.
bool SaveTextCrLf(const std::string& text, const QString& path)
{
    std::string out;
    // Room for one extra byte in eight is only a guess that saves reallocations; longer output
    // still grows normally.
    out.reserve(text.size() + text.size() / 8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r') {
            out += "\r\n";
            // Skips the LF of a CR LF pair, which would otherwise count as a second line end. The
            // bounds test covers a CR as the last character.
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else if (c == '\n') {
            out += "\r\n";
        } else {
            out += c;
        }
    }
    return SaveBytes(out, path);
}

// If the file cannot be opened, bytes keeps its old content; on success it is replaced.
bool ReadFileBytes(const QString& path, std::string& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        return false;
    }
    const QByteArray all = file.readAll();
    bytes.assign(all.constData(), static_cast<std::size_t>(all.size()));
    return true;
}

QImage NewImage(int width, int height, const QColor& fill)
{
    QImage image(width, height, QImage::Format_RGB32);
    // QImage does not clear its memory, so without the fill the pixels would be random.
    image.fill(fill);
    return image;
}

QFont Font(const QString& family, double pixelSize, bool bold)
{
    QFont font(family);
    // Qt takes whole pixels of at least 1 here, so a size below 0.5 would round to an invalid 0.
    font.setPixelSize(static_cast<int>(std::lround(pixelSize)));
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// Places the text as one line inside the box according to the alignment flags, using the painter's
// current font. The outline is centred on the glyph edge and the fill then covers its inner half,
// so a width of 3 shows as 1.5 pixels round the letters.
void OutlinedText(QPainter& p, const QRectF& box, int flags, const QString& text, const QColor& fill,
    const QColor& outline, double width)
{
    const QFontMetricsF metrics(p.font());
    const QRectF bounds = metrics.boundingRect(box, flags, text);
    QPainterPath path;
    // addText expects the baseline, not the top, hence the added ascent.
    path.addText(bounds.left(), bounds.top() + metrics.ascent(), p.font(), text);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.strokePath(path, QPen(outline, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.fillPath(path, fill);
    p.restore();
}

namespace {

// Glyphs are designed on a 100 x 100 grid; Paths below use those units.
QPainterPath Polygon(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(points)));
    path.closeSubpath();
    return path;
}

// The basic shape points left, and positive angles turn it clockwise on screen: 90 points up, 180
// right, 270 down.
QPainterPath Arrow(double angleDegrees)
{
    QPainterPath arrow
        = Polygon({ { 18, 50 }, { 52, 18 }, { 52, 36 }, { 84, 36 }, { 84, 64 }, { 52, 64 }, { 52, 82 } });
    QTransform turn;
    // Qt applies these to a point in reverse: the grid centre goes to the origin, the turn happens
    // there, then it moves back. Without the outer pair the arrow would swing round the grid's
    // corner.
    turn.translate(50, 50);
    turn.rotate(angleDegrees);
    turn.translate(-50, -50);
    return turn.map(arrow);
}

QPainterPath Ring(double cx, double cy, double outer, double inner)
{
    QPainterPath path;
    path.addEllipse(QPointF(cx, cy), outer, outer);
    QPainterPath hole;
    hole.addEllipse(QPointF(cx, cy), inner, inner);
    return path.subtracted(hole);
}

QPainterPath RoundBox(double x, double y, double w, double h, double r)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(x, y, w, h), r, r);
    return path;
}

// One tooth is defined round the origin, reaching from 22 to 44 units out, and repeated every 45
// degrees. The ring's outer radius of 32 covers the roots, so 12 units stand out, and no tooth
// reaches the hole of radius 13.
QPainterPath GearPath()
{
    QPainterPath teeth;
    for (int i = 0; i < 8; ++i) {
        QTransform turn;
        turn.translate(50, 50);
        turn.rotate(i * 45.0);
        teeth.addPath(turn.map(RoundBox(-9, -44, 18, 22, 3)));
    }
    return teeth.united(Ring(50, 50, 32, 13));
}

QPainterPath RotatePath()
{
    QPainterPath arc;
    arc.arcMoveTo(QRectF(18, 18, 64, 64), 110);
    // Angles run counterclockwise from three o'clock, so the arc goes from 110 to 400 degrees and
    // leaves a gap of 70 at the upper right.
    arc.arcTo(QRectF(18, 18, 64, 64), 110, 290);
    QPainterPathStroker stroker;
    stroker.setWidth(15);
    stroker.setCapStyle(Qt::FlatCap);
    QPainterPath band = stroker.createStroke(arc);
    const double a = 110 * std::numbers::pi / 180;
    // The start of the arc, about (39, 20). The sine is subtracted because y grows downwards. The
    // arrowhead built round it points right, into the gap, and so shows a clockwise turn.
    const QPointF tip(50 + 32 * std::cos(a), 50 - 32 * std::sin(a));
    return band.united(Polygon(
        { { tip.x() - 2, tip.y() - 20 }, { tip.x() + 22, tip.y() + 2 }, { tip.x() - 2, tip.y() + 22 } }));
}

QPainterPath TrophyPath()
{
    QPainterPath cup;
    cup.moveTo(28, 16);
    cup.lineTo(72, 16);
    cup.cubicTo(72, 50, 62, 60, 50, 62);
    cup.cubicTo(38, 60, 28, 50, 28, 16);
    cup.closeSubpath();
    QPainterPath handles = Ring(26, 32, 14, 7).united(Ring(74, 32, 14, 7));
    QPainterPath stem = Polygon({ { 45, 60 }, { 55, 60 }, { 58, 76 }, { 42, 76 } });
    return cup.united(handles).united(stem).united(RoundBox(30, 76, 40, 10, 3));
}

QPainterPath SpeakerPath()
{
    QPainterPath body = Polygon({ { 14, 38 }, { 32, 38 }, { 54, 18 }, { 54, 82 }, { 32, 62 }, { 14, 62 } });
    QPainterPath waves;
    // Both waves are quarter circles centred on the speaker's mouth at (54, 50), running from 45
    // degrees below to 45 above. Stroking turns them into areas, because the glyph is later
    // filled.
    for (double r : { 18.0, 32.0 }) {
        QPainterPath arc;
        arc.arcMoveTo(QRectF(54 - r, 50 - r, 2 * r, 2 * r), -45);
        arc.arcTo(QRectF(54 - r, 50 - r, 2 * r, 2 * r), -45, 90);
        QPainterPathStroker stroker;
        stroker.setWidth(8);
        waves.addPath(stroker.createStroke(arc));
    }
    return body.united(waves);
}

QPainterPath PicturePath()
{
    QPainterPath frame = RoundBox(10, 20, 80, 60, 6).subtracted(RoundBox(18, 28, 64, 44, 2));
    // The hills span 18 to 82 and stand on 72, exactly the opening of the frame, so the two join
    // without a gap.
    QPainterPath hills = Polygon({ { 18, 72 }, { 40, 44 }, { 56, 62 }, { 66, 52 }, { 82, 72 } });
    QPainterPath sun;
    sun.addEllipse(QPointF(66, 38), 7, 7);
    return frame.united(hills).united(sun);
}

QPainterPath FolderPath()
{
    return Polygon({ { 10, 26 }, { 38, 26 }, { 46, 34 }, { 90, 34 }, { 90, 80 }, { 10, 80 } });
}

QPainterPath NotePath()
{
    QPainterPath head;
    head.addEllipse(QPointF(40, 64), 10, 8);
    QPainterPath head2;
    head2.addEllipse(QPointF(70, 58), 10, 8);
    return head.united(head2).united(Polygon(
        { { 47, 62 }, { 47, 22 }, { 80, 14 }, { 80, 56 }, { 77, 56 }, { 77, 26 }, { 50, 32 }, { 50, 62 } }));
}

QPainterPath DiskPath()
{
    QPainterPath body = Polygon({ { 14, 14 }, { 74, 14 }, { 86, 26 }, { 86, 86 }, { 14, 86 } });
    QPainterPath shutter = RoundBox(28, 14, 38, 24, 2);
    QPainterPath label = RoundBox(26, 52, 48, 34, 2);
    // The slot is taken out of the shutter before the shutter is cut from the body, so the slot
    // remains solid inside the cut.
    return body.subtracted(shutter.subtracted(RoundBox(54, 18, 8, 16, 1))).subtracted(label);
}

QPainterPath BlocksPath()
{
    QPainterPath path;
    // Tiles of 29 at a pitch of 31 leave gaps of 2: three in a row and one below the middle.
    for (const QPointF& at : { QPointF(4, 22), QPointF(35, 22), QPointF(66, 22), QPointF(35, 53) })
        path.addPath(RoundBox(at.x(), at.y(), 29, 29, 5));
    return path;
}

// Scales the text's real outline, not its font box, so that its longer side is 84 units, and
// centres it: an outline of 30 x 60 is scaled by 1.4 to 42 x 84. The text must have a visible
// outline, or the scale would divide by zero.
QPainterPath LetterPath(const QString& text)
{
    QPainterPath path;
    QFont font("Liberation Serif");
    font.setPixelSize(80);
    font.setBold(true);
    path.addText(0, 0, font, text);
    // Letters fill the grid like the drawn pictograms do.
    const QRectF r = path.boundingRect();
    const double scale = 84.0 / std::max(r.width(), r.height());
    QTransform move;
    move.translate(50, 50);
    move.scale(scale, scale);
    move.translate(-r.center().x(), -r.center().y());
    return move.map(path);
}

// Returns the outline in grid units, not yet scaled or coloured. The switch has no default, so a
// compiler can point out an enumerator without a case; a value that matches none gives an empty
// path.
QPainterPath GlyphPath(TGlyph glyph)
{
    switch (glyph) {
    case TGlyph::Play:
        return Polygon({ { 26, 14 }, { 84, 50 }, { 26, 86 } });
    case TGlyph::Stop:
        return RoundBox(20, 20, 60, 60, 8);
    case TGlyph::Pause:
        return RoundBox(22, 16, 20, 68, 5).united(RoundBox(58, 16, 20, 68, 5));
    case TGlyph::Trophy:
        return TrophyPath();
    case TGlyph::Left:
        return Arrow(0);
    case TGlyph::Right:
        return Arrow(180);
    case TGlyph::Drop:
        // The arrow's tip is at 82 and the bar runs from 84 to 93; the shift by -4 brings the pair
        // back towards the middle.
        return Arrow(270).united(RoundBox(18, 84, 64, 9, 3)).translated(0, -4);
    case TGlyph::Rotate:
        return RotatePath();
    case TGlyph::Gear:
        return GearPath();
    case TGlyph::Help:
        return LetterPath("?");
    case TGlyph::Close: {
        // The bar is centred on the origin, so each turn is followed by a single move to the grid
        // centre.
        QPainterPath a = RoundBox(-8, -40, 16, 80, 5);
        QTransform t1, t2;
        t1.translate(50, 50);
        t1.rotate(45);
        t2.translate(50, 50);
        t2.rotate(-45);
        return t1.map(a).united(t2.map(a));
    }
    case TGlyph::Minimize:
        return RoundBox(18, 64, 64, 16, 5);
    case TGlyph::Send:
        return Polygon({ { 10, 46 }, { 90, 12 }, { 64, 88 }, { 48, 60 } })
            .subtracted(Polygon({ { 48, 56 }, { 84, 18 }, { 44, 52 } }));
    case TGlyph::Save:
        return DiskPath();
    case TGlyph::Load: {
        QTransform shrink;
        shrink.translate(30, 34);
        shrink.scale(0.42, 0.42);
        // The up arrow, shrunk to 42 units across the grid, is cut out of the folder and shows as
        // a hole.
        return FolderPath().subtracted(shrink.map(Arrow(90)));
    }
    case TGlyph::Speaker:
        return SpeakerPath();
    case TGlyph::Picture:
        return PicturePath();
    case TGlyph::SoundFolder: {
        QTransform shrink;
        shrink.translate(34, 40);
        shrink.scale(0.62, 0.62);
        // The square clears the folder's lower right part first; otherwise the note, joined to a
        // solid folder, would vanish in it.
        return FolderPath()
            .subtracted(shrink.map(RoundBox(0, 0, 100, 100, 0)))
            .united(shrink.map(NotePath()));
    }
    case TGlyph::Level:
        return RoundBox(12, 64, 18, 22, 3)
            .united(RoundBox(36, 46, 18, 40, 3))
            .united(RoundBox(60, 24, 18, 62, 3));
    case TGlyph::Figures:
    case TGlyph::Blocks:
        return BlocksPath();
    case TGlyph::Skin: {
        QPainterPath palette;
        palette.addEllipse(QRectF(10, 16, 80, 68));
        for (const QPointF& hole : { QPointF(34, 36), QPointF(54, 30), QPointF(70, 44), QPointF(30, 58) }) {
            QPainterPath h;
            h.addEllipse(hole, 7, 7);
            palette = palette.subtracted(h);
        }
        QPainterPath thumb;
        thumb.addEllipse(QPointF(58, 66), 9, 9);
        return palette.subtracted(thumb);
    }
    case TGlyph::Controls: {
        QPainterPath path;
        for (int i = 0; i < 3; ++i) {
            const double y = 22 + i * 28;
            path.addPath(RoundBox(12, y - 4, 76, 8, 4));
            QPainterPath knob;
            // Gives the three sliders at y = 22, 50 and 78 different positions: 32, 64 and 48.
            knob.addEllipse(QPointF(i == 1 ? 64 : (i == 0 ? 32 : 48), y), 11, 11);
            path = path.united(knob);
        }
        return path;
    }
    case TGlyph::Book:
        return RoundBox(14, 18, 34, 66, 4)
            .united(RoundBox(52, 18, 34, 66, 4))
            .subtracted(RoundBox(20, 30, 22, 5, 2))
            .subtracted(RoundBox(58, 30, 22, 5, 2))
            .subtracted(RoundBox(20, 42, 22, 5, 2))
            .subtracted(RoundBox(58, 42, 22, 5, 2));
    case TGlyph::Globe: {
        QPainterPath globe = Ring(50, 50, 38, 31);
        QPainterPath lines;
        lines.addPath(RoundBox(14, 46, 72, 8, 3));
        QPainterPath meridian;
        meridian.addEllipse(QRectF(34, 12, 32, 76));
        QPainterPath inner;
        inner.addEllipse(QRectF(41, 19, 18, 62));
        return globe.united(lines).united(meridian.subtracted(inner)).united(RoundBox(46, 12, 8, 76, 3));
    }
    case TGlyph::House:
        return Polygon({ { 50, 12 }, { 90, 48 }, { 78, 48 }, { 78, 88 }, { 58, 88 }, { 58, 64 }, { 42, 64 },
            { 42, 88 }, { 22, 88 }, { 22, 48 }, { 10, 48 } });
    case TGlyph::Info:
        return LetterPath("i");
    }
    return {};
}

} // namespace

// Fits the 100-unit grid to the box, so a box that is not square stretches the glyph.
void DrawGlyph(QPainter& p, TGlyph glyph, const QRectF& box, const QColor& colour, const QColor& rim)
{
    QTransform fit;
    fit.translate(box.left(), box.top());
    fit.scale(box.width() / 100.0, box.height() / 100.0);
    // Simplifying merges parts that overlap, so the rim is not stroked along edges hidden inside
    // the shape.
    const QPainterPath path = fit.map(GlyphPath(glyph).simplified());
    // The rim grows with the box, 2 pixels for a width of 28, but stays at 1.2 for widths under
    // about 17 so that it does not fade away. The fill afterwards hides its inner half.
    const double rimWidth = std::max(1.2, box.width() / 14.0);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.strokePath(path, QPen(rim, rimWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QLinearGradient shade(box.topLeft(), box.bottomLeft());
    shade.setColorAt(0, Lighter(colour, 0.35));
    shade.setColorAt(1, colour);
    p.fillPath(path, shade);
    p.restore();
}

} // namespace datagen
