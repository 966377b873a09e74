#pragma once

#include <QImage>

#include <cstddef>
#include <vector>

// The landed blocks' layer of the field: Columns x Rows cells of BlockSize
// pixels square, Format_RGB32. Each cell holds the index of a tile in a pool
// of distinct tiles, so that a pile drawn from a few block looks costs a few
// tiles instead of a field-sized image. Cells are addressed by column and row.
class TBlockLayer {
public:
    // Every cell `colour`.
    void Reset(int columns, int rows, int blockSize, QRgb colour);
    void Fill(QRgb colour);

    [[nodiscard]] int Columns() const { return Columns_; }
    [[nodiscard]] int Rows() const { return Rows_; }
    [[nodiscard]] const QImage& Tile(int column, int row) const;
    // True when every pixel of the cell has the colour of `key` (alpha aside),
    // so that a draw keyed on it leaves nothing.
    [[nodiscard]] bool KeyOnly(int column, int row, QRgb key) const;
    // `tile` must be BlockSize square, Format_RGB32.
    void SetTile(int column, int row, const QImage& tile);
    // Moves `count` rows from row `from` on to row `to` on, as a copy of the
    // pixel rows does: rows the move does not write keep their tiles.
    void MoveRows(int to, int from, int count);

    // The whole layer as one image, for tests.
    [[nodiscard]] QImage Image() const;

private:
    struct TTile {
        QImage Pixels;
        bool Uniform = false;
        QRgb Colour = 0; // without alpha; the colour of every pixel when Uniform
    };
    [[nodiscard]] int TileIndex(const QImage& pixels);
    void DropUnusedTiles();

    int Columns_ = 0;
    int Rows_ = 0;
    int BlockSize = 1;
    std::vector<TTile> Tiles;
    std::vector<int> Cells; // row by row, top row first
    std::size_t TidyAt = 64; // pool size at which unused tiles are dropped
};
