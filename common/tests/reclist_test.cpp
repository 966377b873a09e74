/*
 * Exercises a score table kept in a scrambled text file, one "score`$`name" line for each of ten
 * entries. Building a TRecordsList loads the file, or writes a fresh one if it is missing, and
 * OpenResult tells how that went. Insert changes the entries in memory and rewrites the file
 * whole. The tests plant files as plain text through WriteRecords and judge the outcome from the
 * entries, the bytes on disk and often a second table built on the same path.
 */
#include "reclist.h"
#include "scrambled.h"
#include "seeds.h"
#include "testfiles.h"

#include <gtest/gtest.h>

namespace {

constexpr int Capacity = 10;
// 9 characters and a CRLF make 11 bytes, so ten such lines give the 110 bytes expected of a fresh
// file.
const std::string FreshLine = "0`$`Empty";

std::vector<std::int32_t> Scores(const TRecordsList& table)
{
    std::vector<std::int32_t> scores;
    for (const auto& entry : table.Entries())
        scores.push_back(entry.Score);
    return scores;
}

std::string Plain(const std::string& path)
{
    // Scrambling is its own inverse under one seed, so the call that scrambles also restores the
    // text.
    return ScrambleBytes(ReadAll(path), RecordsSeed);
}

// Writes a records file whose plain text is `text`.
void WriteRecords(const std::string& path, const std::string& text)
{
    WriteRaw(path, ScrambleBytes(text, RecordsSeed));
}

class RecordsFile : public ::testing::Test {
protected:
    TScratchFolder Folder;
    // Must stay below Folder: members are initialised in order of declaration, and this one calls
    // into it.
    std::string Path = Folder.File("records.tbl");
};

TEST_F(RecordsFile, MissingFileIsWrittenFreshAt110Bytes)
{
    TRecordsList table(Capacity, Path, RecordsSeed);
    EXPECT_TRUE(table.OpenResult().Ok());
    const auto stored = ReadAll(Path);
    EXPECT_EQ(stored.size(), 110u);
    std::string expected;
    for (int i = 0; i < Capacity; ++i)
        expected += FreshLine + "\r\n";
    EXPECT_EQ(ScrambleBytes(stored, RecordsSeed), expected);
    EXPECT_NE(stored, expected);
    EXPECT_EQ(table.GetLines(), std::vector<std::string>(Capacity, FreshLine));
}

TEST_F(RecordsFile, InsertionIsOnDiskForTheNextRun)
{
    {
        TRecordsList table(Capacity, Path, RecordsSeed);
        ASSERT_TRUE(table.Insert(500, "noname").Ok());
        // Read while the table still exists, so the line must come from Insert itself and not from
        // a save at destruction.
        EXPECT_EQ(SplitLines(Plain(Path))[0], "500`$`noname");
    }
    TRecordsList again(Capacity, Path, RecordsSeed);
    EXPECT_TRUE(again.OpenResult().Ok());
    EXPECT_EQ(again.Entries()[0].Name, "noname");
    EXPECT_EQ(again.Entries()[0].Score, 500);
    EXPECT_EQ(again.Entries()[1].Name, "Empty");
}

TEST_F(RecordsFile, NameContainingTheSeparatorSurvives)
{
    // The stored line is "5`$`a`$`b`$`": the split has to be at the first separator, with
    // everything after it belonging to the name.
    const std::string name = "a`$`b`$`";
    {
        TRecordsList table(Capacity, Path, RecordsSeed);
        ASSERT_TRUE(table.Insert(5, name).Ok());
    }
    TRecordsList again(Capacity, Path, RecordsSeed);
    EXPECT_EQ(again.Entries()[0].Name, name);
    EXPECT_EQ(again.Entries()[0].Score, 5);
}

// A line end typed into a name would split its line and shift every entry
// below it on the next load.
TEST_F(RecordsFile, LineEndInANameCannotShiftTheTable)
{
    {
        TRecordsList table(Capacity, Path, RecordsSeed);
        ASSERT_TRUE(table.Insert(30, "two\r\nlines").Ok());
        ASSERT_TRUE(table.Insert(20, "x").Ok());
    }
    TRecordsList again(Capacity, Path, RecordsSeed);
    EXPECT_TRUE(again.OpenResult().Ok());
    // CR and LF each become one space, hence the two spaces.
    EXPECT_EQ(again.Entries()[0].Name, "two  lines");
    EXPECT_EQ(again.Entries()[1].Name, "x");
}

TEST_F(RecordsFile, FailedRewriteKeepsThePreviousFile)
{
    TRecordsList first(Capacity, Path, RecordsSeed);
    ASSERT_TRUE(first.Insert(700, "kept").Ok());
    const auto before = ReadAll(Path);
    // The table with both names takes 112 bytes, so a write that gives out after 40 stops
    // part-way.
    TFailingWrite write(40);
    TRecordsList table(Capacity, Path, RecordsSeed, write);
    const auto status = table.Insert(900, "lost");
    ASSERT_FALSE(status.Ok());
    EXPECT_NE(status.Message().find(Path), std::string::npos);
    EXPECT_EQ(ReadAll(Path), before);
    EXPECT_EQ(table.Entries()[0].Name, "lost"); // the game goes on with it in memory
    EXPECT_EQ(Folder.Names(), std::set<std::string> { "records.tbl" });
}

TEST_F(RecordsFile, UnwritableFreshTableIsReportedAndPlayable)
{
    // Here the constructor itself has to write, as no file exists yet. Its failure shows in
    // OpenResult while the ten zero entries stay usable, so a score of 1 still qualifies.
    TFailingWrite write(0);
    TRecordsList table(Capacity, Path, RecordsSeed, write);
    EXPECT_FALSE(table.OpenResult().Ok());
    EXPECT_TRUE(table.IsNewRecord(1));
    EXPECT_TRUE(Folder.Names().empty());
}

TEST_F(RecordsFile, FileThatCannotBeOpenedKeepsInitialEntriesAndIsNotRewritten)
{
    // A folder at the path exists but cannot be read as a file. It must not be taken for a missing
    // file, which would be written fresh.
    std::filesystem::create_directory(Path);
    TRecordsList table(Capacity, Path, RecordsSeed);
    EXPECT_EQ(table.OpenResult().Message(), "Can`t open file: " + Path);
    EXPECT_EQ(table.GetLines(), std::vector<std::string>(Capacity, FreshLine));
    EXPECT_TRUE(std::filesystem::is_directory(Path));
}

TEST_F(RecordsFile, NoTransientFilesInTheWorkingFolder)
{
    {
        const TWorkingFolderKept kept;
        std::filesystem::current_path(Folder.Path());
        // The relative path makes a helper file written beside the table land in the scratch
        // folder, where the final listing would show it.
        TRecordsList table(Capacity, "records.tbl", RecordsSeed);
        ASSERT_TRUE(table.Insert(10, "a").Ok());
        ASSERT_TRUE(table.Load("records.tbl").Ok());
        ASSERT_TRUE(table.Save("copy.tbl").Ok());
    }
    EXPECT_EQ(Folder.Names(), (std::set<std::string> { "copy.tbl", "records.tbl" }));
}

// The fuzz corpus was scrambled by a script of its own from the generator's
// definition; reading it checks the codec against an independent writer.
TEST_F(RecordsFile, FileWrittenElsewhereReads)
{
    std::filesystem::copy_file(BRIKAVO_SOURCE_DIR "/game/core/fuzz/corpus/records-played.tbl", Path);
    TRecordsList table(Capacity, Path, RecordsSeed);
    ASSERT_TRUE(table.OpenResult().Ok()) << table.OpenResult().Message();
    EXPECT_EQ(table.GetLines()[0], "500`$`noname");
    // 700 stays below 500: loading keeps the order of the file and does not sort.
    EXPECT_EQ(table.GetLines()[1], "700`$`a`$`b");
    EXPECT_EQ(table.Entries()[2].Name, "Empty");
}

// Damaged files: every line that can be read is read; the others keep the
// initial entry, the message names the first bad line, and the file itself
// is left for the next insertion to replace whole.
struct TDamagedCase {
    std::string Name;
    std::string Text;
    std::vector<std::int32_t> Scores;
    std::string Problem; // empty: loads cleanly
};

class DamagedRecordsFile : public ::testing::TestWithParam<TDamagedCase> { };

TEST_P(DamagedRecordsFile, ReadsWhatItCanAndNeverRewrites)
{
    TScratchFolder folder;
    const auto path = folder.File("records.tbl");
    WriteRecords(path, GetParam().Text);
    const auto before = ReadAll(path);
    TRecordsList table(Capacity, path, RecordsSeed);
    EXPECT_EQ(Scores(table), GetParam().Scores);
    if (GetParam().Problem.empty())
        EXPECT_TRUE(table.OpenResult().Ok()) << table.OpenResult().Message();
    else
        EXPECT_EQ(table.OpenResult().Message(), "Damaged records file " + path + ", " + GetParam().Problem);
    // Holds for clean input too: the LF-only case is not rewritten with CRLF.
    EXPECT_EQ(ReadAll(path), before);
}

std::string Lines(std::initializer_list<const char*> lines)
{
    std::string text;
    for (const char* line : lines)
        text += std::string(line) + "\r\n";
    return text;
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedRecordsFile,
    ::testing::Values(TDamagedCase { "Empty", "", { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 }, "line 1: line missing" },
        TDamagedCase { "ThreeLines", Lines({ "9`$`a", "8`$`b", "7`$`c" }), { 9, 8, 7, 0, 0, 0, 0, 0, 0, 0 },
            "line 4: line missing" },
        TDamagedCase { "TwelveLinesLoadTheFirstTen",
            Lines({ "12`$`", "11`$`", "10`$`", "9`$`", "8`$`", "7`$`", "6`$`", "5`$`", "4`$`", "3`$`", "2`$`",
                "1`$`" }),
            { 12, 11, 10, 9, 8, 7, 6, 5, 4, 3 }, "" },
        TDamagedCase { "NonNumericScore",
            Lines({ "9`$`a", "x9`$`b", "7`$`c", "6`$`", "5`$`", "4`$`", "3`$`", "2`$`", "1`$`", "0`$`" }),
            { 9, 0, 7, 6, 5, 4, 3, 2, 1, 0 }, "line 2: score \"x9\" is not a number" },
        TDamagedCase { "ScoreTooLarge",
            Lines({ "99999999999`$`a", "8`$`", "7`$`", "6`$`", "5`$`", "4`$`", "3`$`", "2`$`", "1`$`",
                "0`$`" }),
            { 0, 8, 7, 6, 5, 4, 3, 2, 1, 0 }, "line 1: score \"99999999999\" is not a number" },
        TDamagedCase { "NoSeparator",
            Lines({ "9`$`a", "8 b", "7`$`c", "6`$`", "5`$`", "4`$`", "3`$`", "2`$`", "1`$`", "0`$`" }),
            { 9, 0, 7, 6, 5, 4, 3, 2, 1, 0 }, "line 2: no separator" },
        TDamagedCase { "LfLineEndsAndNegativeScores",
            "5`$`a\n-1`$`b\n-2`$`\n-3`$`\n-4`$`\n-5`$`\n-6`$`\n-7`$`\n"
            "-8`$`\n-9`$`",
            { 5, -1, -2, -3, -4, -5, -6, -7, -8, -9 }, "" },
        TDamagedCase { "BinaryNoise", std::string("\0\xff`$\x01\r\r\n`", 10),
            { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 }, "line 1: no separator" }),
    [](const auto& info) { return info.param.Name; });

// Insertion rules as score tables: `Before` are the ten scores, `Score` the
// new result; `Place` is where it lands, -1 when it does not qualify.
struct TInsertCase {
    std::string Name;
    std::vector<std::int32_t> Before;
    std::int32_t Score;
    int Place;
    // Left empty when Place is -1, as the test returns before comparing it.
    std::vector<std::int32_t> After;
};

class InsertRecord : public ::testing::TestWithParam<TInsertCase> { };

TEST_P(InsertRecord, LandsBelowEqualScoresAndDropsTheLast)
{
    TScratchFolder folder;
    const auto path = folder.File("records.tbl");
    std::string text;
    for (std::size_t i = 0; i < GetParam().Before.size(); ++i)
        text += std::to_string(GetParam().Before[i]) + "`$`old" + std::to_string(i) + "\r\n";
    WriteRecords(path, text);
    TRecordsList table(Capacity, path, RecordsSeed);
    ASSERT_TRUE(table.OpenResult().Ok());
    ASSERT_EQ(table.IsNewRecord(GetParam().Score), GetParam().Place >= 0);
    if (GetParam().Place < 0)
        return;
    ASSERT_TRUE(table.Insert(GetParam().Score, "new").Ok());
    EXPECT_EQ(Scores(table), GetParam().After);
    // Needed beside the scores: in 900, 700, 700, 700 they cannot show which 700 is the new one.
    EXPECT_EQ(table.Entries()[GetParam().Place].Name, "new");
    for (int i = 0; i < Capacity; ++i) {
        if (i != GetParam().Place) {
            EXPECT_EQ(table.Entries()[i].Name.substr(0, 3), "old") << i;
        }
    }
    TRecordsList reread(Capacity, path, RecordsSeed);
    EXPECT_EQ(Scores(reread), GetParam().After);
}

// The parentheses matter: they give ten zeros, while braces would give the two values 10 and 0.
const std::vector<std::int32_t> Fresh(10, 0);

// A score enters only if it is greater than the tenth: with 5 last, 5 stays out and 6 takes index
// 9. It then goes below its equals: 700 into 900, 700, 700, 500 lands at index 3, 500 moves to
// index 4 and the last 0 drops out. The negative table shows that 0 is not treated as a floor.
INSTANTIATE_TEST_SUITE_P(Tables, InsertRecord,
    ::testing::Values(TInsertCase { "ZeroOnFreshTableDoesNotEnter", Fresh, 0, -1, {} },
        TInsertCase { "OneOnFreshTableTakesTheTop", Fresh, 1, 0, { 1, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
        TInsertCase { "EqualToTheTenthDoesNotEnter", { 90, 80, 70, 60, 50, 40, 30, 20, 10, 5 }, 5, -1, {} },
        TInsertCase { "OneMoreThanTheTenthReplacesIt", { 90, 80, 70, 60, 50, 40, 30, 20, 10, 5 }, 6, 9,
            { 90, 80, 70, 60, 50, 40, 30, 20, 10, 6 } },
        TInsertCase { "EqualScoresKeepTheEarlierAbove", { 900, 700, 700, 500, 0, 0, 0, 0, 0, 0 }, 700, 3,
            { 900, 700, 700, 700, 500, 0, 0, 0, 0, 0 } },
        TInsertCase { "NewBestPushesAllDown", { 90, 80, 70, 60, 50, 40, 30, 20, 10, 5 }, 1000, 0,
            { 1000, 90, 80, 70, 60, 50, 40, 30, 20, 10 } },
        TInsertCase { "EqualToTheBestGoesSecond", { 90, 90, 70, 60, 50, 40, 30, 20, 10, 5 }, 90, 2,
            { 90, 90, 90, 70, 60, 50, 40, 30, 20, 10 } },
        TInsertCase { "NegativeTable", { -1, -2, -3, -4, -5, -6, -7, -8, -9, -10 }, -4, 4,
            { -1, -2, -3, -4, -4, -5, -6, -7, -8, -9 } }),
    [](const auto& info) { return info.param.Name; });

} // namespace
