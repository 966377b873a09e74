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
        // Notes and blank lines are kept silently; unknown lines are kept and
        // named in one message.
        TOptionsCase { "NotesKept", "# mine\n\nKeepGameInProgress=0\n", false, { "# mine", "" }, "" },
        TOptionsCase { "UnknownKept", "# mine\nColourAid=2\n\nKeepGameInProgress=0\nnonsense", false,
            { "# mine", "ColourAid=2", "", "nonsense" },
            "options.cfg, lines 2, 5: not an option this game knows; kept as it stands." },
        TOptionsCase { "NameIsCaseSensitive", "keepgameinprogress=0\n", false, { "keepgameinprogress=0" },
            "options.cfg, line 1: not an option" },
        // Bytes that are not text are dropped, not written back.
        TOptionsCase { "Binary", std::string("KeepGameInProgress=0\n\x01\x02\xff\x00z\nA=\x7f\n", 31), false,
            {}, "options.cfg, lines 2, 3: not text; dropped." },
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
        "KeepGameInProgress=0\r\nKindSymbols=0\r\nLatencyReadout=0\r\nGamepads=0\r\nLandingShadow=0\r\n"
        "Kicks=0\r\nSoftDrop=0\r\nEscapePauses=0\r\nFairOrder=0\r\nWindowScale=1\r\nFullScreen=0\r\n"
        "SkinWidth=400\r\nSkinHeight=500\r\nLanguage=system\r\n"
        "ColourAid=2\r\n# note\r\n");
    TGameOptions again;
    // The unknown line is named, and kept.
    EXPECT_FALSE(ReadGameOptionsFile(folder.File("options.cfg"), again).Ok());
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
        EXPECT_NE(
            ReadAll(folder.File("options.cfg")).find(std::string(extra.Name) + "=1\r\n"), std::string::npos);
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

namespace {

// Random bytes give one message naming the file, and every option keeps a
// valid value.
TEST(GameOptionsFile, RandomBytesGiveOneClearMessage)
{
    std::string bytes;
    std::uint32_t state = 12345;
    for (int i = 0; i < 400; ++i) {
        state = state * 1103515245u + 12345u;
        bytes += static_cast<char>(state >> 24);
    }
    TGameOptions options;
    const TResult read = ParseGameOptions(bytes, options, "options.cfg");
    ASSERT_FALSE(read.Ok());
    EXPECT_NE(read.Message().find("options.cfg, lines "), std::string::npos) << read.Message();
    EXPECT_NE(read.Message().find("not text; dropped"), std::string::npos) << read.Message();
    EXPECT_GE(options.WindowScale, 1);
    EXPECT_LE(options.WindowScale, MaxWindowScale);
    // Nothing of the garbage that is not text would be written back.
    for (const auto& line : options.OtherLines)
        EXPECT_EQ(line.find_first_of(std::string("\0\x01\x7f", 3)), std::string::npos);
}

// The new rules are off by default; the preset turns on exactly five of them
// and leaves the rest.
TEST(GameOptions, ModernPresetTurnsOnTheFiveRules)
{
    TGameOptions options;
    EXPECT_FALSE(IsModernPreset(options));
    EXPECT_FALSE(options.LandingShadow || options.Kicks || options.SoftDrop || options.EscapePauses
        || options.FairOrder);
    EXPECT_EQ(options.WindowScale, 1);
    options.KeepGameInProgress = false;
    ApplyModernPreset(options);
    EXPECT_TRUE(IsModernPreset(options));
    EXPECT_TRUE(options.LandingShadow && options.Kicks && options.SoftDrop && options.EscapePauses
        && options.FairOrder);
    EXPECT_FALSE(options.KeepGameInProgress || options.KindSymbols);
    EXPECT_EQ(options.WindowScale, 1);
    options.Kicks = false;
    EXPECT_FALSE(IsModernPreset(options));
}

struct TScaleCase {
    const char* Text;
    int Scale;
    bool Ok;
};

TEST(GameOptions, WindowScaleIsAWholeFactorFromOneToThree)
{
    for (const TScaleCase& c : { TScaleCase { "WindowScale=2", 2, true },
             TScaleCase { "WindowScale=3", 3, true }, TScaleCase { "WindowScale=4", 1, false },
             TScaleCase { "WindowScale=0", 1, false }, TScaleCase { "WindowScale=1.5", 1, false } }) {
        TGameOptions options;
        options.WindowScale = 2;
        EXPECT_EQ(ParseGameOptions(c.Text, options, "options.cfg").Ok(), c.Ok) << c.Text;
        EXPECT_EQ(options.WindowScale, c.Scale) << c.Text;
    }
}

// The remembered skin size chooses the full-screen factor before the skin is
// read: a size of nothing or one beyond any screen would give no factor, so
// it falls back to the standard skin's.
TEST(GameOptions, FullScreenAndTheRememberedSkinSizeReadBack)
{
    struct TCase {
        const char* Text;
        bool FullScreen;
        int Width;
        int Height;
        bool Ok;
    };
    for (const TCase& c : { TCase { "FullScreen=1\nSkinWidth=320\nSkinHeight=240", true, 320, 240, true },
             TCase { "FullScreen=2\nSkinWidth=0\nSkinHeight=4097", false, 400, 500, false },
             TCase { "SkinWidth=-400\nSkinHeight=99999999999999999999", false, 400, 500, false } }) {
        TGameOptions options;
        EXPECT_EQ(ParseGameOptions(c.Text, options, "options.cfg").Ok(), c.Ok) << c.Text;
        EXPECT_EQ(options.FullScreen, c.FullScreen) << c.Text;
        EXPECT_EQ(options.SkinWidth, c.Width) << c.Text;
        EXPECT_EQ(options.SkinHeight, c.Height) << c.Text;
    }
}

struct TLanguageCase {
    const char* Text;
    const char* Language;
    bool Ok;
};

// The language is one of the known words exactly; anything else (another
// case, a locale name, an empty value) gives the default and names the line.
TEST(GameOptions, LanguageIsOneOfTheShippedChoices)
{
    for (const TLanguageCase& c :
        { TLanguageCase { "Language=de", "de", true }, TLanguageCase { "Language = es ", "es", true },
            TLanguageCase { "Language=system", "system", true }, TLanguageCase { "Language=en", "en", true },
            TLanguageCase { "Language=DE", "system", false },
            TLanguageCase { "Language=de_DE", "system", false },
            TLanguageCase { "Language=", "system", false },
            TLanguageCase { "Language=xx", "system", false } }) {
        TGameOptions options;
        options.Language = "fr";
        const TResult result = ParseGameOptions(c.Text, options, "options.cfg");
        EXPECT_EQ(result.Ok(), c.Ok) << c.Text;
        EXPECT_EQ(options.Language, c.Language) << c.Text;
        if (!c.Ok) {
            EXPECT_NE(result.Message().find("options.cfg, line 1:"), std::string::npos) << result.Message();
        }

    }
    TGameOptions chosen;
    chosen.Language = "fr";
    TGameOptions again;
    ASSERT_TRUE(ParseGameOptions(FormatGameOptions(chosen), again, "options.cfg").Ok());
    EXPECT_EQ(again.Language, "fr");
}

} // namespace
