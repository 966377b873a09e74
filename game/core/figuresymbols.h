#pragma once

#include <array>
#include <cstdint>

// The colour-blind aid's marks: one small picture per figure kind, so that a
// player can tell the figures apart without their colours. Each mark is a
// square of Size x Size dots; bit (Size - 1 - x) of Rows[y] is the dot in
// column x, row y. The drawing side puts one on every block of a figure.
struct TFigureSymbol {
    static constexpr int Size = 7;
    std::array<std::uint8_t, Size> Rows {};

    [[nodiscard]] constexpr bool Dot(int x, int y) const
    {
        return x >= 0 && x < Size && y >= 0 && y < Size
            && (Rows[static_cast<std::size_t>(y)] >> (Size - 1 - x) & 1U) != 0;
    }
};

// The number of distinct marks; kinds beyond it share them, counting round.
inline constexpr int FigureSymbolCount = 18;

// The mark of a figure kind (the figure's line in its figure file, from 0);
// nullptr for a negative kind (a figure that came from no file).
[[nodiscard]] const TFigureSymbol* FigureSymbolOf(int kind);
