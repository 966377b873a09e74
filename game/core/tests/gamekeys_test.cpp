/*
 * Checks how keys are named, bound to the game's actions, turned into text and stored on disk.
 * Bindings start from the defaults, are changed through Bind, Clear or UseSoftDropKeys, and are
 * compared whole or as the text FormatKeyBindings gives. The parse cases feed lines to
 * ParseKeyBindings and compare the result with an edited copy of the default text. Throughout, a
 * key belongs to one action at most, and a refused change leaves the bindings as they were.
 */
#include "gamekeys.h"
#include "testfiles.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr auto Left = TKeyCommand::Left;
constexpr auto Drop = TKeyCommand::Drop;
constexpr auto Pause = TKeyCommand::Pause;
constexpr auto StartStop = TKeyCommand::StartStop;

// An action without a key still has its line, and a second key follows after a space. The parse
// cases cut their expected texts out of this one, so its order and spelling count.
const std::string DefaultText
    = "Left=Left\r\nRight=Right\r\nRotate=Up\r\nDrop=Down\r\nSoftDrop=\r\nPause=P\r\n"
      "StartStop=\r\nNewGame=F2 Ctrl+N\r\nMinimize=Escape\r\nOptions=O\r\nHelp=F1\r\n";

TEST(KeyNames, EveryOfferedKeyRoundTripsAndOthersHaveNoName)
{
    for (const char* name :
        { "Left", "Space", "PageDown", "F1", "F12", "A", "Z", "0", "9", "=", "\\", "Ctrl+N", "Ctrl+F2" }) {
        const auto key = KeyOfName(name);
        ASSERT_TRUE(key) << name;
        EXPECT_EQ(KeyName(*key), name);
    }
    // Names must match exactly: a lower-case letter, a padded number as in F01 or a doubled Ctrl+
    // gives no key, so a key has one spelling in the file.
    for (const char* name : { "", "a", "F0", "F13", "F01", "Shift", "LeftArrow", "AB", "\xC3\xA9", "Ctrl+",
             "Ctrl+Ctrl+N", "Ctrl+a" })
        EXPECT_FALSE(KeyOfName(name)) << name;
    EXPECT_FALSE(KeyName(NoKey));
    EXPECT_FALSE(KeyName(0x01000020)); // Shift
    EXPECT_FALSE(KeyName('a'));
}

TEST(KeyBindings, DefaultsAreTheGamesKeys)
{
    EXPECT_EQ(FormatKeyBindings(TKeyBindings::Defaults()), DefaultText);
    const auto d = TKeyBindings::Defaults();
    EXPECT_EQ(d.CommandOf(KeyCodes::Down), Drop);
    EXPECT_EQ(d.CommandOf('P'), Pause);
    // Empty places hold NoKey, as StartStop's first one does, yet looking NoKey up must not find
    // the action of an empty place.
    EXPECT_FALSE(d.CommandOf(NoKey));
    EXPECT_EQ(d.Key(StartStop, 0), NoKey);
    // Function keys have consecutive codes, so F1 + 1 is F2.
    EXPECT_EQ(d.CommandOf(KeyCodes::F1 + 1), TKeyCommand::NewGame);
    // The modifier is part of the key's code: Ctrl+N starts a new game while N alone stays free.
    EXPECT_EQ(d.CommandOf(CtrlModifier | 'N'), TKeyCommand::NewGame);
    EXPECT_FALSE(d.CommandOf('N'));
}

// Switching the soft drop on moves the keys only where they are the game's
// own; switching it off undoes exactly that.
TEST(KeyBindings, SoftDropTakesDownOnlyFromTheGamesOwnKeys)
{
    auto keys = TKeyBindings::Defaults();
    UseSoftDropKeys(keys, true);
    EXPECT_EQ(keys.CommandOf(KeyCodes::Down), TKeyCommand::SoftDrop);
    EXPECT_EQ(keys.CommandOf(KeyCodes::Space), Drop);
    // Switching on twice must change nothing more, or switching off could not lead back to the
    // defaults.
    UseSoftDropKeys(keys, true);
    EXPECT_EQ(keys.CommandOf(KeyCodes::Down), TKeyCommand::SoftDrop);
    UseSoftDropKeys(keys, false);
    EXPECT_EQ(keys, TKeyBindings::Defaults());

    auto chosen = TKeyBindings::Defaults();
    ASSERT_TRUE(chosen.Bind(TKeyCommand::SoftDrop, 0, 'S').Ok());
    const auto before = chosen;
    UseSoftDropKeys(chosen, true);
    EXPECT_EQ(chosen, before);
    auto spaceTaken = TKeyBindings::Defaults();
    // Space is the key Drop would move to, so with Space on Pause the switch has to leave
    // everything alone, in both directions.
    ASSERT_TRUE(spaceTaken.Bind(Pause, 1, KeyCodes::Space).Ok());
    const auto taken = spaceTaken;
    UseSoftDropKeys(spaceTaken, true);
    EXPECT_EQ(spaceTaken, taken);
    UseSoftDropKeys(spaceTaken, false);
    EXPECT_EQ(spaceTaken, taken);
}

TEST(KeyBindings, AKeyOfAnotherActionIsRefusedAndNothingChanges)
{
    auto b = TKeyBindings::Defaults();
    const auto refused = b.Bind(Drop, 1, 'P');
    EXPECT_FALSE(refused.Ok());
    // The message names the action by its title for the player, not by the word Pause used in the
    // file.
    EXPECT_EQ(refused.Message(), "The key P is already used for \"Set/Unset pause\".");
    EXPECT_EQ(b, TKeyBindings::Defaults());
    // The other place of the same action counts too.
    EXPECT_FALSE(b.Bind(Drop, 1, KeyCodes::Down).Ok());
    // Binding the key a place already holds is no conflict.
    EXPECT_TRUE(b.Bind(Drop, 0, KeyCodes::Down).Ok());
    // A code that has no name is refused; it could not be written to the file.
    EXPECT_FALSE(b.Bind(Drop, 1, 0x01000020).Ok());
    // S is free, so it is the place that is refused: an action has places 0 and 1 only.
    EXPECT_FALSE(b.Bind(Drop, 2, 'S').Ok());
    EXPECT_EQ(b, TKeyBindings::Defaults());
}

TEST(KeyBindings, AFreedKeyCanMoveAndPlacesCanBeEmptied)
{
    auto b = TKeyBindings::Defaults();
    // P has to be freed first, since Bind refuses a key that another action still holds.
    b.Clear(Pause, 0);
    ASSERT_TRUE(b.Bind(StartStop, 0, 'P').Ok());
    ASSERT_TRUE(b.Bind(Left, 1, 'A').Ok());
    EXPECT_EQ(b.CommandOf('P'), StartStop);
    EXPECT_EQ(FormatKeyBindings(b),
        "Left=Left A\r\nRight=Right\r\nRotate=Up\r\nDrop=Down\r\nSoftDrop=\r\nPause=\r\nStartStop=P\r\n"
        "NewGame=F2 Ctrl+N\r\nMinimize=Escape\r\nOptions=O\r\nHelp=F1\r\n");
    EXPECT_EQ(ParseKeyBindings(FormatKeyBindings(b), "keys.cfg").Bindings, b);
}

// Name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct TKeysCase {
    std::string Name;
    std::string Text;
    std::string Expected; // the bindings read, as FormatKeyBindings writes them
    std::string Problem; // the start of the message, empty when none
};

class ParseKeysTest : public ::testing::TestWithParam<TKeysCase> { };

TEST_P(ParseKeysTest, ReadsWhatTheLinesSay)
{
    const auto read = ParseKeyBindings(GetParam().Text, "keys.cfg");
    // The bindings are checked even when a problem is expected: a bad line costs only itself, and
    // its action keeps the default key.
    EXPECT_EQ(FormatKeyBindings(read.Bindings), GetParam().Expected);
    if (GetParam().Problem.empty())
        EXPECT_TRUE(read.Result.Ok()) << read.Result.Message();
    else
        EXPECT_EQ(read.Result.Message().rfind(GetParam().Problem, 0), 0u) << read.Result.Message();
    // Whatever the file held, no key may reach two actions.
    std::vector<int> seen;
    // Empty places are passed over, because NoKey may stand in many of them.
    for (int c = 0; c < KeyCommandCount; ++c)
        for (int p = 0; p < KeysPerCommand; ++p)
            if (const int key = read.Bindings.Key(static_cast<TKeyCommand>(c), p); key != NoKey) {
                EXPECT_EQ(std::count(seen.begin(), seen.end(), key), 0);
                seen.push_back(key);
            }
}

// Replaces the first occurrence of from, which must be present: otherwise find gives npos and
// replace throws.
std::string With(std::string text, const std::string& from, const std::string& to)
{
    text.replace(text.find(from), from.size(), to);
    return text;
}

// Lines are not simply bound on top of the defaults. In SwapTwoActions, Left=Right would then be
// refused because Right still held that key; both lines count instead. A conflict between two
// lines goes to the earlier one. Binary passes its length of 6, since the text begins with a zero
// byte that would otherwise end it.
INSTANTIATE_TEST_SUITE_P(Lines, ParseKeysTest,
    ::testing::Values(TKeysCase { "Empty", "", DefaultText, "" },
        TKeysCase { "Defaults", DefaultText, DefaultText, "" },
        TKeysCase {
            "TwoKeysAndSpaces", " Drop =  S\tDown \n", With(DefaultText, "Drop=Down", "Drop=S Down"), "" },
        TKeysCase {
            "EmptyValueUnbinds", "Minimize=\n", With(DefaultText, "Minimize=Escape", "Minimize="), "" },
        // A line may take a default key of an action no line names: that
        // action goes without it and the player is told.
        TKeysCase { "TakesADefaultKey", "StartStop=P\n",
            With(With(DefaultText, "StartStop=", "StartStop=P"), "Pause=P", "Pause="),
            "keys.cfg: the key P of \"Set/Unset pause\" is used by another action." },
        TKeysCase { "SwapTwoActions", "Left=Right\nRight=Left\n",
            With(With(DefaultText, "Left=Left", "Left=Right"), "Right=Right", "Right=Left"), "" },
        TKeysCase { "LaterLineUsesATakenKey", "Left=A\nRight=A\n", With(DefaultText, "Left=Left", "Left=A"),
            "keys.cfg, line 2: The key A is already used for \"Move left\". The line is skipped." },
        TKeysCase { "SameKeyTwiceOnALine", "Drop=S S\n", DefaultText, "keys.cfg, line 1: The key S" },
        TKeysCase { "ThreeKeys", "Drop=A B C\n", DefaultText, "keys.cfg, line 1: More than two keys." },
        TKeysCase { "UnknownKey", "Left=a\n", DefaultText,
            "keys.cfg, line 1: \"a\" is not a key the game knows. The line is skipped." },
        TKeysCase { "UnknownAction", "\n\nJump=Space\n", DefaultText, "keys.cfg, line 3: Not an action" },
        TKeysCase { "NoEquals", "Left\n", DefaultText, "keys.cfg, line 1: Not an action" },
        TKeysCase { "Binary", std::string("\0\xff=\x01\r\r", 6), DefaultText, "keys.cfg, line 1" }),
    [](const auto& info) { return info.param.Name; });

TEST(KeysFile, MissingFileGivesTheDefaultsWithoutAMessage)
{
    TScratchFolder folder;
    const auto read = ReadKeysFile(folder.File("keys.cfg"));
    EXPECT_TRUE(read.Result.Ok());
    EXPECT_EQ(read.Bindings, TKeyBindings::Defaults());
}

TEST(KeysFile, WritesAndReadsBackAndAFailedWriteKeepsThePreviousFile)
{
    TScratchFolder folder;
    auto b = TKeyBindings::Defaults();
    // The extra key makes the bindings differ from the defaults, so a read that fell back to the
    // defaults would be noticed.
    ASSERT_TRUE(b.Bind(Left, 1, 'J').Ok());
    ASSERT_TRUE(WriteKeysFile(folder.File("keys.cfg"), b, TPosixWrite::Instance()).Ok());
    EXPECT_EQ(ReadKeysFile(folder.File("keys.cfg")).Bindings, b);

    // The failing write tries to store the defaults over b, so reading b back proves the old file
    // was not replaced.
    TFailingWrite disk(10);
    EXPECT_FALSE(WriteKeysFile(folder.File("keys.cfg"), TKeyBindings::Defaults(), disk).Ok());
    EXPECT_EQ(ReadKeysFile(folder.File("keys.cfg")).Bindings, b);
    // No half-written file may stay behind in the folder either.
    EXPECT_EQ(folder.Names(), std::set<std::string> { "keys.cfg" });
}

} // namespace
