/*
 * Keeps the landed pile and tells whether a figure may fall on, move sideways or turn. A landing
 * needs Place, FindFullRows and RemoveFullRows in that order: Place moves the edge, FindFullRows
 * keeps the numbers of the full rows, and the removal uses both to decide which rows to shift.
 * Blocks and kinds lie in two vectors of the same layout, so code that moves or empties cells has
 * to treat both alike.
 */
#include "polegrid.h"

#include <algorithm>

TPoleGrid::TPoleGrid(int columns, int rows)
    : Columns_(columns)
    , Rows_(rows)
    , Cells_(static_cast<std::size_t>(columns * rows), 0)
    , Kinds_(Cells_.size(), NoKind)
    , EdgeRow_(rows - 1)
{
}

void TPoleGrid::Resize(int columns, int rows)
{
    if (columns == Columns_ && rows == Rows_)
        return;
    Columns_ = columns;
    Rows_ = rows;
    Cells_.assign(static_cast<std::size_t>(columns * rows), 0);
    Kinds_.assign(Cells_.size(), NoKind);
}

void TPoleGrid::Clear(TFallDirection fall)
{
    std::fill(Cells_.begin(), Cells_.end(), 0);
    std::fill(Kinds_.begin(), Kinds_.end(), NoKind);
    EdgeRow_ = fall == TFallDirection::BottomUp ? 0 : Rows_ - 1;
    FullRowCount = 0;
}

bool TPoleGrid::SetCells(std::vector<std::uint8_t> cells)
{
    // Everything is checked before the move, so a refusal leaves the old pile whole. The edge is
    // not adapted to the new cells.
    if (cells.size() != Cells_.size()
        || std::any_of(cells.begin(), cells.end(), [](std::uint8_t v) { return v > 1; }))
        return false;
    Cells_ = std::move(cells);
    std::fill(Kinds_.begin(), Kinds_.end(), NoKind);
    return true;
}

bool TPoleGrid::SetEdgeRow(int row)
{
    // Rows_ itself is accepted: a bottom-up pile that reaches the last row has its edge one past
    // it.
    if (row < 0 || row > Rows_)
        return false;
    EdgeRow_ = row;
    return true;
}

void TPoleGrid::SetEdgeRowFromPile(TFallDirection fall)
{
    int first = -1;
    int last = -1;
    for (int r = 0; r < Rows_; ++r)
        for (int c = 0; c < Columns_; ++c)
            if (Cell(c, r) != 0) {
                // Rows are scanned in order, so first stays at the earliest block and last ends on
                // the latest: blocks in rows 17 and 19 give edge 17 top-down and 20 bottom-up.
                first = first < 0 ? r : first;
                last = r;
            }
    if (fall == TFallDirection::BottomUp)
        EdgeRow_ = last + 1;
    else
        EdgeRow_ = first < 0 ? Rows_ - 1 : first;
}

bool TPoleGrid::Collides(const TFigura& figure, int x, int y) const
{
    for (int i = 0; i < figure.Width; ++i)
        for (int j = 0; j < figure.Height; ++j)
            if (figure.Cells[i][j] && IsFilled(x + i, y + j))
                return true;
    return false;
}

bool TPoleGrid::CanAdvance(const TFigura& figure, int x, int y, TFallDirection fall) const
{
    if (fall == TFallDirection::BottomUp)
        return y > 0 && !Collides(figure, x, y - 1);
    // The bound applies to the box: with 20 rows, a box 2 high stops at y = 18, since 18 + 2 is
    // not below 20.
    return y + figure.Height < Rows_ && !Collides(figure, x, y + 1);
}

bool TPoleGrid::CanMoveLeft(const TFigura& figure, int x, int y) const
{
    return x > 0 && !Collides(figure, x - 1, y);
}

bool TPoleGrid::CanMoveRight(const TFigura& figure, int x, int y) const
{
    return x + figure.Width < Columns_ && !Collides(figure, x + 1, y);
}

bool TPoleGrid::CanRotate(const TFigura& figure, int x, int y) const
{
    // The turned box keeps its top left corner: a figure 1 wide and 4 high in 10 columns fits at x
    // = 6 (last column 9), not at x = 7.
    const int turnedWidth = figure.Height;
    const int turnedHeight = figure.Width;
    if (x + turnedWidth - 1 >= Columns_ || y + turnedHeight - 1 >= Rows_)
        return false;
    // The whole turned box must be free, not only the cells its blocks cover.
    for (int c = x; c < x + turnedWidth; ++c)
        for (int r = y; r < y + turnedHeight; ++r)
            if (IsFilled(c, r))
                return false;
    return true;
}

void TPoleGrid::Place(const TFigura& figure, int x, int y, TFallDirection fall)
{
    for (int i = 0; i < figure.Width; ++i)
        for (int j = 0; j < figure.Height; ++j)
            if (figure.Cells[i][j] && !IsFilled(x + i, y + j)) {
                SetCell(x + i, y + j, 1);
                SetCellKind(x + i, y + j, figure.Kind);
            }
    // The edge follows the box, and max and min keep it from retreating when a figure lands deeper
    // in the pile.
    if (fall == TFallDirection::BottomUp)
        EdgeRow_ = std::max(EdgeRow_, y + figure.Height);
    else
        EdgeRow_ = std::min(EdgeRow_, y);
}

bool TPoleGrid::FindFullRows(int y, int height)
{
    FullRowCount = 0;
    // Clipped to the field because Cell checks no bounds; the limit of four below is the size of
    // FullRows_.
    const int last = std::min(y + height, Rows_);
    for (int r = std::max(y, 0); r < last && FullRowCount < 4; ++r) {
        bool full = true;
        for (int c = 0; c < Columns_ && full; ++c)
            full = Cell(c, r) != 0;
        if (full)
            FullRows_[static_cast<std::size_t>(FullRowCount++)] = r;
    }
    return FullRowCount > 0;
}

void TPoleGrid::RemoveFullRows(TFallDirection fall)
{
    if (FullRowCount == 0)
        return;
    if (fall == TFallDirection::BottomUp)
        RemoveRowsBottomUp();
    else
        RemoveRowsTopDown();
}

void TPoleGrid::CopyCell(int c, int row, int source)
{
    const bool inside = source >= 0 && source < Rows_;
    SetCell(c, row, inside ? Cell(c, source) : 0);
    SetCellKind(c, row, inside ? CellKind(c, source) : NoKind);
}

void TPoleGrid::RemoveRowsTopDown()
{
    // Rows above EdgeRow are empty: only the rows from the lowest full row up
    // to two rows above the edge are copied; sources above that read as empty.
    const int lowest = FullRows_[static_cast<std::size_t>(FullRowCount - 1)];
    const int top = std::max(0, EdgeRow_ - 2);
    for (int c = 0; c < Columns_; ++c) {
        // Going upwards, source stays above row, so no row is overwritten before it is read. With
        // edge 15 and full rows 17 and 19, row 18 goes to 19, 16 to 18, 15 to 17, and the edge
        // becomes 17.
        int source = lowest;
        int k = FullRowCount - 1;
        for (int row = lowest; row >= top; --row, --source) {
            // A loop, because full rows can be adjacent.
            while (k >= 0 && source == FullRows_[static_cast<std::size_t>(k)]) {
                --source;
                --k;
            }
            CopyCell(c, row, source >= top ? source : -1);
        }
    }
    EdgeRow_ += FullRowCount;
}

void TPoleGrid::RemoveRowsBottomUp()
{
    // Mirror image: rows from EdgeRow down are empty.
    const int highest = FullRows_[0];
    const int bottom = std::min(Rows_ - 1, EdgeRow_ + 2);
    for (int c = 0; c < Columns_; ++c) {
        // Source now runs below row, so copying goes downwards: with edge 5 and full row 2, rows 3
        // and 4 move to 2 and 3, and the edge becomes 4.
        int source = highest;
        int k = 0;
        for (int row = highest; row <= bottom; ++row, ++source) {
            while (k < FullRowCount && source == FullRows_[static_cast<std::size_t>(k)]) {
                ++source;
                ++k;
            }
            CopyCell(c, row, source <= bottom ? source : -1);
        }
    }
    EdgeRow_ -= FullRowCount;
}
