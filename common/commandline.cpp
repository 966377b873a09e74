#include "commandline.h"

#include <ostream>

#ifndef BRIKAVO_VERSION
#error "BRIKAVO_VERSION comes from the project's version in CMakeLists.txt"
#endif

const char* GameVersion()
{
    return BRIKAVO_VERSION;
}

std::optional<int> AnswerCommandLine(
    const std::vector<std::string>& arguments, const TProgramText& program, std::ostream& out)
{
    for (const std::string& argument : arguments) {
        if (argument == "--help" || argument == "-h") {
            out << "Usage: " << program.Name << " [--help] [--version]\n"
                << program.Summary << "\n\n"
                << program.Description << "\n\n"
                << "Options:\n"
                << "  -h, --help     show this text and exit\n"
                << "      --version  show the version and exit\n\n"
                << "Files:\n"
                << "  A program folder that can be written and holds the game's data (such as\n"
                << "  the build's bin folder) keeps the settings, best scores and saved games.\n"
                << "  Otherwise, as for an installed game, they go to $XDG_DATA_HOME/brikavo\n"
                << "  (default ~/.local/share/brikavo), made on the first run; the game's data\n"
                << "  is read from there first, then from the program folder or\n"
                << "  ../share/brikavo beside it.\n";
            return 0;
        }
        if (argument == "--version") {
            out << program.Name << " (Brikavo) " << GameVersion() << "\n";
            return 0;
        }
    }
    return std::nullopt;
}
