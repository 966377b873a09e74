/*
 * Holds a constant table of 7 by 7 dot pictures and hands out pointers into it by figure kind.
 * Each byte is one row, counted from the top, and bit 6 is its leftmost dot: a row drawn ..###..
 * is 0x1C and a full row is 0x7F. The table never changes while the game runs, so the lookup keeps
 * no state and may be called in any order. A picture's place in the table is the kind it stands
 * for, so moving an entry changes the marks of the kinds that land on it.
 */
#include "figuresymbols.h"

namespace {

// Drawn as they show: '#' is a dot of ink. The first seven go to the seven
// figures of the standard set, so those are the most unlike one another.
constexpr std::array<TFigureSymbol, FigureSymbolCount> Symbols {
    // ring
    // ..###..
    // .#...#.
    // #.....#
    // #.....#
    // #.....#
    // .#...#.
    // ..###..
    TFigureSymbol { { 0x1C, 0x22, 0x41, 0x41, 0x41, 0x22, 0x1C } },
    // plus
    // ...#...
    // ...#...
    // ...#...
    // #######
    // ...#...
    // ...#...
    // ...#...
    TFigureSymbol { { 0x08, 0x08, 0x08, 0x7F, 0x08, 0x08, 0x08 } },
    // cross
    // #.....#
    // .#...#.
    // ..#.#..
    // ...#...
    // ..#.#..
    // .#...#.
    // #.....#
    TFigureSymbol { { 0x41, 0x22, 0x14, 0x08, 0x14, 0x22, 0x41 } },
    // triangle
    // ...#...
    // ...#...
    // ..###..
    // ..###..
    // .#####.
    // .#####.
    // #######
    TFigureSymbol { { 0x08, 0x08, 0x1C, 0x1C, 0x3E, 0x3E, 0x7F } },
    // square
    // #######
    // #.....#
    // #.....#
    // #.....#
    // #.....#
    // #.....#
    // #######
    TFigureSymbol { { 0x7F, 0x41, 0x41, 0x41, 0x41, 0x41, 0x7F } },
    // diamond
    // ...#...
    // ..###..
    // .#####.
    // #######
    // .#####.
    // ..###..
    // ...#...
    TFigureSymbol { { 0x08, 0x1C, 0x3E, 0x7F, 0x3E, 0x1C, 0x08 } },
    // two bars
    // .......
    // #######
    // #######
    // .......
    // #######
    // #######
    // .......
    TFigureSymbol { { 0x00, 0x7F, 0x7F, 0x00, 0x7F, 0x7F, 0x00 } },
    // dot
    // .......
    // .......
    // ..###..
    // ..###..
    // ..###..
    // .......
    // .......
    TFigureSymbol { { 0x00, 0x00, 0x1C, 0x1C, 0x1C, 0x00, 0x00 } },
    // columns
    // ##...##
    // ##...##
    // ##...##
    // ##...##
    // ##...##
    // ##...##
    // ##...##
    TFigureSymbol { { 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63 } },
    // slash
    // .....##
    // ....###
    // ...###.
    // ..###..
    // .###...
    // ###....
    // ##.....
    TFigureSymbol { { 0x03, 0x07, 0x0E, 0x1C, 0x38, 0x70, 0x60 } },
    // heart
    // .##.##.
    // #######
    // #######
    // .#####.
    // ..###..
    // ...#...
    // .......
    TFigureSymbol { { 0x36, 0x7F, 0x7F, 0x3E, 0x1C, 0x08, 0x00 } },
    // chevron
    // ...#...
    // ..###..
    // .##.##.
    // ##...##
    // #.....#
    // .......
    // .......
    TFigureSymbol { { 0x08, 0x1C, 0x36, 0x63, 0x41, 0x00, 0x00 } },
    // tee
    // #######
    // #######
    // ...#...
    // ...#...
    // ...#...
    // ...#...
    // ...#...
    TFigureSymbol { { 0x7F, 0x7F, 0x08, 0x08, 0x08, 0x08, 0x08 } },
    // corner
    // ##.....
    // ##.....
    // ##.....
    // ##.....
    // ##.....
    // #######
    // #######
    TFigureSymbol { { 0x60, 0x60, 0x60, 0x60, 0x60, 0x7F, 0x7F } },
    // checks
    // ##..##.
    // ##..##.
    // ..##..#
    // ..##..#
    // ##..##.
    // ##..##.
    // .......
    TFigureSymbol { { 0x66, 0x66, 0x19, 0x19, 0x66, 0x66, 0x00 } },
    // funnel
    // #######
    // .#...#.
    // ..#.#..
    // ...#...
    // .......
    // .......
    // .......
    TFigureSymbol { { 0x7F, 0x22, 0x14, 0x08, 0x00, 0x00, 0x00 } },
    // star
    // #..#..#
    // .#.#.#.
    // ..###..
    // #######
    // ..###..
    // .#.#.#.
    // #..#..#
    TFigureSymbol { { 0x49, 0x2A, 0x1C, 0x7F, 0x1C, 0x2A, 0x49 } },
    // hollow diamond
    // ...#...
    // ..#.#..
    // .#...#.
    // #.....#
    // .#...#.
    // ..#.#..
    // ...#...
    TFigureSymbol { { 0x08, 0x14, 0x22, 0x41, 0x22, 0x14, 0x08 } },
};

} // namespace

// The pointer leads into the static table, so it stays valid for the whole run and the caller must
// not free it.
const TFigureSymbol* FigureSymbolOf(int kind)
{
    // The sign is tested before the remainder is taken: -1 % 18 is -1 in C++, and the cast to
    // std::size_t would turn that into a huge index.
    if (kind < 0)
        return nullptr;
    // The remainder keeps the index within 0 to 17: kind 17 gives the last picture, kind 18 gives
    // the ring again, and kind 40 gives place 4, the square.
    return &Symbols[static_cast<std::size_t>(kind % FigureSymbolCount)];
}
