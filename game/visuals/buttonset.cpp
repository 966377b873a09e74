/*
 * Turns pointer positions into hints, button pictures and commands by comparing the hit mask's
 * colour with the button table. A move goes through ChooseHint to HighlightButton, a press stores
 * its number in PressedIndex, and ReleasePressed runs that number as a command. The button
 * pictures are drawn into one surface image, which has to be shown again after a change before the
 * change is seen. The mask is held by reference, so it must outlive the set.
 */
#include "buttonset.h"

#include <QCoreApplication>
#include <QPainter>

namespace {

// The mask's pixel as a colour with red in the low byte.
TColorRef ColorRefOf(QRgb pixel)
{
    return MakeColorRef(qRed(pixel), qGreen(pixel), qBlue(pixel));
}

bool IsActive(const TButtonEntry& entry, TPoleState state)
{
    return (entry.ActiveStates & StateBit(state)) != 0;
}

} // namespace

TButtonSet::TButtonSet(IButtonSurface& surface, const TContainerForm& container, const QImage& mask,
    QSize surfaceSize, std::span<const TButtonEntry> entries)
    : Surface(surface)
    , Container(container)
    , Mask(mask)
    , ButtonEntries(entries)
    , SurfaceImage_(surfaceSize, QImage::Format_RGB32)
{
    // Pixels that nothing covers later stay yellow, which the keyed showing skips.
    SurfaceImage_.fill(TransparentKey);
    // Slots are null until AddButton fills them. UnhighlightAll skips null slots, but Button(i)
    // dereferences its slot, so a button must be added before it is highlighted or pressed.
    Buttons.resize(entries.size());
}

TButtonSet::~TButtonSet()
{
    *Alive = false;
}

void TButtonSet::CopyBackdrop(const QImage& picture, QPoint origin)
{
    QPainter painter(&SurfaceImage_);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPoint(0, 0), picture, QRect(origin, SurfaceImage_.size()));
}

void TButtonSet::AddButton(int number, QPoint place, const TPicClip& clip)
{
    Buttons.at(static_cast<std::size_t>(number - 1))
        = std::make_unique<TMyButton>(place.x(), place.y(), &SurfaceImage_, &clip);
}

void TButtonSet::ShowSurfaceKeyed()
{
    Surface.ShowImage(SurfaceImage_, IButtonSurface::TDraw::KeyedYellow);
}

void TButtonSet::ShowSurface()
{
    Surface.ShowImage(SurfaceImage_, IButtonSurface::TDraw::Plain);
}

void TButtonSet::HighlightButton(int i)
{
    // Pointer moves within a highlighted button end here, without a redraw.
    if (Button(i).Highlighted)
        return;
    if (AnyHighlighted)
        UnhighlightAll();
    Button(i).Highlight();
    AnyHighlighted = true;
    ShowSurface();
}

void TButtonSet::PressButton(int i)
{
    PressedIndex = i;
    Button(i).Press();
    ShowSurface();
}

void TButtonSet::UnhighlightAll()
{
    AnyHighlighted = false;
    for (const auto& button : Buttons)
        if (button)
            button->Unhighlight();
}

std::optional<TColorRef> TButtonSet::MaskColourAt(int x, int y) const
{
    if (!Mask.valid(x, y))
        return std::nullopt;
    return ColorRefOf(Mask.pixel(x, y));
}

// Buttons that share one mask colour (Start and End) stand on one spot: the
// state picks the one meant. While one of them is pressed, or when none is
// active, the pointer changes nothing there, not even the hint.
TButtonSet::THintChoice TButtonSet::ChooseHint(int x, int y, TPoleState state) const
{
    THintChoice choice;
    const auto colour = MaskColourAt(x, y);
    if (!colour)
        return choice;
    int sharing = 0;
    bool pressed = false;
    const TButtonEntry* first = nullptr;
    const TButtonEntry* active = nullptr;
    for (const TButtonEntry& entry : ButtonEntries) {
        if (entry.MaskColour != *colour)
            continue;
        // Blue in the main set counts two entries: while playing, first is Start and active is
        // End; while paused neither is active, so the result is Keep.
        if (sharing++ == 0)
            first = &entry;
        pressed = pressed || PressedIndex == entry.Number;
        if (active == nullptr && IsActive(entry, state))
            active = &entry;
    }
    // No match leaves first null, which empties the hint. A single match is returned even when it
    // is inactive in this state; MoveOver tests that itself before it highlights.
    if (sharing <= 1) {
        choice.Entry = first;
        return choice;
    }
    choice.Shared = true;
    choice.Keep = pressed || active == nullptr;
    choice.Entry = choice.Keep ? nullptr : active;
    return choice;
}

void TButtonSet::MoveOver(int x, int y, TPoleState state)
{
    const THintChoice choice = ChooseHint(x, y, state);
    if (choice.Keep)
        return;
    if (choice.Entry == nullptr) {
        Surface.SetHint(QString());
        if (AnyHighlighted) {
            UnhighlightAll();
            ShowSurface();
        }
        return;
    }
    // A button outside its states shows its hint but keeps the highlights.
    Surface.SetHint(QCoreApplication::translate("Hints", choice.Entry->Hint));
    // A shared choice is already known to be active and not pressed, so it needs no further test.
    if (choice.Shared
        || ((HighlightPressedButton || PressedIndex != choice.Entry->Number)
            && IsActive(*choice.Entry, state)))
        HighlightButton(choice.Entry->Number);
}

void TButtonSet::RefreshHint(int x, int y, TPoleState state)
{
    const THintChoice choice = ChooseHint(x, y, state);
    if (!choice.Keep)
        Surface.SetHint(choice.Entry ? QCoreApplication::translate("Hints", choice.Entry->Hint) : QString());
}

void TButtonSet::PressAt(int x, int y, TPoleState state)
{
    const auto colour = MaskColourAt(x, y);
    if (!colour)
        return;
    // Among buttons of one colour the first active one is pressed: blue is Start when stopped and
    // End when playing. With none active, PressedIndex keeps its value.
    for (const TButtonEntry& entry : ButtonEntries)
        if (entry.MaskColour == *colour && IsActive(entry, state)) {
            PressButton(entry.Number);
            return;
        }
}

void TButtonSet::ReleasePressed(const std::function<void(int command)>& run)
{
    if (PressedIndex != 0) {
        const int command = PressedIndex;
        // Cleared before the command runs, so that a release arriving in a nested event loop does
        // not run it again.
        PressedIndex = 0;
        // This copy keeps the flag itself in memory after the destructor has set it to false.
        const std::shared_ptr<bool> alive = Alive;
        run(command);
        if (!*alive)
            return;
    }
    if (AnyHighlighted) {
        UnhighlightAll();
        ShowSurface();
    }
}
