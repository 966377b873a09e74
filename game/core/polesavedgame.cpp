// Saving the pile of a paused game and loading it back.
#include "polesavedgame.h"

#include "savedgame.h"
#include "stakkopole.h"

#include <algorithm>
#include <vector>

namespace {

// Collects a failure instead of returning it, so that LoadGame can carry on with its remaining
// steps.
void Note(std::vector<std::string>& problems, const TResult& result)
{
    if (!result.Ok())
        problems.push_back(result.Message());
}

} // namespace

TSavedGames::TSavedGames(TStakkoPole& pole, IWriteCall& write)
    : Pole(pole)
    , FileWrite(write)
{
}

TResult TSavedGames::SaveGame(const std::string& path, TPileKinds kinds)
{
    // The loops below run over the fixed size of TSavedGame and Cell checks no bounds, so the
    // field's size has to be settled first.
    if (TResult fits = FitsSavedGame(Pole.CurrentSetup().Columns, Pole.CurrentSetup().Rows); !fits.Ok())
        return fits;
    TSavedGame game;
    for (int c = 0; c < TSavedGame::Columns; ++c)
        for (int r = 0; r < TSavedGame::Rows; ++r)
            game.Cells[c][r] = Pole.Grid().Cell(c, r) != 0 ? 1 : 0;
    if (kinds == TPileKinds::Keep) {
        // RestoreGame reads kinds only when this optional is set; otherwise each block gets
        // NoKind.
        game.Kinds.emplace();
        for (int c = 0; c < TSavedGame::Columns; ++c)
            for (int r = 0; r < TSavedGame::Rows; ++r) {
                // An empty cell, a kind above MaxKind and one below NoKind are all stored as
                // NoKind.
                const int kind = Pole.Grid().CellKind(c, r);
                (*game.Kinds)[c][r] = Pole.Grid().Cell(c, r) != 0 && kind <= TSavedGame::MaxKind
                    ? std::max(kind, TPoleGrid::NoKind)
                    : TPoleGrid::NoKind;
            }
    }
    game.Score = Pole.Values().Score;
    game.Level = Pole.Values().Level;
    const TSettings& settings = Pole.Settings().Current();
    game.SoundFolderName = LastNameOfPath(settings.PathForSound);
    game.FigureFileName = LastNameOfPath(settings.FiguraConfFile);
    return WriteSavedGameFile(path, game, FileWrite);
}

TResult TSavedGames::LoadGame(const std::string& path)
{
    const auto read = ReadSavedGameFile(path);
    if (!read.Result.Ok())
        return read.Result;
    // The last check that can refuse the game: from here on settings and field change.
    if (TResult fits = FitsSavedGame(Pole.CurrentSetup().Columns, Pole.CurrentSetup().Rows); !fits.Ok())
        return fits;
    const TSavedGame& game = read.Game;
    std::vector<std::string> problems;
    TPoleSettings& settings = Pole.Settings();
    // The settings are changed before RestoreGame, which loads the figure file and works out the
    // edge and the figure's start row for the fall direction. A failure here or in writing them
    // does not keep the pile from being restored.
    Note(problems, settings.SetBottomUp(game.IsBottomUp()));
    settings.UseSavedGameFiles(game.SoundFolderName, game.FigureFileName);
    Note(problems, settings.WriteAndReread());
    Note(problems, Pole.RestoreGame(game));
    return JoinProblems(problems);
}
