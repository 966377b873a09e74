/*
 * Paints the field's background pictures and the small preview backgrounds from code alone.
 * DrawPicture checks the number, lets StandardPicture or SpacePicture choose a painter function
 * and its seed, and darkens the result with Settle; DrawPreviewBackground paints a small square
 * chosen by name. Within a picture one TStream is passed from step to step, so the order and
 * number of draws are part of the result: one draw more or less changes everything random that
 * follows it. Unknown names and numbers give a null QImage.
 */
#include "pictures.h"

#include "drawkit.h"

#include <QPainter>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

namespace datagen {
namespace {

constexpr double Pi = std::numbers::pi;

// One landscape: a sky, an optional sun or moon, stars, and ridges that get
// darker and nearer towards the bottom, optionally mirrored in water.
struct TScene {
    // The scenes below fill this struct by position, in the order SkyTop, SkyBottom, Near, Far,
    // Ridges, Roughness, Horizon. Reordering or inserting a member here would silently shift those
    // values.
    QColor SkyTop, SkyBottom;
    QColor Near, Far; // colours of the nearest and the farthest ridge
    int Ridges = 4;
    double Roughness = 1.0; // 0 rolling hills ... 2 jagged peaks
    double Horizon = 0.45; // fraction of the height where the far ridge sits
    // Left out of the brace lists, so each scene starts with these off and switches on by name
    // what it needs.
    bool Sun = false, Moon = false, Stars = false, Water = false, Snow = false, Trees = false;
    // Colours the sun and its glow; a scene without Sun does not use it.
    QColor Light = QColor(255, 220, 150);
};

// Adds four waves of rising frequency and falling size. The widest is not scaled by roughness, so
// at 0 smooth hills of up to 18 pixels remain; at 1 the result lies between -31 and 34. The value
// counts upwards, so callers subtract it from a y coordinate.
double RidgeHeight(double x, double roughness, const double (&phases)[4])
{
    return std::sin(x * 0.021 + phases[0]) * 18 + std::sin(x * 0.047 + phases[1]) * 9 * roughness
        + std::sin(x * 0.11 + phases[2]) * 4 * roughness
        + std::fabs(std::sin(x * 0.19 + phases[3])) * 3 * roughness;
}

void DrawSky(QPainter& p, const TScene& s, TStream& rng)
{
    QLinearGradient sky(0, 0, 0, FieldHeight);
    sky.setColorAt(0, s.SkyTop);
    // The gradient ends a tenth of the height below the horizon and stays flat from there.
    // Gradient stops must lie in 0 to 1, so Horizon may not exceed 0.9.
    sky.setColorAt(s.Horizon + 0.1, s.SkyBottom);
    sky.setColorAt(1, s.SkyBottom);
    p.fillRect(QRectF(0, 0, FieldWidth, FieldHeight), sky);
    if (s.Stars) {
        for (int i = 0; i < 140; ++i) {
            // Stars keep to the part above the horizon, and their alpha runs from 90 to 239.
            const double x = rng.Range(0, FieldWidth), y = rng.Range(0, FieldHeight * s.Horizon);
            const int a = 90 + rng.Below(150);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(240, 240, 255, a));
            p.drawEllipse(QPointF(x, y), 0.6 + rng.Unit() * 0.7, 0.6 + rng.Unit() * 0.7);
        }
    }
    // Drawn from the stream even when there is neither sun nor moon, so switching either on leaves
    // the ridges as they were. The place keeps 40 pixels from both sides and sits 16% of the
    // height above the horizon.
    const QPointF at(40 + rng.Range(0, FieldWidth - 80), FieldHeight * (s.Horizon - 0.16));
    if (s.Sun) {
        QRadialGradient glow(at, 70);
        glow.setColorAt(0, QColor(s.Light.red(), s.Light.green(), s.Light.blue(), 200));
        glow.setColorAt(0.25, QColor(s.Light.red(), s.Light.green(), s.Light.blue(), 90));
        glow.setColorAt(1, QColor(s.Light.red(), s.Light.green(), s.Light.blue(), 0));
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawEllipse(at, 70, 70);
        p.setBrush(Lighter(s.Light, 0.3));
        p.drawEllipse(at, 17, 17);
    }
    if (s.Moon) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(235, 232, 210));
        p.drawEllipse(at, 14, 14);
        // A second disc in the sky's top colour covers the upper right of the moon and leaves a
        // crescent.
        p.setBrush(s.SkyTop);
        p.drawEllipse(at + QPointF(6, -4), 12, 12);
    }
}

// Paints from the farthest ridge to the nearest, each filled down to the bottom edge, so that
// nearer ridges cover the feet of those behind. Snow goes on the farthest ridge and trees on the
// two nearest.
void DrawRidges(QPainter& p, const TScene& s, TStream& rng)
{
    for (int r = 0; r < s.Ridges; ++r) {
        // t runs from 0 for the farthest ridge to 1 for the nearest. A single ridge counts as
        // nearest, which also avoids dividing by zero.
        const double t = s.Ridges == 1 ? 1.0 : static_cast<double>(r) / (s.Ridges - 1);
        const QColor colour = Mix(s.Far, s.Near, t);
        // With Horizon 0.5 the farthest ridge rests at 50% of the height and the nearest at 0.5 +
        // 0.42 * 0.7, about 79%.
        const double base = FieldHeight * (s.Horizon + t * (0.92 - s.Horizon) * 0.7);
        const double phases[4]
            = { rng.Range(0, 2 * Pi), rng.Range(0, 2 * Pi), rng.Range(0, 2 * Pi), rng.Range(0, 2 * Pi) };
        QPainterPath ridge;
        ridge.moveTo(0, FieldHeight);
        // The height factor falls from 1.6 far away to 0.6 up close and the roughness factor from
        // 1.2 to 0.7, so distant ridges are the taller and more jagged ones.
        for (int x = 0; x <= FieldWidth; x += 2)
            ridge.lineTo(
                x, base - RidgeHeight(x + r * 50, s.Roughness * (1.2 - 0.5 * t), phases) * (1.6 - t));
        ridge.lineTo(FieldWidth, FieldHeight);
        ridge.closeSubpath();
        QLinearGradient shade(0, base - 40, 0, FieldHeight);
        shade.setColorAt(0, colour);
        shade.setColorAt(1, Darker(colour, 0.35));
        if (s.Snow && r == 0) {
            // Snow along the crest: the ridge in white, the rock drawn over it a little lower.
            p.fillPath(ridge, QColor(226, 232, 242));
            // The rock is moved down 9 pixels, which leaves a white band of that depth. The clip
            // is undone at once because it would otherwise cut off the nearer ridges too.
            p.save();
            p.setClipPath(ridge);
            p.fillPath(ridge.translated(0, 9), shade);
            p.restore();
        } else {
            p.fillPath(ridge, shade);
        }
        if (s.Trees && r >= s.Ridges - 2) {
            p.setBrush(Darker(colour, 0.25));
            p.setPen(Qt::NoPen);
            for (int x = rng.Below(12); x < FieldWidth; x += 9 + rng.Below(14)) {
                // Must stay the same expression as the ridge outline above, or the trees would
                // float or sink. The extra 2 pixels set the foot a little into the slope.
                const double y
                    = base - RidgeHeight(x + r * 50, s.Roughness * (1.2 - 0.5 * t), phases) * (1.6 - t) + 2;
                const double h = 14 + rng.Range(0, 16);
                p.drawPolygon(
                    QPolygonF({ QPointF(x - h / 4, y + 2), QPointF(x, y - h), QPointF(x + h / 4, y + 2) }));
            }
        }
    }
}

// Covers everything below 78% of the height, whatever Horizon says, so it has to come after the
// ridges. The surface is a plain gradient with 40 faint horizontal glints.
void DrawWater(QPainter& p, const TScene& s, TStream& rng)
{
    const double top = FieldHeight * 0.78;
    QLinearGradient water(0, top, 0, FieldHeight);
    water.setColorAt(0, Mix(s.SkyBottom, s.Near, 0.35));
    water.setColorAt(1, Darker(s.Near, 0.3));
    p.fillRect(QRectF(0, top, FieldWidth, FieldHeight - top), water);
    p.setPen(QPen(QColor(255, 255, 255, 45), 1));
    for (int i = 0; i < 40; ++i) {
        const double y = top + 4 + rng.Range(0, FieldHeight - top - 6);
        const double x = rng.Range(-10, FieldWidth), w = 6 + rng.Range(0, 26);
        p.drawLine(QPointF(x, y), QPointF(x + w, y));
    }
}

// The same scene and seed give the same picture. The sky must come first because it fills the
// whole image, and all three steps draw from the one stream.
QImage Landscape(const TScene& scene, std::uint64_t seed)
{
    QImage image = NewImage(FieldWidth, FieldHeight);
    TStream rng(seed);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    DrawSky(p, scene, rng);
    DrawRidges(p, scene, rng);
    if (scene.Water)
        DrawWater(p, scene, rng);
    return image;
}

// Soft out-of-focus lights on a dark gradient.
QImage Bokeh(const QColor& top, const QColor& bottom, const QColor& light, std::uint64_t seed)
{
    QImage image = NewImage(FieldWidth, FieldHeight);
    TStream rng(seed);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, FieldHeight);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(image.rect(), g);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 46; ++i) {
        const QPointF at(rng.Range(-10, FieldWidth + 10), rng.Range(-10, FieldHeight + 10));
        const double r = 6 + rng.Range(0, 26);
        const QColor c = Mix(light, QColor(255, 255, 255), rng.Range(0, 0.4));
        QRadialGradient spot(at, r);
        // Alpha only eases from 70 to 50 over the first 85% of the radius and then drops to 0,
        // which gives a nearly flat disc with a soft rim instead of a glow.
        spot.setColorAt(0, QColor(c.red(), c.green(), c.blue(), 70));
        spot.setColorAt(0.85, QColor(c.red(), c.green(), c.blue(), 50));
        spot.setColorAt(1, QColor(c.red(), c.green(), c.blue(), 0));
        p.setBrush(spot);
        p.drawEllipse(at, r, r);
    }
    return image;
}

QImage Aurora(std::uint64_t seed)
{
    TScene night { QColor(6, 14, 34), QColor(20, 46, 70), QColor(10, 22, 28), QColor(30, 52, 70), 3, 0.8,
        0.66 };
    night.Stars = true;
    night.Snow = true;
    QImage image = Landscape(night, seed);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Plus adds the colours to what is already there, so the bands light up the sky, and the black
    // end of each curtain adds nothing and fades out without an edge.
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    // Landscape has already used the stream for seed; the same seed here would repeat the numbers
    // that placed the stars.
    TStream rng(seed + 1);
    for (int band = 0; band < 3; ++band) {
        const QColor c = band == 1 ? QColor(60, 20, 60) : QColor(20, 70, 40);
        for (int x = 0; x < FieldWidth; ++x) {
            const double y
                = 60 + band * 34 + 26 * std::sin(x * 0.03 + band * 2.0) + 8 * std::sin(x * 0.09 + band);
            // The gradient is rebuilt for each column because the lower edge moves with the two
            // sines and the fade has to follow it.
            QLinearGradient curtain(x, y - 70, x, y);
            curtain.setColorAt(0, QColor(0, 0, 0));
            curtain.setColorAt(1, c);
            p.setPen(QPen(QBrush(curtain), 1));
            p.drawLine(QPointF(x, y - 70 - rng.Range(0, 10)), QPointF(x, y));
        }
    }
    return image;
}

QImage Waves(std::uint64_t seed)
{
    QImage image = NewImage(FieldWidth, FieldHeight);
    TStream rng(seed);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, FieldHeight);
    sky.setColorAt(0, QColor(40, 110, 150));
    sky.setColorAt(1, QColor(8, 40, 70));
    p.fillRect(image.rect(), sky);
    // Each wave is filled to the bottom and covers the lower part of the one before, so only a
    // strip of about 22 pixels stays visible. Dividing by 15.0 lets the last of the 16 rows reach
    // the darkest colour exactly.
    for (int row = 0; row < 16; ++row) {
        const double y = 40 + row * 22;
        const double phase = rng.Range(0, 2 * Pi);
        QPainterPath wave;
        wave.moveTo(0, FieldHeight);
        for (int x = 0; x <= FieldWidth; x += 2)
            wave.lineTo(x, y + 7 * std::sin(x * 0.06 + phase) + 3 * std::sin(x * 0.15 + phase * 2));
        wave.lineTo(FieldWidth, FieldHeight);
        wave.closeSubpath();
        const QColor c = Mix(QColor(50, 140, 170), QColor(6, 36, 64), row / 15.0);
        p.fillPath(wave, c);
        p.strokePath(wave, QPen(QColor(210, 240, 250, 50), 1));
    }
    return image;
}

// Layers clouds, stars, galaxy and planet in that order, so the planet covers what lies behind it.
// The cloud colours are random blends of a and b; the planet's body is shaded from b and its ring
// takes a.
QImage Nebula(std::uint64_t seed, const QColor& a, const QColor& b, bool planet, bool galaxy)
{
    QImage image = NewImage(FieldWidth, FieldHeight, QColor(4, 4, 14));
    TStream rng(seed);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 26; ++i) {
        const QPointF at(rng.Range(-20, FieldWidth + 20), rng.Range(-20, FieldHeight + 20));
        const double r = 30 + rng.Range(0, 80);
        const QColor c = Mix(a, b, rng.Unit());
        QRadialGradient cloud(at, r);
        cloud.setColorAt(0, QColor(c.red(), c.green(), c.blue(), 60));
        cloud.setColorAt(1, QColor(c.red(), c.green(), c.blue(), 0));
        p.setBrush(cloud);
        p.drawEllipse(at, r, r);
    }
    for (int i = 0; i < 260; ++i) {
        const QPointF at(rng.Range(0, FieldWidth), rng.Range(0, FieldHeight));
        p.setBrush(QColor(230, 230, 255, 60 + rng.Below(190)));
        // About one star in twenty is large, with a radius of 1.2 to 2.2 instead of 0.5 to 1.
        const double r = rng.Unit() < 0.95 ? 0.5 + rng.Unit() * 0.5 : 1.2 + rng.Unit();
        p.drawEllipse(at, r, r);
    }
    if (galaxy) {
        p.save();
        p.translate(FieldWidth / 2.0, FieldHeight * 0.45);
        p.rotate(rng.Range(-40, 40));
        for (int i = 0; i < 900; ++i) {
            // Two spiral arms half a turn apart, each winding twice. The radius grows from 4 to
            // about 92, and the factor 0.45 on the vertical axis makes the disc look tilted.
            const double t = rng.Range(0, 4 * Pi), arm = rng.Below(2) * Pi;
            const double rr = 4 + t * 7;
            const QPointF at(
                rr * std::cos(t + arm) + rng.Range(-5, 5), 0.45 * rr * std::sin(t + arm) + rng.Range(-3, 3));
            p.setBrush(QColor(210, 200, 255, 70));
            p.drawEllipse(at, 0.9, 0.9);
        }
        QRadialGradient core(QPointF(0, 0), 22);
        core.setColorAt(0, QColor(255, 240, 210, 200));
        core.setColorAt(1, QColor(255, 240, 210, 0));
        p.setBrush(core);
        p.drawEllipse(QPointF(0, 0), 22, 22);
        p.restore();
    }
    if (planet) {
        const QPointF at(rng.Range(40, FieldWidth - 40), rng.Range(FieldHeight * 0.55, FieldHeight * 0.8));
        const double r = 34 + rng.Range(0, 30);
        // The highlight sits up and to the left of the centre. The far edge of the disc is then
        // about 1.57 r away, just inside the 1.6 r gradient, so the lower right falls almost to
        // black.
        QRadialGradient body(at - QPointF(r * 0.4, r * 0.4), r * 1.6);
        body.setColorAt(0, Lighter(b, 0.3));
        body.setColorAt(0.6, Darker(b, 0.3));
        body.setColorAt(1, QColor(4, 4, 10));
        p.setBrush(body);
        p.drawEllipse(at, r, r);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(a.red(), a.green(), a.blue(), 120), 3));
        p.drawEllipse(at, r * 1.6, r * 0.35);
    }
    return image;
}

// Gentle darkening so that every picture leaves the blocks the brightest things in the field.
QImage Settle(QImage image, double dim)
{
    QPainter p(&image);
    // A dim of 0.18 gives alpha 45, which brings even a white pixel down to about 210.
    p.fillRect(image.rect(), QColor(0, 0, 16, static_cast<int>(255 * dim)));
    return image;
}

QImage StandardPicture(int number)
{
    // Each number has a seed of its own, so changing one picture leaves the others alone.
    const std::uint64_t seed = 100 + static_cast<std::uint64_t>(number);
    TScene s;
    switch (number) {
    case 1: // dawn over hills
        // Assigning a brace list puts the unlisted members back to their defaults, so flags and
        // Light must be set after it, here and in the other cases.
        s = { QColor(90, 110, 170), QColor(240, 170, 130), QColor(40, 60, 60), QColor(150, 130, 160), 4, 0.6,
            0.5 };
        s.Sun = true;
        return Landscape(s, seed);
    case 2: // alpine noon
        s = { QColor(40, 110, 190), QColor(150, 200, 230), QColor(40, 80, 50), QColor(120, 140, 170), 4, 1.8,
            0.42 };
        s.Snow = true;
        s.Trees = true;
        return Landscape(s, seed);
    case 3:
        return Waves(seed);
    case 4: // forest lake
        s = { QColor(70, 120, 150), QColor(170, 200, 190), QColor(20, 55, 40), QColor(90, 130, 120), 3, 0.9,
            0.48 };
        s.Trees = true;
        s.Water = true;
        return Landscape(s, seed);
    case 5: // desert dunes
        s = { QColor(70, 120, 180), QColor(235, 190, 140), QColor(150, 90, 50), QColor(215, 160, 110), 4, 0.2,
            0.5 };
        s.Sun = true;
        s.Light = QColor(255, 240, 200);
        return Landscape(s, seed);
    case 6: // autumn valley
        s = { QColor(120, 140, 180), QColor(230, 190, 140), QColor(110, 50, 20), QColor(200, 120, 60), 5, 0.7,
            0.45 };
        s.Trees = true;
        return Landscape(s, seed);
    case 7: // sunset sea
        s = { QColor(60, 40, 100), QColor(240, 120, 80), QColor(30, 20, 50), QColor(120, 60, 90), 2, 0.5,
            0.6 };
        s.Sun = true;
        s.Water = true;
        s.Light = QColor(255, 180, 90);
        return Landscape(s, seed);
    case 8:
        return Bokeh(QColor(30, 20, 60), QColor(80, 30, 70), QColor(255, 190, 120), seed);
    case 9: // lavender dusk
        s = { QColor(50, 40, 110), QColor(200, 140, 190), QColor(60, 40, 90), QColor(150, 110, 170), 4, 0.5,
            0.52 };
        s.Stars = true;
        return Landscape(s, seed);
    case 10:
        return Aurora(seed);
    case 11: // moonlit peaks
        s = { QColor(10, 16, 44), QColor(50, 70, 110), QColor(15, 20, 35), QColor(70, 85, 120), 4, 1.9,
            0.45 };
        s.Moon = true;
        s.Stars = true;
        s.Snow = true;
        return Landscape(s, seed);
    default:
        return Bokeh(QColor(10, 40, 50), QColor(20, 70, 60), QColor(140, 240, 200), seed);
    }
}

QImage SpacePicture(int number)
{
    const std::uint64_t seed = 500 + static_cast<std::uint64_t>(number);
    const QColor hues[6][2]
        = { { QColor(160, 40, 120), QColor(40, 80, 200) }, { QColor(220, 120, 40), QColor(140, 30, 60) },
              { QColor(40, 160, 160), QColor(60, 40, 160) }, { QColor(200, 60, 60), QColor(240, 170, 60) },
              { QColor(80, 200, 120), QColor(30, 60, 140) }, { QColor(150, 90, 220), QColor(230, 90, 160) } };
    // Numbers six apart share a colour pair but not a seed. The index needs number to be at least
    // 1, which DrawPicture has checked. Multiples of 3 get a planet and 1, 5, 9 and so on a
    // galaxy, so 9 meets both conditions.
    const auto& pair = hues[(number - 1) % 6];
    return Nebula(seed, pair[0], pair[1], number % 3 == 0, number % 4 == 1);
}

} // namespace

QImage DrawPicture(const std::string& set, int number)
{
    // Tested before the set name, so the limit holds for both sets. Callers can recognise a
    // refusal by isNull().
    if (number < 1 || number > PicturesPerSet)
        return {};
    if (set == "standard")
        return Settle(StandardPicture(number), 0.18);
    if (set == "space")
        return Settle(SpacePicture(number), 0.05);
    return {};
}

std::vector<std::string> PictureSetNames()
{
    // DrawPicture compares against these exact strings, so a new set needs a branch there as well.
    return { "standard", "space" };
}

QImage DrawPreviewBackground(const std::string& name)
{
    QImage image = NewImage(PreviewSize, PreviewSize);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    if (name == "Back_nxt" || name == "standard_nxt") {
        QLinearGradient g(0, 0, 0, PreviewSize);
        g.setColorAt(0, QColor(34, 44, 78));
        g.setColorAt(1, QColor(14, 18, 36));
        p.fillRect(image.rect(), g);
        p.setPen(QColor(52, 64, 104));
        for (int k = 0; k <= 4; ++k) {
            // The half pixel centres a one-pixel line on a pixel column: at k = 1 it lies at 16.5
            // and fills column 16, the last one of the first 17-pixel cell.
            p.drawLine(QPointF(k * 17 - 0.5, 0), QPointF(k * 17 - 0.5, PreviewSize));
            p.drawLine(QPointF(0, k * 17 - 0.5), QPointF(PreviewSize, k * 17 - 0.5));
        }
    } else if (name == "space_nxt" || name == "stars") {
        p.fillRect(image.rect(), QColor(6, 6, 18));
        TStream rng(name == "stars" ? 71 : 72);
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 40; ++i) {
            p.setBrush(QColor(220, 220, 255, 80 + rng.Below(170)));
            p.drawEllipse(QPointF(rng.Range(0, PreviewSize), rng.Range(0, PreviewSize)), 0.7, 0.7);
        }
        QRadialGradient glow(QPointF(50, 18), 40);
        glow.setColorAt(0, QColor(120, 50, 160, 110));
        glow.setColorAt(1, QColor(120, 50, 160, 0));
        p.setBrush(glow);
        p.drawEllipse(QPointF(50, 18), 40, 40);
    } else if (name == "wood") {
        for (int y = 0; y < PreviewSize; ++y) {
            // Two sines of different pitch give each row a grain between -0.19 and 0.19. The sign
            // picks lightening or darkening, and the negative case is flipped because Darker is
            // given a positive share.
            const double grain = 0.12 * std::sin(y * 0.9) + 0.07 * std::sin(y * 2.3);
            p.setPen(grain > 0 ? Lighter(QColor(110, 70, 40), grain) : Darker(QColor(110, 70, 40), -grain));
            p.drawLine(0, y, PreviewSize, y);
        }
    } else if (name == "marble") {
        p.fillRect(image.rect(), QColor(205, 200, 196));
        p.setPen(QPen(QColor(150, 145, 150), 1.2));
        QPainterPath vein;
        vein.moveTo(0, 20);
        vein.cubicTo(20, 5, 40, 60, 68, 40);
        vein.moveTo(10, 68);
        vein.cubicTo(25, 40, 50, 30, 60, 0);
        p.drawPath(vein);
    } else if (name == "mint") {
        QRadialGradient g(QPointF(34, 34), 48);
        g.setColorAt(0, QColor(80, 170, 150));
        g.setColorAt(1, QColor(20, 70, 70));
        p.fillRect(image.rect(), g);
    } else {
        return {};
    }
    // The painter is closed before ReplaceWhite changes the same image.
    p.end();
    ReplaceWhite(image);
    return image;
}

std::vector<std::string> PreviewBackgroundNames()
{
    // DrawPreviewBackground also accepts standard_nxt, which looks the same as Back_nxt, and
    // space_nxt, which is stars with another seed.
    return { "Back_nxt", "stars", "wood", "marble", "mint" };
}

} // namespace datagen
