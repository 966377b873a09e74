// The game in progress kept in a file of its own: written at every landing
// and pause, removed at the end of a game, restored paused at the next start.
#include "gamekeeper.h"
#include "polefixture.h"
#include "testfiles.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

class GameKeeper : public ::testing::Test, public TPoleFixture {
protected:
    GameKeeper()
    {
        std::filesystem::create_directories(Folder.Path / "FIGURES");
        WriteRaw(AppDir + "/FIGURES/Standard.fig", SevenFigures);
        Pole.Settings().UseFigureFile(AppDir + "/FIGURES/Standard.fig");
        EXPECT_TRUE(Pole.Setup(StandardField).Ok());
        Pole.SetGameEvents(&Keeper);
    }
    // Ticks until the falling figure lands.
    void LandOne()
    {
        for (int i = 0; i < 30 && Pole.Tick(); ++i) { }
    }
    bool Kept() const { return std::filesystem::exists(KeptPath); }

    std::string AppDir = Folder.Path.string();
    std::string KeptPath = AppDir + "/restore.gsv";
    TGameKeeper Keeper { Pole, Disk, Owner, KeptPath };
};

// The next start of the program, in a folder of its own holding the kept
// file of this one and the same figure file.
struct TNextStart : TPoleFixture {
    explicit TNextStart(const std::string& keptPath)
    {
        std::filesystem::create_directories(Folder.Path / "FIGURES");
        WriteRaw((Folder.Path / "FIGURES/Standard.fig").string(), SevenFigures);
        std::filesystem::copy_file(keptPath, Folder.Path / "restore.gsv");
        EXPECT_TRUE(Pole.Setup(StandardField).Ok());
    }
    TGameKeeper Keeper { Pole, Disk, Owner, (Folder.Path / "restore.gsv").string() };
};

TEST_F(GameKeeper, LandingsAndPausesAreKeptAndTheEndOfTheGameRemovesThem)
{
    Start();
    EXPECT_FALSE(Kept()); // nothing landed yet: nothing to lose
    LandOne();
    ASSERT_TRUE(Kept());
    const auto afterLanding = ReadAll(KeptPath);
    Pole.Scoring().SetScore(120);
    Pole.TogglePause();
    EXPECT_NE(ReadAll(KeptPath), afterLanding);
    EXPECT_EQ(ReadSavedGameFile(KeptPath).Game.Score, 120);
    Pole.TogglePause();
    ASSERT_TRUE(Pole.EndGame().Ok());
    EXPECT_FALSE(Kept());
    EXPECT_TRUE(Owner.Errors.empty());
}

TEST_F(GameKeeper, ARestartShowsTheKeptGamePausedWithItsPileScoreAndLevel)
{
    Start();
    LandOne();
    LandOne();
    Pole.Scoring().SetScore(310);
    Pole.Scoring().SetLevel(2);
    Pole.TogglePause();
    const auto pile = PileRows();
    const int level = Pole.Values().Level;

    TNextStart next(KeptPath);
    const auto outcome = next.Keeper.RestoreAtStart();
    EXPECT_TRUE(outcome.Restored);
    EXPECT_EQ(outcome.Message, "");
    EXPECT_EQ(next.PileRows(), pile);
    EXPECT_EQ(next.Pole.Values().Score, 310);
    EXPECT_EQ(next.Pole.Values().Level, level);
    EXPECT_EQ(next.Pole.GetState(), psPaused);
    // Pause goes on with it.
    next.Pole.TogglePause();
    EXPECT_EQ(next.Pole.GetState(), psPlaying);
}

// The colour-blind aid marks each block with its figure's kind: a kept game
// that comes back must give every block the kind it had (a restore that drew
// the pile without them lost the marks), written to the file and drawn.
TEST_F(GameKeeper, ARestartGivesEveryBlockItsFiguresKind)
{
    Start();
    for (int i = 0; i < 4; ++i)
        LandOne();
    // Pausing (a change of the field's state, not a wait) makes the keeper
    // write the kept game.
    Pole.TogglePause();
    const std::vector<int> kinds = Pole.Grid().Kinds();
    std::size_t known = 0;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        EXPECT_EQ(kinds[i] >= 0, Pole.Grid().Cells()[i] != 0) << "cell " << i;
        known += kinds[i] >= 0 ? 1 : 0;
    }
    ASSERT_GE(known, 4u);

    TNextStart next(KeptPath);
    ASSERT_TRUE(next.Keeper.RestoreAtStart().Restored);
    EXPECT_EQ(next.Pole.Grid().Kinds(), kinds);
    const auto stamps = next.Factory.Calls("StampBlock");
    EXPECT_EQ(stamps.size(), known);
    for (const auto& stamp : stamps) {
        int c = -1;
        int r = -1;
        int image = -1;
        int kind = -2;
        ASSERT_EQ(std::sscanf(stamp.c_str(), "StampBlock %d %d %d kind %d", &c, &r, &image, &kind), 4)
            << stamp;
        EXPECT_EQ(kind, kinds[static_cast<std::size_t>(c * 22 + r)]) << stamp;
    }
}

// Rows that go take their blocks' kinds along, in both directions of fall:
// a block that moves keeps the kind of the figure it came from.
TEST(PileKinds, FollowTheRowsThatMoveWhenARowGoes)
{
    for (const bool bottomUp : { false, true }) {
        TPoleFixture f;
        f.Load(SevenFigures, bottomUp);
        f.Start();
        const int full = bottomUp ? 0 : 21; // the row that fills and goes
        const int next = bottomUp ? 1 : 20; // the row that takes its place
        std::vector<std::uint8_t> grid(f.Pole.Grid().Cells().size(), 0);
        for (int c = 0; c < 11; ++c)
            grid[static_cast<std::size_t>(c * 22 + full)] = 1;
        ASSERT_TRUE(f.Pole.Grid().SetCells(grid));
        f.SetEdgeRow(bottomUp ? 1 : 21);
        const auto drop = [&](int column, int kind) {
            TFigura block;
            block.Width = block.Height = 1;
            block.Cells[0][0] = true;
            block.Kind = kind;
            f.PutFigure(block, column, 10);
            for (int i = 0; i < 30 && f.Pole.Tick(); ++i) { }
        };
        drop(0, 5); // lands beside the gap's row, on block (0, full)
        EXPECT_EQ(f.Pole.Grid().CellKind(0, next), 5) << bottomUp;
        drop(11, 3); // fills the row, which goes
        EXPECT_EQ(f.Pole.Grid().CellKind(0, full), 5) << bottomUp;
        EXPECT_EQ(f.Pole.Grid().Cell(0, full), 1) << bottomUp;
        for (int c = 0; c < 12; ++c) {
            for (int r = 0; r < 22; ++r) {
                if (c != 0 || r != full) {
                    EXPECT_EQ(f.Pole.Grid().CellKind(c, r), TPoleGrid::NoKind)
                        << c << "," << r << " " << bottomUp;
                }
            }
        }
    }
}

// A disk that fills up must not destroy the last good copy, nor flood the
// player with one message per landing.
TEST_F(GameKeeper, AFailingWriteKeepsThePreviousFileAndIsReportedOnce)
{
    Start();
    LandOne();
    const auto good = ReadAll(KeptPath);
    TFailingWrite disk(100);
    Disk.Target = &disk;
    LandOne();
    LandOne();
    EXPECT_EQ(ReadAll(KeptPath), good);
    EXPECT_EQ(Owner.Errors.size(), 1u);
    Disk.Target = &TPosixWrite::Instance();
    LandOne();
    EXPECT_NE(ReadAll(KeptPath), good);
    Disk.Target = &disk;
    LandOne();
    EXPECT_EQ(Owner.Errors.size(), 2u); // a new failure after a success is told again
}

TEST_F(GameKeeper, OffWritesNothingAndLeavesAnOldFileAlone)
{
    WriteRaw(KeptPath, "old");
    Keeper.SetEnabled(false);
    EXPECT_FALSE(Keeper.RestoreAtStart().Restored);
    Start();
    LandOne();
    Pole.TogglePause();
    Pole.TogglePause();
    ASSERT_TRUE(Pole.EndGame().Ok());
    EXPECT_EQ(ReadAll(KeptPath), "old");
}

TEST_F(GameKeeper, AFileThatDoesNotLoadIsDiscardedWithAMessage)
{
    Pole.SetGameEvents(nullptr);
    WriteRaw(KeptPath, "not a game");
    const std::string gone = std::to_string(GonePid());
    const std::string live = std::to_string(::getppid());
    WriteRaw(KeptPath + ".new-" + gone + "-0", "half a g"); // a write a crash cut short
    WriteRaw(KeptPath + ".new-" + live + "-7", "another game, writing now");
    WriteRaw(AppDir + "/other.new-" + gone + "-0", "someone else's");
    const auto outcome = Keeper.RestoreAtStart();
    EXPECT_FALSE(outcome.Restored);
    EXPECT_EQ(
        outcome.Message.rfind("The game kept from the last run cannot be restored and was discarded:", 0), 0u)
        << outcome.Message;
    EXPECT_FALSE(Kept());
    EXPECT_FALSE(std::filesystem::exists(KeptPath + ".new-" + gone + "-0"));
    EXPECT_TRUE(std::filesystem::exists(KeptPath + ".new-" + live + "-7"))
        << "a live writer's file was removed";
    EXPECT_TRUE(std::filesystem::exists(AppDir + "/other.new-" + gone + "-0"));
    EXPECT_EQ(Pole.GetState(), psStopped);
}

TSavedGameRead Read(std::initializer_list<std::pair<int, int>> cells, bool ok = true)
{
    TSavedGameRead read;
    for (const auto& [c, r] : cells)
        read.Game.Cells[c][r] = 1;
    if (!ok)
        read.Result = TResult::Failure("restore.gsv, line 3: bad");
    return read;
}

TEST(DecideRestore, RestoresOnlyAGameThatCanGoOn)
{
    EXPECT_EQ(DecideRestore(false, true, Read({})).Step, TRestoreStep::None);
    EXPECT_EQ(DecideRestore(true, false, Read({})).Step, TRestoreStep::None);
    EXPECT_EQ(DecideRestore(true, true, Read({})).Step, TRestoreStep::Restore);
    EXPECT_EQ(DecideRestore(true, true, Read({ { 3, 21 } })).Step, TRestoreStep::Restore);
    EXPECT_EQ(DecideRestore(true, true, Read({ { 3, 0 }, { 3, 20 } })).Step, TRestoreStep::Restore);
    const auto bad = DecideRestore(true, true, Read({}, false));
    EXPECT_EQ(bad.Step, TRestoreStep::Discard);
    EXPECT_NE(bad.Message.find("restore.gsv, line 3: bad"), std::string::npos);
    // A bottom-up pile that reached the bottom row had ended the game.
    const auto over = DecideRestore(true, true, Read({ { 3, 0 }, { 5, 21 } }));
    EXPECT_EQ(over.Step, TRestoreStep::Discard);
    EXPECT_EQ(over.Message, "The game kept from the last run had already ended and was discarded.");
}

} // namespace
