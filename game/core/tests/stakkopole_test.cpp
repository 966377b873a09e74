#include <gtest/gtest.h>

#include "casename.h"
#include "polefixture.h"

namespace {
class Field : public testing::Test, public TPoleFixture { };

// ---- movement tests -------------------------------------------------------

enum class TMove { Left, Right, Rotate, Advance };

struct TMoveCase {
    const char* Name;
    bool BottomUp;
    // Listed from top to bottom with the last string on row 21, so the first of four strings is
    // row 18.
    std::vector<std::string> Pile; // bottom rows
    const char* Figure;
    // The top left corner of the figure's box, not of its first filled cell.
    int X, Y;
    TMove Move;
    bool Allowed;
};

class FieldMoveTest : public testing::TestWithParam<TMoveCase>, public TPoleFixture { };

// Asks the grid alone and moves nothing. The position goes in as an argument, so the answer
// concerns that place and not wherever the figure stands.
TEST_P(FieldMoveTest, AllowsOnlyWhatFits)
{
    const auto& c = GetParam();
    Load(SevenFigures, c.BottomUp);
    SetPileFromBottom(c.Pile);
    PutFigure(TFigura(c.Figure, 0), c.X, c.Y);
    bool allowed = false;
    switch (c.Move) {
    case TMove::Left:
        allowed = Pole.Grid().CanMoveLeft(Pole.GetCurrentFigure(), c.X, c.Y);
        break;
    case TMove::Right:
        allowed = Pole.Grid().CanMoveRight(Pole.GetCurrentFigure(), c.X, c.Y);
        break;
    case TMove::Rotate:
        allowed = Pole.Grid().CanRotate(Pole.GetCurrentFigure(), c.X, c.Y);
        break;
    case TMove::Advance:
        // Unlike the other questions this one needs the fall direction, since a bottom-up game
        // advances towards row 0.
        allowed = Pole.Grid().CanAdvance(Pole.GetCurrentFigure(), c.X, c.Y, Fall());
        break;
    }
    EXPECT_EQ(allowed, c.Allowed);
}

// Sixteen characters describe a box of four by four, row by row: 1000 1100 1000 0000. Empty rows
// and columns at the edge do not count, so this figure is 2 wide and 3 high.
const char* const T = "1000110010000000"; // #. / ## / #.
const char* const Bar = "1111000000000000"; // ####
const char* const I = "1000100010001000"; // a column of four

// The limits follow from the box. T is 2 wide: at column 9 it can still move to 10 and 11, at 10
// it is at the wall. The column of four turned at 8 covers 8 to 11, at 11 it would need 14. The
// bar turned at row 18 covers 18 to 21, at 20 it would need 23. In the last case the filled cell
// (3, 21) lies behind the rise: one row up, T covers rows 18 to 20.
INSTANTIATE_TEST_SUITE_P(Cases, FieldMoveTest,
    testing::Values(TMoveCase { "LeftAtTheWall", false, {}, T, 0, 5, TMove::Left, false },
        TMoveCase { "LeftFree", false, {}, T, 1, 5, TMove::Left, true },
        TMoveCase { "LeftPastABlockAbove", false,
            { "#...........", "............", "............", "............" }, T, 1, 19, TMove::Left, true },
        TMoveCase { "LeftBlocked", false, { "#...........", "............" }, T, 1, 19, TMove::Left, false },
        TMoveCase { "RightAtTheWall", false, {}, T, 10, 5, TMove::Right, false },
        TMoveCase { "RightFree", false, {}, T, 9, 5, TMove::Right, true },
        TMoveCase {
            "RightBlocked", false, { "...#........", "............" }, T, 1, 19, TMove::Right, false },
        TMoveCase { "RotateNextToTheRightWallIsNotShifted", false, {}, I, 11, 5, TMove::Rotate, false },
        TMoveCase { "RotateFitsExactlyAtTheRightWall", false, {}, I, 8, 5, TMove::Rotate, true },
        TMoveCase { "RotateBelowTheBottom", false, {}, Bar, 3, 20, TMove::Rotate, false },
        TMoveCase { "RotateFitsExactlyAtTheBottom", false, {}, Bar, 3, 18, TMove::Rotate, true },
        // The turned T covers (1, 19) and row 20; the filled cell (2, 19) is
        // in its box but under none of its blocks: still refused.
        TMoveCase { "RotateRefusedByAnyCellOfTheTurnedBox", false,
            { "..#.........", "............", "............" }, T, 0, 19, TMove::Rotate, false },
        TMoveCase { "RotateFree", false, { "...#........", "............", "............" }, T, 0, 19,
            TMove::Rotate, true },
        TMoveCase { "AdvanceOnTheBottom", false, {}, T, 3, 19, TMove::Advance, false },
        TMoveCase { "AdvanceAboveTheBottom", false, {}, T, 3, 18, TMove::Advance, true },
        TMoveCase { "AdvanceOntoABlockUnderTheMiddle", false, { "....#.......", "............" }, T, 3, 18,
            TMove::Advance, false },
        TMoveCase { "AdvanceIntoTheGapOfTheT", false, { "...#........" }, T, 3, 18, TMove::Advance, false },
        TMoveCase { "AdvancePastABlockBeside", false, { "...##......." }, T, 5, 18, TMove::Advance, true },
        TMoveCase { "BottomUpAdvanceAtTheTop", true, {}, T, 3, 0, TMove::Advance, false },
        TMoveCase { "BottomUpAdvanceBelowTheTop", true, {}, T, 3, 1, TMove::Advance, true },
        TMoveCase { "BottomUpAdvanceUnderABlock", true, { "...#........" }, T, 3, 19, TMove::Advance, true }),
    [](const testing::TestParamInfo<TMoveCase>& info) { return std::string(info.param.Name); });

// T at (3, 11) would need the filled cell (3, 10). One column to the right it needs (4, 10) and
// (5, 10) at most, which are free. The second question passes column 4 without moving the figure.
TEST(FieldBottomUpAdvance, StopsUnderABlock)
{
    TPoleFixture f;
    f.Load(SevenFigures, true);
    f.Pole.Grid().SetCell(3, 10, 1);
    f.PutFigure(TFigura(T, 0), 3, 11);
    EXPECT_FALSE(f.Pole.Grid().CanAdvance(f.Pole.GetCurrentFigure(), 3, 11, f.Fall()));
    EXPECT_TRUE(f.Pole.Grid().CanAdvance(f.Pole.GetCurrentFigure(), 4, 11, f.Fall()));
}

struct TRotateCase {
    bool Left;
    // Both directions give a box of 3 by 2, so the size cannot tell them apart; the top left cell
    // does.
    int Width, Height;
    bool TopLeftBlock;
};

class FieldRotate : public testing::TestWithParam<TRotateCase>, public TPoleFixture { };

TEST_P(FieldRotate, TurnsTheWaySetAndKeepsThePosition)
{
    Load(SevenFigures);
    Start();
    ChangeSettings(Pole, [&](TSettings& s) { s.isRotDirLeft = GetParam().Left; });
    // Placed after Start, which enters a figure of its own, and Rotate acts only in a running
    // game.
    PutFigure(TFigura(T, 0), 4, 8);
    Factory.Log.clear();
    Pole.Rotate();
    EXPECT_EQ(Pole.Values().FigX, 4);
    EXPECT_EQ(Pole.Values().FigY, 8);
    EXPECT_EQ(Pole.GetCurrentFigure().Width, GetParam().Width);
    EXPECT_EQ(Pole.GetCurrentFigure().Height, GetParam().Height);
    // Left: ".#." over "###"; right: "###" over ".#.".
    EXPECT_EQ(Pole.GetCurrentFigure().Cells[0][0], GetParam().TopLeftBlock);
    // The turned figure's picture is prepared in its new size before it is drawn at the old
    // position.
    EXPECT_EQ(Factory.Log, (std::vector<std::string> { "PrepareFigure 3x2", "DrawFigure 4 8" }));
}

INSTANTIATE_TEST_SUITE_P(Directions, FieldRotate,
    testing::Values(TRotateCase { true, 3, 2, false }, TRotateCase { false, 3, 2, true }),
    CaseNamedBy([](const TRotateCase& c) { return c.Left ? "Left" : "Right"; }));

// Goes from 4 to 3, 4 and 5 while playing. When paused, the column, the width of 2 and the row all
// stay, and Tick returns false without a step.
TEST_F(Field, MovesActOnlyWhilePlaying)
{
    Load(SevenFigures);
    Start();
    PutFigure(TFigura(T, 0), 4, 8);
    Pole.MoveLeft();
    Pole.MoveRight();
    Pole.MoveRight();
    EXPECT_EQ(Pole.Values().FigX, 5);
    Pole.TogglePause();
    Pole.MoveLeft();
    Pole.Rotate();
    EXPECT_EQ(Pole.Values().FigX, 5);
    EXPECT_EQ(Pole.GetCurrentFigure().Width, 2);
    EXPECT_FALSE(Pole.Tick());
    EXPECT_EQ(Pole.Values().FigY, 8);
}

// ---- entering figures -----------------------------------------------------

struct TEnterCase {
    const char* Name;
    bool BottomUp;
    const char* File;
    // Where the first figure of a game enters, which differs from the place of those after it.
    int FirstX, FirstY;
    int LaterX, LaterY;
};

class FieldEnter : public testing::TestWithParam<TEnterCase>, public TPoleFixture { };

TEST_P(FieldEnter, FirstFigureAtColumnSixLaterOnesAtColumnFive)
{
    const auto& c = GetParam();
    Load(c.File, c.BottomUp);
    Start();
    EXPECT_EQ(Pole.Values().FigX, c.FirstX);
    EXPECT_EQ(Pole.Values().FigY, c.FirstY);
    int steps = 0;
    // Ends with the landing. The values read afterwards belong to the second figure, which has
    // entered in the same tick.
    while (Pole.Tick())
        ++steps;
    // Guards against a first figure that lands where it entered, which would make the later
    // position meaningless.
    EXPECT_GT(steps, 0);
    EXPECT_EQ(Pole.GetState(), psPlaying);
    EXPECT_EQ(Pole.Values().FigX, c.LaterX);
    EXPECT_EQ(Pole.Values().FigY, c.LaterY);
}

// Each file holds one figure, so the first and the later one have the same height. Bottom-up, a
// later figure enters at 22 minus its height: 19 for three rows, 21 for one, 18 for four. The
// first enters at 19 unless that reaches past row 21.
INSTANTIATE_TEST_SUITE_P(Cases, FieldEnter,
    testing::Values(TEnterCase { "TopDown", false, "1000110010000000\r\n", 6, 0, 5, 0 },
        TEnterCase { "BottomUpThreeHigh", true, "1000110010000000\r\n", 6, 19, 5, 19 },
        TEnterCase { "BottomUpOneHigh", true, "1111000000000000\r\n", 6, 19, 5, 21 },
        // A four-high first figure entering at row 19 would reach below the
        // field: it enters with its box on the bottom row instead.
        TEnterCase { "BottomUpFourHighStaysInside", true, "1000100010001000\r\n", 6, 18, 5, 18 }),
    [](const testing::TestParamInfo<TEnterCase>& info) { return std::string(info.param.Name); });

// A loaded bottom-up game puts the first figure at row 19 whatever its height.
TEST_F(Field, BottomUpFourHighFigureAtRowNineteenLandsInsideTheField)
{
    Load("1000100010001000\r\n", true);
    Start();
    // At row 19 a figure four high covers rows 19 to 22, one more than the field has.
    MoveFigureTo(Pole.Values().FigX, 19);
    Pole.Grid().SetCell(6, 17, 1);
    // In a bottom-up game the edge is the first row below the hanging pile: the block is on row
    // 17, so 18. After the landing on rows 18 to 21 it is 22, and that ends the game.
    SetEdgeRow(18);
    EXPECT_FALSE(Pole.Tick());
    EXPECT_EQ(Pole.Values().FigY, 18);
    for (int r = 18; r < 22; ++r)
        EXPECT_EQ(Pole.Grid().Cell(6, r), 1) << r;
    EXPECT_EQ(Pole.Values().EdgeRow, 22);
    EXPECT_EQ(Pole.GetState(), psStopped);
}

TEST_F(Field, DownSoundOneStepBeforeTheLanding)
{
    Load("1111000000000000\r\n");
    Start();
    int steps = 0;
    while (SoundsOf("/down.wav") == 0) {
        // The assertion also ends the loop: if the sound never came, the first landing would fail
        // the test instead of letting it run on.
        ASSERT_TRUE(Pole.Tick());
        ++steps;
    }
    // The bar enters at row 0 and needs 21 steps to row 21. The sound comes with the step that
    // reaches the resting row, and the landing tick after it adds none.
    EXPECT_EQ(steps, 21);
    EXPECT_EQ(Pole.Values().FigY, 21);
    EXPECT_FALSE(Pole.Tick());
    EXPECT_EQ(SoundsOf("/down.wav"), 1);
}

TEST_F(Field, BlockedEntryLandsAtTheNextStepWithoutDownSoundAndEndsTheGame)
{
    Load("1111000000000000\r\n");
    Start();
    // The bar covers row 0 from column 6, so this block stops it before its first step. The down
    // sound belongs to a step, and as none is made it stays silent.
    Pole.Grid().SetCell(6, 1, 1);
    // With figures falling down, the edge is the top row of the pile, here the block's own row.
    SetEdgeRow(1);
    EXPECT_FALSE(Pole.Tick());
    EXPECT_EQ(SoundsOf("/down.wav"), 0);
    EXPECT_EQ(SoundsOf("/gameover.wav"), 1);
    EXPECT_EQ(Pole.GetState(), psStopped);
    EXPECT_FALSE(Pole.Values().FallTimerEnabled);
}

TEST_F(Field, BottomUpEndsOnlyWhenTheEdgeReachesTheBottom)
{
    Load("1111000000000000\r\n", true);
    Start();
    // Pile hanging from the top down to row 20; the bar enters at row 21 and
    // cannot rise.
    for (int r = 0; r <= 20; ++r)
        Pole.Grid().SetCell(6, r, 1);
    // The pile fills column 6 down to row 20, so the edge is 21 and the game still runs. The bar
    // landing on row 21 moves it to 22, which is the end.
    SetEdgeRow(21);
    MoveFigureTo(Pole.Values().FigX, 21);
    EXPECT_FALSE(Pole.Tick());
    EXPECT_EQ(Pole.Values().EdgeRow, 22);
    EXPECT_EQ(Pole.GetState(), psStopped);
}

// Picks are seeded from the clock, so the loop moves it by 7 seconds per game to try 50 seeds.
// With a single figure the one valid index is 0.
TEST_F(Field, WithOneFigureEveryPickIsZero)
{
    Load("0110110000000000\r\n");
    for (std::int64_t second = 0; second < 50; ++second) {
        Clock.Seconds = 1700000000 + second * 7;
        Start();
        EXPECT_EQ(Pole.Values().NextIndex, 0);
        ASSERT_TRUE(Pole.EndGame().Ok());
    }
}

TEST_F(Field, NextFigureImageIsPickedFromTheSameSecondsStream)
{
    Load(SevenFigures);
    Factory.ImageCount = 5;
    // Load has already set the field up once; this second setup makes it take in the new image
    // count.
    ASSERT_TRUE(Pole.Setup(StandardField).Ok());
    Start();
    // Runs to the first landing, after which a new next figure and its image have been picked.
    while (Pole.Tick()) { }
    // Every pick reseeds from the clock, which stands still here.
    TRandom replay(Clock);
    replay.Reseed();
    // The figure is picked before the image. Both start from the same seed, so leaving out a
    // Reseed here would give another image than the field's.
    const int next = replay.PickNextIndex(7);
    replay.Reseed();
    const int image = replay.PickImageIndex(5);
    EXPECT_EQ(Pole.Values().NextIndex, next);
    EXPECT_EQ(Pole.GetFigures()[static_cast<std::size_t>(next)].ImageIndex, image);
    EXPECT_EQ(Factory.Calls("DrawPreview").back(), "DrawPreview " + std::to_string(image));
}

// ---- score, speed and level ------------------------------------------------

struct TSpeedCase {
    int Score;
    int Interval;
    int Level;
};

class FieldSpeed : public testing::TestWithParam<TSpeedCase>, public TPoleFixture { };

TEST_P(FieldSpeed, ScoreSetsTheFallInterval)
{
    Load(SevenFigures);
    Start();
    Pole.Scoring().SetScore(GetParam().Score);
    // SetScore only stores the number. Adding zero rows makes the field work out interval and
    // level and show them, without points.
    Pole.Scoring().AddScore(0);
    EXPECT_EQ(Pole.Values().FallInterval, GetParam().Interval);
    EXPECT_EQ(Pole.Values().Level, GetParam().Level);
    EXPECT_EQ(Owner.ShownScore, GetParam().Score);
    EXPECT_EQ(Owner.ShownLevel, GetParam().Level);
}

// The values fit 449 ms less 10 for each whole unit of the square root of score / 3, with 1 as the
// least. Score 74 gives 4 units and 409, 75 gives 5 and 399, 6074 gives 44 and 9, and 6075 gives
// 45, which would be -1 and becomes 1. The level goes up every 5 units and stops at 8.
INSTANTIATE_TEST_SUITE_P(Table, FieldSpeed,
    testing::Values(TSpeedCase { 0, 449, 0 }, TSpeedCase { 2, 449, 0 }, TSpeedCase { 3, 439, 0 },
        TSpeedCase { 74, 409, 0 }, TSpeedCase { 75, 399, 1 }, TSpeedCase { 300, 349, 2 },
        TSpeedCase { 675, 299, 3 }, TSpeedCase { 1200, 249, 4 }, TSpeedCase { 1875, 199, 5 },
        TSpeedCase { 2700, 149, 6 }, TSpeedCase { 3675, 99, 7 }, TSpeedCase { 4800, 49, 8 },
        TSpeedCase { 5808, 9, 8 }, TSpeedCase { 6074, 9, 8 }, TSpeedCase { 6075, 1, 8 },
        TSpeedCase { 100000, 1, 8 }),
    CaseNamedBy([](const TSpeedCase& c) { return "Score" + std::to_string(c.Score); }));

// The points are n * (9 + n): 1 * 10, 2 * 11, 3 * 12 and 4 * 13. The score is put back to 0 each
// time because AddScore adds to it.
TEST_F(Field, RowsScoreTenTwentyTwoThirtySixFiftyTwo)
{
    Load(SevenFigures);
    Start();
    const int points[] = { 10, 22, 36, 52 };
    for (int n = 1; n <= 4; ++n) {
        Pole.Scoring().SetScore(0);
        Pole.Scoring().AddScore(n);
        EXPECT_EQ(Pole.Values().Score, points[n - 1]) << n << " rows";
    }
}

// A score of 0 alone would mean 449 ms, but scoring never slows a running game down, so 249 stays.
TEST_F(Field, SpeedOnlyEverIncreasesThroughScoring)
{
    Load(SevenFigures);
    Start();
    Pole.Scoring().SetScore(1200);
    Pole.Scoring().AddScore(0);
    ASSERT_EQ(Pole.Values().FallInterval, 249);
    Pole.Scoring().SetScore(0);
    Pole.Scoring().AddScore(0);
    EXPECT_EQ(Pole.Values().FallInterval, 249);
}

struct TLevelCase {
    int Level;
    int Interval;
    int ShownLevel;
};

class FieldLevel : public testing::TestWithParam<TLevelCase>, public TPoleFixture { };

TEST_P(FieldLevel, MenuLevelAppliesAtOnceWithoutPoints)
{
    Load(SevenFigures);
    Start();
    // By score alone 74 means 409 ms, slower than the slowest menu level at 400, so the score
    // cannot hide the level's effect.
    Pole.Scoring().SetScore(74);
    Pole.Scoring().SetLevel(GetParam().Level);
    EXPECT_EQ(Pole.Values().FallInterval, GetParam().Interval);
    EXPECT_EQ(Pole.Values().Level, GetParam().ShownLevel);
    EXPECT_EQ(Pole.Scoring().GetStartLevel(), GetParam().ShownLevel);
    EXPECT_EQ(Pole.Values().Score, 74);
}

// The interval is 400 ms less 50 per level: level 4 gives 200, and level 8 would give 0 and is
// raised to 1. Levels outside 0 to 8 are brought to the nearer end, so 12 acts as 8 and -3 as 0.
INSTANTIATE_TEST_SUITE_P(Menu, FieldLevel,
    testing::Values(TLevelCase { 0, 400, 0 }, TLevelCase { 1, 350, 1 }, TLevelCase { 4, 200, 4 },
        TLevelCase { 7, 50, 7 }, TLevelCase { 8, 1, 8 }, TLevelCase { 12, 1, 8 }, TLevelCase { -3, 400, 0 }),
    CaseNamedBy([](const TLevelCase& c) { return "Level" + std::to_string(c.Level); }));

TEST_F(Field, ScoreTakesOverFromAMenuLevelOnlyWhenFaster)
{
    Load(SevenFigures);
    Start();
    Pole.Scoring().SetLevel(2); // 300 ms
    Pole.Scoring().SetScore(300); // would be 349 ms
    Pole.Scoring().AddScore(0);
    EXPECT_EQ(Pole.Values().FallInterval, 300);
    Pole.Scoring().SetLevel(0); // 400 ms, slower, applies at once
    // The menu's 400 ms is applied first, then the score's faster 349 takes over. That also
    // explains level 2, which is what 300 points give.
    EXPECT_EQ(Pole.Values().FallInterval, 349);
    EXPECT_EQ(Pole.Values().Level, 2);
}

TEST_F(Field, NewGameStartsAtTheMenuLevel)
{
    Load(SevenFigures);
    // Set before the start, so that the new game has to take it over: 400 - 3 * 50 = 250 ms.
    Pole.Scoring().SetLevel(3);
    Start();
    EXPECT_EQ(Pole.Values().FallInterval, 250);
    EXPECT_EQ(Pole.Values().Level, 3);
}

TEST_F(Field, SetupPutsTheStartIntervalBackButKeepsTheGame)
{
    Load(SevenFigures);
    Start();
    // Level 5 gives 400 - 5 * 50 = 150 ms. Setup clears the level for the next start but leaves
    // this interval, the score and the grid alone.
    Pole.Scoring().SetLevel(5);
    Pole.Grid().SetCell(3, 21, 1);
    Pole.Scoring().SetScore(120);
    ASSERT_TRUE(Pole.Setup(StandardField).Ok());
    EXPECT_EQ(Pole.Scoring().GetStartLevel(), 0);
    EXPECT_EQ(Pole.Values().FallInterval, 150);
    EXPECT_EQ(Pole.Values().Score, 120);
    EXPECT_EQ(Pole.Grid().Cell(3, 21), 1);
    EXPECT_EQ(Pole.GetState(), psStopped);
    // One configuration comes from Load and one from the second setup.
    EXPECT_EQ(Factory.Configs.size(), 2u);
}

struct TPictureCase {
    const char* Name;
    int ScoreBefore;
    int Rows;
    bool Stopped;
    int Changes;
    int Stage;
};

class FieldPicture : public testing::TestWithParam<TPictureCase>, public TPoleFixture { };

// SetScore does not touch the stage, so each case begins at stage 1 however high the score is. The
// comparison with the new score happens in AddScore.
TEST_P(FieldPicture, ChangesOncePerScoringLandingThatPassesAHundred)
{
    const auto& c = GetParam();
    Load(SevenFigures);
    Start();
    ChangeSettings(Pole, [&](TSettings& s) { s.StopPictureRotation = c.Stopped; });
    Pole.Scoring().SetScore(c.ScoreBefore);
    Pole.Scoring().AddScore(c.Rows);
    EXPECT_EQ(Pictures.Changes, c.Changes);
    EXPECT_EQ(Pole.Values().PictureStage, c.Stage);
}

// The stage is score / 100 + 1 in whole numbers. Four rows add 52: from 40 to 92 stays at 1, from
// 190 to 242 reaches 3 with a single picture change. One row from 90 gives exactly 100, which
// already counts as stage 2.
INSTANTIATE_TEST_SUITE_P(Cases, FieldPicture,
    testing::Values(TPictureCase { "BelowAHundred", 40, 4, false, 0, 1 },
        TPictureCase { "PassesAHundred", 90, 1, false, 1, 2 },
        TPictureCase { "PassesTwoHundredsAtOnce", 190, 4, false, 1, 3 },
        TPictureCase { "RotationStopped", 190, 4, true, 0, 1 },
        // A loaded game's score refreshes without points and may change it.
        TPictureCase { "RefreshWithoutPoints", 250, 0, false, 1, 3 }),
    [](const testing::TestParamInfo<TPictureCase>& info) { return std::string(info.param.Name); });

TEST_F(Field, StoppedRotationCatchesUpWithOneChange)
{
    Load(SevenFigures);
    Start();
    ChangeSettings(Pole, [&](TSettings& s) { s.StopPictureRotation = true; });
    Pole.Scoring().SetScore(290);
    // The score becomes 300, but with rotation stopped the stage is held at 1. The next row makes
    // it 310, so the stage goes straight to 4 with one change.
    Pole.Scoring().AddScore(1);
    EXPECT_EQ(Pole.Values().PictureStage, 1);
    ChangeSettings(Pole, [&](TSettings& s) { s.StopPictureRotation = false; });
    Pole.Scoring().AddScore(1);
    EXPECT_EQ(Pole.Values().PictureStage, 4);
    EXPECT_EQ(Pictures.Changes, 1);
}

// ---- states ----------------------------------------------------------------

// StartStop ends a playing game, and a paused one (a change of fall
// direction), with the best-score check and without the game-over sound.
class FieldStartStop : public testing::TestWithParam<bool>, public TPoleFixture { };

// The same call starts a stopped game and ends a running or paused one, so it is made twice with
// an optional pause between.
TEST_P(FieldStartStop, StartsThenEndsWithoutTheGameOverSound)
{
    Load(SevenFigures);
    ASSERT_TRUE(Pole.StartStop().Ok());
    EXPECT_EQ(Pole.GetState(), psPlaying);
    EXPECT_TRUE(Pole.Values().FallTimerEnabled);
    EXPECT_EQ(Pole.Values().GamesStarted, 1);
    EXPECT_EQ(SoundsOf("/butclick.wav"), 1);
    EXPECT_EQ(Owner.ShownScore, 0);
    EXPECT_EQ(Owner.ShownLevel, 0);
    if (GetParam())
        Pole.TogglePause();
    // Drops what the start and the pause have logged, so the one status picture checked below
    // comes from the ending.
    Factory.Log.clear();
    ASSERT_TRUE(Pole.StartStop().Ok());
    EXPECT_EQ(Pole.GetState(), psStopped);
    EXPECT_FALSE(Pole.Values().FallTimerEnabled);
    EXPECT_EQ(SoundsOf("/gameover.wav"), 0);
    EXPECT_EQ(Factory.Calls("ShowStatus"), std::vector<std::string> { "ShowStatus 2" });
}

INSTANTIATE_TEST_SUITE_P(FromPlayingOrPaused, FieldStartStop, testing::Bool(),
    CaseNamedBy([](bool paused) { return paused ? "Paused" : "Playing"; }));

TEST_F(Field, NewRecordAsksForTheNameAndInsertsIt)
{
    Load(SevenFigures);
    Start();
    // Lets the score of 52 qualify as a record. The name question then gets that score, and the
    // answer is stored with it.
    Records.RecordFrom = 0;
    Pole.Scoring().SetScore(52);
    ASSERT_TRUE(Pole.EndGame().Ok());
    EXPECT_EQ(NewRecord.AskedFor, std::vector<int> { 52 });
    ASSERT_EQ(Records.Inserted.size(), 1u);
    EXPECT_EQ(Records.Inserted[0], (std::pair<int, std::string> { 52, "Ann" }));
    // A new record shows no status picture; one appears when a game ends without a record.
    EXPECT_TRUE(Factory.Calls("ShowStatus").empty());
}

// Tick returns a bool and cannot carry an error text, so a failed write of the table has to reach
// the owner. The game ends all the same.
TEST_F(Field, TableWriteFailureInsideATickReachesTheOwner)
{
    Load("1111000000000000\r\n");
    Start();
    Records.RecordFrom = 0;
    Records.FailWrite = true;
    Pole.Grid().SetCell(6, 1, 1);
    EXPECT_FALSE(Pole.Tick());
    EXPECT_EQ(Pole.GetState(), psStopped);
    ASSERT_EQ(Owner.Errors.size(), 1u);
    EXPECT_NE(Owner.Errors[0].find("records.tbl"), std::string::npos);
}

TEST_F(Field, PauseAndResume)
{
    Load(SevenFigures);
    Start();
    // Set by hand to see which half of the toggle clears it: pausing leaves it alone, resuming
    // resets it.
    Owner.PausedByDeactivate = true;
    Pole.TogglePause();
    EXPECT_EQ(Pole.GetState(), psPaused);
    EXPECT_FALSE(Pole.Values().FallTimerEnabled);
    EXPECT_EQ(Factory.Calls("ShowStatus").back(), "ShowStatus 1");
    EXPECT_TRUE(Owner.PausedByDeactivate);
    Factory.Log.clear();
    Pole.TogglePause();
    EXPECT_EQ(Pole.GetState(), psPlaying);
    EXPECT_TRUE(Pole.Values().FallTimerEnabled);
    EXPECT_FALSE(Owner.PausedByDeactivate);
    // Resuming redraws the field, which removes the pause picture, and shows no new status.
    EXPECT_EQ(Factory.Log, std::vector<std::string> { "RedrawField" });
}

TEST_F(Field, PauseDoesNothingWhenStopped)
{
    Load(SevenFigures);
    Pole.TogglePause();
    EXPECT_EQ(Pole.GetState(), psStopped);
    // The click is heard even though a stopped game has nothing to pause.
    EXPECT_EQ(SoundsOf("/butclick.wav"), 1);
}

// The table remembers the state it was opened from, so closing it returns to the pause and not to
// a running game.
TEST_F(Field, BestScoresReturnToThePausedGame)
{
    Load(SevenFigures);
    Start();
    Pole.TogglePause();
    Pole.ToggleBestScores();
    EXPECT_EQ(Pole.GetState(), psBestScores);
    EXPECT_TRUE(Owner.SendResultsVisible);
    EXPECT_EQ(Factory.Calls("ShowBestScores").size(), 1u);
    EXPECT_FALSE(Pole.Values().FallTimerEnabled);
    Factory.Log.clear();
    Pole.ToggleBestScores();
    EXPECT_EQ(Pole.GetState(), psPaused);
    EXPECT_FALSE(Owner.SendResultsVisible);
    // The field is redrawn first and the pause picture comes after it, so that it ends up on top.
    EXPECT_EQ(Factory.Log, (std::vector<std::string> { "RedrawField", "ShowStatus 1" }));
}

// The field is stopped at both repaints. What differs is that a game has been played, so before
// the first game no picture appears.
TEST_F(Field, StatusPicturesOnlyAfterAGame)
{
    Load(SevenFigures);
    Pole.Repaint();
    EXPECT_TRUE(Factory.Calls("ShowStatus").empty());
    Start();
    ASSERT_TRUE(Pole.EndGame().Ok());
    Factory.Log.clear();
    Pole.Repaint();
    EXPECT_EQ(Factory.Log, (std::vector<std::string> { "RedrawField", "ShowStatus 2" }));
}

TEST_F(Field, StartResetsTheGameAndDrawsFromScratch)
{
    Load(SevenFigures);
    Start();
    Pole.Scoring().SetScore(500);
    // A score and a filled cell left from the first game, so that a reset left out at the second
    // start would show.
    Pole.Grid().SetCell(0, 21, 1);
    ASSERT_TRUE(Pole.EndGame().Ok());
    Factory.Log.clear();
    Start();
    EXPECT_EQ(Pole.Values().Score, 0);
    EXPECT_EQ(Pole.Grid().Cell(0, 21), 0);
    // An empty field with falling figures has its edge on the bottom row, not past it.
    EXPECT_EQ(Pole.Values().EdgeRow, 21);
    EXPECT_EQ(Pole.Values().PictureStage, 1);
    EXPECT_EQ(Pole.Values().GamesStarted, 2);
    ASSERT_EQ(Factory.Log.size(), 3u);
    EXPECT_EQ(Factory.Log[0], "ClearAll");
    // Only the beginning is compared, because the rest depends on which figure was picked.
    EXPECT_EQ(Factory.Log[1].rfind("DrawPreview", 0), 0u);
    EXPECT_EQ(Factory.Log[2].rfind("PrepareFigure", 0), 0u);
}

// ---- figure files ------------------------------------------------------------

TEST_F(Field, UnreadableFigureFileKeepsTheTemplatesInUse)
{
    Load(SevenFigures);
    ASSERT_EQ(Pole.FigureCount(), 7);
    struct TBad {
        const char* Bytes;
        const char* Expect;
    };
    // A line too short, a file without figures, and a character other than 0 or 1. The message
    // must name the file and, where there is one, the line.
    for (const TBad& bad : { TBad { "1111000000000000\r\n111\r\n", "line 2" }, TBad { "", "no figures" },
             TBad { "11110000000000x0\r\n", "line 1" } }) {
        Pole.Settings().UseFigureFile(Folder.Write("bad.fig", bad.Bytes));
        const TResult result = Pole.Setup(StandardField);
        ASSERT_FALSE(result.Ok());
        EXPECT_NE(result.Message().find("bad.fig"), std::string::npos) << result.Message();
        EXPECT_NE(result.Message().find(bad.Expect), std::string::npos) << result.Message();
        // The new file is taken over only when it reads completely, so a bad one leaves the seven
        // loaded templates.
        EXPECT_EQ(Pole.FigureCount(), 7);
    }
    Pole.Settings().UseFigureFile((Folder.Path / "missing.fig").string());
    const TResult missing = Pole.Setup(StandardField);
    ASSERT_FALSE(missing.Ok());
    EXPECT_NE(missing.Message().find("missing.fig"), std::string::npos);
    // Starting a game still works with the templates kept from the first file.
    Start();
}

// Here no good file was loaded before, so there are no templates to fall back on. Starting must
// fail too, and its message still names the figure file.
TEST_F(Field, NoGameStartsWithoutFigures)
{
    Pole.Settings().UseFigureFile(Folder.Write("empty.fig", ""));
    EXPECT_FALSE(Pole.Setup(StandardField).Ok());
    const TResult started = Pole.StartGame();
    EXPECT_FALSE(started.Ok());
    EXPECT_NE(started.Message().find("empty.fig"), std::string::npos);
    EXPECT_EQ(Pole.GetState(), psStopped);
    EXPECT_FALSE(Pole.Values().FallTimerEnabled);
}

// ---- setting up a game state ---------------------------------------------------

// What the state setters may change.
struct TStateView {
    std::vector<std::uint8_t> Grid;
    int EdgeRow, FigX, FigY, FigWidth, FigHeight, Score;
    // Compares member by member, and since C++20 it also provides the != that EXPECT_NE uses
    // below.
    bool operator==(const TStateView&) const = default;
};

// The grid goes into a vector of the view's own, so a view taken earlier keeps its cells when the
// field changes.
TStateView ViewOf(const TStakkoPole& pole)
{
    const TFigura& figure = pole.GetCurrentFigure();
    return { pole.Grid().Cells(), pole.Values().EdgeRow, pole.Values().FigX, pole.Values().FigY, figure.Width,
        figure.Height, pole.Values().Score };
}

// Needs at least one cell, since front() on an empty vector is undefined. The first cell is what
// makes the grid differ from an empty one, or holds the value to be refused.
std::vector<std::uint8_t> GridOf(std::size_t cells, std::uint8_t firstCell)
{
    std::vector<std::uint8_t> grid(cells, 0);
    grid.front() = firstCell;
    return grid;
}

struct TSetterCase {
    const char* Name;
    // A plain function pointer is enough because the lambdas below capture nothing.
    bool (*Apply)(TStakkoPole&); // true when the setter took the value
    bool Accepted;
};

class FieldStateSetter : public testing::TestWithParam<TSetterCase>, public TPoleFixture { };

// A setter that took a value the rules can never produce would leave the
// field in a state no game reaches (a pile index past the grid, a figure box
// across a wall); refused values change nothing, the limits themselves pass.
TEST_P(FieldStateSetter, RefusesValuesTheFieldCanNeverHold)
{
    Load(SevenFigures);
    Start();
    // A score other than 0, so that a setter resetting it by mistake would show in the comparison.
    Pole.Scoring().SetScore(30);
    const TStateView before = ViewOf(Pole);
    EXPECT_EQ(GetParam().Apply(Pole), GetParam().Accepted);
    if (GetParam().Accepted)
        EXPECT_NE(ViewOf(Pole), before);
    else
        EXPECT_EQ(ViewOf(Pole), before);
}

// These stand at namespace scope so that the lambdas can use them without capturing.
const TFigura Bar4("1111000000000000", 0); // 4 x 1
const TFigura Column4("1000100010001000", 0); // 1 x 4

// Each limit is tried with its neighbour. The edge may be 0 to 22, where 22 is a full bottom-up
// field. The 4 wide bar fits up to column 8, covering 8 to 11. A figure's top row must be 0 to 21,
// but its lower part may reach past the field, as the column at row 19 does with row 22.
INSTANTIATE_TEST_SUITE_P(Cases, FieldStateSetter,
    testing::Values(
        TSetterCase { "EdgeRowBelowZero", [](TStakkoPole& p) { return p.Grid().SetEdgeRow(-1); }, false },
        TSetterCase { "EdgeRowZero", [](TStakkoPole& p) { return p.Grid().SetEdgeRow(0); }, true },
        TSetterCase { "EdgeRowRows", [](TStakkoPole& p) { return p.Grid().SetEdgeRow(22); }, true },
        TSetterCase { "EdgeRowPastRows", [](TStakkoPole& p) { return p.Grid().SetEdgeRow(23); }, false },
        TSetterCase { "GridOneCellShort",
            [](TStakkoPole& p) { return p.Grid().SetCells(GridOf(12 * 22 - 1, 1)); }, false },
        TSetterCase { "GridOneCellOver",
            [](TStakkoPole& p) { return p.Grid().SetCells(GridOf(12 * 22 + 1, 1)); }, false },
        TSetterCase {
            "GridCellOfTwo", [](TStakkoPole& p) { return p.Grid().SetCells(GridOf(12 * 22, 2)); }, false },
        TSetterCase { "GridOfTheFieldsSize",
            [](TStakkoPole& p) { return p.Grid().SetCells(GridOf(12 * 22, 1)); }, true },
        TSetterCase {
            "FigureLeftOfTheField", [](TStakkoPole& p) { return p.PutFigure(Bar4, -1, 5); }, false },
        TSetterCase {
            "FigureAcrossTheRightWall", [](TStakkoPole& p) { return p.PutFigure(Bar4, 9, 5); }, false },
        TSetterCase { "FigureAtTheRightWall", [](TStakkoPole& p) { return p.PutFigure(Bar4, 8, 5); }, true },
        TSetterCase { "FigureAboveTheField", [](TStakkoPole& p) { return p.PutFigure(Bar4, 3, -1); }, false },
        TSetterCase { "FigureOnTheBottomRow", [](TStakkoPole& p) { return p.PutFigure(Bar4, 3, 21); }, true },
        TSetterCase { "FigureBelowTheField", [](TStakkoPole& p) { return p.PutFigure(Bar4, 3, 22); }, false },
        // Bottom-up, a four-high figure enters with its top on row 19.
        TSetterCase {
            "TallFigureReachingBelow", [](TStakkoPole& p) { return p.PutFigure(Column4, 6, 19); }, true },
        TSetterCase { "CellsOutsideTheField",
            [](TStakkoPole& p) {
                // The first element names std::pair so that the list's type can be deduced; the
                // others can then be bare braces.
                for (const auto& [c, r] :
                    { std::pair { -1, 0 }, { 12, 0 }, { 0, -1 }, { 0, 22 }, { 11, 22 } })
                    p.Grid().SetCell(c, r, 1);
                // The calls' own outcome is not asked for. The fixed false matches the expected
                // value, and the unchanged view is the real check.
                return false;
            },
            false }),
    [](const testing::TestParamInfo<TSetterCase>& info) { return std::string(info.param.Name); });

// The score is 40 before, so 0 shows that -5 was taken as zero and not just ignored. A single cell
// turns 7 into 1, whereas a whole grid with a 2 in it is refused.
TEST_F(Field, ANegativeScoreCountsAsZeroAndACellHoldsZeroOrOne)
{
    Pole.Scoring().SetScore(40);
    Pole.Scoring().SetScore(-5);
    EXPECT_EQ(Pole.Values().Score, 0);
    Pole.Grid().SetCell(2, 21, 7);
    EXPECT_EQ(Pole.Grid().Cell(2, 21), 1);
}

// ---- sounds ------------------------------------------------------------------

TEST_F(Field, SoundsComeFromTheSoundFolderUnlessSwitchedOff)
{
    ChangeSettings(Pole, [&](TSettings& s) { s.PathForSound = "/snd"; });
    // Six kinds are asked for and four files are played, so two of the kinds have no sound and
    // must pass quietly.
    for (int kind = 0; kind <= 5; ++kind)
        Pole.Sounds().PlaySound(kind);
    EXPECT_EQ(Sounds.Played,
        (std::vector<std::string> {
            "/snd/line.wav", "/snd/down.wav", "/snd/butclick.wav", "/snd/gameover.wav" }));
    Pole.Sounds().ToggleSound();
    Pole.Sounds().PlaySound(skLine);
    // Still the four from before: the switched-off sound does not even reach the player.
    EXPECT_EQ(Sounds.Played.size(), 4u);
}
} // namespace
