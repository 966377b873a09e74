#pragma once

#include "containerform.h"
#include "mybutton.h"
#include "polestate.h"
#include "skinlayout.h"

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

// The paint box a button set shows itself on, and whose hint it sets.
class IButtonSurface {
public:
    enum class TDraw {
        KeyedYellow, // skip the pixels that are exactly yellow: what lies under the surface shows there
        Plain, // every pixel
    };
    virtual ~IButtonSurface() = default;
    // The surface shows image at its (0, 0) from now on.
    virtual void ShowImage(const QImage& image, TDraw draw) = 0;
    // The text shown while the pointer rests on the surface; empty: none.
    virtual void SetHint(const QString& hint) = 0;
};

// Bit of a field state in TButtonEntry::ActiveStates.
[[nodiscard]] constexpr unsigned StateBit(TPoleState state)
{
    return 1u << static_cast<unsigned>(state);
}
inline constexpr unsigned AnyState
    = StateBit(psPlaying) | StateBit(psStopped) | StateBit(psPaused) | StateBit(psBestScores);

// One button of a set: its number (from 1), the colour of its area in the
// hit mask, its hint and the field states in which it reacts.
struct TButtonEntry {
    int Number;
    TColorRef MaskColour; // red in the low byte
    const char* Hint;
    unsigned ActiveStates;
};

// The mechanics every painted button set shares: the surface image with the
// buttons drawn into it, hover and press pictures, and finding the button
// under the pointer by the exact colour of the hit mask there. Subclasses
// add their buttons and decide what a release does.
class TButtonSet {
public:
    virtual ~TButtonSet();
    TButtonSet(const TButtonSet&) = delete;
    TButtonSet& operator=(const TButtonSet&) = delete;

    void HighlightButton(int i);
    void PressButton(int i);
    // Does not refresh the surface.
    void UnhighlightAll();
    void ShowSurface();

    // The hint of the point (x, y) in state, as a pointer moving there would
    // set it, without touching any picture: for a pointer that rests while
    // the field's state changes under it.
    void RefreshHint(int x, int y, TPoleState state);

    [[nodiscard]] const QImage& SurfaceImage() const { return SurfaceImage_; }
    [[nodiscard]] TMyButton& Button(int i) { return *Buttons.at(static_cast<std::size_t>(i - 1)); }

    // The button pressed by the last mouse down; 0 when none.
    int PressedIndex = 0;
    bool AnyHighlighted = false;

    // Yellow (255, 255, 0), the key of the surface's first, keyed showing.
    static constexpr QRgb TransparentKey = 0xFFFFFF00;

protected:
    // surfaceSize: the size of the surface (and of SurfaceImage). mask: the
    // set's hit mask, in surface coordinates.
    TButtonSet(IButtonSurface& surface, const TContainerForm& container, const QImage& mask,
        QSize surfaceSize, std::span<const TButtonEntry> entries);

    // The release of a pressed button: runs the command of the button pressed
    // last (wherever the pointer is now), then clears the highlight. The
    // command may run a nested event loop in which a new skin replaces this
    // set; the set is not touched again after that.
    void ReleasePressed(const std::function<void(int command)>& run);

    // Copies the part of picture that lies under the surface, whose corner is
    // at origin in the picture, into SurfaceImage.
    void CopyBackdrop(const QImage& picture, QPoint origin);
    // Creates button number at place; it draws its normal picture.
    void AddButton(int number, QPoint place, const TPicClip& clip);
    // Shows SurfaceImage with yellow as transparent key; the constructor of
    // each set ends with it.
    void ShowSurfaceKeyed();

    // The mask's colour at (x, y); none outside the mask.
    [[nodiscard]] std::optional<TColorRef> MaskColourAt(int x, int y) const;
    // The pointer moved to (x, y): hint and highlight by the button table.
    void MoveOver(int x, int y, TPoleState state);
    // A press at (x, y): presses the button there when it is active in state.
    void PressAt(int x, int y, TPoleState state);

    IButtonSurface& Surface;
    const TContainerForm& Container;
    // The main window's sets do not highlight the pressed button again when
    // the pointer comes back to it; a set whose rules say otherwise sets this.
    bool HighlightPressedButton = false;
    // Becomes false when the set is destroyed. A release whose command opens
    // a window may destroy the set (a new skin); it looks at its copy of this
    // before it touches the set again.
    std::shared_ptr<bool> Alive = std::make_shared<bool>(true);

private:
    // The button whose hint a pointer at (x, y) shows in state: none for no
    // button (the hint is emptied); Keep when the hint stays as it was.
    struct THintChoice {
        const TButtonEntry* Entry = nullptr;
        bool Shared = false; // the colour belongs to several buttons
        bool Keep = false;
    };
    [[nodiscard]] THintChoice ChooseHint(int x, int y, TPoleState state) const;

    const QImage& Mask;
    std::span<const TButtonEntry> ButtonEntries;
    QImage SurfaceImage_;
    std::vector<std::unique_ptr<TMyButton>> Buttons; // button i at i - 1
};
