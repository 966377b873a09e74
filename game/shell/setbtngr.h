#pragma once

#include "buttonset.h"

#include <array>

// Runs the command of a released settings button (1 save, 2 load, 3 sound,
// 4 backgrounds, 5 sound folder, 6 level, 7 game settings, 8 close, 9 skin,
// 10 control settings) with the mouse button that was released.
class ISettingsCommands {
public:
    virtual ~ISettingsCommands() = default;
    virtual void RunSettingsCommand(int command, Qt::MouseButton button) = 0;
};

// The ten painted buttons of the settings menu window, found by the colours
// of the skin's settings hit mask "msk_setf.bmp" (SetMaskImage). Unlike the
// main window's sets it copies no backdrop: the window shows through yellow.
class TSetBtnGrph final : public TButtonSet {
public:
    TSetBtnGrph(IButtonSurface& surface, const TContainerForm& container, const TSkinLayout& layout,
        ISettingsCommands& commands);

    void MouseMove(int x, int y, TPoleState state) { MoveOver(x, y, state); }
    void MouseDown(int x, int y, TPoleState state) { PressAt(x, y, state); }
    // Runs the pressed button's command, wherever the pointer is now.
    void MouseUp(Qt::MouseButton button);

    static const std::array<TButtonEntry, 10> Entries;

private:
    ISettingsCommands& Commands;
};
