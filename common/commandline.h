#pragma once

// The options every program of the game answers before it opens a window:
// --help and --version. Everything else on the command line is left to the
// window system's library (for example -platform or -display).

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

struct TProgramText {
    std::string Name; // the program file's name, as typed
    std::string Summary; // one line: what the program is
    std::string Description; // what it does and where its files go, wrapped
};

// Puts an English text in the reader's language; empty keeps the English.
using TTextTranslator = std::function<std::string(const std::string&)>;

// The exit code when an option asks for a text instead of the program
// (written to `out`); nothing when the program is to run. Every text of the
// help, the program's summary and description among them, goes through
// `translate` (the usage line with "%1" standing for the program's name).
[[nodiscard]] std::optional<int> AnswerCommandLine(const std::vector<std::string>& arguments,
    const TProgramText& program, std::ostream& out, const TTextTranslator& translate = {});

// The help's own texts, as AnswerCommandLine hands them to the translator.
[[nodiscard]] const std::vector<std::string>& CommandLineTexts();

// The version of the game, the same for both programs.
[[nodiscard]] const char* GameVersion();
