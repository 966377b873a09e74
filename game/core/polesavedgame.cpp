// Saving the pile of a paused game and loading it back.
#include "savedgame.h"
#include "stakkopole.h"

namespace {

void Note(std::vector<std::string>& problems, const TResult& result)
{
    if (!result.Ok())
        problems.push_back(result.Message());
}

TResult WrongFieldSize()
{
    return TResult::Failure("Saved games hold a field of 12 x 22 cells only.");
}

// The first row from the top holding a block (Rows - 1 when none); in
// bottom-up mode 1 + the last such row (0 when none).
int EdgeRowOfPile(const TStakkoPole& pole)
{
    int first = -1;
    int last = -1;
    for (int r = 0; r < pole.Rows; ++r)
        for (int c = 0; c < pole.Columns; ++c)
            if (pole.Cell(c, r) != 0) {
                first = first < 0 ? r : first;
                last = r;
            }
    if (pole.IsBottomUpFalling())
        return last + 1;
    return first < 0 ? pole.Rows - 1 : first;
}

// New figures for a loaded pile: the figure file is read again.
void RestoreFigures(TStakkoPole& pole, std::vector<std::string>& problems)
{
    pole.FigX = pole.Columns / 2;
    pole.FigY = pole.IsBottomUpFalling() ? pole.Rows - 3 : 0;
    pole.EdgeRow = EdgeRowOfPile(pole);
    if (pole.Graphic)
        pole.Graphic->Configure(pole.GraphicConfig());
    Note(problems, pole.LoadFigureFile());
    pole.Random.Reseed();
    pole.NextIndex = pole.Random.PickFirstIndex(pole.FigureCount());
    pole.TakeNextFigure();
    // A first figure taller than three rows would reach below the field.
    if (pole.IsBottomUpFalling() && pole.FigY + pole.CurrentFigure.Height > pole.Rows)
        pole.FigY = pole.Rows - pole.CurrentFigure.Height;
}

// Draws the loaded pile with new block images and the new figures.
void RestorePile(TStakkoPole& pole)
{
    if (!pole.Graphic)
        return;
    pole.Graphic->ClearAll();
    // The landed blocks' images are not saved: each gets a new one.
    pole.Random.Reseed();
    for (int c = 0; c < pole.Columns; ++c)
        for (int r = 0; r < pole.Rows; ++r)
            if (pole.Cell(c, r) != 0)
                pole.Graphic->StampBlock(c, r, pole.Random.PickImageIndex(pole.Graphic->ImageCount()));
    if (pole.Figures.empty())
        return;
    pole.Graphic->DrawPreview(pole.Figures[static_cast<std::size_t>(pole.NextIndex)]);
    pole.Graphic->PrepareFigure(pole.CurrentFigure);
}

} // namespace

TResult TStakkoPole::SaveGame(const std::string& path)
{
    if (Columns != TSavedGame::Columns || Rows != TSavedGame::Rows)
        return WrongFieldSize();
    TSavedGame game;
    for (int c = 0; c < Columns; ++c)
        for (int r = 0; r < Rows; ++r)
            game.Cells[c][r] = Cell(c, r) != 0 ? 1 : 0;
    game.Score = Score;
    game.Level = Level;
    game.SoundFolderName = LastNameOfPath(PathForSound);
    game.FigureFileName = LastNameOfPath(FiguraConfFile);
    return WriteSavedGameFile(path, game, FileWrite);
}

TResult TStakkoPole::LoadGame(const std::string& path)
{
    const auto read = ReadSavedGameFile(path);
    if (!read.Result.Ok())
        return read.Result;
    if (Columns != TSavedGame::Columns || Rows != TSavedGame::Rows)
        return WrongFieldSize();
    const TSavedGame& game = read.Game;
    std::vector<std::string> problems;
    FallTimer.SetEnabled(false);
    ResetGame();
    for (int c = 0; c < Columns; ++c)
        for (int r = 0; r < Rows; ++r)
            SetCell(c, r, game.Cells[c][r]);
    Note(problems, SetBottomUp(game.IsBottomUp()));
    Score = game.Score;
    SetLevel(game.Level);
    // The names are looked for in the game's own folders, whatever folder
    // they were in when the game was saved: the player's own first, then the
    // game's data.
    PathForSound = Folders.Find("SOUND/" + game.SoundFolderName);
    FiguraConfFile = Folders.Find("FIGURES/" + game.FigureFileName);
    // Reading back after a failed write would bring the old names back.
    if (auto written = WriteSettings(); written.Ok())
        Note(problems, ReadSettings());
    else
        Note(problems, written);
    AddScore(0);
    RestoreFigures(*this, problems);
    RestorePile(*this);
    SetState(psPaused);
    Repaint();
    return JoinProblems(problems);
}
