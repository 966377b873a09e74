/*
 * Plays the real field without a window and compares its landings with a separate model of the
 * rules. Autoplay starts games and calls PlayFigure, which tries the reachable-looking placements
 * on copies of the board, steers towards the best one and ticks until Tick returns false. A
 * TLandingCheck is taken again after each tick that returns true, so at the landing it still holds
 * the field just before that step. Check replays the landing on a TBoard, and the first difference
 * ends the run.
 */
#include "autoplay.h"

#include <algorithm>
#include <limits>

// Four digits make one row of a figure, from the top: 1100 1100 is the 2 x 2 square.
const char* const ClassicFigureFile = "1111000000000000\r\n"
                                      "1100110000000000\r\n"
                                      "1000110010000000\r\n"
                                      "1000100011000000\r\n"
                                      "0100010011000000\r\n"
                                      "0110110000000000\r\n"
                                      "1100011000000000\r\n";

void THeadlessOwner::ShowScore(int score, int level)
{
    Score = score;
    Level = level;
}

bool TMemoryRecords::IsNewRecord(int score) const
{
    // The size test comes first, so back() is not reached on an empty list. A score equal to the
    // tenth does not enter a full table.
    return score > 0 && (Entries.size() < 10 || score > Entries.back().first);
}

TResult TMemoryRecords::Insert(int score, const std::string& name)
{
    // Only a strictly lower entry gives way, so an equal score goes behind the older one: 30 into
    // 50, 30, 10 lands third. This keeps the list descending, which IsNewRecord relies on when it
    // reads the last entry.
    const auto at
        = std::find_if(Entries.begin(), Entries.end(), [&](const auto& e) { return score > e.first; });
    Entries.insert(at, { score, name });
    if (Entries.size() > 10)
        Entries.pop_back();
    return TResult::Success();
}

std::vector<std::string> TMemoryRecords::GetLines() const
{
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < Entries.size(); ++i)
        lines.push_back(
            std::to_string(i + 1) + ". " + Entries[i].second + " " + std::to_string(Entries[i].first));
    return lines;
}

namespace {
// An independent model of the field's occupancy, column-major like Grid.
struct TBoard {
    int Columns = 12;
    int Rows = 22;
    bool BottomUp = false;
    std::vector<std::uint8_t> Cells;

    [[nodiscard]] bool Filled(int c, int r) const
    {
        // Cells outside the board count as filled, so walls and floor block a figure just as
        // landed blocks do. The range tests must stay before the index: column 2, row 5 of 22 rows
        // is cell 49.
        return c < 0 || c >= Columns || r < 0 || r >= Rows
            || Cells[static_cast<std::size_t>(c * Rows + r)] != 0;
    }
    [[nodiscard]] bool Fits(const TFigura& f, int x, int y) const
    {
        for (int i = 0; i < f.Width; ++i)
            for (int j = 0; j < f.Height; ++j)
                if (f.Cells[i][j] && Filled(x + i, y + j))
                    return false;
        return true;
    }
    // The rules' test: the box touches the far edge or a block is in the way.
    [[nodiscard]] bool Blocked(const TFigura& f, int x, int y) const
    {
        // The box decides here, not its blocks: with 22 rows a box of height 2 stops at y 20, even
        // if its last row were empty.
        if (BottomUp ? y <= 0 : y + f.Height >= Rows)
            return true;
        return !Fits(f, x, BottomUp ? y - 1 : y + 1);
    }
    void Place(const TFigura& f, int x, int y)
    {
        // The Filled test also skips blocks outside the board, so nothing is written beyond Cells.
        for (int i = 0; i < f.Width; ++i)
            for (int j = 0; j < f.Height; ++j)
                if (f.Cells[i][j] && !Filled(x + i, y + j))
                    Cells[static_cast<std::size_t>((x + i) * Rows + y + j)] = 1;
    }
    [[nodiscard]] bool RowFull(int r) const
    {
        for (int c = 0; c < Columns; ++c)
            if (!Filled(c, r))
                return false;
        return true;
    }
    // Removes every full row, the rest closing up towards the pile's base.
    int RemoveFullRows()
    {
        std::vector<int> kept;
        for (int r = 0; r < Rows; ++r)
            if (!RowFull(r))
                kept.push_back(r);
        const int removed = Rows - static_cast<int>(kept.size());
        if (removed == 0)
            return 0;
        std::vector<std::uint8_t> next(Cells.size(), 0);
        // Top-down the base is the last row, so with 2 rows removed the first kept row moves to
        // row 2 and the rows above it stay empty. Bottom-up the base is row 0 and the kept rows
        // start there.
        const int offset = BottomUp ? 0 : removed;
        for (std::size_t k = 0; k < kept.size(); ++k)
            for (int c = 0; c < Columns; ++c)
                next[static_cast<std::size_t>(c * Rows + offset + static_cast<int>(k))]
                    = Cells[static_cast<std::size_t>(c * Rows + kept[k])];
        Cells.swap(next);
        return removed;
    }
    // Heights from the pile's base, holes under the surface, and bumpiness.
    [[nodiscard]] double Evaluate(int rowsRemoved) const
    {
        int aggregate = 0;
        int holes = 0;
        int bumpiness = 0;
        int previous = -1;
        for (int c = 0; c < Columns; ++c) {
            int height = 0;
            for (int k = 0; k < Rows; ++k) {
                // k runs from the open side to the base in both directions. With 22 rows, a first
                // block at k 19 gives height 3; empty cells from there to the base are holes.
                const int r = BottomUp ? Rows - 1 - k : k;
                if (Filled(c, r)) {
                    height = Rows - k;
                    break;
                }
            }
            for (int k = Rows - height; k < Rows; ++k)
                holes += Filled(c, BottomUp ? Rows - 1 - k : k) ? 0 : 1;
            aggregate += height;
            if (previous >= 0)
                bumpiness += std::abs(height - previous);
            previous = height;
        }
        // Higher is better. Heights adding up to 24, one removed row, 2 holes and bumpiness 4 give
        // -12.24 + 0.76 - 0.72 - 0.72 = -12.92.
        return -0.51 * aggregate + 0.76 * rowsRemoved - 0.36 * holes - 0.18 * bumpiness;
    }
};

TBoard BoardOf(const TStakkoPole& pole)
{
    return TBoard { pole.CurrentSetup().Columns, pole.CurrentSetup().Rows,
        pole.Settings().Current().BottomUpFalling, pole.Grid().Cells() };
}

struct TPlacement {
    int Rotations = 0;
    int X = 0;
};

TPlacement ChoosePlacement(const TStakkoPole& pole)
{
    const TBoard board = BoardOf(pole);
    const TPoleValues values = pole.Values();
    const TFieldSetup sizes = pole.CurrentSetup();
    const TSettings& settings = pole.Settings().Current();
    // Stays the answer when no placement fits: no turn and the present column.
    TPlacement best { 0, values.FigX };
    double bestValue = -std::numeric_limits<double>::infinity();
    TFigura figure;
    figure.CopyFrom(pole.GetCurrentFigure());
    // The trial figure turns together with the counter, so rotations is the number of turns Steer
    // has to ask for.
    for (int rotations = 0; rotations < 4; ++rotations, figure.Rotate(settings.isRotDirLeft)) {
        for (int x = 0; x + figure.Width <= sizes.Columns; ++x) {
            // A turned figure rises until its box is inside the field.
            int y = std::min(values.FigY, sizes.Rows - figure.Height);
            // Only the straight fall from this height is tried; the way sideways to x is not, so
            // Steer may be stopped before it gets there.
            if (!board.Fits(figure, x, y))
                continue;
            while (!board.Blocked(figure, x, y))
                y += settings.BottomUpFalling ? -1 : 1;
            TBoard after = board;
            after.Place(figure, x, y);
            // The full rows are gone before Evaluate looks at the cells, because its argument is
            // worked out first. On equal values the earlier find stays: fewer turns, then the
            // column further left.
            const double value = after.Evaluate(after.RemoveFullRows());
            if (value > bestValue) {
                bestValue = value;
                best = { rotations, x };
            }
        }
    }
    return best;
}

void Steer(TStakkoPole& pole, const TPlacement& placement)
{
    for (int k = 0; k < placement.Rotations; ++k) {
        // Bottom-up, a figure enters on the bottom row and may have to rise a
        // little before its turned box fits; it never lands while steered.
        const TPoleGrid& grid = pole.Grid();
        // The limit of four ticks holds for one turn. CanAdvance is asked before each tick so that
        // the figure does not land here.
        for (int rise = 0; rise < TFigura::MaxSize
             && !grid.CanRotate(pole.GetCurrentFigure(), pole.Values().FigX, pole.Values().FigY)
             && pole.Settings().Current().BottomUpFalling
             && grid.CanAdvance(
                 pole.GetCurrentFigure(), pole.Values().FigX, pole.Values().FigY, TFallDirection::BottomUp);
             ++rise)
            pole.Tick();
        pole.Rotate();
    }
    while (pole.Values().FigX != placement.X) {
        const int before = pole.Values().FigX;
        if (pole.Values().FigX > placement.X)
            pole.MoveLeft();
        else
            pole.MoveRight();
        // A move that changed nothing means the way is blocked; without this the loop would not
        // end. Missing the planned column does no harm to the checks, which start from where the
        // figure really is.
        if (pole.Values().FigX == before)
            break;
    }
}

int PointsFor(int rows, int rowScore)
{
    // Each further row is worth 2 more: 3 rows at a row score of 10 give 10 + 12 + 14 = 36.
    int points = 0;
    for (int i = 0; i < rows; ++i)
        points += rowScore + 2 * i;
    return points;
}

int WholeSqrt(int value)
{
    // Rounds down: 10 gives 3, since 4 * 4 is more than 10. Zero or less gives 0.
    int root = 0;
    while ((root + 1) * (root + 1) <= value)
        ++root;
    return root;
}

std::string CheckEdgeRow(const TStakkoPole& pole, int expected)
{
    if (pole.Values().EdgeRow != expected)
        return "EdgeRow is " + std::to_string(pole.Values().EdgeRow) + ", the rules give "
            + std::to_string(expected);
    for (int r = 0; r < pole.CurrentSetup().Rows; ++r) {
        // EdgeRow 19 top-down means that rows 0 to 18 are empty; EdgeRow 3 bottom-up means that
        // row 3 and those after it are.
        const bool beyond = pole.Settings().Current().BottomUpFalling ? r >= pole.Values().EdgeRow
                                                                      : r < pole.Values().EdgeRow;
        for (int c = 0; beyond && c < pole.CurrentSetup().Columns; ++c)
            if (pole.Grid().Cell(c, r))
                return "a block lies beyond EdgeRow at (" + std::to_string(c) + ", " + std::to_string(r)
                    + ")";
    }
    return {};
}

std::string CheckView(const TStakkoPole& pole, const TTextGraphic& view)
{
    // Compares only whether a cell is occupied, '.' being an empty one, not which block is drawn.
    for (int c = 0; c < pole.CurrentSetup().Columns; ++c)
        for (int r = 0; r < pole.CurrentSetup().Rows; ++r)
            if ((view.Landed(c, r) != '.') != (pole.Grid().Cell(c, r) != 0))
                return "the drawn pile differs from the grid at (" + std::to_string(c) + ", "
                    + std::to_string(r) + ")";
    return {};
}

std::string CheckSpeed(const TStakkoPole& pole)
{
    // A game that started at its start level and was not given another one.
    const int start = std::max<int>(pole.Values().StartInterval, 1);
    // With start and base interval 400 and score 300, the root of 100 is 10, so 400 - 100 = 300
    // ms. The start interval is the upper bound and 1 ms the lower one.
    const int expected
        = std::min(start, std::max(1, pole.Values().BaseInterval - 10 * WholeSqrt(pole.Values().Score / 3)));
    if (pole.Values().FallInterval != expected)
        return "fall interval " + std::to_string(pole.Values().FallInterval) + " ms, the rules give "
            + std::to_string(expected);
    // 300 ms gives level 8 - 6 = 2, and 299 ms already gives 3, as the division drops the rest.
    if (pole.Values().Level != 8 - expected / 50)
        return "level " + std::to_string(pole.Values().Level) + " does not match the interval";
    return {};
}

// Plays one figure to its landing; returns what broke, or nothing.
std::string PlayFigure(TStakkoPole& pole, const TTextGraphic& view, TAutoplayReport& report)
{
    Steer(pole, ChoosePlacement(pole));
    // Taken before the first Tick, because that one may already land the figure.
    TLandingCheck before(pole);
    int steps = 0;
    while (pole.Tick()) {
        // A fall has fewer steps than the field has rows, so this bound ends a loop that would
        // otherwise run on.
        if (++steps > pole.CurrentSetup().Rows)
            return "the figure never landed";
        before = TLandingCheck(pole);
    }
    int rows = 0;
    std::string fault = before.Check(pole, view, rows);
    ++report.Figures;
    report.Rows += rows;
    report.BestScore = std::max(report.BestScore, pole.Values().Score);
    if (pole.GetState() == psStopped)
        ++report.Games;
    return fault;
}
} // namespace

TLandingCheck::TLandingCheck(const TStakkoPole& pole)
    : Grid(pole.Grid().Cells())
    , X(pole.Values().FigX)
    , Y(pole.Values().FigY)
    , Score(pole.Values().Score)
    , EdgeRow(pole.Values().EdgeRow)
{
    // Grid and figure are copied, since the next Tick changes the field's own.
    Figure.CopyFrom(pole.GetCurrentFigure());
}

std::string TLandingCheck::Check(const TStakkoPole& pole, const TTextGraphic& view, int& rowsRemoved) const
{
    const TBoard before { pole.CurrentSetup().Columns, pole.CurrentSetup().Rows,
        pole.Settings().Current().BottomUpFalling, Grid };
    rowsRemoved = 0;
    if (!before.Blocked(Figure, X, Y))
        return "the figure landed where it could still advance";
    TBoard expected = before;
    expected.Place(Figure, X, Y);
    rowsRemoved = expected.RemoveFullRows();
    // Cells are compared by value, so the field has to store a landed block as 1, as Place does.
    if (expected.Cells != pole.Grid().Cells())
        return "the grid differs from the rules after removing " + std::to_string(rowsRemoved) + " rows";
    if (pole.Values().Score != Score + PointsFor(rowsRemoved, pole.CurrentSetup().RowScore))
        return "score " + std::to_string(pole.Values().Score) + " after " + std::to_string(rowsRemoved)
            + " rows from " + std::to_string(Score);
    // Top-down, EdgeRow 19 and a landing at Y 17 with one row removed give 17 + 1 = 18. Bottom-up,
    // EdgeRow 3 and a figure of height 2 at Y 3 give 5 - 1 = 4.
    const int edge = pole.Settings().Current().BottomUpFalling
        ? std::max(EdgeRow, Y + Figure.Height) - rowsRemoved
        : std::min(EdgeRow, Y) + rowsRemoved;
    // The two directions differ. Top-down, a landing at row 0 ends the game even if it removes
    // rows. Bottom-up, the edge after the removal counts: reaching 22 of 22 rows but removing one
    // leaves 21, and the game goes on.
    const bool over = pole.Settings().Current().BottomUpFalling ? edge == pole.CurrentSetup().Rows : Y == 0;
    if (over != (pole.GetState() == psStopped))
        return over ? "the game went on after a landing that ends it" : "the game ended without reason";
    for (const std::string& fault : { CheckEdgeRow(pole, edge), CheckView(pole, view), CheckSpeed(pole) })
        if (!fault.empty())
            return fault;
    return {};
}

TAutoplayReport Autoplay(const TAutoplayOptions& options)
{
    TAutoplayReport report;
    TSimulatedClock clock(options.StartSecond);
    THeadlessOwner owner;
    TTextGraphicFactory factory(7);
    TMemoryRecords records;
    TFixedNameDialog names("Autoplay");
    TPictureCounter pictures;
    TSoundCounter sounds;
    TDroppingUiQueue ui;
    // Built after the objects it is given, so it is destroyed before them.
    TStakkoPole pole(
        TPoleSides { owner, factory, records, names, pictures, sounds, ui, clock, TPosixWrite::Instance() },
        TAppFolders::Single(options.AppDir));
    pole.Settings().UseFigureFile(options.FigureFile);
    pole.Settings().UseBottomUpFalling(options.BottomUp);
    if (const TResult setup = pole.Setup(StandardField); !setup.Ok()) {
        report.Failure = setup.Message();
        return report;
    }
    // Whichever limit is reached first ends the run; Games 0 leaves only the number of figures.
    while (report.Figures < options.Figures && (options.Games == 0 || report.Games < options.Games)) {
        if (pole.GetState() == psStopped) {
            if (const TResult started = pole.StartStop(); !started.Ok()) {
                report.Failure = started.Message();
                return report;
            }
        }
        const std::string fault = PlayFigure(pole, *factory.Current(), report);
        if (!fault.empty()) {
            report.Failure = "figure " + std::to_string(report.Figures) + ": " + fault;
            return report;
        }
        if (options.AfterLanding)
            options.AfterLanding(pole, *factory.Current());
    }
    // An error shown to the owner fails the run even when the landings passed; broken rules have
    // returned earlier.
    if (!owner.Errors.empty())
        report.Failure = owner.Errors.front();
    return report;
}
