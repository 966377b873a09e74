#pragma once

#include "buttonset.h"

#include <array>

// Runs the command of a released help button: 1 contents, 2 best-scores
// page, 3 home page, 4 skins page, 5 about, 6 close, 7 pictures page,
// 8 figures page.
class IHelpButtonCommands {
public:
    virtual ~IHelpButtonCommands() = default;
    virtual void RunHelpCommand(int command) = 0;
};

// The eight painted buttons of the help menu window, found by the colours
// of the skin's help hit mask "msk_hlpf.bmp" (HelpMaskImage); every one is
// active in every state of the field. No backdrop, as in the settings menu.
class THelpBtnGrph final : public TButtonSet {
public:
    THelpBtnGrph(IButtonSurface& surface, const TContainerForm& container, const TSkinLayout& layout,
        IHelpButtonCommands& commands);

    void MouseMove(int x, int y) { MoveOver(x, y, psStopped); }
    void MouseDown(int x, int y) { PressAt(x, y, psStopped); }
    // Runs the pressed button's command, wherever the pointer is now.
    void MouseUp();

    static const std::array<TButtonEntry, 8> Entries;

private:
    IHelpButtonCommands& Commands;
};
