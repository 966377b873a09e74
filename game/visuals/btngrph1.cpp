#include "btngrph1.h"

#include <QtGlobal>

const std::array<TButtonEntry, 2> TBtnGraph1::Entries = { {
    { 1, MakeColorRef(255, 0, 0), QT_TRANSLATE_NOOP("Hints", "Settings"), AnyState },
    { 2, MakeColorRef(0, 255, 0), QT_TRANSLATE_NOOP("Hints", "Help"), AnyState },
} };

TBtnGraph1::TBtnGraph1(IButtonSurface& surface, const TContainerForm& container, const QImage& mainPicture,
    const TSkinLayout& layout, ILauncherHost& host)
    : TButtonSet(surface, container, container.MaskImageSH, container.MaskImageSH.size(), Entries)
    , Host(host)
{
    CopyBackdrop(mainPicture, { layout.LaunchersX, layout.LaunchersY });
    AddButton(1, { layout.SettingsX, layout.SettingsY }, container.SetBtnPicClip);
    AddButton(2, { layout.HelpX, layout.HelpY }, container.HelpBtnPicClip);
    ShowSurfaceKeyed();
}

void TBtnGraph1::MouseUp()
{
    if (PressedIndex == 1)
        OpenSettings();
    else if (PressedIndex == 2)
        OpenHelp();
}

// The menu may load a skin, which destroys this set: after the menu returns
// the set is touched only while the window's flag says it is still the same
// one (and it has not been destroyed in some other way).
void TBtnGraph1::OpenSettings()
{
    AnyHighlighted = false;
    ILauncherHost& host = Host;
    const std::shared_ptr<bool> alive = Alive;
    host.SetResetLaunchersAfterMenu(true);
    PressedIndex = 0;
    host.ShowSettingsMenu();
    if (*alive && host.ResetLaunchersAfterMenu()) {
        UnhighlightAll();
        ShowSurface();
    }
}

void TBtnGraph1::OpenHelp()
{
    ILauncherHost& host = Host;
    const std::shared_ptr<bool> alive = Alive;
    PressedIndex = 0;
    host.ShowHelpMenu();
    if (*alive && (AnyHighlighted || host.ResetLaunchersAfterMenu())) {
        UnhighlightAll();
        ShowSurface();
    }
}
