/*
 * Keeps the close, minimize and send glyphs in step with the pointer. SetCell hands a strip cell
 * to Glyphs and records the state in Hovered. PointerOver and PointerAway read Hovered first, so a
 * pointer moving within one button sends no further glyphs. ShowNormalGlyphs skips that test, so
 * it also replaces glyphs when the pictures behind them have changed.
 */
#include "hoverglyphs.h"

TImageButtonHover::TImageButtonHover(const TContainerForm& container, IImageButtonGlyphs& glyphs)
    : Container(container)
    , Glyphs(glyphs)
{
}

void TImageButtonHover::SetCell(TImageButton button, bool hover)
{
    const int offset = hover ? 1 : 0;
    switch (button) {
    case TImageButton::Close:
        Glyphs.SetGlyph(button, Container.MinClosePicClip.GraphicCell(0 + offset));
        break;
    case TImageButton::Minimize:
        // Minimize shares its strip with close and starts at cell 2, so its hover cell is 2 + 1 =
        // 3.
        Glyphs.SetGlyph(button, Container.MinClosePicClip.GraphicCell(2 + offset));
        break;
    case TImageButton::Send:
        Glyphs.SetGlyph(button, Container.SendRecToSitePicClip.GraphicCell(0 + offset));
        break;
    }
    Hovered[Index(button)] = hover;
}

void TImageButtonHover::ShowNormalGlyphs()
{
    for (const TImageButton button : { TImageButton::Close, TImageButton::Minimize, TImageButton::Send })
        SetCell(button, false);
}

void TImageButtonHover::PointerOver(TImageButton button)
{
    for (const TImageButton other : { TImageButton::Close, TImageButton::Minimize, TImageButton::Send })
        if (other != button && Hovered[Index(other)])
            SetCell(other, false);
    if (!Hovered[Index(button)])
        SetCell(button, true);
}

void TImageButtonHover::PointerAway()
{
    for (const TImageButton button : { TImageButton::Close, TImageButton::Minimize, TImageButton::Send })
        if (Hovered[Index(button)])
            SetCell(button, false);
}

QImage RecordCloseGlyph(const TContainerForm& container, bool hovered)
{
    return container.CloseRecFormPicClip.GraphicCell(hovered ? 1 : 0);
}
