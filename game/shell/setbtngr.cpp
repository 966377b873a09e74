/*
 * Lays out the ten settings buttons and hands a released one on as a command number. The
 * constructor ties each number in Entries to a place in the skin's settings block and a set of
 * pictures, then shows the surface. Pointer moves and presses go to the base class, and a release
 * goes through MouseUp to Commands, which must outlive this object.
 */
#include "setbtngr.h"

#include <QtGlobal>

namespace {
// Playing, stopped or paused: the states given for Load game, and no others.
constexpr unsigned NotBestScores = StateBit(psPlaying) | StateBit(psStopped) | StateBit(psPaused);
} // namespace

// Mask colours with red in the low byte.
const std::array<TButtonEntry, 10> TSetBtnGrph::Entries = { {
    { 1, MakeColorRef(0, 0, 255), QT_TRANSLATE_NOOP("Hints", "Save game"), StateBit(psPaused) },
    { 2, MakeColorRef(255, 0, 0), QT_TRANSLATE_NOOP("Hints", "Load game"), NotBestScores },
    { 3, MakeColorRef(0, 255, 0), QT_TRANSLATE_NOOP("Hints", "Sound"), AnyState },
    { 4, MakeColorRef(0, 128, 0),
        QT_TRANSLATE_NOOP("Hints", "Load background pictures (Left/Right mouse button)"), AnyState },
    { 5, MakeColorRef(0, 255, 255), QT_TRANSLATE_NOOP("Hints", "Set sound dir"), AnyState },
    { 6, MakeColorRef(255, 0, 255), QT_TRANSLATE_NOOP("Hints", "Level"), AnyState & ~StateBit(psPaused) },
    { 7, MakeColorRef(0, 0, 0), QT_TRANSLATE_NOOP("Hints", "Game settings"), AnyState },
    { 8, MakeColorRef(255, 255, 0), QT_TRANSLATE_NOOP("Hints", "Close"), AnyState },
    { 9, MakeColorRef(0, 0, 128), QT_TRANSLATE_NOOP("Hints", "Set new SKIN"), AnyState },
    { 10, MakeColorRef(0, 128, 128), QT_TRANSLATE_NOOP("Hints", "Control settings"), AnyState },
} };

TSetBtnGrph::TSetBtnGrph(IButtonSurface& surface, const TContainerForm& container, const TSkinLayout& layout,
    ISettingsCommands& commands)
    : TButtonSet(surface, container, container.SetMaskImage, container.SetMaskImage.size(), Entries)
    , Commands(commands)
{
    // The places of the skin's settings block, in its order: save, load,
    // sound, backgrounds, sound folder, skin, control settings, level, game
    // settings, close.
    const auto& at = layout.SettingsButtons;
    // Places are counted from 1 here and from 0 in the array: place(8) reads element 7.
    const auto place = [&at](int pair) {
        return QPoint(at[static_cast<std::size_t>(pair - 1)].X, at[static_cast<std::size_t>(pair - 1)].Y);
    };
    AddButton(1, place(1), container.SavePicClipSet);
    AddButton(2, place(2), container.LoadPicClipSet);
    AddButton(3, place(3), container.SoundPicClipSet);
    AddButton(4, place(4), container.BackPicClipSet);
    AddButton(5, place(5), container.SndLoadPicClipSet);
    // From here on command and place differ: command 6 (level) sits at place 8, while commands 9
    // and 10 take places 6 and 7.
    AddButton(6, place(8), container.LevelPicClipSet);
    AddButton(7, place(9), container.LoadFigPicClipSet);
    AddButton(8, place(10), container.ClosePicClipSet);
    AddButton(9, place(6), container.SkinBtnPicClipSet);
    AddButton(10, place(7), container.SetBtnPicClipSet);
    ShowSurfaceKeyed();
}

void TSetBtnGrph::MouseUp(Qt::MouseButton button)
{
    // A command can replace the window's button set and so destroy this object while it runs; no
    // member may be used after this call.
    ReleasePressed([this, button](int command) { Commands.RunSettingsCommand(command, button); });
}
