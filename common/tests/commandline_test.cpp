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

} // namespace
