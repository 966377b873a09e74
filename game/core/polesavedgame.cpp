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
} // namespace

// The first row from the top holding a block (Rows - 1 when none); in
// bottom-up mode 1 + the last such row (0 when none).
int TStakkoPole::EdgeRowOfPile() const
{
    int first = -1;
    int last = -1;
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Columns; ++c)
            if (Cell(c, r) != 0) {
                first = first < 0 ? r : first;
                last = r;
            }
    if (BottomUpFalling)
        return last + 1;
    return first < 0 ? Rows - 1 : first;
}

void TStakkoPole::RestoreFigures(std::vector<std::string>& problems)
{
    FigX = Columns / 2;
    FigY = BottomUpFalling ? Rows - 3 : 0;
    EdgeRow = EdgeRowOfPile();
    if (Graphic)
        Graphic->Configure(GraphicConfig());
    Note(problems, LoadFigureFile());
    NextIndex = PickFirstFigure();
    TakeNextFigure();
    KeepFigureInside();
}

void TStakkoPole::RestorePile()
{
    if (!Graphic)
        return;
    Graphic->ClearAll();
    // The landed blocks' images are not saved: each gets a new one.
    Random.Reseed();
    for (int c = 0; c < Columns; ++c)
        for (int r = 0; r < Rows; ++r)
            if (Cell(c, r) != 0)
                Graphic->StampBlock(c, r, Random.PickImageIndex(Graphic->ImageCount()), CellKind(c, r));
    if (Figures.empty())
        return;
    Graphic->DrawPreview(Figures[static_cast<std::size_t>(NextIndex)]);
    Graphic->PrepareFigure(CurrentFigure);
}

TResult TStakkoPole::SaveGame(const std::string& path, TPileKinds kinds)
{
    if (Columns != TSavedGame::Columns || Rows != TSavedGame::Rows)
        return WrongFieldSize();
    TSavedGame game;
    for (int c = 0; c < Columns; ++c)
        for (int r = 0; r < Rows; ++r)
            game.Cells[c][r] = Cell(c, r) != 0 ? 1 : 0;
    if (kinds == TPileKinds::Keep) {
        game.Kinds.emplace();
        for (int c = 0; c < Columns; ++c)
            for (int r = 0; r < Rows; ++r)
                (*game.Kinds)[c][r] = Cell(c, r) != 0 && CellKind(c, r) <= TSavedGame::MaxKind
                    ? std::max(CellKind(c, r), NoKind)
                    : NoKind;
    }
    game.Score = Score;
    game.Level = Level;
    game.SoundFolderName = LastNameOfPath(PathForSound);
    game.FigureFileName = LastNameOfPath(FiguraConfFile);
    return WriteSavedGameFile(path, game, Sides.FileWrite);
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
        for (int r = 0; r < Rows; ++r) {
            SetCell(c, r, game.Cells[c][r]);
            SetCellKind(c, r, game.Kinds ? (*game.Kinds)[c][r] : NoKind);
        }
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
    RestoreFigures(problems);
    RestorePile();
    SetState(psPaused);
    Repaint();
    return JoinProblems(problems);
}
