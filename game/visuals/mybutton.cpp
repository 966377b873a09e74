/*
 * Paints the cells of one button strip into a surface image. The constructor fixes the cell size
 * and place, so a strip of another size needs a new button.
 */
#include "mybutton.h"

#include <QPainter>

TMyButton::TMyButton(int left, int top, QImage* targetCanvas, const TPicClip* clip)
    : Clip(clip)
    , TargetCanvas(targetCanvas)
    , CellHeight(clip != nullptr ? clip->CellHeight() : 0)
    , CellWidth(clip != nullptr ? clip->CellWidth() : 0)
    , Left(left)
    , Top(top)
    , SourceRect(0, 0, CellWidth, CellHeight)
    , TargetRect(Left, Top, CellWidth, CellHeight)
{
    DrawCell(0);
}

void TMyButton::Highlight()
{
    DrawCell(1);
    Highlighted = true;
}

void TMyButton::Unhighlight()
{
    // Press leaves Highlighted alone, so a pressed button returns to cell 0 here only after an
    // earlier Highlight.
    if (!Highlighted)
        return;
    DrawCell(0);
    Highlighted = false;
}

void TMyButton::Press()
{
    DrawCell(2);
}

void TMyButton::DrawCell(int index)
{
    if (TargetCanvas == nullptr || Clip == nullptr || CellWidth <= 0 || CellHeight <= 0)
        return;
    // A plain copy: every pixel of the cell replaces the surface's.
    QPainter painter(TargetCanvas);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // With 40-pixel cells in a 3 x 1 strip, cell 2 is read from x = 80.
    painter.drawImage(
        TargetRect.topLeft(), Clip->Picture, SourceRect.translated(Clip->CellRect(index).topLeft()));
}
