/*
 * Checks how a high-score list becomes the body of a web form: the escaping of single values, the
 * whole body, and the check value sent as its r field. Tables go through a records file in a
 * temporary folder that the fixture makes before each test and removes after it. The check-value
 * cases reuse that fixture, so they run on tables built the same way as those for the body.
 */
#include "casename.h"
#include "postdata.h"
#include "reclist.h"
#include "seeds.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

struct TEncodeCase {
    std::string Value;
    std::string Encoded;
    friend void PrintTo(const TEncodeCase& c, std::ostream* out) { *out << c.Encoded; }
};

class EncodeFormValueTest : public ::testing::TestWithParam<TEncodeCase> { };

TEST_P(EncodeFormValueTest, EncodesOnlyWhatWouldChangeTheFormsStructure)
{
    EXPECT_EQ(EncodeFormValue(GetParam().Value), GetParam().Encoded);
}

// Only &, =, %, + and line breaks are expected as escapes, since they would split or alter a
// field. Spaces, brackets and UTF-8 bytes must come through unchanged.
INSTANTIATE_TEST_SUITE_P(Values, EncodeFormValueTest,
    ::testing::Values(TEncodeCase { "", "" }, TEncodeCase { "Ann Lee", "Ann Lee" },
        TEncodeCase { "R&D=1", "R%26D%3D1" }, TEncodeCase { "50%+", "50%25%2B" },
        TEncodeCase { "a\r\nb", "a%0D%0Ab" }, TEncodeCase { "J\xC3\xBCrgen", "J\xC3\xBCrgen" },
        TEncodeCase { "[]?#/`$`", "[]?#/`$`" }),
    CaseNumberedBy([](const TEncodeCase& c) { return c.Value; }));

// A records file in a folder of its own, filled with the given results.
class PostDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test programs that run at the same time out of each other's folder.
        Folder = std::filesystem::temp_directory_path() / ("brikavo-postdata-" + std::to_string(::getpid()));
        std::filesystem::create_directories(Folder);
    }
    void TearDown() override { std::filesystem::remove_all(Folder); }

    // Fills one list, then returns a second one opened on the same file with the same seed, so the
    // results reach the test through the file. Removing the file first makes each call start from
    // an empty table.
    TRecordsList Table(const std::vector<std::pair<std::int32_t, std::string>>& results)
    {
        const std::string file = (Folder / "records.tbl").string();
        std::filesystem::remove(file);
        TRecordsList table(10, file, RecordsSeed);
        for (const auto& [score, name] : results)
            EXPECT_TRUE(table.Insert(score, name).Ok());
        return TRecordsList(10, file, RecordsSeed);
    }

    std::filesystem::path Folder;
};

// The entries from index `from` up to 9. Each ends in "&", so the r field can follow directly; 5
// gives n[5] to n[9].
std::string EmptyEntries(int from)
{
    std::string text;
    for (int i = from; i < 10; ++i)
        text += "n[" + std::to_string(i) + "]=Empty&s[" + std::to_string(i) + "]=0&";
    return text;
}

TEST_F(PostDataTest, FreshTableGivesTenEmptyEntriesAndCheckValueZero)
{
    const TRecordsList table = Table({});
    EXPECT_EQ(CheckValue(table), 0);
    EXPECT_EQ(BuildPostData(table, "Brikavo"), "g=Brikavo&" + EmptyEntries(0) + "r=0&nr=10");
}

TEST_F(PostDataTest, NamesAreSentAsStoredWithTheStructuralCharactersEncoded)
{
    // Inserted out of order on purpose: the body must list the highest score first. The check
    // value is 1500*1 + 1200*2 + 900*3 + 700*4 + 300*5 = 10900.
    const TRecordsList table = Table({ { 700, "J\xC3\xBCrgen" }, { 1500, "Ann Lee" }, { 300, "50%+ win" },
        { 1200, "R&D" }, { 900, "x=y" } });
    EXPECT_EQ(BuildPostData(table, "Brikavo"),
        "g=Brikavo&n[0]=Ann "
        "Lee&s[0]=1500&n[1]=R%26D&s[1]=1200&n[2]=x%3Dy&s[2]=900&n[3]=J\xC3\xBCrgen&s[3]=700&"
        "n[4]=50%25%2B win&s[4]=300&"
            + EmptyEntries(5) + "r=10900&nr=10");
}

struct TCheckCase {
    std::vector<std::pair<std::int32_t, std::string>> Results;
    std::int32_t Expected;
    const char* Why;
    friend void PrintTo(const TCheckCase& c, std::ostream* out) { *out << c.Why; }
};

// Takes the parameter through WithParamInterface because PostDataTest already brings in
// ::testing::Test, which TestWithParam would add a second time.
class CheckValueTest : public PostDataTest, public ::testing::WithParamInterface<TCheckCase> { };

TEST_P(CheckValueTest, WeighsEachScoreByItsPositionFromOne)
{
    EXPECT_EQ(CheckValue(Table(GetParam().Results)), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Tables, CheckValueTest,
    ::testing::Values(TCheckCase { {}, 0, "zeros" },
        // The best entry has weight 1, not 0: 100 * 1.
        TCheckCase { { { 100, "a" } }, 100, "best entry weighs one" },
        // 9000 + 2 * 8000 % 9973 = 9000 + 6027: each term is reduced, the sum is not.
        TCheckCase { { { 9000, "a" }, { 8000, "b" } }, 15027, "terms reduced one by one" },
        // 2147483647 % 9973 = 7530; 2 * 2147483647 wraps to -2 in 32 bits and keeps its sign.
        TCheckCase { { { 2147483647, "a" }, { 2147483647, "b" } }, 7528, "products wrap in 32 bits" }),
    CaseNamedBy([](const TCheckCase& c) { return c.Why; }));

} // namespace
