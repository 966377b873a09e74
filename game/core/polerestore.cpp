// The field's side of loading a saved game: the pile, score and level put
// back, new figures, the pile drawn again.
#include "stakkopole.h"

TResult TStakkoPole::RestoreGame(const TSavedGame& game)
{
    if (TResult fits = FitsSavedGame(Columns, Rows); !fits.Ok())
        return fits;
    FallTimer.SetEnabled(false);
    ResetGame();
    for (int c = 0; c < Columns; ++c)
        for (int r = 0; r < Rows; ++r) {
            SetCell(c, r, game.Cells[c][r]);
            SetCellKind(c, r, game.Kinds ? (*game.Kinds)[c][r] : NoKind);
        }
    Score = game.Score;
    SetLevel(game.Level);
    AddScore(0);
    TResult figures = RestoreFigures();
    RestorePile();
    SetState(psPaused);
    Repaint();
    return figures;
}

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
    if (BottomUp())
        return last + 1;
    return first < 0 ? Rows - 1 : first;
}

TResult TStakkoPole::RestoreFigures()
{
    FigX = Columns / 2;
    FigY = BottomUp() ? Rows - 3 : 0;
    EdgeRow = EdgeRowOfPile();
    if (Graphic)
        Graphic->Configure(GraphicConfig());
    TResult loaded = LoadFigureFile();
    NextIndex = PickFirstFigure();
    TakeNextFigure();
    KeepFigureInside();
    return loaded;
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
