#pragma once

// Small skins for the menu windows' button sets: hit masks of one pixel per
// button and strips of 1 x 1 cells, so that each button covers one pixel.

#include "buttonset.h"
#include "containerform.h"
#include "skinlayout.h"

#include <QImage>
#include <QString>

#include <vector>

// Records what a button set shows and which hint it sets.
class TMenuFakeSurface final : public IButtonSurface {
public:
    void ShowImage(const QImage& image, TDraw) override { Shown = image.copy(); }
    void SetHint(const QString& hint) override { Hint = hint; }
    QImage Shown;
    QString Hint = QStringLiteral("(untouched)");
};

// The colour of cell `cell` (0 normal, 1 hover, 2 pressed) of button n's strip.
[[nodiscard]] inline QRgb MenuCellColour(int n, int cell)
{
    return qRgb(n * 20, 40 + cell * 80, 5);
}

// A strip of three 1 x 1 cells for button n.
inline void FillMenuStrip(TPicClip& clip, int n)
{
    clip.Picture = QImage(3, 1, QImage::Format_RGB32);
    for (int cell = 0; cell < 3; ++cell)
        clip.Picture.setPixel(cell, 0, MenuCellColour(n, cell));
}

// A mask whose pixels have the given colours (red in the low byte), row by
// row, `columns` wide.
[[nodiscard]] inline QImage MenuMask(const std::vector<TColorRef>& colours, int columns)
{
    const int rows = static_cast<int>(colours.size()) / columns;
    QImage mask(columns, rows, QImage::Format_RGB32);
    for (int i = 0; i < static_cast<int>(colours.size()); ++i) {
        const TColorRef c = colours[static_cast<std::size_t>(i)];
        mask.setPixel(i % columns, i / columns, qRgb(RedOf(c), GreenOf(c), BlueOf(c)));
    }
    return mask;
}
