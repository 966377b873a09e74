#pragma once

#include "containerform.h"

#include <QImage>

#include <array>

// The main window's three image buttons, whose glyphs come from the skin.
enum class TImageButton { Close, Minimize, Send };

class IImageButtonGlyphs {
public:
    virtual ~IImageButtonGlyphs() = default;
    virtual void SetGlyph(TImageButton button, const QImage& glyph) = 0;
};

// Hover glyphs of the image buttons: the button under the pointer shows its
// hover cell, the others their normal one. Close uses cells 0 and 1 of
// MinClosePicClip, minimize cells 2 and 3, send cells 0 and 1 of
// SendRecToSitePicClip.
class TImageButtonHover {
public:
    TImageButtonHover(const TContainerForm& container, IImageButtonGlyphs& glyphs);

    // The normal glyphs, as a skin load sets them; no button hovered.
    void ShowNormalGlyphs();
    // The pointer moves over button.
    void PointerOver(TImageButton button);
    // The pointer moves over the window's picture, the field or a label.
    void PointerAway();

    [[nodiscard]] bool ButtonHovered(TImageButton button) const { return Hovered[Index(button)]; }

private:
    static std::size_t Index(TImageButton button) { return static_cast<std::size_t>(button); }
    void SetCell(TImageButton button, bool hover);

    const TContainerForm& Container;
    IImageButtonGlyphs& Glyphs;
    std::array<bool, 3> Hovered {};
};

// The new-record window's close button: cell 1 of CloseRecFormPicClip while
// the pointer is on it, cell 0 otherwise.
[[nodiscard]] QImage RecordCloseGlyph(const TContainerForm& container, bool hovered);
