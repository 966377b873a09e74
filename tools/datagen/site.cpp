/*
 * Draws the web site's images from staged skins and picture sets and writes the download list that
 * names them. MainWindowOf turns a skin folder into one composed window with transparent
 * surroundings; the crest is cut from it and the skin previews are scaled from it, while picture
 * sets go through PictureSetPreview. WriteSite drives both in one pass: a source that can't be
 * composed ends it at once, whereas a failed save is only remembered in the result.
 */
#include "site.h"

#include "blocklooks.h"
#include "drawkit.h"
#include "pictures.h"
#include "skinparams.h"
#include "skinpreview.h"

#include <QPainter>

#include <cstdio>

namespace datagen {
namespace {

// A colour no skin picture uses, made transparent after composing.
const QColor Outside(255, 0, 255);

// The comparison masks off the alpha byte, so a pixel counts as outside by its red, green and blue
// alone. The conversion comes first because the loop reads each scan line as 32-bit QRgb values
// and needs an alpha channel to clear.
QImage Transparent(const QImage& composed)
{
    QImage image = composed.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] & 0xFFFFFF) == (Outside.rgb() & 0xFFFFFF))
                line[x] = qRgba(0, 0, 0, 0);
    }
    return image;
}

QImage MainWindowOf(const QString& folder)
{
    // A null image stands for failure, both when the file can't be read and when its text doesn't
    // parse; callers test it with isNull().
    std::string text;
    if (!ReadFileBytes(folder + "/params.cfg", text))
        return {};
    const skintools::TParamsResult parsed = skintools::ParseParams(text, (folder + "/params.cfg").toStdString());
    if (!parsed.Params) {
        std::fprintf(stderr, "%s\n", parsed.Error.c_str());
        return {};
    }
    return Transparent(skintools::ComposeMainWindow(folder, *parsed.Params, DrawPicture("standard", 1),
        DrawBlockLook("Standard.bmp"), DrawPreviewBackground("Back_nxt"), Outside));
}

// The first three pictures of a set side by side.
QImage PictureSetPreview(const QString& folder)
{
    // 96 x 176 keeps the 6 : 11 shape of the 204 x 374 pictures; three of them with two gaps make
    // 3 * 96 + 2 * 4 = 296 pixels.
    constexpr int Width = 96, Height = 176, Gap = 4;
    QImage preview = NewImage(3 * Width + 2 * Gap, Height, QColor(12, 16, 34));
    QPainter p(&preview);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int k = 0; k < 3; ++k) {
        const QImage picture(folder + QString("/%1.jpg").arg(k + 1));
        if (picture.isNull())
            return {};
        p.drawImage(QRect(k * (Width + Gap), 0, Width, Height), picture);
    }
    return preview;
}

// Falling blocks, dim, on the pages' dark ground; the tile repeats seamlessly.
QImage BlockTile()
{
    const QImage look = DrawBlockLook("Standard.bmp");
    constexpr int Cells = 8;
    QImage tile = NewImage(Cells * BlockSize, Cells * BlockSize, QColor(12, 16, 34));
    QPainter p(&tile);
    p.setOpacity(0.28);
    // Each string holds a figure's rows from top to bottom, 1 for a block; places count in cells.
    // No figure crosses the 8 x 8 edge (the last, at 5, 6, ends in column 7 and row 7), so no
    // block is cut where tiles meet.
    const char* figures[] = { "1110,0100", "11,11", "1111", "011,110" };
    const QPoint places[] = { { 0, 0 }, { 5, 2 }, { 1, 5 }, { 5, 6 } };
    // The figures take blocks (i * 2 + 1) % 7 = 1, 3, 5 and 0 from the look, so no two share one.
    for (int i = 0; i < 4; ++i) {
        const QStringList rows = QString(figures[i]).split(',');
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows[r].size(); ++c)
                if (rows[r][c] == '1')
                    p.drawImage(((places[i] + QPoint(c, r)) * BlockSize),
                        look.copy(((i * 2 + 1) % 7) * BlockSize, 0, BlockSize, BlockSize));
    }
    return tile;
}

} // namespace

bool WriteSite(const QString& skinStage, const QStringList& skins, const QString& pictureStage, const QString& siteDir)
{
    const QImage standard = MainWindowOf(skinStage + "/standard");
    if (standard.isNull()) {
        std::fprintf(stderr, "%s: cannot compose the standard skin\n", qPrintable(skinStage));
        return false;
    }
    // The title tab at the top of the standard skin's window.
    bool ok = SavePng(standard.copy(110, 0, 180, 44), siteDir + "/crest.png");
    // The save stands before "&& ok" so that it still runs after an earlier one has failed.
    ok = SavePng(BlockTile(), siteDir + "/blocks.png") && ok;
    std::string list;
    for (const QString& skin : skins) {
        const QImage window = MainWindowOf(skinStage + "/" + skin);
        if (window.isNull())
            return false;
        const QString preview = "previews/skin-" + skin + ".png";
        ok = SavePng(window.scaledToWidth(240, Qt::SmoothTransformation), siteDir + "/" + preview) && ok;
        list += "5\t" + skin.toStdString() + "\tSkins/" + skin.toStdString() + ".pel\t" + preview.toStdString() + "\n";
    }
    for (const std::string& set : PictureSetNames()) {
        const QImage picture = PictureSetPreview(pictureStage + "/" + QString::fromStdString(set));
        if (picture.isNull()) {
            std::fprintf(stderr, "%s/%s: the pictures are missing\n", qPrintable(pictureStage), set.c_str());
            return false;
        }
        const QString preview = "previews/pictures-" + QString::fromStdString(set) + ".png";
        ok = SavePng(picture, siteDir + "/" + preview) && ok;
        list += "33\t" + set + "\tPICTURES/" + set + ".lpc\t" + preview.toStdString() + "\n";
    }
    // Reached only when every skin and set could be composed; the list is written even if some
    // image could not be saved.
    return SaveBytes(list, siteDir + "/downloads.txt") && ok;
}

} // namespace datagen
