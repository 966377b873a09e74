#include "savedgame.h"

#include "decimal.h"
#include "scrambled.h"
#include "seeds.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int ScoreLine = TSavedGame::Columns * TSavedGame::Rows;
constexpr int LevelLine = ScoreLine + 1;
constexpr int SoundLine = ScoreLine + 2;
constexpr int FigureLine = ScoreLine + 3;

std::string LineProblem(const std::string& fileName, int line, const std::string& what)
{
    return "Damaged saved game " + fileName + ", line " + std::to_string(line + 1) + ": " + what;
}

bool IsPlainName(const std::string& name)
{
    const bool control
        = std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos
        && !control;
}

// Reads a number at `line` within [low, high]; the problem when it is not one.
std::string ReadNumber(
    const std::vector<std::string>& lines, int line, std::int32_t low, std::int32_t high, std::int32_t& value)
{
    const auto number = ParseDecimal(lines[static_cast<std::size_t>(line)]);
    if (!number)
        return "\"" + lines[static_cast<std::size_t>(line)] + "\" is not a number";
    if (*number < low || *number > high)
        return std::to_string(*number) + " is outside " + std::to_string(low) + " to " + std::to_string(high);
    value = *number;
    return {};
}

// The first problem of the text, with its line (from 0), or an empty text.
struct TProblem {
    int Line = -1;
    std::string What;
};

TProblem CheckAndFill(const std::vector<std::string>& lines, TSavedGame& game)
{
    for (int line = 0; line < ScoreLine; ++line) {
        std::int32_t cell = 0;
        if (auto what = ReadNumber(lines, line, INT32_MIN, INT32_MAX, cell); !what.empty())
            return { line, what };
        game.Cells[line / TSavedGame::Rows][line % TSavedGame::Rows] = cell != 0 ? 1 : 0;
    }
    if (auto what = ReadNumber(lines, ScoreLine, 0, INT32_MAX, game.Score); !what.empty())
        return { ScoreLine, "score " + what };
    std::int32_t level = 0;
    if (auto what = ReadNumber(lines, LevelLine, 0, TSavedGame::MaxLevel, level); !what.empty())
        return { LevelLine, "level " + what };
    game.Level = level;
    for (const int line : { SoundLine, FigureLine }) {
        if (!IsPlainName(lines[static_cast<std::size_t>(line)]))
            return { line, "\"" + lines[static_cast<std::size_t>(line)] + "\" is not a plain file name" };
    }
    game.SoundFolderName = lines[SoundLine];
    game.FigureFileName = lines[FigureLine];
    return {};
}

} // namespace

bool TSavedGame::IsBottomUp() const
{
    return std::any_of(Cells.begin(), Cells.end(), [](const auto& column) { return column[0] != 0; });
}

std::vector<std::string> FormatSavedGame(const TSavedGame& game)
{
    std::vector<std::string> lines;
    lines.reserve(TSavedGame::LineCount);
    for (const auto& column : game.Cells)
        for (const auto cell : column)
            lines.emplace_back(cell != 0 ? "1" : "0");
    lines.push_back(std::to_string(game.Score));
    lines.push_back(std::to_string(game.Level));
    lines.push_back(game.SoundFolderName);
    lines.push_back(game.FigureFileName);
    return lines;
}

TSavedGameRead ParseSavedGame(const std::vector<std::string>& lines, const std::string& fileName)
{
    TSavedGameRead read;
    if (lines.size() != TSavedGame::LineCount) {
        read.Result = TResult::Failure("Damaged saved game " + fileName + ": " + std::to_string(lines.size())
            + " lines instead of " + std::to_string(TSavedGame::LineCount));
        return read;
    }
    TSavedGame game;
    if (const auto problem = CheckAndFill(lines, game); problem.Line >= 0) {
        read.Result = TResult::Failure(LineProblem(fileName, problem.Line, problem.What));
        return read;
    }
    read.Game = game;
    return read;
}

TSavedGameRead ReadSavedGameFile(const std::string& path)
{
    std::vector<std::string> lines;
    if (auto loaded = LoadScrambled(lines, path, SavedGameSeed); !loaded.Ok()) {
        TSavedGameRead read;
        read.Result = loaded;
        return read;
    }
    return ParseSavedGame(lines, path);
}

TResult WriteSavedGameFile(const std::string& path, const TSavedGame& game, IWriteCall& write)
{
    // A file the game could not load again is not written at all.
    for (const auto* name : { &game.SoundFolderName, &game.FigureFileName }) {
        if (!IsPlainName(*name))
            return TResult::Failure(
                "Can`t save the game to " + path + ": \"" + *name + "\" is not a plain file name");
    }
    return SaveScrambled(FormatSavedGame(game), path, SavedGameSeed, write);
}
