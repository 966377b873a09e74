#pragma once

// What a skin archive holds and how its button sets are keyed: the member
// names of both groups, and for every painted button its strip, its hit-mask
// colour and the params.cfg lines that place it.

#include "skinparams.h"

#include <array>
#include <cstdint>
#include <span>

namespace skintools {

// Unpacked by the skin load itself.
inline constexpr std::array<const char*, 7> FirstGroup = { "mainform.bmp", "recform.bmp", "backgrn.msk",
    "params.cfg", "aboutpel.jpg", "backgrns.msk", "backgrnh.msk" };

// Unpacked into the skin image container.
inline constexpr std::array<const char*, 36> SecondGroup = { "b_start.bmp", "b_stop.bmp", "b_pause.bmp",
    "b_record.bmp", "b_left.bmp", "b_rotate.bmp", "b_right.bmp", "b_down.bmp", "b_set.bmp", "b_help.bmp",
    "b_min.bmp", "b_send.bmp", "br_close.bmp", "status.bmp", "bs_save.bmp", "bs_load.bmp", "bs_snd.bmp",
    "bs_back.bmp", "bs_sndl.bmp", "bs_level.bmp", "bs_fig.bmp", "bs_skin.bmp", "bs_set.bmp", "bs_close.bmp",
    "bh_con.bmp", "bh_best.bmp", "bh_home.bmp", "bh_skins.bmp", "bh_pict.bmp", "bh_fig.bmp", "bh_about.bmp",
    "bh_close.bmp", "msk_main.bmp", "msk_help.bmp", "msk_setf.bmp", "msk_hlpf.bmp" };

// Mask colours as 0xRRGGBB.
inline constexpr std::uint32_t Blue = 0x0000FF, Red = 0xFF0000, Lime = 0x00FF00, Green = 0x008000,
                               Aqua = 0x00FFFF, Purple = 0x800080, Black = 0x000000, Fuchsia = 0xFF00FF,
                               Yellow = 0xFFFF00, Navy = 0x000080, Teal = 0x008080;

struct TButtonInfo {
    const char* Strip; // a 3 x 1 strip: normal, hover, pressed
    const char* Name;
    std::uint32_t MaskColour;
    int XParam; // params.cfg line of x; y is the next line
    int KeyParam = -1; // line of the key point inside the button (x; y next), or -1
};

inline constexpr std::array<TButtonInfo, 8> MainButtons = { {
    { "b_stop.bmp", "End", Blue, EndX },
    { "b_start.bmp", "Start", Blue, StartX },
    { "b_pause.bmp", "Pause", Red, PauseX },
    { "b_record.bmp", "Best scores", Lime, RecordsX },
    { "b_left.bmp", "Left", Green, LeftX, LeftKeyX },
    { "b_rotate.bmp", "Rotate", Aqua, RotateX, RotateKeyX },
    { "b_right.bmp", "Right", Purple, RightX, RightKeyX },
    { "b_down.bmp", "Drop", Black, DropX, DropKeyX },
} };

inline constexpr std::array<TButtonInfo, 2> LauncherButtons = { {
    { "b_set.bmp", "Settings", Red, SettingsX },
    { "b_help.bmp", "Help", Lime, HelpX },
} };

constexpr int SettingsPair(int n)
{
    return SettingsBlock + 2 * (n - 1);
}
constexpr int HelpPair(int n)
{
    return HelpBlock + 2 * (n - 1);
}

inline constexpr std::array<TButtonInfo, 10> SettingsButtons = { {
    { "bs_save.bmp", "Save game", Blue, SettingsPair(1) },
    { "bs_load.bmp", "Load game", Red, SettingsPair(2) },
    { "bs_snd.bmp", "Sound", Lime, SettingsPair(3) },
    { "bs_back.bmp", "Load background pictures", Green, SettingsPair(4) },
    { "bs_sndl.bmp", "Set sound dir", Aqua, SettingsPair(5) },
    { "bs_level.bmp", "Level", Fuchsia, SettingsPair(8) },
    { "bs_fig.bmp", "Game settings", Black, SettingsPair(9) },
    { "bs_close.bmp", "Close", Yellow, SettingsPair(10) },
    { "bs_skin.bmp", "Set new SKIN", Navy, SettingsPair(6) },
    { "bs_set.bmp", "Control settings", Teal, SettingsPair(7) },
} };

inline constexpr std::array<TButtonInfo, 8> HelpButtons = { {
    { "bh_con.bmp", "Help Contents", Blue, HelpPair(1) },
    { "bh_best.bmp", "Best scores page", Red, HelpPair(4) },
    { "bh_home.bmp", "Home page", Lime, HelpPair(5) },
    { "bh_skins.bmp", "Get new skins", Green, HelpPair(6) },
    { "bh_about.bmp", "About this game", Aqua, HelpPair(9) },
    { "bh_close.bmp", "Close", Yellow, HelpPair(10) },
    { "bh_pict.bmp", "Get new pictures", Teal, HelpPair(7) },
    { "bh_fig.bmp", "Get new figures", Fuchsia, HelpPair(8) },
} };

// A button set: its hit mask, its buttons and, for the menus, the window
// shape the mask must fill. Main-window surfaces are placed by two lines of
// params.cfg; menu surfaces start at the window's corner.
struct TButtonSet {
    const char* Name;
    const char* Mask;
    std::span<const TButtonInfo> Buttons;
    int SurfaceXParam; // -1 for a menu window
    const char* Region; // the menu window's shape, or nullptr
};

inline const std::array<TButtonSet, 4> ButtonSets = { {
    { "main buttons", "msk_main.bmp", MainButtons, ButtonsX, nullptr },
    { "launchers", "msk_help.bmp", LauncherButtons, LaunchersX, nullptr },
    { "settings menu", "msk_setf.bmp", SettingsButtons, -1, "backgrns.msk" },
    { "help menu", "msk_hlpf.bmp", HelpButtons, -1, "backgrnh.msk" },
} };

} // namespace skintools
