#pragma once

#include "fileio.h"
#include "result.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A saved game once unscrambled: 268 lines. Lines c * 22 + r hold cell
// (c, r), "1" filled and "0" empty, column 0 first and each column from the
// top row down; then the score, the displayed level (0-8), the name of the
// sound folder and the name of the figure file. The kept game adds a 269th
// line: the figure kind of every cell in the same order, decimal numbers
// separated by one space, -1 for an empty cell or a block of no known kind.
struct TSavedGame {
    static constexpr int Columns = 12;
    static constexpr int Rows = 22;
    static constexpr int LineCount = Columns * Rows + 4;
    static constexpr int MaxLevel = 8;
    // The largest figure kind a file may name (a line of a figure file).
    static constexpr int MaxKind = 65535;

    std::array<std::array<std::uint8_t, Rows>, Columns> Cells {}; // [column][row], 1 filled
    std::int32_t Score = 0;
    int Level = 0;
    std::string SoundFolderName;
    std::string FigureFileName;
    // The kinds line, where the file has one: [column][row], -1 where none.
    std::optional<std::array<std::array<int, Rows>, Columns>> Kinds;

    // A game whose top row holds a block is played bottom-up.
    [[nodiscard]] bool IsBottomUp() const;
};

// Success when a field of columns x rows fits a saved game (12 x 22 only).
[[nodiscard]] TResult FitsSavedGame(int columns, int rows);

[[nodiscard]] std::vector<std::string> FormatSavedGame(const TSavedGame& game);

struct TSavedGameRead {
    TResult Result = TResult::Success();
    TSavedGame Game;
};

// Checks the whole text before anything is taken from it: exactly 268 lines,
// or 269 with the kinds line, a decimal number in every cell line, a score of
// 0 or more, a level of 0 to 8, and plain names (no folder part, not "." or
// "..") for the sound folder and the figure file, so that a file cannot point
// the game outside its own folders. A cell is filled when its number is not
// 0. A kinds line holds one number of -1 to MaxKind per cell, and -1 for
// every empty cell. The message names `fileName` and the line to blame.
[[nodiscard]] TSavedGameRead ParseSavedGame(
    const std::vector<std::string>& lines, const std::string& fileName);

// Reads and checks the scrambled file at `path`.
[[nodiscard]] TSavedGameRead ReadSavedGameFile(const std::string& path);
// Replaces the file at `path` with the scrambled game; on failure the
// previous file stays as it was. Names that ParseSavedGame would refuse are
// refused here, before anything is written.
[[nodiscard]] TResult WriteSavedGameFile(const std::string& path, const TSavedGame& game, IWriteCall& write);
