/*
 * Stores a pool of distinct tile pictures and a grid of indices into it. SetTile looks its picture
 * up in the pool by pixels and adds it when it is new; MoveRows shifts indices alone; Image puts
 * the pictures together again. Reset or Fill must run before a cell is touched, because the grid
 * is empty until then, and columns and rows are not range-checked.
 */
#include "blocklayer.h"

#include <algorithm>
#include <cstring>

namespace {

bool SamePixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return false;
    const auto bytes = static_cast<std::size_t>(a.width()) * sizeof(QRgb);
    for (int y = 0; y < a.height(); ++y)
        if (std::memcmp(a.constScanLine(y), b.constScanLine(y), bytes) != 0)
            return false;
    return true;
}

} // namespace

void TBlockLayer::Reset(int columns, int rows, int blockSize, QRgb colour)
{
    Columns_ = std::max(columns, 0);
    Rows_ = std::max(rows, 0);
    BlockSize = std::max(blockSize, 1);
    Fill(colour);
}

void TBlockLayer::Fill(QRgb colour)
{
    QImage plain(BlockSize, BlockSize, QImage::Format_RGB32);
    plain.fill(colour);
    Tiles.clear();
    Tiles.push_back({ plain, true, colour & RGB_MASK });
    Cells.assign(static_cast<std::size_t>(Columns_) * static_cast<std::size_t>(Rows_), 0);
    TidyAt = 64;
}

const QImage& TBlockLayer::Tile(int column, int row) const
{
    return Tiles[static_cast<std::size_t>(Cells[static_cast<std::size_t>(row * Columns_ + column)])].Pixels;
}

bool TBlockLayer::KeyOnly(int column, int row, QRgb key) const
{
    const TTile& tile
        = Tiles[static_cast<std::size_t>(Cells[static_cast<std::size_t>(row * Columns_ + column)])];
    return tile.Uniform && tile.Colour == (key & RGB_MASK);
}

void TBlockLayer::SetTile(int column, int row, const QImage& tile)
{
    Cells[static_cast<std::size_t>(row * Columns_ + column)] = TileIndex(tile);
    if (Tiles.size() >= TidyAt) {
        DropUnusedTiles();
        // The limit follows the pool size left after the sweep: with 40 tiles still in use it
        // stays 64, with 50 it becomes 100. Were it fixed at 64, a field using 64 or more looks
        // would sweep at each call.
        TidyAt = std::max<std::size_t>(64, 2 * Tiles.size());
    }
}

int TBlockLayer::TileIndex(const QImage& pixels)
{
    for (std::size_t i = 0; i < Tiles.size(); ++i)
        if (SamePixels(Tiles[i].Pixels, pixels))
            return static_cast<int>(i);
    TTile tile { pixels, true, pixels.pixel(0, 0) & RGB_MASK };
    for (int y = 0; y < pixels.height() && tile.Uniform; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        tile.Uniform
            = std::all_of(line, line + pixels.width(), [&](QRgb p) { return (p & RGB_MASK) == tile.Colour; });
    }
    Tiles.push_back(std::move(tile));
    return static_cast<int>(Tiles.size() - 1);
}

void TBlockLayer::DropUnusedTiles()
{
    // Old index to new index, -1 until a cell is seen using the tile. Tiles are numbered in the
    // order the cells meet them: cells 5, 2, 5 become 0, 1, 0, and tiles 5 and 2 are kept.
    std::vector<int> renumbered(Tiles.size(), -1);
    std::vector<TTile> kept;
    for (int& cell : Cells) {
        auto& index = renumbered[static_cast<std::size_t>(cell)];
        if (index < 0) {
            index = static_cast<int>(kept.size());
            kept.push_back(Tiles[static_cast<std::size_t>(cell)]);
        }
        cell = index;
    }
    Tiles = std::move(kept);
}

void TBlockLayer::MoveRows(int to, int from, int count)
{
    // Clips the move to rows that exist at both ends. With 20 rows, to 1, from 0 and count 20,
    // first is 0 and last is 19: rows 0 to 18 land on 1 to 19.
    const int first = std::max({ 0, -to, -from });
    const int last = std::min({ count, Rows_ - to, Rows_ - from });
    if (first >= last)
        return;
    const auto row = [this](int r) { return Cells.begin() + static_cast<std::ptrdiff_t>(r) * Columns_; };
    // The two ranges may overlap. A move down copies from the last row backwards, so that no
    // source row is overwritten before it is read.
    if (to > from)
        std::copy_backward(row(from + first), row(from + last), row(to + last));
    else
        std::copy(row(from + first), row(from + last), row(to + first));
}

QImage TBlockLayer::Image() const
{
    QImage image(Columns_ * BlockSize, Rows_ * BlockSize, QImage::Format_RGB32);
    const auto bytes = static_cast<std::size_t>(BlockSize) * sizeof(QRgb);
    for (int row = 0; row < Rows_; ++row)
        for (int column = 0; column < Columns_; ++column) {
            const QImage& tile = Tile(column, row);
            for (int y = 0; y < BlockSize; ++y)
                std::memcpy(
                    image.scanLine(row * BlockSize + y) + column * bytes, tile.constScanLine(y), bytes);
        }
    return image;
}
