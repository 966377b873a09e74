#pragma once

// The skin's "params.cfg" addressed by line, for the tools that place
// things with it: the game's own layout parser reads the file, so a tool
// accepts exactly the files the game accepts. Colours are 32-bit with red in
// the low byte.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace skintools {

inline constexpr int ParamCount = 109;

// Zero-based line numbers of the values the tools place things with.
enum TParam : int {
    CaptionX = 0,
    CaptionY,
    CaptionHighlight,
    CaptionFontSize,
    CaptionVisible,
    ScoreX,
    ScoreY,
    ScoreColour,
    ScoreFontSize,
    LevelX,
    LevelY,
    LevelColour,
    LevelFontSize,
    MinimizeX,
    MinimizeY,
    CloseX,
    CloseY,
    FieldX,
    FieldY,
    PreviewX,
    PreviewY,
    SendX,
    SendY,
    DragLeft,
    DragTop,
    DragRight,
    DragBottom,
    ButtonsX,
    ButtonsY,
    LaunchersX,
    LaunchersY,
    EndX,
    EndY,
    StartX,
    StartY,
    PauseX,
    PauseY,
    RecordsX,
    RecordsY,
    LeftX,
    LeftY,
    LeftKeyX,
    LeftKeyY,
    RotateX,
    RotateY,
    RotateKeyX,
    RotateKeyY,
    RightX,
    RightY,
    RightKeyX,
    RightKeyY,
    DropX,
    DropY,
    DropKeyX,
    DropKeyY,
    SettingsX,
    SettingsY,
    HelpX,
    HelpY,
    SettingsMenuX,
    SettingsMenuY,
    HelpMenuX,
    HelpMenuY,
    SettingsBlock = 63, // ten x, y pairs: lines 64 .. 83
    HelpBlock = 83, // ten x, y pairs: lines 84 .. 103
    RecordFormX = 103,
    RecordFormY,
    RecordCloseX,
    RecordCloseY,
    RecordNameX,
    RecordNameY,
};

// The name of each line, for messages ("line 34 (StartX)").
[[nodiscard]] const char* ParamName(int index);

struct TSkinParams {
    std::array<std::int32_t, ParamCount> Values {};
    [[nodiscard]] std::int32_t operator[](int index) const { return Values[static_cast<std::size_t>(index)]; }
    // Pair n (1 .. 10) of the settings or help block.
    [[nodiscard]] std::int32_t SettingsPairX(int n) const { return (*this)[SettingsBlock + 2 * (n - 1)]; }
    [[nodiscard]] std::int32_t SettingsPairY(int n) const { return (*this)[SettingsBlock + 2 * (n - 1) + 1]; }
    [[nodiscard]] std::int32_t HelpPairX(int n) const { return (*this)[HelpBlock + 2 * (n - 1)]; }
    [[nodiscard]] std::int32_t HelpPairY(int n) const { return (*this)[HelpBlock + 2 * (n - 1) + 1]; }
};

struct TParamsResult {
    std::optional<TSkinParams> Params;
    std::string Error; // "params.cfg:34: ..." when Params is empty
};

// Reads the bytes of a params.cfg with the game's parser; fileName only
// names the file in messages, which are the game's own.
[[nodiscard]] TParamsResult ParseParams(std::string_view bytes, std::string_view fileName);

} // namespace skintools
