#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "figura.h"

// Which way the figures fall: towards the bottom row, or (bottom-up) towards
// the top row, the pile then hanging from the top edge.
enum class TFallDirection : std::uint8_t { TopDown, BottomUp };

[[nodiscard]] constexpr TFallDirection FallDirectionOf(bool bottomUpFalling)
{
    return bottomUpFalling ? TFallDirection::BottomUp : TFallDirection::TopDown;
}

// The field's cells and the pile in them: which cells are filled, the figure
// kind each block came from, the edge of the pile and the full rows found at
// the last landing. Column c runs from 0 (left), row r from 0 (top); a
// figure at (x, y) covers (x + i, y + j) for each of its blocks at column i
// and row j of its box. The movement tests read the cells only; the falling
// figure and its position are the caller's.
class TPoleGrid {
public:
    // The kind of an empty cell, or of a block whose figure is not known.
    static constexpr int NoKind = -1;

    // Every cell empty; the edge where a new top-down game has it.
    TPoleGrid(int columns, int rows);

    [[nodiscard]] int Columns() const { return Columns_; }
    [[nodiscard]] int Rows() const { return Rows_; }
    // New sizes empty every cell; the edge is left as it was.
    void Resize(int columns, int rows);
    // The start of a game: every cell empty, no full rows, the edge at the
    // far side from the one the pile grows from.
    void Clear(TFallDirection fall);

    [[nodiscard]] std::uint8_t Cell(int c, int r) const { return Cells_[Index(c, r)]; }
    // Any value other than 0 fills the cell; a cell outside the field is left
    // alone.
    void SetCell(int c, int r, std::uint8_t v)
    {
        if (Inside(c, r))
            Cells_[Index(c, r)] = v != 0 ? 1 : 0;
    }
    [[nodiscard]] int CellKind(int c, int r) const { return Kinds_[Index(c, r)]; }
    // A cell outside the field is left alone.
    void SetCellKind(int c, int r, int kind)
    {
        if (Inside(c, r))
            Kinds_[Index(c, r)] = kind;
    }
    // Columns x Rows, column-major; 0 empty, 1 filled.
    [[nodiscard]] const std::vector<std::uint8_t>& Cells() const { return Cells_; }
    // The figure kind (TFigura::Kind) each cell's block came from, laid out
    // as the cells; NoKind where the cell is empty or its kind is not known.
    [[nodiscard]] const std::vector<int>& Kinds() const { return Kinds_; }
    // Refused (false, nothing changes) unless it has Columns x Rows cells,
    // each 0 or 1. The blocks' kinds are not known.
    [[nodiscard]] bool SetCells(std::vector<std::uint8_t> cells);

    // Top-down, no block lies above this row; bottom-up, none on it or below.
    [[nodiscard]] int EdgeRow() const { return EdgeRow_; }
    // Refused outside 0..Rows; whether the pile agrees is the caller's care.
    [[nodiscard]] bool SetEdgeRow(int row);
    // The edge the pile implies: top-down the first row holding a block
    // (Rows - 1 when none), bottom-up 1 + the last such row (0 when none).
    void SetEdgeRowFromPile(TFallDirection fall);

    // Outside the field counts as filled.
    [[nodiscard]] bool IsFilled(int c, int r) const { return !Inside(c, r) || Cell(c, r) != 0; }
    // Whether the figure at (x, y) can go one row on, one column left or
    // right, or turn in place; turning needs the whole turned box free.
    [[nodiscard]] bool CanAdvance(const TFigura& figure, int x, int y, TFallDirection fall) const;
    [[nodiscard]] bool CanMoveLeft(const TFigura& figure, int x, int y) const;
    [[nodiscard]] bool CanMoveRight(const TFigura& figure, int x, int y) const;
    [[nodiscard]] bool CanRotate(const TFigura& figure, int x, int y) const;

    // A landed figure's blocks fill their free cells with its kind, and the
    // edge moves out to the figure's box.
    void Place(const TFigura& figure, int x, int y, TFallDirection fall);
    // The full rows among `height` rows from row y (a landed figure's box),
    // at most four, kept for RemoveFullRows; true when there are any.
    bool FindFullRows(int y, int height);
    // The rows the last FindFullRows found, in increasing row order.
    [[nodiscard]] std::span<const int> FullRows() const
    {
        return std::span<const int>(FullRows_.data(), static_cast<std::size_t>(FullRowCount));
    }
    // The full rows go; the rows beyond each (towards the edge) close up and
    // the edge moves back by their number.
    void RemoveFullRows(TFallDirection fall);

private:
    int Columns_;
    int Rows_;
    std::vector<std::uint8_t> Cells_;
    std::vector<int> Kinds_; // as Cells_
    int EdgeRow_;
    int FullRowCount = 0;
    std::array<int, 4> FullRows_ {}; // increasing row order

    [[nodiscard]] bool Inside(int c, int r) const { return c >= 0 && c < Columns_ && r >= 0 && r < Rows_; }
    [[nodiscard]] std::size_t Index(int c, int r) const { return static_cast<std::size_t>(c * Rows_ + r); }
    // True when any block of the figure, placed at (x, y), covers a filled
    // cell or leaves the field.
    [[nodiscard]] bool Collides(const TFigura& figure, int x, int y) const;
    // Cell (c, row) takes what cell (c, source) holds, block and kind; a
    // source outside the field empties it.
    void CopyCell(int c, int row, int source);
    void RemoveRowsTopDown();
    void RemoveRowsBottomUp();
};
