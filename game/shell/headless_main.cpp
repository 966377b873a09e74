// The game program until its window exists: plays one headless game with the
// game's rules and prints the field as text.

#include <filesystem>
#include <fstream>
#include <iostream>

#include <unistd.h>

#include "autoplay.h"

namespace {
// At most this many figures are played; being a multiple of PrintEvery, the last one falls on a
// regular printout too.
constexpr long MaxFigures = 400;
constexpr long PrintEvery = 50;

// The folder of the program file.
std::filesystem::path ProgramFolder()
{
    // With an error code a failed read of the link does not throw, and the current folder takes
    // the program folder's place.
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::current_path() : exe.parent_path();
}

void Print(const TStakkoPole& pole, const TTextGraphic& view, long figure)
{
    std::cout << "Figure " << figure << "   Score: " << pole.Score << "   Level: " << pole.Level << "\n";
    for (const auto& line : view.Render())
        std::cout << line << "\n";
    std::cout << "\n";
}
} // namespace

int main()
{
    std::cout << "The game window is not built yet; here is a headless game played by the computer.\n\n";
    const auto appDir = ProgramFolder();
    TAutoplayOptions options;
    options.AppDir = appDir.string();
    options.FigureFile = (appDir / "FIGURES" / "Standard.fig").string();
    // Stays empty when the installed figure file is used, so that the removal below can touch only
    // a file written here.
    std::filesystem::path ownFile;
    if (!std::filesystem::exists(options.FigureFile)) {
        // The process id keeps two runs at the same time from sharing one file.
        ownFile = std::filesystem::temp_directory_path() / ("stakko_" + std::to_string(getpid()) + ".fig");
        // The unnamed stream is destroyed at the end of this statement, so the text is written out
        // and the file closed before Autoplay reads it.
        std::ofstream(ownFile, std::ios::binary) << ClassicFigureFile;
        options.FigureFile = ownFile.string();
    }
    options.Figures = MaxFigures;
    options.Games = 1;
    long figure = 0;
    // Captures `figure` by reference, which holds because Autoplay runs inside main.
    options.AfterLanding = [&](const TStakkoPole& pole, const TTextGraphic& view) {
        ++figure;
        // Prints figures 50, 100 and so on, plus the one that ends the game: a game over at 137
        // prints 50, 100 and 137.
        if (figure % PrintEvery == 0 || pole.GetState() == psStopped || figure == MaxFigures)
            Print(pole, view, figure);
    };
    const TAutoplayReport report = Autoplay(options);
    // Done before the result is checked, so a failed game leaves no temporary file either.
    if (!ownFile.empty())
        std::filesystem::remove(ownFile);
    if (!report.Ok()) {
        std::cerr << report.Failure << "\n";
        return 1;
    }
    std::cout << (report.Games > 0 ? "Game over" : "Stopped") << " after " << report.Figures
              << " figures: score " << report.BestScore << ", " << report.Rows << " rows removed.\n";
    return 0;
}
