// Plays the game headless for a number of figures, checking the rules after
// every landing, and reports the run and the process's memory.
//   stakko_autoplay [--figures N] [--games N] [--bottom-up] [--figure-file PATH] [--start-second S]

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include <unistd.h>

#include "autoplay.h"

namespace {
// Resident memory of this process in KiB, from /proc/self/status.
long ResidentKiB()
{
    // The line looks like "VmRSS:     5120 kB": strtol starts after the six characters of the
    // label, skips the blanks and stops at the unit, giving 5120. Without such a line the result
    // is -1.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

bool ParseNumber(const char* text, long& value)
{
    char* end = nullptr;
    value = std::strtol(text, &end, 10);
    // The whole text must be a number: "12" passes, while "12x" leaves `end` before the terminator
    // and an empty text leaves it at the start. A negative number is refused too.
    return end != text && *end == '\0' && value >= 0;
}

int Usage()
{
    std::cerr << "usage: stakko_autoplay [--figures N] [--games N] [--bottom-up] [--figure-file PATH]"
                 " [--start-second S]\n";
    // The exit code 2 keeps a bad command line apart from 1, a broken rule, and 0, a good run.
    return 2;
}
} // namespace

int main(int argc, char** argv)
{
    TAutoplayOptions options;
    options.Figures = 100000;
    options.AppDir = std::filesystem::current_path().string();
    // An option that takes a value matches only when another argument follows, and a number must
    // also parse, so a missing or malformed value ends in Usage like an unknown option.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        long value = 0;
        if (arg == "--bottom-up") {
            options.BottomUp = true;
        } else if (i + 1 < argc && arg == "--figure-file") {
            options.FigureFile = argv[++i];
        } else if (i + 1 < argc && arg == "--figures" && ParseNumber(argv[i + 1], value)) {
            options.Figures = value;
            ++i;
        } else if (i + 1 < argc && arg == "--games" && ParseNumber(argv[i + 1], value)) {
            options.Games = static_cast<int>(value);
            ++i;
        } else if (i + 1 < argc && arg == "--start-second" && ParseNumber(argv[i + 1], value)) {
            options.StartSecond = value;
            ++i;
        } else {
            return Usage();
        }
    }
    // Stays empty when a figure file was given, and so tells below whether there is a file to
    // remove.
    std::filesystem::path ownFile;
    if (options.FigureFile.empty()) {
        ownFile = std::filesystem::temp_directory_path()
            / ("stakko_autoplay_" + std::to_string(getpid()) + ".fig");
        // The unnamed stream closes at the end of this statement, so the file is closed before
        // Autoplay runs.
        std::ofstream(ownFile, std::ios::binary) << ClassicFigureFile;
        options.FigureFile = ownFile.string();
    }
    const long startKiB = ResidentKiB();
    // The highest of the start value and the samples taken at each tenth of the run.
    long peakKiB = startKiB;
    long afterFirstTenth = -1;
    long landings = 0;
    // 100000 figures give a report every 10000 landings. Below ten figures the quotient is 0, and
    // the max keeps the remainder from dividing by zero.
    options.AfterLanding
        = [&, tenth = std::max(1L, options.Figures / 10)](const TStakkoPole&, const TTextGraphic&) {
              if (++landings % tenth != 0)
                  return;
              const long now = ResidentKiB();
              peakKiB = std::max(peakKiB, now);
              if (afterFirstTenth < 0)
                  afterFirstTenth = now;
              std::cout << "  " << landings << " figures, VmRSS " << now << " KiB\n";
          };
    const TAutoplayReport report = Autoplay(options);
    if (!ownFile.empty())
        std::filesystem::remove(ownFile);
    const long endKiB = ResidentKiB();
    std::cout << (options.BottomUp ? "bottom-up" : "top-down") << ": " << report.Figures << " figures, "
              << report.Games << " finished games, " << report.Rows << " rows removed, best score "
              << report.BestScore << "\n"
              << "VmRSS: start " << startKiB << " KiB, after the first tenth " << afterFirstTenth
              << " KiB, end " << endKiB << " KiB, peak " << peakKiB << " KiB\n";
    if (!report.Ok()) {
        std::cout << "RULE BROKEN: " << report.Failure << "\n";
        return 1;
    }
    std::cout << "every landing followed the rules\n";
    return 0;
}
