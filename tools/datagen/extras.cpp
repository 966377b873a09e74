/*
 * Draws the program's own pictures and desktop icons in memory and saves them as JPEG, PNG and
 * SVG. WriteExtras and WriteDesktopIcons call a painter function that returns a finished picture
 * and hand the result straight to a writer from drawkit.h. Mark and ScalableIcon share MarkCells,
 * so the bitmap and the scalable icon keep the same shape. The painter functions keep no state
 * between calls, so the files can be written in any order.
 */
#include "extras.h"

#include "blocklooks.h"
#include "drawkit.h"

#include <QPainter>

namespace datagen {
namespace {

// The product's mark: a T of four blocks from the standard look. Its cells in
// units of one block, relative to the box's centre.
constexpr double MarkCells[4][2] = { { -1.5, -0.5 }, { -0.5, -0.5 }, { 0.5, -0.5 }, { -0.5, 0.5 } };

// Draws the T centred in the box and turned by rotation degrees, using tile number image of the
// standard look. One block is the box width over 3.2: the T reaches at most 1.5 blocks from the
// centre along either axis, so at each quarter turn it fits the 1.6 blocks available. A 30-pixel
// box gives blocks of 9.375 pixels.
void Mark(QPainter& p, const QRectF& box, int rotation, int image)
{
    const QImage look = DrawBlockLook("Standard.bmp");
    const QImage block = look.copy(image * BlockSize, 0, BlockSize, BlockSize);
    const double b = box.width() / 3.2;
    p.save();
    p.translate(box.center());
    p.rotate(rotation);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const auto& cell : MarkCells)
        p.drawImage(QRectF(cell[0] * b, cell[1] * b, b, b), block);
    p.restore();
}

QImage Transparent(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

QImage AboutPicture()
{
    QImage image = NewImage(440, 220);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 440, 220);
    sky.setColorAt(0, QColor(28, 44, 92));
    sky.setColorAt(1, QColor(8, 12, 30));
    p.fillRect(image.rect(), sky);
    // Falling figures down the left edge, as in the game.
    const QImage look = DrawBlockLook("Standard.bmp");
    // Commas separate the rows and 1 marks a filled cell. The tile (i * 3) % 7 runs 0, 3, 6, 2, 5,
    // so no two figures share one.
    const char* shapes[] = { "1110,0100", "11,11", "1111", "011,110", "100,111" };
    TStream rng(7);
    for (int i = 0; i < 5; ++i) {
        const QString shape = shapes[i];
        // Columns alternate between x 14 and 66, plus 0 to 13 pixels of jitter. The fourth shape
        // reaches furthest, at most 66 + 13 + 51 = 130, which stays left of the title at 140.
        const QPointF at(14 + (i % 2) * 52 + rng.Below(14), -6 + i * 44);
        const QStringList rows = shape.split(',');
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows[r].size(); ++c)
                if (rows[r][c] == '1')
                    p.drawImage(at + QPointF(c * 17, r * 17), look.copy(((i * 3) % 7) * 17, 0, 17, 17));
    }
    p.setFont(Font("Liberation Sans", 58, true));
    OutlinedText(p, QRectF(140, 14, 290, 80), Qt::AlignLeft | Qt::AlignVCenter, "Brikavo",
        QColor(250, 204, 70), QColor(10, 14, 30), 5);
    p.setFont(Font("Liberation Sans", 15));
    OutlinedText(p, QRectF(146, 88, 280, 24), Qt::AlignLeft | Qt::AlignVCenter, "falling blocks, your way",
        QColor(200, 216, 250), QColor(10, 14, 30));
    // Where the window's version label sits, in the label's own font.
    p.setFont(Font("Liberation Sans", 13));
    p.setPen(QColor(255, 255, 255));
    // drawText takes the baseline, so the ascent is added to put the top of the line at y 132.
    p.drawText(QPointF(149, 132 + QFontMetricsF(p.font()).ascent()), "Version 2.2");
    // A frame for the current skin's picture (322, 114, 100 x 90).
    p.setPen(QPen(QColor(110, 140, 210), 2));
    p.setBrush(QColor(16, 22, 48));
    p.drawRoundedRect(QRectF(319, 111, 106, 96), 6, 6);
    p.end();
    return image;
}

// With k from 0 to 3, each frame is a further quarter turn and takes tile 0, 2, 4 or 6.
QImage TrayFrame(int k)
{
    QImage image = Transparent(32, 32);
    QPainter p(&image);
    Mark(p, QRectF(1, 1, 30, 30), k * 90, k * 2 % 7);
    return image;
}

QImage WindowIcon(int size)
{
    QImage image = Transparent(size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(28, 44, 92));
    p.drawRoundedRect(QRectF(0, 0, size, size), size / 6.0, size / 6.0);
    Mark(p, QRectF(size * 0.1, size * 0.1, size * 0.8, size * 0.8), 0, 5);
    return image;
}

QImage MenuIcon(TGlyph glyph, const QColor& colour, int size)
{
    QImage image = Transparent(size, size);
    QPainter p(&image);
    DrawGlyph(p, glyph, QRectF(0.5, 0.5, size - 1, size - 1), colour, QColor(20, 24, 40));
    return image;
}

QImage BlockViewsIcon()
{
    // One block of each of three looks, stacked: "how blocks look".
    QImage image = Transparent(17, 17);
    QPainter p(&image);
    p.drawImage(QRect(0, 0, 9, 9), DrawBlockLook("Standard.bmp").copy(0, 0, 17, 17));
    p.drawImage(QRect(8, 0, 9, 9), DrawBlockLook("glossy.bmp").copy(17 * 3, 0, 17, 17));
    p.drawImage(QRect(4, 8, 9, 9), DrawBlockLook("neon.bmp").copy(17 * 5, 0, 17, 17));
    return image;
}

QString SvgColour(QRgb rgb)
{
    // Alpha is dropped. For example 28, 44, 92 gives #1c2c5c, the background that ScalableIcon
    // spells out itself.
    return QString::asprintf("#%02x%02x%02x", qRed(rgb), qGreen(rgb), qBlue(rgb));
}

// One block of the standard look as SVG: each row's runs of equal pixels
// become one rectangle, so the scalable icon shows exactly the pixels of the
// bitmap icons, only larger.
QString SvgBlock(const QImage& block)
{
    QString out;
    for (int y = 0; y < block.height(); ++y) {
        for (int x = 0; x < block.width();) {
            const QRgb colour = block.pixel(x, y);
            int end = x + 1;
            // The width test comes first so that pixel() is not asked for a column past the row.
            // Three pixels of one colour followed by 14 of another give a rectangle at x 0, width
            // 3, and one at x 3, width 14.
            while (end < block.width() && block.pixel(end, y) == colour)
                ++end;
            out += QString("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"1\" fill=\"%4\"/>")
                       .arg(x)
                       .arg(y)
                       .arg(end - x)
                       .arg(SvgColour(colour));
            x = end;
        }
        out += '\n';
    }
    return out;
}

// The window icon of WindowIcon() drawn as SVG on a 512-unit square.
std::string ScalableIcon()
{
    constexpr int size = 512;
    // These are WindowIcon's proportions: 512 * 0.8 / 3.2 makes a block 128 units. Tile 5, the
    // corner radius and the background colour also appear in both functions and must change
    // together.
    const double block = size * 0.8 / 3.2;
    const QImage look = DrawBlockLook("Standard.bmp").copy(5 * BlockSize, 0, BlockSize, BlockSize);
    QString svg = QString("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<svg xmlns=\"http://www.w3.org/2000/svg\" "
                          "xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"%1\" height=\"%1\" "
                          "viewBox=\"0 0 %1 %1\">\n"
                          "<defs>\n<g id=\"block\" shape-rendering=\"crispEdges\">\n")
                      .arg(size);
    svg += SvgBlock(look);
    svg += QString("</g>\n</defs>\n<rect width=\"%1\" height=\"%1\" rx=\"%2\" fill=\"#1c2c5c\"/>\n")
               .arg(size)
               .arg(size / 6.0);
    for (const auto& cell : MarkCells) {
        // The first cell lands at 256 - 1.5 * 128 = 64 across and 256 - 64 = 192 down.
        const double x = size / 2.0 + cell[0] * block, y = size / 2.0 + cell[1] * block;
        svg += QString("<use xlink:href=\"#block\" transform=\"translate(%1 %2) scale(%3)\"/>\n")
                   .arg(x)
                   .arg(y)
                   .arg(block / BlockSize);
    }
    svg += "</svg>\n";
    return svg.toStdString();
}

} // namespace

bool WriteDesktopIcons(const QString& iconDir)
{
    bool ok = true;
    // The save stands before "&& ok", so a failed size does not stop the remaining ones from being
    // written, yet the failure still reaches the result.
    for (int size : { 16, 22, 24, 32, 48, 64, 128, 256, 512 })
        ok = SavePng(WindowIcon(size), iconDir + QString("/%1x%1/apps/brikavo.png").arg(size)) && ok;
    return SaveBytes(ScalableIcon(), iconDir + "/scalable/apps/brikavo.svg") && ok;
}

bool WriteExtras(const QString& appDir)
{
    const QString dir = appDir + "/IMAGES/";
    bool ok = SaveJpeg(AboutPicture(), dir + "about.jpg", 92);
    for (int k = 0; k < 4; ++k)
        ok = SavePng(TrayFrame(k), dir + QString("tray%1.png").arg(k + 1)) && ok;
    ok = SavePng(WindowIcon(64), dir + "brikavo.png") && ok;
    ok = SavePng(WindowIcon(32), dir + "brikavo32.png") && ok;
    ok = SavePng(MenuIcon(TGlyph::Blocks, QColor(200, 140, 250), 17), dir + "gametype.png") && ok;
    ok = SavePng(BlockViewsIcon(), dir + "blockviews.png") && ok;
    ok = SavePng(MenuIcon(TGlyph::Rotate, QColor(120, 190, 255), 16), dir + "menu_rotate.png") && ok;
    ok = SavePng(MenuIcon(TGlyph::Drop, QColor(120, 220, 140), 16), dir + "menu_down.png") && ok;
    return ok;
}

} // namespace datagen
