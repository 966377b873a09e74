#include <gtest/gtest.h>

#include <algorithm>

#include "casename.h"
#include "polefixture.h"

namespace {
// One landing, written for top-down falling. The bottom-up run turns the whole
// case half a turn (field, figure and position), which is exactly the
// bottom-up game: rows move up instead of down and the pile hangs from the top.
struct TLandCase {
    const char* Name;
    std::vector<std::string> Before; // bottom rows of the field
    const char* Figure;
    int X, Y;
    std::vector<std::string> After; // bottom rows after the landing
    int Score;
    int EdgeRow; // top-down value after the landing
    std::vector<int> Shifted; // rows handed to ShiftRows, top-down numbering
    bool OverTopDown;
    bool OverBottomUp;
};

const std::string Empty12 = "............";

std::vector<std::string> PadToField(std::vector<std::string> rows)
{
    rows.insert(rows.begin(), 22 - rows.size(), Empty12);
    return rows;
}

std::vector<std::string> HalfTurn(std::vector<std::string> rows)
{
    std::reverse(rows.begin(), rows.end());
    for (auto& row : rows)
        std::reverse(row.begin(), row.end());
    return rows;
}

class FieldLanding : public testing::TestWithParam<std::tuple<TLandCase, bool>>, public TPoleFixture { };

TEST_P(FieldLanding, GridScoreEdgeRowAndShiftsFollowTheRules)
{
    const auto& [c, bottomUp] = GetParam();
    Load("1111000000000000\r\n", bottomUp);
    Start();
    TFigura figure(c.Figure, 0);
    auto before = PadToField(c.Before);
    auto after = PadToField(c.After);
    int x = c.X;
    int y = c.Y;
    if (bottomUp) {
        figure.Rotate(true);
        figure.Rotate(true);
        before = HalfTurn(before);
        after = HalfTurn(after);
        x = Pole.CurrentSetup().Columns - x - figure.Width;
        y = Pole.CurrentSetup().Rows - y - figure.Height;
    }
    SetPileFromBottom(before);
    SetEdgeRow(EdgeRowOfPile());
    PutFigure(figure, x, y);
    Factory.Log.clear();
    Owner.DropActive = true;

    EXPECT_FALSE(Pole.Tick());

    EXPECT_EQ(PileRows(), after);
    EXPECT_EQ(Pole.Values().Score, c.Score);
    EXPECT_EQ(Pole.Values().EdgeRow, bottomUp ? Pole.CurrentSetup().Rows - c.EdgeRow : c.EdgeRow);
    std::vector<std::string> shifts;
    for (const int row : c.Shifted)
        shifts.push_back("ShiftRows " + std::to_string(bottomUp ? Pole.CurrentSetup().Rows - 1 - row : row)
            + (bottomUp ? " up" : " down"));
    EXPECT_EQ(Factory.Calls("ShiftRows"), shifts);
    EXPECT_EQ(SoundsOf("/line.wav"), c.Shifted.empty() ? 0 : 1);
    const bool over = bottomUp ? c.OverBottomUp : c.OverTopDown;
    EXPECT_EQ(Pole.GetState(), over ? psStopped : psPlaying);
    EXPECT_EQ(SoundsOf("/gameover.wav"), over ? 1 : 0);
    EXPECT_FALSE(Owner.DropActive);
}

// Rows given first, then n rows with only column 0 filled.
std::vector<std::string> Over(std::vector<std::string> head, int column0Rows)
{
    head.insert(head.end(), static_cast<std::size_t>(column0Rows), "#...........");
    return head;
}

// Figures: I = 1000100010001000 (a column of four), bar = 1111000000000000,
// O = 1100110000000000.
const TLandCase LandCases[] = {
    { "NoRowFull", { "#..#......#." }, "1111000000000000", 3, 20, { "...####.....", "#..#......#." }, 0, 20,
        {}, false, false },
    { "OneRow", { "###########." }, "1000100010001000", 11, 18,
        { "...........#", "...........#", "...........#" }, 10, 19, { 21 }, false, false },
    { "TwoRowsWithAKeptRowBetween", { ".#..........", "###########.", "#####.#####.", "###########." },
        "1000100010001000", 11, 18, { ".#.........#", "#####.######" }, 22, 20, { 19, 21 }, false, false },
    { "ThreeRows", { "#...........", "###########.", "###########.", "###########." }, "1000100010001000", 11,
        18, { "#..........#" }, 36, 21, { 19, 20, 21 }, false, false },
    { "FourRowsClearTheField", { "###########.", "###########.", "###########.", "###########." },
        "1000100010001000", 11, 18, {}, 52, 22, { 18, 19, 20, 21 }, false, false },
    { "PileAboveTheRemovedRowsMovesDown", { "##.##.##.##.", "#.#.#.#.#.#.", "##########..", "##########.." },
        "1100110000000000", 10, 20, { "##.##.##.##.", "#.#.#.#.#.#." }, 22, 20, { 20, 21 }, false, false },
    // A figure whose box reaches row 0 ends a top-down game even when it
    // completed a row: the row is scored and removed first. Bottom-up, the
    // removal keeps the pile off the far edge and the game goes on.
    { "LandingAtTheTopScoresThenEnds", Over({ "....########" }, 21), "1111000000000000", 0, 0,
        Over({ "............" }, 21), 10, 1, { 0 }, true, false },
    // The box "0000111100000000" has an empty top row: landing with the box
    // at row 0 ends the game although no block is in row 0.
    { "EmptyTopRowOfTheBoxStillEndsTheGame", Over({ "....#......." }, 20), "0000111100000000", 0, 0,
        Over({ "............", "#####......." }, 20), 0, 0, {}, true, true },
};

INSTANTIATE_TEST_SUITE_P(Rules, FieldLanding, testing::Combine(testing::ValuesIn(LandCases), testing::Bool()),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).Name)
            + (std::get<1>(info.param) ? "_BottomUp" : "_TopDown");
    });
// Removal copies only the rows from the full row farthest from the edge to two
// rows beyond EdgeRow. A stray block three rows beyond the edge (which the
// rules never leave there) shows the limit: it stays where it was.
class FieldRemovalRange : public testing::TestWithParam<bool>, public TPoleFixture { };

TEST_P(FieldRemovalRange, RowsBeyondTheEdgeAreNotTouched)
{
    const bool bottomUp = GetParam();
    Load("1111000000000000\r\n", bottomUp);
    Start();
    auto pile = PadToField({ "###########." });
    TFigura figure("1000100010001000", 0);
    int x = 11;
    int y = 18;
    if (bottomUp) {
        pile = HalfTurn(pile);
        x = 0;
        y = 0;
    }
    // Top-down the edge will be row 18 and copying stops at row 16; bottom-up
    // the edge will be 4 (one past the pile) and copying stops at row 6.
    const int strayColumn = bottomUp ? 11 : 0;
    const int strayRow = bottomUp ? 7 : 15;
    pile[static_cast<std::size_t>(strayRow)][static_cast<std::size_t>(strayColumn)] = '#';
    SetPileFromBottom(pile);
    SetEdgeRow(bottomUp ? 1 : 21);
    PutFigure(figure, x, y);
    EXPECT_FALSE(Pole.Tick());
    EXPECT_EQ(Pole.Values().Score, 10);
    EXPECT_EQ(Pole.Grid().Cell(strayColumn, strayRow), 1);
    EXPECT_EQ(Pole.Grid().Cell(strayColumn, bottomUp ? strayRow - 1 : strayRow + 1), 0);
}

INSTANTIATE_TEST_SUITE_P(Directions, FieldRemovalRange, testing::Bool(),
    CaseNamedBy([](bool bottomUp) { return bottomUp ? "BottomUp" : "TopDown"; }));
} // namespace
