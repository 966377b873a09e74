#include "commandline.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

const TProgramText Program { "stakko", "A game.", "Plays." };

// --help and --version answer without starting the program (no display is
// needed for them); anything else is left for the window system's library.
TEST(CommandLine, HelpAndVersionAnswerOthersRun)
{
    const struct {
        std::vector<std::string> Arguments;
        std::optional<int> Exit;
        const char* Starts;
    } cases[] = {
        { {}, std::nullopt, "" },
        { { "-platform", "offscreen" }, std::nullopt, "" },
        { { "--help" }, 0, "Usage: stakko [--help] [--version]\nA game.\n\nPlays.\n" },
        { { "-h" }, 0, "Usage: stakko" },
        { { "-display", ":31", "--version" }, 0, "stakko (Brikavo) " },
    };
    for (const auto& c : cases) {
        std::ostringstream out;
        EXPECT_EQ(AnswerCommandLine(c.Arguments, Program, out), c.Exit);
        EXPECT_EQ(out.str().rfind(c.Starts, 0), 0u) << out.str();
        if (!c.Exit) {
            EXPECT_TRUE(out.str().empty());
        }
    }
    std::ostringstream version;
    (void)AnswerCommandLine({ "--version" }, Program, version);
    EXPECT_EQ(version.str(), std::string("stakko (Brikavo) ") + GameVersion() + "\n");
    EXPECT_STRNE(GameVersion(), "");
}

// Every text of the help goes through the translator, the program's name
// put into the translated usage line; without one the help is the English
// text as it always was.
TEST(CommandLine, HelpTextsGoThroughTheTranslator)
{
    std::vector<std::string> asked;
    const TTextTranslator marked = [&asked](const std::string& english) {
        asked.push_back(english);
        return "<" + english + ">";
    };
    std::ostringstream out;
    ASSERT_EQ(AnswerCommandLine({ "--help" }, Program, out, marked), 0);
    EXPECT_EQ(
        out.str().rfind("<Usage: stakko [--help] [--version]>\n<A game.>\n\n<Plays.>\n\n<Options:\n", 0), 0u)
        << out.str();
    std::vector<std::string> expected = CommandLineTexts();
    expected.insert(expected.begin() + 1, { Program.Summary, Program.Description });
    EXPECT_EQ(asked, expected);

    std::ostringstream english;
    ASSERT_EQ(AnswerCommandLine({ "--help" }, Program, english), 0);
    EXPECT_EQ(english.str(),
        "Usage: stakko [--help] [--version]\n"
        "A game.\n\n"
        "Plays.\n\n"
        "Options:\n"
        "  -h, --help     show this text and exit\n"
        "      --version  show the version and exit\n\n"
        "Files:\n"
        "  A program folder that can be written and holds the game's data (such as\n"
        "  the build's bin folder) keeps the settings, best scores and saved games.\n"
        "  Otherwise, as for an installed game, they go to $XDG_DATA_HOME/brikavo\n"
        "  (default ~/.local/share/brikavo), made on the first run; the game's data\n"
        "  is read from there first, then from the program folder or\n"
        "  ../share/brikavo beside it.\n");
}

} // namespace
