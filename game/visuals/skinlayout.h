#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

// A colour as the skin files write it: red in the low byte, then green, then
// blue (0x00BBGGRR). The top byte is 0 for plain colours; the system colour
// names map to plain colours as well (see ColourFromName).
using TColorRef = std::uint32_t;

[[nodiscard]] constexpr TColorRef MakeColorRef(int red, int green, int blue)
{
    return static_cast<TColorRef>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}
[[nodiscard]] constexpr int RedOf(TColorRef c)
{
    return static_cast<int>(c & 0xFF);
}
[[nodiscard]] constexpr int GreenOf(TColorRef c)
{
    return static_cast<int>((c >> 8) & 0xFF);
}
[[nodiscard]] constexpr int BlueOf(TColorRef c)
{
    return static_cast<int>((c >> 16) & 0xFF);
}

struct TSkinPoint {
    int X = 0;
    int Y = 0;
    friend bool operator==(const TSkinPoint&, const TSkinPoint&) = default;
};

// The 109 values of a skin's "params.cfg", one member per line in the file's
// order. Places marked "image" in the comments are relative to the top-left
// corner of the main window's picture; the others to the surface or window
// named. Font sizes are in points.
struct TSkinLayout {
    int CaptionX = 0, CaptionY = 0; // image
    TColorRef CaptionHighlight = 0;
    int CaptionFontSize = 0;
    bool CaptionVisible = false;
    int ScoreX = 0, ScoreY = 0; // image
    TColorRef ScoreColour = 0;
    int ScoreFontSize = 0;
    int LevelX = 0, LevelY = 0; // image
    TColorRef LevelColour = 0;
    int LevelFontSize = 0;
    int MinimizeX = 0, MinimizeY = 0; // image
    int CloseX = 0, CloseY = 0; // image
    int FieldX = 0, FieldY = 0; // image; also the corner of the best-score backdrop
    int PreviewX = 0, PreviewY = 0; // image
    int SendX = 0, SendY = 0; // image
    int DragLeft = 0, DragTop = 0, DragRight = 0, DragBottom = 0; // image
    int ButtonsX = 0, ButtonsY = 0; // image: ButtonSurface
    int LaunchersX = 0, LaunchersY = 0; // image: LauncherSurface
    // On ButtonSurface:
    int EndX = 0, EndY = 0;
    int StartX = 0, StartY = 0;
    int PauseX = 0, PauseY = 0;
    int RecordsX = 0, RecordsY = 0;
    int LeftX = 0, LeftY = 0;
    int LeftKeyX = 0, LeftKeyY = 0; // inside the Left button: where the Left arrow key clicks
    int RotateX = 0, RotateY = 0;
    int RotateKeyX = 0, RotateKeyY = 0;
    int RightX = 0, RightY = 0;
    int RightKeyX = 0, RightKeyY = 0;
    int DropX = 0, DropY = 0;
    int DropKeyX = 0, DropKeyY = 0;
    // On LauncherSurface:
    int SettingsX = 0, SettingsY = 0;
    int HelpX = 0, HelpY = 0;
    // Image, added to the main window's place:
    int SettingsMenuX = 0, SettingsMenuY = 0;
    int HelpMenuX = 0, HelpMenuY = 0;
    // Places in the settings menu window: save, load, sound, backgrounds,
    // sound folder, skin, control settings, level, game settings, close.
    std::array<TSkinPoint, 10> SettingsButtons {};
    // Places in the help menu window: contents, two unused pairs, best-scores
    // page, home page, skins page, pictures page, figures page, about, close.
    std::array<TSkinPoint, 10> HelpButtons {};
    int RecordFormX = 0, RecordFormY = 0; // image, added to the main window's place
    int RecordCloseX = 0, RecordCloseY = 0; // in the new-record window
    int RecordNameX = 0, RecordNameY = 0; // in the new-record window

    friend bool operator==(const TSkinLayout&, const TSkinLayout&) = default;
};

inline constexpr int SkinLayoutLineCount = 109;

struct TSkinLayoutResult {
    std::optional<TSkinLayout> Layout;
    QString Error; // names the file and, where one is to blame, the line
};

// Reads the layout from the bytes of a "params.cfg". The value of each of the
// first 109 lines is the text before the first "//", trimmed; a line without
// "//" has no value, which is an error, as is a value that is not a number of
// its kind. Later lines are ignored. Lines may end in CR LF, LF or CR.
[[nodiscard]] TSkinLayoutResult ParseSkinLayout(const QByteArray& bytes, const QString& fileName);

// Integer as the skin files write it: decimal with an optional sign, or
// hexadecimal after a "$" (up to eight digits, taken as the 32-bit pattern).
[[nodiscard]] std::optional<std::int32_t> ParseSkinInteger(const QByteArray& text);
// A colour name of the VCL set ("clRed", case-insensitive) or an integer.
[[nodiscard]] std::optional<TColorRef> ParseSkinColour(const QByteArray& text);
[[nodiscard]] std::optional<TColorRef> ColourFromName(const QByteArray& name);
