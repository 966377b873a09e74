/*
 * Checks how a saved game becomes lines of text, how those lines reach the disk scrambled, and how
 * they are read back or refused. One sample game feeds nearly all of it: formatted, it gives 268
 * good lines, and a test then changes a line or two and parses the result. Tests that need a real
 * file work in a scratch folder of their own and look at the names left in it afterwards. The
 * optional line of figure kinds is built from the same sample, so its numbers have to agree with
 * the filled and empty cells there.
 */
#include "savedgame.h"
#include "scrambled.h"
#include "seeds.h"
#include "testfiles.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Several cases rely on exact details of this game: cell (0, 0) is empty, cell (11, 21) is filled,
// and column 4 has the one gap in the bottom row. Changing the pile shifts what KindsText() and
// the line tests expect.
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

// The sample's kinds line: kind 2 under the bottom row's blocks, 6 on the
// block above, -1 elsewhere; `count` numbers.
std::string KindsText(int count = TSavedGame::Columns * TSavedGame::Rows)
{
    // The kinds follow the pile of Sample() rather than a fixed text, because the parser refuses a
    // kind given for an empty cell.
    const TSavedGame game = Sample();
    std::string text;
    for (int i = 0; i < count; ++i) {
        // Cells run down a column before moving to the next: i = 86 gives column 86 / 22 = 3 and
        // row 86 % 22 = 20. The last % wraps the column, so a count of 265 reads cell (0, 0) again
        // for i = 264 instead of going past the array.
        const int c = i / TSavedGame::Rows % TSavedGame::Columns;
        const int r = i % TSavedGame::Rows;
        const int kind = game.Cells[c][r] == 0 ? -1 : r == 21 ? 2 : 6;
        text += (i == 0 ? "" : " ") + std::to_string(kind);
    }
    return text;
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
    // Running the stored bytes through ScrambleBytes with the saved game's seed has to give the
    // plain lines. This pins the format on disk, which a round trip alone would not: a writer and
    // a reader that changed together would still agree with each other.
    EXPECT_EQ(ScrambleBytes(stored, SavedGameSeed), JoinLines(SampleLines()));
    const auto read = ReadSavedGameFile(path);
    ASSERT_TRUE(read.Result.Ok()) << read.Result.Message();
    // The games are compared by their formatted lines, so a new field counts here only once
    // FormatSavedGame writes it.
    EXPECT_EQ(FormatSavedGame(read.Game), SampleLines());
    // The folder may hold just the finished file, with no temporary one beside it.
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
    // A refused write must leave the earlier bytes as they were, and the check of the names below
    // also catches a half-written file left next to them.
    EXPECT_EQ(ReadAll(path), before);
    EXPECT_EQ(folder.Names(), std::set<std::string> { "noname.gsv" });
}

// The game would refuse such a file on loading, so it is not written.
TEST(SavedGame, NamesTheGameCouldNotLoadAreNotSaved)
{
    TScratchFolder folder;
    // An empty name, a step to the parent folder, and a name whose line end would turn one line of
    // the file into two.
    for (const char* sound : { "", "..", "Two\nLines" }) {
        TSavedGame game = Sample();
        game.SoundFolderName = sound;
        const auto result = WriteSavedGameFile(folder.File("g.gsv"), game, TPosixWrite::Instance());
        ASSERT_FALSE(result.Ok()) << sound;
        EXPECT_NE(result.Message().find("is not a plain file name"), std::string::npos);
    }
    // The refusal leaves no file at all, not even an empty g.gsv.
    EXPECT_TRUE(folder.Names().empty());
}

// One pile and the direction it should be read as. Name becomes part of the test's name, so it has
// to be unique and made of letters and digits.
struct TFallCase {
    std::string Name;
    std::function<void(TSavedGame&)> Pile;
    bool BottomUp;
};

class FallingDirection : public ::testing::TestWithParam<TFallCase> { };

// The direction has no line of its own in the file; IsBottomUp() is asked of the game that was
// read back, so it can rest only on what the file carries.
TEST_P(FallingDirection, TopRowDecides)
{
    TSavedGame game;
    // Both names are filled in because a game with an empty sound folder name is refused before it
    // is saved, and these cases are about the pile alone.
    game.SoundFolderName = "Standard";
    game.FigureFileName = "Standard.fig";
    GetParam().Pile(game);
    TScratchFolder folder;
    ASSERT_TRUE(WriteSavedGameFile(folder.File("g.gsv"), game, TPosixWrite::Instance()).Ok());
    const auto read = ReadSavedGameFile(folder.File("g.gsv"));
    ASSERT_TRUE(read.Result.Ok());
    EXPECT_EQ(read.Game.IsBottomUp(), GetParam().BottomUp);
}

// A single block in row 0 is enough for bottom-up, even in the last column. A block at (5, 3) is
// near the top but leaves row 0 empty, so that game reads as falling downwards, the same as an
// empty field.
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
    // Works on a fresh copy of the good lines, so a case spoils one thing and the message can be
    // tied to it.
    std::function<void(std::vector<std::string>&)> Damage;
    // Compared whole, so the wording, the line number and the path all count.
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

// Holds the same path that the test above passes to ParseSavedGame; the two must change together.
const std::string Damaged = "Damaged saved game /home/p/SAVE/g.gsv";

INSTANTIATE_TEST_SUITE_P(Files, BadSavedGame,
    ::testing::Values(TBadCase { "Empty", [](auto& l) { l.clear(); }, Damaged + ": 0 lines instead of 268" },
        TBadCase { "OneLineShort", [](auto& l) { l.pop_back(); }, Damaged + ": 267 lines instead of 268" },
        TBadCase { "TwoLinesTooMany",
            [](auto& l) {
                // Two lines are added because a single extra one would be taken as the kinds line
                // and judged by its content instead of by the line count.
                l.insert(l.end(), { KindsText(), "x" });
            },
            Damaged + ": 270 lines instead of 268" },
        // The kept game's kinds line.
        TBadCase { "KindsNotNumbers", [](auto& l) { l.push_back("x"); },
            Damaged + ", line 269: figure kind 1 is not a number of -1 to 65535" },
        TBadCase { "KindsEmpty", [](auto& l) { l.push_back(""); },
            Damaged + ", line 269: figure kind 1 is not a number of -1 to 65535" },
        TBadCase { "KindsOneShort", [](auto& l) { l.push_back(KindsText(263)); },
            Damaged + ", line 269: 263 figure kinds instead of 264" },
        TBadCase { "KindsOneOver", [](auto& l) { l.push_back(KindsText(265)); },
            Damaged + ", line 269: more than 264 figure kinds" },
        TBadCase { "KindsTrailingSpace", [](auto& l) { l.push_back(KindsText() + " "); },
            Damaged + ", line 269: more than 264 figure kinds" },
        TBadCase { "KindsTabSeparated", [](auto& l) { l.push_back("-1\t-1"); },
            Damaged + ", line 269: figure kind 1 is not a number of -1 to 65535" },
        TBadCase { "KindBelowMinusOne", [](auto& l) { l.push_back("-2" + KindsText().substr(2)); },
            Damaged + ", line 269: figure kind 1 is not a number of -1 to 65535" },
        TBadCase { "KindTooLarge",
            [](auto& l) { l.push_back(KindsText().substr(0, KindsText().size() - 1) + "65536"); },
            Damaged + ", line 269: figure kind 264 is not a number of -1 to 65535" },
        TBadCase { "KindOfAnEmptyCell", [](auto& l) { l.push_back("0" + KindsText().substr(2)); },
            Damaged + ", line 269: figure kind 1 is for an empty cell" },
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

// The kept game's kinds come back as they were written, in the order of the
// cells; a file without the line (every saved game, and kept games of
// earlier builds) reads as before, with no kinds.
TEST(SavedGame, KindsLineComesBackCellForCell)
{
    // The same lines are parsed without and then with the 269th line, so the difference in Kinds
    // comes from that line alone.
    auto lines = SampleLines();
    const auto plain = ParseSavedGame(lines, "g.gsv");
    ASSERT_TRUE(plain.Result.Ok()) << plain.Result.Message();
    EXPECT_FALSE(plain.Game.Kinds.has_value());

    lines.push_back(KindsText());
    const auto read = ParseSavedGame(lines, "g.gsv");
    ASSERT_TRUE(read.Result.Ok()) << read.Result.Message();
    ASSERT_TRUE(read.Game.Kinds.has_value());
    EXPECT_EQ((*read.Game.Kinds)[0][21], 2);
    EXPECT_EQ((*read.Game.Kinds)[3][20], 6);
    EXPECT_EQ((*read.Game.Kinds)[4][21], -1);
    EXPECT_EQ((*read.Game.Kinds)[11][0], -1);
    // Formatting has to write the kinds line again when Kinds is set, giving all 269 lines back
    // unchanged.
    EXPECT_EQ(FormatSavedGame(read.Game), lines);
}

// The noise comes from a fixed formula, so each run reads the same 5000 bytes. The largest
// product, 4999 * 7919, is about 39.6 million and stays within an int.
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
    // The path is joined from string literals at compile time, so the test reads the file in the
    // source tree, wherever it is run from.
    const auto read = ReadSavedGameFile(BRIKAVO_SOURCE_DIR "/game/core/fuzz/corpus/game.gsv");
    ASSERT_TRUE(read.Result.Ok()) << read.Result.Message();
    EXPECT_EQ(read.Game.Score, 120);
    EXPECT_EQ(read.Game.Level, 2);
    EXPECT_EQ(read.Game.Cells[7][21], 1);
    EXPECT_EQ(read.Game.FigureFileName, "Standard.fig");
}

} // namespace
