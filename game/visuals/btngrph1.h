#pragma once

#include "buttonset.h"

// What the launcher buttons open, and the main window's flag that tells a
// launcher set whether it still exists after the settings menu returns: a
// skin loaded in the menu replaces the set and clears the flag.
class ILauncherHost {
public:
    virtual ~ILauncherHost() = default;
    virtual void ShowSettingsMenu() = 0; // modal
    virtual void ShowHelpMenu() = 0; // modal
    [[nodiscard]] virtual bool ResetLaunchersAfterMenu() const = 0;
    virtual void SetResetLaunchersAfterMenu(bool value) = 0;
};

// The Settings and Help launchers on the main window's LauncherSurface,
// found by the colours of "msk_help.bmp" (MaskImageSH); active in every state.
class TBtnGraph1 final : public TButtonSet {
public:
    // The surface has the mask's size and stands at (LaunchersX, LaunchersY)
    // of mainPicture.
    TBtnGraph1(IButtonSurface& surface, const TContainerForm& container, const QImage& mainPicture,
        const TSkinLayout& layout, ILauncherHost& host);

    void MouseMove(int x, int y) { MoveOver(x, y, psStopped); }
    void MouseDown(int x, int y) { PressAt(x, y, psStopped); }
    // Opens the pressed launcher's menu, wherever the pointer is now.
    void MouseUp();

    static const std::array<TButtonEntry, 2> Entries;

private:
    void OpenSettings();
    void OpenHelp();

    ILauncherHost& Host;
};
