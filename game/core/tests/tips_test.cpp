/*
 * Checks the start-up tips and the update offer by calling their functions directly and comparing
 * decisions, messages and file contents. The tip tests share a fixture with a scratch counter
 * file: a simulated run passes the tips in order to ConsiderTip, which updates that file, so
 * counts carry over from run to run and the order of calls matters. Failures are read from a
 * status object. The later tests use no file and cover tip wording, day numbers, the updater path
 * and the age at which an update is offered.
 */
#include "tips.h"

#include "testfiles.h"
#include "textlines.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// The counter file in a scratch folder and the two calls of one start-up.
class TipCounterTest : public ::testing::Test {
protected:
    // One run: tip 0 then tip 1; the tips shown, as their numbers.
    std::vector<int> Run()
    {
        std::vector<int> shown;
        for (const TTip& tip : Tips) {
            const TTipDecision decision = ConsiderTip(Path, tip.Index, tip.Period);
            // ASSERT_TRUE would not compile here, because it returns void from a function that has
            // a result. After a failure the loop goes on to the next tip.
            EXPECT_TRUE(decision.Status.Ok()) << decision.Status.Message();
            if (decision.Show)
                shown.push_back(tip.Index);
        }
        return shown;
    }
    // Binary mode keeps \r\n as given on Windows too. The temporary stream closes at the end of
    // the statement, so the next call reads the full text.
    void WriteCounters(const std::string& text) { std::ofstream(Path, std::ios::binary) << text; }
    std::vector<std::string> Counters() const { return SplitLines(ReadAll(Path)); }

    // Must stay declared before Path, whose initialiser calls it: members are built in declaration
    // order.
    TScratchFolder Folder;
    std::string Path = Folder.File(std::string(TipCounterFileName));
};

TEST_F(TipCounterTest, FromAFreshStartTip0ThenTip1ThenTheirPeriods)
{
    std::vector<std::vector<int>> runs;
    for (int run = 1; run <= 60; ++run)
        runs.push_back(Run());
    // A run adds one to both counters whether or not a tip shows.
    EXPECT_EQ(Counters(), (std::vector<std::string> { "60", "60", "0", "0", "0", "0", "0", "0", "0", "0" }));
    // The split lines no longer show their line ends, so the raw bytes are compared.
    EXPECT_EQ(ReadAll(Path).substr(0, 8), "60\r\n60\r\n");
    for (int run = 1; run <= 60; ++run) {
        std::vector<int> expected;
        // Within 60 runs tip 0 is due at 1 and 40, tip 1 at 2, 30 and 60.
        if (run == 1 || run % 40 == 0)
            expected.push_back(0);
        if (run == 2 || run % 30 == 0)
            expected.push_back(1);
        EXPECT_EQ(runs[static_cast<std::size_t>(run - 1)], expected) << "run " << run;
    }
}

TEST_F(TipCounterTest, TheFirstRunWritesOneAndNineZeros)
{
    EXPECT_EQ(Run(), std::vector<int> { 0 });
    EXPECT_EQ(Counters(), (std::vector<std::string> { "1", "1", "0", "0", "0", "0", "0", "0", "0", "0" }));
}

struct TSingleLineCase {
    const char* Name;
    const char* Text;
};

class SingleLineCounterTest : public TipCounterTest,
                              public ::testing::WithParamInterface<TSingleLineCase> { };

// A lone line is discarded even when it is a valid number: 25 becomes 1, not 26, and tip 0 shows
// as on a fresh start.
TEST_P(SingleLineCounterTest, IsResetToTenZerosAndThenCounted)
{
    WriteCounters(GetParam().Text);
    EXPECT_EQ(Run(), std::vector<int> { 0 });
    EXPECT_EQ(Counters(), (std::vector<std::string> { "1", "1", "0", "0", "0", "0", "0", "0", "0", "0" }));
}

INSTANTIATE_TEST_SUITE_P(Lines, SingleLineCounterTest,
    ::testing::Values(TSingleLineCase { "Number", "25\r\n" }, TSingleLineCase { "NoLineEnd", "7" },
        TSingleLineCase { "NotANumber", "rubbish\r\n" }),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(TipCounterTest, ACounterAt39ReachesItsPeriodAndShows)
{
    // Tip 0 goes from 39 to 40 and shows; tip 1 goes from 5 to 6, which is neither 2 nor a
    // multiple of 30.
    WriteCounters("39\r\n5\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n");
    EXPECT_EQ(Run(), std::vector<int> { 0 });
    EXPECT_EQ(Counters()[0], "40");
    EXPECT_EQ(Counters()[1], "6");
}

TEST_F(TipCounterTest, AUsedTipComesBackOnlyAtItsPeriod)
{
    Run();
    ASSERT_TRUE(MarkTipUsed(Path, 1).Ok());
    EXPECT_EQ(Counters()[1], "10");
    std::vector<int> shownAt;
    // A run is recorded whichever tip shows, but counter 0 only gets from 2 to 30 here, short of
    // its 40, so tip 1 alone can add an entry.
    for (int run = 2; run <= 30; ++run)
        if (!Run().empty())
            shownAt.push_back(run);
    // Counter 1 went 10 -> 11 at run 2, so it reaches 30 at run 21.
    EXPECT_EQ(shownAt, std::vector<int> { 21 });
}

struct TBadFileCase {
    const char* Name;
    const char* Text;
    const char* Expected; // part of the message
};

class BadCounterFileTest : public TipCounterTest, public ::testing::WithParamInterface<TBadFileCase> { };

TEST_P(BadCounterFileTest, FailsNamingTheLineAndKeepsTheFile)
{
    WriteCounters(GetParam().Text);
    const TTipDecision decision = ConsiderTip(Path, 1, 30);
    EXPECT_FALSE(decision.Status.Ok());
    EXPECT_FALSE(decision.Show);
    EXPECT_NE(decision.Status.Message().find(GetParam().Expected), std::string::npos)
        << decision.Status.Message();
    EXPECT_NE(decision.Status.Message().find("fmess1.txt"), std::string::npos);
    EXPECT_EQ(ReadAll(Path), GetParam().Text);
}

INSTANTIATE_TEST_SUITE_P(Files, BadCounterFileTest,
    ::testing::Values(TBadFileCase { "Empty", "", "line 2" },
        TBadFileCase { "Letters", "1\r\nx1\r\n0\r\n", "line 2" },
        TBadFileCase { "Negative", "1\r\n-3\r\n0\r\n", "-3" },
        TBadFileCase { "Spaces", "1\r\n 2\r\n0\r\n", "line 2" }),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(TipCounterTest, MarkingATipOnAMissingFileFailsAndCreatesNothing)
{
    // Unlike ConsiderTip, marking does not start a new counter file.
    const TResult marked = MarkTipUsed(Path, 0);
    EXPECT_FALSE(marked.Ok());
    EXPECT_NE(marked.Message().find("fmess1.txt"), std::string::npos);
    EXPECT_TRUE(Folder.Names().empty());
}

// The texts came from source in which a doubled apostrophe inside a quoted
// string wrote one; the player must read 'Game settings' and game's.
TEST(TipTextTest, MenuNamesAndThePossessiveCarrySingleApostrophes)
{
    for (const TTip& tip : Tips)
        EXPECT_EQ(std::string_view(tip.Text).find("''"), std::string_view::npos) << tip.Text;
    EXPECT_NE(std::string_view(Tips[0].Text).find("the 'Game settings' in 'Settings' ->'Game settings' menu"),
        std::string_view::npos);
    EXPECT_NE(
        std::string_view(Tips[1].Text).find("our game's skins by selecting 'Settings' ->'Set new skin'."),
        std::string_view::npos);
}

// 31 December 1899 is day 1, which makes 1 January 1900 day 2. The last check steps over 29
// February 2024.
TEST(DaySerialTest, CountsDaysFromTheThirtiethOfDecember1899)
{
    EXPECT_EQ(DaySerial(1899, 12, 30), 0);
    EXPECT_EQ(DaySerial(1900, 1, 1), 2);
    EXPECT_EQ(DaySerial(2000, 1, 1), 36526);
    EXPECT_EQ(DaySerial(2024, 3, 1) - DaySerial(2024, 2, 28), 2);
}

// A trailing slash or backslash is kept and not doubled, whatever the platform; a folder without
// one gets a slash.
TEST(UpdaterPathTest, OneSeparatorBetweenFolderAndProgram)
{
#ifdef _WIN32
    const std::string program = "updrix.exe";
#else
    const std::string program = "updrix";
#endif
    EXPECT_EQ(UpdaterPath("/opt/updrix"), "/opt/updrix/" + program);
    EXPECT_EQ(UpdaterPath("/opt/updrix/"), "/opt/updrix/" + program);
    EXPECT_EQ(UpdaterPath("C:\\Updrix\\"), "C:\\Updrix\\" + program);
}

struct TOfferCase {
    const char* Name;
    std::string LastUpdate;
    bool Offer;
};

class UpdateOfferTest : public ::testing::TestWithParam<TOfferCase> { };

// A fixed day keeps the results independent of the clock.
constexpr int Today = 46000;

TEST_P(UpdateOfferTest, OffersWhenTheLastCheckIsMoreThanTwentyDaysOld)
{
    const TUpdateDecision decision = DecideUpdateOffer(GetParam().LastUpdate, Today);
    ASSERT_TRUE(decision.Status.Ok());
    EXPECT_EQ(decision.Offer, GetParam().Offer);
}

// The limit is strict: 45980 is 20 days old and gives no offer, 45979 gives one. Declining stores
// an earlier day than the real one, so the next offer comes sooner: a decline on 45997 still
// holds, one on 45996 has run out.
INSTANTIATE_TEST_SUITE_P(Dates, UpdateOfferTest,
    ::testing::Values(TOfferCase { "Minus20", std::to_string(Today - 20), false },
        TOfferCase { "Minus21", std::to_string(Today - 21), true }, TOfferCase { "Missing", "", true },
        TOfferCase { "Today", std::to_string(Today), false },
        TOfferCase { "DeclinedThreeDaysAgo", std::to_string(DeclinedLastUpdate(Today - 3)), false },
        TOfferCase { "DeclinedFourDaysAgo", std::to_string(DeclinedLastUpdate(Today - 4)), true }),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(UpdateOfferTest, ALastUpdateThatIsNoNumberFailsAndOffersNothing)
{
    const TUpdateDecision decision = DecideUpdateOffer("yesterday", Today);
    EXPECT_FALSE(decision.Status.Ok());
    EXPECT_FALSE(decision.Offer);
    EXPECT_NE(decision.Status.Message().find("yesterday"), std::string::npos);
}

} // namespace
