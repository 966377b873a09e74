/*
 * Checks how the lists of game types and block looks are read from pairs of text files, and how a
 * choice from them changes the field. Two table-driven suites cover the helpers PairListLines and
 * ValidListIndex on their own. GameTypeFolderTest writes lists and some of the files they name to
 * a scratch folder, then compares what LoadGameTypes makes of them. FigureSourceTest starts from a
 * field with seven figures and a block bitmap, calls SetFigureSource, and looks at the settings in
 * memory, the field and the settings file.
 */
#include "gametypes.h"

#include "casename.h"
#include "polefixture.h"
#include "testfiles.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

struct TPairCase {
    const char* Name;
    const char* Names;
    const char* Files;
    // Both expected lists have the length of the shorter input: three names against one file leave
    // one of each.
    std::vector<std::string> ExpectedNames;
    std::vector<std::string> ExpectedFiles;
};

class PairListLinesTest : public ::testing::TestWithParam<TPairCase> { };

TEST_P(PairListLinesTest, UsesTheLinesBothFilesHave)
{
    const TPairCase& c = GetParam();
    const TLinePair pair = PairListLines(c.Names, c.Files);
    EXPECT_EQ(pair.Names, c.ExpectedNames);
    EXPECT_EQ(pair.Files, c.ExpectedFiles);
}

// CR, LF and CR LF each end one line, so "a\r\nb\rc\n" is three lines, and the line end after the
// last one adds no empty fourth. An empty line inside a list does count; dropping it would pair C
// with b instead of c.
INSTANTIATE_TEST_SUITE_P(Lists, PairListLinesTest,
    ::testing::Values(
        TPairCase { "Equal", "A\r\nB\r\n", "a.fig\r\nb.fig\r\n", { "A", "B" }, { "a.fig", "b.fig" } },
        TPairCase { "MoreNames", "A\r\nB\r\nC\r\n", "a.fig\r\n", { "A" }, { "a.fig" } },
        TPairCase { "MoreFiles", "A\n", "a.fig\nb.fig\nc.fig", { "A" }, { "a.fig" } },
        TPairCase { "MixedLineEnds", "A\rB\nC", "a\r\nb\rc\n", { "A", "B", "C" }, { "a", "b", "c" } },
        TPairCase { "EmptyNames", "", "a.fig\r\n", {}, {} },
        TPairCase {
            "EmptyLineInside", "A\r\n\r\nC\r\n", "a\r\nb\r\nc\r\n", { "A", "", "C" }, { "a", "b", "c" } }),
    [](const auto& info) { return std::string(info.param.Name); });

struct TIndexCase {
    int Index;
    int Count;
    int Expected;
};

class ValidListIndexTest : public ::testing::TestWithParam<TIndexCase> { };

TEST_P(ValidListIndexTest, AnIndexBeyondTheListFallsBackToZero)
{
    EXPECT_EQ(ValidListIndex(GetParam().Index, GetParam().Count), GetParam().Expected);
}

// With three items the indexes 0 to 2 pass, and 3 and -1 become 0. An empty list gives 0 too,
// although it has no item 0, so the result alone does not prove that an item exists.
INSTANTIATE_TEST_SUITE_P(Indices, ValidListIndexTest,
    ::testing::Values(TIndexCase { 0, 3, 0 }, TIndexCase { 2, 3, 2 }, TIndexCase { 3, 3, 0 },
        TIndexCase { -1, 3, 0 }, TIndexCase { 0, 0, 0 }, TIndexCase { 5, 0, 0 }),
    CaseNamedBy([](const TIndexCase& c) {
        // Both numbers go into the name because index 0 occurs with two counts, and test names in
        // a suite must differ.
        return "Index" + std::to_string(c.Index) + "Of" + std::to_string(c.Count);
    }));

// A figures folder with the four list files and some of the files they name.
class GameTypeFolderTest : public ::testing::Test {
protected:
    std::string Folder() const { return Dir.Path.string(); }
    // Joins caption and tag, as in "Kids#3", so that one comparison covers the texts, their order
    // and the tags.
    std::vector<std::string> Captions(const std::vector<TGameTypeItem>& items) const
    {
        std::vector<std::string> captions;
        for (const auto& item : items)
            captions.push_back(item.Caption + "#" + std::to_string(item.Tag));
        return captions;
    }
    TTempFolder Dir;
};

TEST_F(GameTypeFolderTest, GameTypesWithAMissingFigureFileAreLeftOutAndSeparatorsKept)
{
    Dir.Write("gtypes.cfg", "Classic\r\n-\r\nGone\r\nKids\r\n");
    Dir.Write("gtypes_f.cfg", "classic.fig\r\n-\r\ngone.fig\r\nkids.fig\r\n");
    Dir.Write("classic.fig", "1\r\n");
    Dir.Write("kids.fig", "1\r\n");

    const TGameTypeLoad load = LoadGameTypes(Folder());
    ASSERT_TRUE(load.Status.Ok()) << load.Status.Message();
    const TGameTypeLists& lists = load.Lists;
    EXPECT_TRUE(lists.HasGameTypes);
    EXPECT_FALSE(lists.HasBlockLooks);
    // A tag is the line number in the list file, not the place in the menu: without Gone, Kids
    // moves up to place 2 but keeps tag 3.
    EXPECT_EQ(Captions(lists.GameTypes), (std::vector<std::string> { "Classic#0", "-#1", "Kids#3" }));
    EXPECT_TRUE(lists.GameTypes[1].IsSeparator());
    // GameTypes is indexed by menu place, GameTypeFile by line number. So 2 means Kids here and
    // the absent gone.fig in the next check.
    EXPECT_EQ(lists.GameTypes[2].File, Folder() + "/kids.fig");
    EXPECT_EQ(lists.GameTypeFile(2), Folder() + "/gone.fig");
    EXPECT_EQ(lists.GameTypeCaption(3), "Kids");
    EXPECT_EQ(lists.GameTypeCaption(9), "Classic");
}

TEST_F(GameTypeFolderTest, BlockLooksNeedTheirBitmap)
{
    Dir.Write("blooks.cfg", "Red\r\nGone\r\nBlue\r\n");
    Dir.Write("blooks_f.cfg", "red.bmp\r\ngone.bmp\r\nblue.bmp\r\n");
    Dir.Write("red.bmp", "x");
    Dir.Write("blue.bmp", "x");

    // The folder is passed with its slash this time; paths built from it must not get a second
    // one.
    const TGameTypeLoad load = LoadGameTypes(Folder() + "/");
    ASSERT_TRUE(load.Status.Ok());
    EXPECT_EQ(load.Lists.FiguresFolder, Folder() + "/");
    EXPECT_FALSE(load.Lists.HasGameTypes);
    EXPECT_EQ(Captions(load.Lists.BlockLooks), (std::vector<std::string> { "Red#0", "Blue#2" }));
    EXPECT_EQ(load.Lists.BlockLookFile(2), Folder() + "/blue.bmp");
    // Unlike a caption, a file name has no fallback: index 3 of three lines gives an empty path.
    EXPECT_EQ(load.Lists.BlockLookFile(3), "");
}

TEST_F(GameTypeFolderTest, APairWithOneFileMissingKeepsTheDesignedMenu)
{
    // Each pair lacks one half: the game types have no file list, the block looks no name list.
    // That is not an error, the lists just stay empty.
    Dir.Write("gtypes.cfg", "Classic\r\n");
    Dir.Write("blooks_f.cfg", "red.bmp\r\n");
    const TGameTypeLoad load = LoadGameTypes(Folder());
    ASSERT_TRUE(load.Status.Ok());
    EXPECT_FALSE(load.Lists.HasGameTypes);
    EXPECT_FALSE(load.Lists.HasBlockLooks);
    EXPECT_TRUE(load.Lists.GameTypes.empty());
    EXPECT_EQ(load.Lists.GameTypeCaption(0), "");
}

// Game types and block looks change the field through the settings file.
class FigureSourceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        F.Load(SevenFigures);
        F.Pole.Settings().UseBlockBitmap(F.Folder.Write("red.bmp", "x"));
        Kids = F.Folder.Write("kids.fig", "1000000000000000\r\n");
        // The upper-case extension must still be taken for a block look, not for a figure file.
        Blue = F.Folder.Write("blue.BMP", "x");
        // A level other than 0, so that a reset by a new game type has something to change.
        F.Pole.Scoring().SetLevel(5);
    }
    TPoleFixture F;
    std::string Kids;
    std::string Blue;
};

TEST_F(FigureSourceTest, ANewGameTypeKeepsTheBlockLookAndStopsAtLevelZero)
{
    F.Records.RecordFrom = 0; // any score would be a record
    F.Start();
    const TResult set = SetFigureSource(F.Pole, Kids);
    ASSERT_TRUE(set.Ok()) << set.Message();
    EXPECT_EQ(F.Pole.Settings().Current().FiguraConfFile, Kids);
    EXPECT_EQ(F.Pole.Settings().Current().FiguraConfFBMP, F.Folder.Path.string() + "/red.bmp");
    EXPECT_EQ(F.Pole.FigureCount(), 1);
    EXPECT_EQ(F.Pole.Values().StartInterval, 449);
    EXPECT_EQ(F.Pole.GetState(), psStopped);
    // With the limit at 0 a game that ended in the usual way could enter a record; changing the
    // figures must stop it without one.
    EXPECT_TRUE(F.Records.Inserted.empty());
    // The settings file holds a line per value, written as value<=name.
    EXPECT_NE(ReadAll(F.Pole.Settings().SettingsPath()).find(Kids + "<=FiguraConfFile"), std::string::npos);
    EXPECT_EQ(F.Factory.Configs.back().BlockBitmapPath, F.Pole.Settings().Current().FiguraConfFBMP);
}

TEST_F(FigureSourceTest, ANewBlockLookKeepsTheGameType)
{
    // Copied before the call, as the check below needs the earlier value.
    const std::string figures = F.Pole.Settings().Current().FiguraConfFile;
    const TResult set = SetFigureSource(F.Pole, Blue);
    ASSERT_TRUE(set.Ok()) << set.Message();
    EXPECT_EQ(F.Pole.Settings().Current().FiguraConfFBMP, Blue);
    EXPECT_EQ(F.Pole.Settings().Current().FiguraConfFile, figures);
    EXPECT_EQ(F.Pole.FigureCount(), 7);
    EXPECT_EQ(F.Factory.Configs.back().BlockBitmapPath, Blue);
    EXPECT_NE(ReadAll(F.Pole.Settings().SettingsPath()).find(Blue + "<=FiguraConfFBMP"), std::string::npos);
}

TEST_F(FigureSourceTest, AnUnreadableFigureFileIsReportedAndTheFiguresInUseStay)
{
    const TResult set = SetFigureSource(F.Pole, F.Folder.Path.string() + "/missing.fig");
    EXPECT_FALSE(set.Ok());
    EXPECT_NE(set.Message().find("missing.fig"), std::string::npos);
    EXPECT_EQ(F.Pole.FigureCount(), 7);
    // No game was started here, so the failed change must not start one either.
    EXPECT_EQ(F.Pole.GetState(), psStopped);
}

} // namespace
