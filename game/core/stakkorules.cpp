// The rules of the field: entering, falling, moving, turning and landing; the
// grid removes the full rows and the scoring counts them.
#include "stakkopole.h"

#include <algorithm>
#include <array>
#include <span>

void TStakkoPole::ResetGame()
{
    FigX = Columns() / 2;
    FigY = BottomUp() ? Rows() - 3 : 0;
    Scoring_.Reset();
    // The pile: every cell empty, no full rows, the edge of a new game.
    Grid_.Clear(Fall());
    NextIndex = PickFirstFigure();
    if (Figures.empty())
        return;
    TakeNextFigure();
    KeepFigureInside();
    Graphic->ClearAll();
    Graphic->DrawPreview(Figures[static_cast<std::size_t>(NextIndex)]);
    Graphic->PrepareFigure(CurrentFigure);
}

void TStakkoPole::TakeNextFigure()
{
    if (Figures.empty())
        return;
    CurrentFigure.CopyFrom(Figures[static_cast<std::size_t>(NextIndex)]);
    Random.Reseed();
    NextIndex = Rules.FairOrder ? Bag.Next(FigureCount()) : Random.PickNextIndex(FigureCount());
}

int TStakkoPole::PickFirstFigure()
{
    Random.Reseed();
    const int designed = Random.PickFirstIndex(FigureCount());
    if (!Rules.FairOrder)
        return designed;
    Bag.Start(Sides.Clock.SecondsSinceEpoch());
    return Bag.Next(FigureCount());
}

void TStakkoPole::SetRuleOptions(const TRuleOptions& rules)
{
    const bool bagStarts = rules.FairOrder && !Rules.FairOrder;
    const bool shadowGoes = Rules.LandingShadow && !rules.LandingShadow;
    Rules = rules;
    if (bagStarts)
        Bag.Start(Sides.Clock.SecondsSinceEpoch());
    if (!Graphic)
        return;
    if (shadowGoes)
        Graphic->HideLanding();
    if (Rules.LandingShadow && State == psPlaying)
        DrawFalling();
}

void TStakkoPole::KeepFigureInside()
{
    // Bottom-up, a first figure taller than three rows entering at row
    // Rows - 3 (a new or a loaded game) would reach below the field.
    if (BottomUp() && FigY + CurrentFigure.Height > Rows())
        FigY = Rows() - CurrentFigure.Height;
}

bool TStakkoPole::Tick()
{
    if (State != psPlaying)
        return false;
    KeepFigureInside();
    if (CanAdvance(FigX, FigY)) {
        Advance();
        return true;
    }
    Land();
    return false;
}

bool TStakkoPole::SoftDrop()
{
    if (State != psPlaying)
        return false;
    KeepFigureInside();
    if (!CanAdvance(FigX, FigY))
        return false;
    Advance();
    return true;
}

void TStakkoPole::Advance()
{
    FigY += BottomUp() ? -1 : 1;
    if (!CanAdvance(FigX, FigY))
        Sounds_.PlaySound(skDown);
    DrawFalling();
}

void TStakkoPole::DrawFalling()
{
    if (Rules.LandingShadow && State == psPlaying)
        Graphic->ShowLanding(FigX, LandingRow());
    Graphic->DrawFigure(FigX, FigY);
}

int TStakkoPole::LandingRow() const
{
    int y = FigY;
    while (CanAdvance(FigX, y))
        y += BottomUp() ? -1 : 1;
    return y;
}

void TStakkoPole::Land()
{
    Grid_.Place(CurrentFigure, FigX, FigY, Fall());
    Graphic->StampFigure(FigX, FigY);
    if (Grid_.FindFullRows(FigY, CurrentFigure.Height)) {
        Sounds_.PlaySound(skLine);
        Scoring_.AddScore(static_cast<int>(Grid_.FullRows().size()));
        Grid_.RemoveFullRows(Fall());
        ShiftLandedRows();
    }
    const bool over = BottomUp() ? Grid_.EdgeRow() >= Rows() : FigY == 0;
    if (over) {
        Sounds_.PlaySound(skGameOver);
        const TResult ended = EndGame();
        if (!ended.Ok())
            Sides.Owner.ShowError(ended.Message());
    } else {
        EnterNextFigure();
    }
    Sides.Owner.ClearDropActive();
    DrawFalling();
    if (!over && GameEvents)
        GameEvents->FigureLanded();
}

void TStakkoPole::EnterNextFigure()
{
    FigX = Columns() / 2 - 1;
    TakeNextFigure();
    Random.Reseed();
    TFigura& next = Figures[static_cast<std::size_t>(NextIndex)];
    next.ImageIndex = Random.PickImageIndex(Graphic->ImageCount());
    Graphic->DrawPreview(next);
    FigY = BottomUp() ? Rows() - CurrentFigure.Height : 0;
    Graphic->PrepareFigure(CurrentFigure);
}

void TStakkoPole::ShiftLandedRows()
{
    const std::span<const int> rows = Grid_.FullRows();
    if (BottomUp()) {
        for (auto row = rows.rbegin(); row != rows.rend(); ++row)
            Graphic->ShiftRows(*row, true);
    } else {
        for (const int row : rows)
            Graphic->ShiftRows(row, false);
    }
}

void TStakkoPole::MoveLeft()
{
    if (State != psPlaying || !Grid_.CanMoveLeft(CurrentFigure, FigX, FigY))
        return;
    --FigX;
    Graphic->PrepareFigure(CurrentFigure);
    DrawFalling();
}

void TStakkoPole::MoveRight()
{
    if (State != psPlaying || !Grid_.CanMoveRight(CurrentFigure, FigX, FigY))
        return;
    ++FigX;
    Graphic->PrepareFigure(CurrentFigure);
    DrawFalling();
}

std::optional<std::pair<int, int>> TStakkoPole::TurnOffset() const
{
    if (CanRotate(FigX, FigY))
        return std::pair { 0, 0 };
    if (!Rules.Kicks)
        return std::nullopt;
    // A turn whose box would leave the field on the right first comes back
    // inside the wall (a bar needs three cells); from there it tries one and
    // then two cells to either side, the left first, then one row away from
    // the floor the figures fall towards.
    const int inside = std::min(0, Columns() - (FigX + CurrentFigure.Height));
    const int away = BottomUp() ? 1 : -1;
    const std::array<std::pair<int, int>, 6> tries { { { inside, 0 }, { inside - 1, 0 }, { inside + 1, 0 },
        { inside - 2, 0 }, { inside + 2, 0 }, { inside, away } } };
    for (const auto& [dx, dy] : tries)
        if (CanRotate(FigX + dx, FigY + dy))
            return std::pair { dx, dy };
    return std::nullopt;
}

void TStakkoPole::Rotate()
{
    if (State != psPlaying)
        return;
    const auto offset = TurnOffset();
    if (!offset)
        return;
    CurrentFigure.Rotate(Settings_.Current().isRotDirLeft);
    Graphic->PrepareFigure(CurrentFigure);
    if (*offset != std::pair { 0, 0 }) {
        FigX += offset->first;
        FigY += offset->second;
        // A kick can move the figure farther than the margin DrawFigure
        // clears around it.
        Graphic->RedrawField();
    }
    DrawFalling();
}

void TStakkoPole::ChangePicture()
{
    if (!Graphic)
        return;
    const std::string name = Sides.Pictures.PickPicture();
    if (!name.empty())
        Graphic->SetPicture(name);
}
