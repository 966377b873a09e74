// The rules a player may add: kicks, the landing shadow, soft drop and the
// fair figure order. Each is off by default, and off it changes nothing.
#include <gtest/gtest.h>

#include <set>

#include "figurebag.h"
#include "polefixture.h"

namespace {

struct TCell {
    int C, R;
};

// One turn of the falling figure. Where it ends up with kicks, and that
// without them the designed rule refuses it (Refused) or turns in place.
struct TKickCase {
    const char* Name;
    bool BottomUp;
    const char* Figure;
    int X, Y;
    std::vector<TCell> Pile;
    bool Turns; // with kicks
    int KickedX, KickedY;
};

class TurnKicks : public testing::TestWithParam<std::tuple<TKickCase, bool>>, public TPoleFixture { };

TEST_P(TurnKicks, BlockedTurnTriesTheKicksInOrder)
{
    const auto& [c, kicks] = GetParam();
    Load(SevenFigures, c.BottomUp);
    Start();
    TRuleOptions rules;
    rules.Kicks = kicks;
    Pole.SetRuleOptions(rules);
    std::vector<std::uint8_t> grid(Pole.Grid().Cells().size(), 0);
    for (const auto& cell : c.Pile)
        grid[static_cast<std::size_t>(cell.C * Pole.CurrentSetup().Rows + cell.R)] = 1;
    ASSERT_TRUE(Pole.Grid().SetCells(grid));
    const TFigura figure(c.Figure, 0);
    PutFigure(figure, c.X, c.Y);
    Factory.Log.clear();

    Pole.Rotate();

    const bool turned = kicks && c.Turns;
    EXPECT_EQ(Pole.GetCurrentFigure().Width, turned ? figure.Height : figure.Width);
    EXPECT_EQ(Pole.Values().FigX, turned ? c.KickedX : c.X);
    EXPECT_EQ(Pole.Values().FigY, turned ? c.KickedY : c.Y);
    if (turned) {
        // A kick may move the figure farther than DrawFigure's margin: the
        // field is redrawn first.
        const std::vector<std::string> expected { "PrepareFigure " + std::to_string(figure.Height) + "x"
                + std::to_string(figure.Width),
            "RedrawField", "DrawFigure " + std::to_string(c.KickedX) + " " + std::to_string(c.KickedY) };
        EXPECT_EQ(Factory.Log, expected);
    } else {
        EXPECT_TRUE(Factory.Log.empty());
    }
    EXPECT_EQ(Pole.Grid().Cells(), grid);
}

const char* const VerticalBar = "1000100010001000";
const char* const UprightT = "1000110010000000"; // 2 x 3
const char* const FlatT = "1110010000000000"; // 3 x 2

INSTANTIATE_TEST_SUITE_P(Cases, TurnKicks,
    testing::Combine(
        testing::Values(
            // The turned bar is four wide: three cells back from the wall.
            TKickCase { "BarOffRightWall", false, VerticalBar, 11, 5, {}, true, 8, 5 },
            TKickCase { "BarOffRightWallBottomUp", true, VerticalBar, 11, 5, {}, true, 8, 5 },
            TKickCase { "TOffRightWall", false, UprightT, 10, 8, {}, true, 9, 8 },
            // The pile on the right: one cell left.
            TKickCase { "PileRightOneLeft", false, UprightT, 5, 8, { { 7, 8 } }, true, 4, 8 },
            TKickCase { "PileRightOneLeftBottomUp", true, UprightT, 5, 8, { { 7, 8 } }, true, 4, 8 },
            // Left blocked one and two cells on, right one cell on: two to the right.
            TKickCase { "TwoRight", false, UprightT, 5, 8, { { 6, 8 }, { 3, 8 } }, true, 7, 8 },
            // Every sideways place blocked: one row up, away from the floor.
            TKickCase {
                "FloorKickUp", false, UprightT, 5, 19, { { 7, 20 }, { 4, 20 }, { 3, 20 } }, true, 5, 18 },
            // The turned box would reach below the bottom row.
            TKickCase { "FloorKickOffBottom", false, FlatT, 5, 20, {}, true, 5, 19 },
            // Bottom-up the floor is the top row: one row down.
            TKickCase {
                "FloorKickDownBottomUp", true, UprightT, 5, 0, { { 7, 0 }, { 4, 0 }, { 3, 0 } }, true, 5, 1 },
            // Nowhere to go: refused, as designed.
            TKickCase { "Boxed", false, UprightT, 5, 19,
                { { 7, 20 }, { 4, 20 }, { 3, 20 }, { 7, 18 }, { 4, 18 }, { 3, 18 } }, false, 0, 0 }),
        testing::Bool()),
    [](const testing::TestParamInfo<std::tuple<TKickCase, bool>>& info) {
        return std::string(std::get<0>(info.param).Name) + (std::get<1>(info.param) ? "_Kicks" : "_Designed");
    });

class ModernRules : public testing::TestWithParam<bool>, public TPoleFixture { };

// The shadow sits where a drop would land the figure, in both directions,
// and follows every move; it is never shown with the option off.
TEST_P(ModernRules, ShadowShowsWhereTheFigureLands)
{
    const bool bottomUp = GetParam();
    Load(SevenFigures, bottomUp);
    Start();
    PutFigure(TFigura(FlatT, 0), 4, 10);
    // A pile cell under column 6 (top-down) or over it (bottom-up).
    std::vector<std::uint8_t> grid(Pole.Grid().Cells().size(), 0);
    const int pileRow = bottomUp ? 3 : 17;
    grid[static_cast<std::size_t>(6 * Pole.CurrentSetup().Rows + pileRow)] = 1;
    ASSERT_TRUE(Pole.Grid().SetCells(grid));
    const int expected = bottomUp ? pileRow + 1 : pileRow - 1;
    EXPECT_EQ(Pole.LandingRow(), expected);

    Pole.MoveLeft();
    EXPECT_TRUE(Factory.Calls("ShowLanding").empty());

    TRuleOptions rules;
    rules.LandingShadow = true;
    Factory.Log.clear();
    Pole.SetRuleOptions(rules);
    EXPECT_EQ(Factory.Calls("ShowLanding"),
        std::vector<std::string> { "ShowLanding 3 " + std::to_string(bottomUp ? 0 : 20) });
    Pole.MoveRight();
    // Under the figure, in front of it in the log.
    ASSERT_GE(Factory.Log.size(), 2u);
    EXPECT_EQ(Factory.Log[Factory.Log.size() - 2], "ShowLanding 4 " + std::to_string(expected));
    EXPECT_EQ(Factory.Log.back(), "DrawFigure 4 10");

    Factory.Log.clear();
    Pole.SetRuleOptions({});
    EXPECT_EQ(Factory.Log, std::vector<std::string> { "HideLanding" });
    // The game paused and resumed (no waiting: the field's state is toggled),
    // which draws the figure again: with the option off, no shadow with it.
    Pole.TogglePause();
    Pole.TogglePause();
    EXPECT_TRUE(Factory.Calls("ShowLanding").empty());
}

// Soft drop moves one row per press and never lands the figure: landing is
// left to the fall timer (or the hard drop).
TEST_P(ModernRules, SoftDropStepsWithoutLanding)
{
    const bool bottomUp = GetParam();
    Load(SevenFigures, bottomUp);
    Start();
    const int floorY = bottomUp ? 0 : Pole.CurrentSetup().Rows - 2;
    const int step = bottomUp ? -1 : 1;
    PutFigure(TFigura(FlatT, 0), 4, floorY - 2 * step);

    EXPECT_TRUE(Pole.SoftDrop());
    EXPECT_EQ(Pole.Values().FigY, floorY - step);
    EXPECT_EQ(SoundsOf("/down.wav"), 0);
    EXPECT_TRUE(Pole.SoftDrop());
    EXPECT_EQ(Pole.Values().FigY, floorY);
    EXPECT_EQ(SoundsOf("/down.wav"), 1);
    EXPECT_FALSE(Pole.SoftDrop());
    EXPECT_EQ(Pole.Values().FigY, floorY);
    EXPECT_EQ(Pole.GetState(), psPlaying);
    EXPECT_EQ(std::count(Pole.Grid().Cells().begin(), Pole.Grid().Cells().end(), 1), 0);

    // A paused game takes no soft drop (the pause is the field's state, set at
    // once; nothing is waited for).
    Pole.TogglePause();
    PutFigure(TFigura(FlatT, 0), 4, floorY - 2 * step);
    EXPECT_FALSE(Pole.SoftDrop());
    EXPECT_EQ(Pole.Values().FigY, floorY - 2 * step);
}

INSTANTIATE_TEST_SUITE_P(
    Directions, ModernRules, testing::Bool(), [](const testing::TestParamInfo<bool>& info) {
        return std::string(info.param ? "BottomUp" : "TopDown");
    });

// Twelve figures of five blocks, as the 5-block game types have.
const char* const FiveBlockFigures = "1111100000000000\r\n"
                                     "1111010000000000\r\n"
                                     "1110001100000000\r\n"
                                     "1110110000000000\r\n"
                                     "1110100010000000\r\n"
                                     "1000100011100000\r\n"
                                     "1100011000100000\r\n"
                                     "0100111001000000\r\n"
                                     "1100010001100000\r\n"
                                     "1000110001100000\r\n"
                                     "1010111000000000\r\n"
                                     "0110110001000000\r\n";

struct TOrderCase {
    const char* Name;
    const char* Figures;
    int Count;
};

class FairOrder : public testing::TestWithParam<TOrderCase>, public TPoleFixture {
protected:
    // The falling figure lands on the floor and the field is emptied again,
    // so that the next figure enters and the game goes on.
    void LandOnTheFloor()
    {
        MoveFigureTo(0, Pole.CurrentSetup().Rows - Pole.GetCurrentFigure().Height);
        ASSERT_FALSE(Pole.Tick());
        ASSERT_TRUE(Pole.Grid().SetCells(std::vector<std::uint8_t>(Pole.Grid().Cells().size(), 0)));
    }
};

// With a clock that stands still every designed pick repeats the one before;
// the fair order gives every figure of the set once per round all the same.
TEST_P(FairOrder, EveryFigureOncePerRound)
{
    const auto& c = GetParam();
    Load(c.Figures);
    TRuleOptions rules;
    rules.FairOrder = true;
    Pole.SetRuleOptions(rules);
    Start();
    std::vector<int> kinds { Pole.GetCurrentFigure().Kind };
    for (int i = 1; i < 4 * c.Count; ++i) {
        LandOnTheFloor();
        kinds.push_back(Pole.GetCurrentFigure().Kind);
    }
    for (int round = 0; round < 4; ++round) {
        const std::set<int> seen(kinds.begin() + round * c.Count, kinds.begin() + (round + 1) * c.Count);
        EXPECT_EQ(static_cast<int>(seen.size()), c.Count) << "round " << round;
    }
    // The next-figure box shows what comes.
    const int shown = Pole.Values().NextIndex;
    LandOnTheFloor();
    EXPECT_EQ(Pole.GetCurrentFigure().Kind, Pole.GetFigures()[static_cast<std::size_t>(shown)].Kind);
}

INSTANTIATE_TEST_SUITE_P(Sets, FairOrder,
    testing::Values(
        TOrderCase { "Seven", SevenFigures, 7 }, TOrderCase { "FiveBlocks", FiveBlockFigures, 12 }),
    [](const testing::TestParamInfo<TOrderCase>& info) { return std::string(info.param.Name); });

// The order is seeded once per game: one seed replays it, another changes it,
// and a set of another size starts a round of its own.
TEST(FigureBag, SeedReplaysTheOrder)
{
    const auto draw = [](std::int64_t seed, int count, int n) {
        TFigureBag bag;
        bag.Start(seed);
        std::vector<int> order;
        for (int i = 0; i < n; ++i)
            order.push_back(bag.Next(count));
        return order;
    };
    EXPECT_EQ(draw(1700000000, 7, 21), draw(1700000000, 7, 21));
    EXPECT_NE(draw(1700000000, 7, 21), draw(1700000001, 7, 21));
    TFigureBag bag;
    bag.Start(5);
    (void)bag.Next(7);
    std::set<int> round;
    for (int i = 0; i < 3; ++i)
        round.insert(bag.Next(3));
    EXPECT_EQ(round, (std::set<int> { 0, 1, 2 }));
    EXPECT_EQ(bag.Next(0), 0);
    EXPECT_EQ(bag.Next(1), 0);
}

} // namespace
