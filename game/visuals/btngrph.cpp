/*
 * Sets up the main window's eight buttons from one table and turns the release of one into a
 * command. The constructor builds the surface in layers: the backdrop, the buttons, then the first
 * showing. After that the base class finds buttons by mask colour and field state. A number in the
 * table must match the number given to AddButton, since Button() and the command use it too.
 */
#include "btngrph.h"

#include <QtGlobal>

namespace {
constexpr unsigned Playing = StateBit(psPlaying);
} // namespace

// Start and End share blue; the field's state tells which one is meant.
const std::array<TButtonEntry, 8> TBtnGraph::Entries = { {
    { 1, MakeColorRef(0, 0, 255), QT_TRANSLATE_NOOP("Hints", "Start playing"), StateBit(psStopped) },
    { 2, MakeColorRef(0, 0, 255), QT_TRANSLATE_NOOP("Hints", "End playing"), Playing },
    { 3, MakeColorRef(255, 0, 0), QT_TRANSLATE_NOOP("Hints", "Set/Unset pause"),
        Playing | StateBit(psPaused) },
    { 4, MakeColorRef(0, 255, 0), QT_TRANSLATE_NOOP("Hints", "Best scores"),
        StateBit(psStopped) | StateBit(psPaused) | StateBit(psBestScores) },
    { 5, MakeColorRef(0, 128, 0), QT_TRANSLATE_NOOP("Hints", "Move left"), Playing },
    { 6, MakeColorRef(0, 255, 255), QT_TRANSLATE_NOOP("Hints", "Rotate figure"), Playing },
    { 7, MakeColorRef(128, 0, 128), QT_TRANSLATE_NOOP("Hints", "Move right"), Playing },
    { 8, MakeColorRef(0, 0, 0), QT_TRANSLATE_NOOP("Hints", "Drop figure"), Playing },
} };

TBtnGraph::TBtnGraph(IButtonSurface& surface, const TContainerForm& container, const QImage& mainPicture,
    const TSkinLayout& layout, IMainButtonCommands& commands)
    : TButtonSet(surface, container, container.MaskImage, container.MaskImage.size(), Entries)
    , Commands(commands)
{
    // Comes before the buttons, which draw into the same image: a later backdrop would paint over
    // them.
    CopyBackdrop(mainPicture, { layout.ButtonsX, layout.ButtonsY });
    // End first, so that Start shows where the two share a place.
    AddButton(2, { layout.EndX, layout.EndY }, container.StopPicClip);
    AddButton(1, { layout.StartX, layout.StartY }, container.StartPicClip);
    AddButton(3, { layout.PauseX, layout.PauseY }, container.PausePicClip);
    AddButton(4, { layout.RecordsX, layout.RecordsY }, container.RecordsPicClip);
    AddButton(5, { layout.LeftX, layout.LeftY }, container.LeftArrowPicClip);
    AddButton(6, { layout.RotateX, layout.RotateY }, container.RotateBtnPicClip);
    AddButton(7, { layout.RightX, layout.RightY }, container.RightBtnPicClip);
    AddButton(8, { layout.DropX, layout.DropY }, container.DownBtnPicClip);
    ShowSurfaceKeyed();
}

void TBtnGraph::MouseUp()
{
    ReleasePressed([this](int command) { Commands.RunButtonCommand(command); });
}

void TBtnGraph::ResetStartStop(TPoleState state)
{
    // Stopped gives Start (1), playing and paused give End (2). Best scores gives 0: neither
    // button is redrawn then, though the surface is still shown.
    const int shown = state == psStopped ? 1 : (state == psPlaying || state == psPaused) ? 2 : 0;
    if (shown != 0) {
        // Set by hand so that Unhighlight meets the button as highlighted, whatever its flag was:
        // the other button of the pair may have been drawn last on the shared spot.
        Button(shown).Highlighted = true;
        Button(shown).Unhighlight();
    }
    ShowSurface();
}
