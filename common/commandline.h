#pragma once

// The options every program of the game answers before it opens a window:
// --help and --version. Everything else on the command line is left to the
// window system's library (for example -platform or -display).

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

struct TProgramText {
    std::string Name; // the program file's name, as typed
    std::string Summary; // one line: what the program is
    std::string Description; // what it does and where its files go, wrapped
};

// The exit code when an option asks for a text instead of the program
// (written to `out`); nothing when the program is to run.
[[nodiscard]] std::optional<int> AnswerCommandLine(
    const std::vector<std::string>& arguments, const TProgramText& program, std::ostream& out);

// The version of the game, the same for both programs.
[[nodiscard]] const char* GameVersion();
