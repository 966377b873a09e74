#pragma once

#include "buttonset.h"

// Runs the command of a released main button: 1 start, 2 end, 3 pause,
// 4 best scores, 5 left, 6 rotate, 7 right, 8 drop (the window sets its
// DropActive before it drops).
class IMainButtonCommands {
public:
    virtual ~IMainButtonCommands() = default;
    virtual void RunButtonCommand(int command) = 0;
};

// The eight game buttons on the main window's ButtonSurface, found by the
// colours of "msk_main.bmp" (MaskImage). A button's number is its command.
class TBtnGraph final : public TButtonSet {
public:
    // The surface has the mask's size and stands at (ButtonsX, ButtonsY) of
    // mainPicture, the window's picture.
    TBtnGraph(IButtonSurface& surface, const TContainerForm& container, const QImage& mainPicture,
        const TSkinLayout& layout, IMainButtonCommands& commands);

    void MouseMove(int x, int y, TPoleState state) { MoveOver(x, y, state); }
    void MouseDown(int x, int y, TPoleState state) { PressAt(x, y, state); }
    // Runs the pressed button's command, wherever the pointer is now.
    void MouseUp();
    // Start and End share a spot: shows the one that fits state.
    void ResetStartStop(TPoleState state);

    static const std::array<TButtonEntry, 8> Entries;

private:
    IMainButtonCommands& Commands;
};
