/*
 * Answers the help and version options and tells the caller, through an optional exit code,
 * whether to stop or carry on. The help is put together from the program's own texts and the
 * shared list in CommandLineTexts, each translated before it is written.
 */
#include "commandline.h"

#include <ostream>

#ifndef BRIKAVO_VERSION
#error "BRIKAVO_VERSION comes from the project's version in CMakeLists.txt"
#endif

const char* GameVersion()
{
    return BRIKAVO_VERSION;
}

namespace {

// The usage line, given the program's name.
void WriteUsage(std::ostream& out, const std::string& pattern, const std::string& name)
{
    // The name goes in after translation, so a translated line may place "%1" anywhere; a line
    // without it is written unchanged.
    const auto at = pattern.find("%1");
    out << (at == std::string::npos ? pattern : pattern.substr(0, at) + name + pattern.substr(at + 2));
}

} // namespace

const std::vector<std::string>& CommandLineTexts()
{
    // AnswerCommandLine picks these by position (usage, options, files), so the order must stay.
    static const std::vector<std::string> texts {
        "Usage: %1 [--help] [--version]",
        "Options:\n"
        "  -h, --help     show this text and exit\n"
        "      --version  show the version and exit",
        "Files:\n"
        "  A program folder that can be written and holds the game's data (such as\n"
        "  the build's bin folder) keeps the settings, best scores and saved games.\n"
        "  Otherwise, as for an installed game, they go to $XDG_DATA_HOME/brikavo\n"
        "  (default ~/.local/share/brikavo), made on the first run; the game's data\n"
        "  is read from there first, then from the program folder or\n"
        "  ../share/brikavo beside it.",
    };
    return texts;
}

std::optional<int> AnswerCommandLine(const std::vector<std::string>& arguments, const TProgramText& program,
    std::ostream& out, const TTextTranslator& translate)
{
    // Calling an empty std::function throws, hence the test before use.
    const auto text
        = [&translate](const std::string& english) { return translate ? translate(english) : english; };
    const auto& texts = CommandLineTexts();
    // The first known option decides: "--version --help" prints only the version. Other arguments
    // are passed over.
    for (const std::string& argument : arguments) {
        if (argument == "--help" || argument == "-h") {
            WriteUsage(out, text(texts[0]), program.Name);
            out << "\n"
                << text(program.Summary) << "\n\n"
                << text(program.Description) << "\n\n"
                << text(texts[1]) << "\n\n"
                << text(texts[2]) << "\n";
            return 0;
        }
        if (argument == "--version") {
            out << program.Name << " (Brikavo) " << GameVersion() << "\n";
            return 0;
        }
    }
    return std::nullopt;
}
