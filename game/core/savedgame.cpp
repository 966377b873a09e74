/*
 * Converts a saved game between its structure and its lines of text, and moves that text through a
 * scrambled file. Reading unscrambles the file, checks the number of lines, then checks and fills
 * a local game line by line, stopping at the first problem; the caller receives the game only when
 * every check passed. Writing checks the two names, formats the lines in the same order and
 * scrambles them. The line positions count from 0 and are shared by the checks and the messages.
 */
#include "savedgame.h"

#include "decimal.h"
#include "scrambled.h"
#include "seeds.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace {

constexpr int ScoreLine = TSavedGame::Columns * TSavedGame::Rows;
constexpr int LevelLine = ScoreLine + 1;
constexpr int SoundLine = ScoreLine + 2;
constexpr int FigureLine = ScoreLine + 3;
constexpr int KindsLine = ScoreLine + 4;
constexpr int CellCount = TSavedGame::Columns * TSavedGame::Rows;

std::string LineProblem(const std::string& fileName, int line, const std::string& what)
{
    return "Damaged saved game " + fileName + ", line " + std::to_string(line + 1) + ": " + what;
}

bool IsPlainName(const std::string& name)
{
    // Without the cast, bytes of 0x80 and above would be negative where char is signed, and
    // accented names would be taken for control characters.
    const bool control
        = std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos
        && !control;
}

// Reads a number at `line` within [low, high]; the problem when it is not one.
std::string ReadNumber(
    const std::vector<std::string>& lines, int line, std::int32_t low, std::int32_t high, std::int32_t& value)
{
    // An empty return means success, and `value` is assigned only then. The line is indexed
    // unchecked, so the caller must have made sure that it exists.
    const auto number = ParseDecimal(lines[static_cast<std::size_t>(line)]);
    if (!number)
        return "\"" + lines[static_cast<std::size_t>(line)] + "\" is not a number";
    if (*number < low || *number > high)
        return std::to_string(*number) + " is outside " + std::to_string(low) + " to " + std::to_string(high);
    value = *number;
    return {};
}

// The kinds line over a game whose cells are read: the problem, or an empty
// text when it is sound and the kinds are the game's.
std::string ReadKinds(std::string_view line, TSavedGame& game)
{
    // Collected in a local array, so that a line that fails halfway leaves the game's kinds unset.
    std::array<std::array<int, TSavedGame::Rows>, TSavedGame::Columns> kinds {};
    int cell = 0;
    std::size_t start = 0;
    // The comparison includes the end of the line so that a trailing space still yields a last,
    // empty entry to be checked. After the final entry, start is one past the size and the loop
    // ends.
    while (start <= line.size()) {
        const std::size_t space = std::min(line.find(' ', start), line.size());
        // Tested before the cell is used: entry 264 would otherwise index column 12, past the last
        // column.
        if (cell == CellCount)
            return "more than " + std::to_string(CellCount) + " figure kinds";
        const auto kind = ParseDecimal(line.substr(start, space - start));
        if (!kind || *kind < -1 || *kind > TSavedGame::MaxKind)
            return "figure kind " + std::to_string(cell + 1) + " is not a number of -1 to "
                + std::to_string(TSavedGame::MaxKind);
        // Cell 25 becomes column 1, row 3, the same mapping as for the cell lines.
        const int c = cell / TSavedGame::Rows;
        const int r = cell % TSavedGame::Rows;
        // A filled cell may still carry -1; only a real kind on an empty cell is refused.
        if (game.Cells[c][r] == 0 && *kind != -1)
            return "figure kind " + std::to_string(cell + 1) + " is for an empty cell";
        kinds[c][r] = *kind;
        ++cell;
        start = space + 1;
    }
    if (cell != CellCount)
        return std::to_string(cell) + " figure kinds instead of " + std::to_string(CellCount);
    game.Kinds = kinds;
    return {};
}

// The first problem of the text, with its line (from 0), or an empty text.
struct TProblem {
    // Stays -1 when no problem was found, which is what ParseSavedGame tests.
    int Line = -1;
    std::string What;
};

// Fills `game` while checking, so after a problem it is only partly filled and must be discarded.
// The cells have to come first, because ReadKinds compares each kind with them.
TProblem CheckAndFill(const std::vector<std::string>& lines, TSavedGame& game)
{
    for (int line = 0; line < ScoreLine; ++line) {
        std::int32_t cell = 0;
        if (auto what = ReadNumber(lines, line, INT32_MIN, INT32_MAX, cell); !what.empty())
            return { line, what };
        // Any number other than 0 is reduced to 1, so 7 and -5 both count as filled.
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
    if (lines.size() > static_cast<std::size_t>(KindsLine)) {
        if (auto what = ReadKinds(lines[static_cast<std::size_t>(KindsLine)], game); !what.empty())
            return { KindsLine, what };
    }
    return {};
}

} // namespace

bool TSavedGame::IsBottomUp() const
{
    // Row 0 is the top row; a field with no blocks at all gives false.
    return std::any_of(Cells.begin(), Cells.end(), [](const auto& column) { return column[0] != 0; });
}

TResult FitsSavedGame(int columns, int rows)
{
    if (columns != TSavedGame::Columns || rows != TSavedGame::Rows)
        return TResult::Failure("Saved games hold a field of 12 x 22 cells only.");
    return TResult::Success();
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
    if (game.Kinds) {
        std::string kinds;
        // Walks column by column like the cells above, so both follow the order the reader
        // expects. The separator is left out only before the first number, since an extra space
        // would read as another entry.
        for (const auto& column : *game.Kinds)
            for (const int kind : column)
                kinds += (kinds.empty() ? "" : " ") + std::to_string(kind);
        lines.push_back(std::move(kinds));
    }
    return lines;
}

TSavedGameRead ParseSavedGame(const std::vector<std::string>& lines, const std::string& fileName)
{
    TSavedGameRead read;
    // This must precede CheckAndFill, which indexes the first 268 lines without looking at the
    // size.
    if (lines.size() != TSavedGame::LineCount && lines.size() != TSavedGame::LineCount + 1) {
        read.Result = TResult::Failure("Damaged saved game " + fileName + ": " + std::to_string(lines.size())
            + " lines instead of " + std::to_string(TSavedGame::LineCount));
        return read;
    }
    TSavedGame game;
    if (const auto problem = CheckAndFill(lines, game); problem.Line >= 0) {
        read.Result = TResult::Failure(LineProblem(fileName, problem.Line, problem.What));
        return read;
    }
    // Reached only after every check has passed; on the failure paths the returned game keeps its
    // default, empty contents.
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
