// The field's side of loading a saved game: the pile, score and level put
// back, new figures, the pile drawn again.
#include "stakkopole.h"

TResult TStakkoPole::RestoreGame(const TSavedGame& game)
{
    if (TResult fits = FitsSavedGame(Columns(), Rows()); !fits.Ok())
        return fits;
    FallTimer.SetEnabled(false);
    ResetGame();
    for (int c = 0; c < Columns(); ++c)
        for (int r = 0; r < Rows(); ++r) {
            Grid_.SetCell(c, r, game.Cells[c][r]);
            Grid_.SetCellKind(c, r, game.Kinds ? (*game.Kinds)[c][r] : TPoleGrid::NoKind);
        }
    Scoring_.SetScore(game.Score);
    Scoring_.SetLevel(game.Level);
    Scoring_.AddScore(0);
    TResult figures = RestoreFigures();
    RestorePile();
    SetState(psPaused);
    Repaint();
    return figures;
}

TResult TStakkoPole::RestoreFigures()
{
    FigX = Columns() / 2;
    FigY = BottomUp() ? Rows() - 3 : 0;
    Grid_.SetEdgeRowFromPile(Fall());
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
    for (int c = 0; c < Columns(); ++c)
        for (int r = 0; r < Rows(); ++r)
            if (Grid_.Cell(c, r) != 0)
                Graphic->StampBlock(c, r, Random.PickImageIndex(Graphic->ImageCount()), Grid_.CellKind(c, r));
    if (Figures.empty())
        return;
    Graphic->DrawPreview(Figures[static_cast<std::size_t>(NextIndex)]);
    Graphic->PrepareFigure(CurrentFigure);
}
