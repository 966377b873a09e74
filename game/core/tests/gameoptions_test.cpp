#include "gameoptions.h"
#include "testfiles.h"

#include <gtest/gtest.h>

namespace {

struct TOptionsCase {
    std::string Name;
    std::string Text;
    bool KeepGameInProgress;
    std::vector<std::string> OtherLines;
    std::string Problem; // the start of the message, empty when none
};

class ParseGameOptionsTest : public ::testing::TestWithParam<TOptionsCase> { };

TEST_P(ParseGameOptionsTest, ReadsWhatTheLinesSay)
{
    TGameOptions options;
    options.KeepGameInProgress = !TGameOptions {}.KeepGameInProgress;
    const auto result = ParseGameOptions(GetParam().Text, options, "options.cfg");
    EXPECT_EQ(options.KeepGameInProgress, GetParam().KeepGameInProgress);
    EXPECT_EQ(options.OtherLines, GetParam().OtherLines);
    if (GetParam().Problem.empty())
        EXPECT_TRUE(result.Ok()) << result.Message();
    else
        EXPECT_EQ(result.Message().rfind(GetParam().Problem, 0), 0u) << result.Message();
}

INSTANTIATE_TEST_SUITE_P(Lines, ParseGameOptionsTest,
    ::testing::Values(
        // An option no line names keeps what it had.
        TOptionsCase { "Empty", "", false, {}, "" },
        TOptionsCase { "Off", "KeepGameInProgress=0\r\n", false, {}, "" },
        TOptionsCase { "OnWithSpaces", "  KeepGameInProgress = 1 \n", true, {}, "" },
        TOptionsCase { "LaterLineWins", "KeepGameInProgress=1\nKeepGameInProgress=0\n", false, {}, "" },
        TOptionsCase { "UnknownKept", "# mine\nColourAid=2\n\nKeepGameInProgress=0\nnonsense", false,
            { "# mine", "ColourAid=2", "", "nonsense" }, "" },
        TOptionsCase {
            "NameIsCaseSensitive", "keepgameinprogress=0\n", false, { "keepgameinprogress=0" }, "" },
        // A bad value gives the default, not the value held before.
        TOptionsCase { "NotANumber", "x\nKeepGameInProgress=yes\n", true, { "x" },
            "options.cfg, line 2: \"yes\" is not a valid value of KeepGameInProgress; the default 1" },
        TOptionsCase { "OutOfRange", "KeepGameInProgress=2", true, {}, "options.cfg, line 1" },
        TOptionsCase { "EmptyValue", "KeepGameInProgress=", true, {}, "options.cfg, line 1" }),
    [](const auto& info) { return info.param.Name; });

TEST(GameOptionsFile, WritesKnownOptionsFirstAndReadsThemBack)
{
    TScratchFolder folder;
    TGameOptions options;
    options.KeepGameInProgress = false;
    options.OtherLines = { "ColourAid=2", "# note" };
    ASSERT_TRUE(WriteGameOptionsFile(folder.File("options.cfg"), options, TPosixWrite::Instance()).Ok());
    EXPECT_EQ(ReadAll(folder.File("options.cfg")),
        "KeepGameInProgress=0\r\nKindSymbols=0\r\nLatencyReadout=0\r\nGamepads=0\r\nColourAid=2\r\n# note\r\n");
    TGameOptions again;
    ASSERT_TRUE(ReadGameOptionsFile(folder.File("options.cfg"), again).Ok());
    EXPECT_FALSE(again.KeepGameInProgress);
    EXPECT_EQ(again.OtherLines, options.OtherLines);
}

// The extras are off unless the player turned them on; each is stored on its
// own line and comes back alone, whatever the others hold.
TEST(GameOptionsFile, EachExtraIsOffByDefaultAndComesBackAlone)
{
    const TGameOptions defaults;
    EXPECT_FALSE(defaults.KindSymbols);
    EXPECT_FALSE(defaults.LatencyReadout);
    EXPECT_FALSE(defaults.Gamepads);
    struct TExtra {
        const char* Name;
        bool TGameOptions::*Field;
    };
    for (const TExtra& extra : { TExtra { "KindSymbols", &TGameOptions::KindSymbols },
             TExtra { "LatencyReadout", &TGameOptions::LatencyReadout },
             TExtra { "Gamepads", &TGameOptions::Gamepads } }) {
        SCOPED_TRACE(extra.Name);
        TScratchFolder folder;
        TGameOptions options;
        options.*extra.Field = true;
        ASSERT_TRUE(WriteGameOptionsFile(folder.File("options.cfg"), options, TPosixWrite::Instance()).Ok());
        EXPECT_NE(ReadAll(folder.File("options.cfg")).find(std::string(extra.Name) + "=1\r\n"), std::string::npos);
        TGameOptions again;
        ASSERT_TRUE(ReadGameOptionsFile(folder.File("options.cfg"), again).Ok());
        EXPECT_EQ(again.KindSymbols, options.KindSymbols);
        EXPECT_EQ(again.LatencyReadout, options.LatencyReadout);
        EXPECT_EQ(again.Gamepads, options.Gamepads);
        EXPECT_EQ(again.KeepGameInProgress, options.KeepGameInProgress);
        // A bad value is the default: off.
        TGameOptions bad;
        bad.*extra.Field = true;
        EXPECT_FALSE(ParseGameOptions(std::string(extra.Name) + "=on\n", bad, "options.cfg").Ok());
        EXPECT_FALSE(bad.*extra.Field);
    }
}

TEST(GameOptionsFile, MissingFileGivesDefaultsWithoutComplaint)
{
    TScratchFolder folder;
    TGameOptions options;
    EXPECT_TRUE(ReadGameOptionsFile(folder.File("options.cfg"), options).Ok());
    EXPECT_EQ(options.KeepGameInProgress, TGameOptions {}.KeepGameInProgress);
    EXPECT_EQ(folder.Names(), std::set<std::string> {});
}

// A full disk while writing must not cost the player the options already stored.
TEST(GameOptionsFile, FailedWriteKeepsThePreviousFile)
{
    TScratchFolder folder;
    WriteRaw(folder.File("options.cfg"), "KeepGameInProgress=0\r\n");
    TGameOptions options;
    options.OtherLines = { "Another=1" };
    TFailingWrite disk(5);
    EXPECT_FALSE(WriteGameOptionsFile(folder.File("options.cfg"), options, disk).Ok());
    EXPECT_EQ(ReadAll(folder.File("options.cfg")), "KeepGameInProgress=0\r\n");
    EXPECT_EQ(folder.Names(), std::set<std::string> { "options.cfg" });
}

TEST(GameOptionsFile, LineEndInsideAKeptLineIsRefused)
{
    TScratchFolder folder;
    TGameOptions options;
    options.OtherLines = { "a\nKeepGameInProgress=0" };
    EXPECT_FALSE(WriteGameOptionsFile(folder.File("options.cfg"), options, TPosixWrite::Instance()).Ok());
    EXPECT_EQ(folder.Names(), std::set<std::string> {});
}

} // namespace
