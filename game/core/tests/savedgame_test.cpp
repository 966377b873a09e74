#include "savedgame.h"
#include "scrambled.h"
#include "seeds.h"
#include "testfiles.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

TSavedGame Sample()
{
    TSavedGame game;
    for (int c = 0; c < TSavedGame::Columns; ++c)
        game.Cells[c][21] = c != 4;
    game.Cells[3][20] = 1;
    game.Score = 1234;
    game.Level = 8;
    game.SoundFolderName = "Standard";
    game.FigureFileName = "Crazy pentix.fig";
    return game;
}

std::vector<std::string> SampleLines()
{
    return FormatSavedGame(Sample());
}

TEST(SavedGame, LinesGoColumnByColumnFromTheTop)
{
    const auto lines = SampleLines();
    ASSERT_EQ(lines.size(), 268u);
    EXPECT_EQ(lines[21], "1"); // cell (0, 21)
    EXPECT_EQ(lines[0], "0");
    EXPECT_EQ(lines[3 * 22 + 20], "1");
    EXPECT_EQ(lines[4 * 22 + 21], "0");
    EXPECT_EQ(lines[264], "1234");
    EXPECT_EQ(lines[265], "8");
    EXPECT_EQ(lines[266], "Standard");
    EXPECT_EQ(lines[267], "Crazy pentix.fig");
}

TEST(SavedGame, FileRoundTripIsScrambledWithItsOwnSeed)
{
    TScratchFolder folder;
    const auto path = folder.File("noname.gsv");
    ASSERT_TRUE(WriteSavedGameFile(path, Sample(), TPosixWrite::Instance()).Ok());
    const auto stored = ReadAll(path);
    EXPECT_EQ(ScrambleBytes(stored, SavedGameSeed), JoinLines(SampleLines()));
    const auto read = ReadSavedGameFile(path);
    ASSERT_TRUE(read.Result.Ok()) << read.Result.Message();
    EXPECT_EQ(FormatSavedGame(read.Game), SampleLines());
    EXPECT_EQ(folder.Names(), std::set<std::string> { "noname.gsv" });
}

TEST(SavedGame, FailedRewriteKeepsTheEarlierSave)
{
    TScratchFolder folder;
    const auto path = folder.File("noname.gsv");
    ASSERT_TRUE(WriteSavedGameFile(path, Sample(), TPosixWrite::Instance()).Ok());
    const auto before = ReadAll(path);
    TSavedGame other;
    TFailingWrite write(300);
    EXPECT_FALSE(WriteSavedGameFile(path, other, write).Ok());
    EXPECT_EQ(ReadAll(path), before);
    EXPECT_EQ(folder.Names(), std::set<std::string> { "noname.gsv" });
}

// The game would refuse such a file on loading, so it is not written.
TEST(SavedGame, NamesTheGameCouldNotLoadAreNotSaved)
{
    TScratchFolder folder;
    for (const char* sound : { "", "..", "Two\nLines" }) {
        TSavedGame game = Sample();
        game.SoundFolderName = sound;
        const auto result = WriteSavedGameFile(folder.File("g.gsv"), game, TPosixWrite::Instance());
        ASSERT_FALSE(result.Ok()) << sound;
        EXPECT_NE(result.Message().find("is not a plain file name"), std::string::npos);
    }
    EXPECT_TRUE(folder.Names().empty());
}

struct TFallCase {
    std::string Name;
    std::function<void(TSavedGame&)> Pile;
    bool BottomUp;
};

class FallingDirection : public ::testing::TestWithParam<TFallCase> { };

TEST_P(FallingDirection, TopRowDecides)
{
    TSavedGame game;
    game.SoundFolderName = "Standard";
    game.FigureFileName = "Standard.fig";
    GetParam().Pile(game);
    TScratchFolder folder;
    ASSERT_TRUE(WriteSavedGameFile(folder.File("g.gsv"), game, TPosixWrite::Instance()).Ok());
    const auto read = ReadSavedGameFile(folder.File("g.gsv"));
    ASSERT_TRUE(read.Result.Ok());
    EXPECT_EQ(read.Game.IsBottomUp(), GetParam().BottomUp);
}

INSTANTIATE_TEST_SUITE_P(Piles, FallingDirection,
    ::testing::Values(TFallCase { "EmptyField", [](TSavedGame&) {}, false },
        TFallCase { "PileAtTheBottom", [](TSavedGame& g) { g.Cells[0][21] = g.Cells[11][21] = 1; }, false },
        TFallCase { "BottomUpGameWithEmptyTopRow", [](TSavedGame& g) { g.Cells[5][3] = 1; }, false },
        TFallCase { "OneBlockInTheTopRow", [](TSavedGame& g) { g.Cells[11][0] = 1; }, true }),
    [](const auto& info) { return info.param.Name; });

TEST(SavedGame, AnyNonZeroCellIsFilled)
{
    auto lines = SampleLines();
    lines[7] = "2";
    lines[8] = "-1";
    const auto read = ParseSavedGame(lines, "g.gsv");
    ASSERT_TRUE(read.Result.Ok());
    EXPECT_EQ(read.Game.Cells[0][7], 1);
    EXPECT_EQ(read.Game.Cells[0][8], 1);
    EXPECT_TRUE(read.Game.IsBottomUp() == false);
}

// Bad files are refused whole, with the file and the line to blame.
struct TBadCase {
    std::string Name;
    std::function<void(std::vector<std::string>&)> Damage;
    std::string Message;
};

class BadSavedGame : public ::testing::TestWithParam<TBadCase> { };

TEST_P(BadSavedGame, IsRefusedWithTheLineToBlame)
{
    auto lines = SampleLines();
    GetParam().Damage(lines);
    const auto read = ParseSavedGame(lines, "/home/p/SAVE/g.gsv");
    ASSERT_FALSE(read.Result.Ok());
    EXPECT_EQ(read.Result.Message(), GetParam().Message);
}

const std::string Damaged = "Damaged saved game /home/p/SAVE/g.gsv";

INSTANTIATE_TEST_SUITE_P(Files, BadSavedGame,
    ::testing::Values(TBadCase { "Empty", [](auto& l) { l.clear(); }, Damaged + ": 0 lines instead of 268" },
        TBadCase { "OneLineShort", [](auto& l) { l.pop_back(); }, Damaged + ": 267 lines instead of 268" },
        TBadCase {
            "OneLineTooMany", [](auto& l) { l.push_back("x"); }, Damaged + ": 269 lines instead of 268" },
        TBadCase {
            "CellNotANumber", [](auto& l) { l[45] = "#"; }, Damaged + ", line 46: \"#\" is not a number" },
        TBadCase { "EmptyCell", [](auto& l) { l[263] = ""; }, Damaged + ", line 264: \"\" is not a number" },
        TBadCase { "NegativeScore", [](auto& l) { l[264] = "-10"; },
            Damaged + ", line 265: score -10 is outside 0 to 2147483647" },
        TBadCase { "ScoreTooLarge", [](auto& l) { l[264] = "3000000000"; },
            Damaged + ", line 265: score \"3000000000\" is not a number" },
        TBadCase {
            "LevelNine", [](auto& l) { l[265] = "9"; }, Damaged + ", line 266: level 9 is outside 0 to 8" },
        TBadCase { "LevelText", [](auto& l) { l[265] = "eight"; },
            Damaged + ", line 266: level \"eight\" is not a number" },
        TBadCase { "SoundFolderClimbsOut", [](auto& l) { l[266] = "../../etc"; },
            Damaged + ", line 267: \"../../etc\" is not a plain file name" },
        TBadCase { "SoundFolderIsDotDot", [](auto& l) { l[266] = ".."; },
            Damaged + ", line 267: \"..\" is not a plain file name" },
        TBadCase { "FigureFileWithBackslash", [](auto& l) { l[267] = "x\\y.fig"; },
            Damaged + ", line 268: \"x\\y.fig\" is not a plain file name" },
        TBadCase { "EmptyFigureFile", [](auto& l) { l[267] = ""; },
            Damaged + ", line 268: \"\" is not a plain file name" }),
    [](const auto& info) { return info.param.Name; });

TEST(SavedGame, UnopenableAndNoiseFilesAreRefused)
{
    TScratchFolder folder;
    const auto missing = ReadSavedGameFile(folder.File("none.gsv"));
    EXPECT_EQ(missing.Result.Message(), "Can`t open file: " + folder.File("none.gsv"));
    std::string noise;
    for (int i = 0; i < 5000; ++i)
        noise += static_cast<char>(i * 7919 % 251);
    WriteRaw(folder.File("noise.gsv"), noise);
    EXPECT_FALSE(ReadSavedGameFile(folder.File("noise.gsv")).Result.Ok());
}

} // namespace

namespace {

// The seed corpus of the fuzz target was scrambled by a separate script from
// the generator's definition; reading it checks the two agree.
TEST(SavedGame, CorpusFileWrittenElsewhereReads)
{
    const auto read = ReadSavedGameFile(BRIKAVO_SOURCE_DIR "/game/core/fuzz/corpus/game.gsv");
    ASSERT_TRUE(read.Result.Ok()) << read.Result.Message();
    EXPECT_EQ(read.Game.Score, 120);
    EXPECT_EQ(read.Game.Level, 2);
    EXPECT_EQ(read.Game.Cells[7][21], 1);
    EXPECT_EQ(read.Game.FigureFileName, "Standard.fig");
}

} // namespace
