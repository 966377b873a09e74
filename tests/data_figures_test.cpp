// Every figure file the game-type list names is read by the game's own
// parser exactly as written: one figure per line, each with blocks.

#include "figura.h"
#include "textlines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

const std::string Figures = std::string(BRIKAVO_APPDIR) + "/FIGURES/";

// Binary mode keeps CR and LF as they are in the file, which the line count below relies on. A
// file that cannot be opened gives an empty string.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

std::vector<std::string> ListedFiles()
{
    std::vector<std::string> files;
    // A "-" line is a separator in the menu and names no file.
    for (const std::string& line : SplitLines(ReadAll(Figures + "gtypes_f.cfg")))
        if (line != "-")
            files.push_back(line);
    return files;
}

TEST(DataFigures, EveryGameTypeReadsWithTheGamesParser)
{
    const std::vector<std::string> files = ListedFiles();
    // Pins the size of the list, so that an empty or shortened list cannot pass by giving the loop
    // nothing to do.
    ASSERT_EQ(files.size(), 10U);
    for (const std::string& name : files) {
        const std::string bytes = ReadAll(Figures + name);
        const TFigureFile file = ParseFigureFile(bytes, name);
        ASSERT_TRUE(file.Ok()) << file.Error;
        // Counts LF bytes independently of the parser. Equal numbers mean that no line was skipped
        // and that the last figure's line is ended too.
        const auto lines = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
        EXPECT_EQ(file.Figures.size(), lines) << name;
        for (const TFigura& figure : file.Figures)
            EXPECT_GT(figure.BlockCount(), 0) << name;
    }
}

// The shape alone: box and cells, not the image a figure starts with.
bool SameShape(const TFigura& a, const TFigura& b)
{
    // With equal boxes the loops can use the bounds of a for both. Cells are compared at the same
    // place in the box, so a turned figure counts as a different shape.
    if (a.Width != b.Width || a.Height != b.Height)
        return false;
    for (int x = 0; x < a.Width; ++x)
        for (int y = 0; y < a.Height; ++y)
            if (a.Cells[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)]
                != b.Cells[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)])
                return false;
    return true;
}

TEST(DataFigures, StandardHoldsTheSevenClassicFiguresOnce)
{
    const TFigureFile file = ParseFigureFile(ReadAll(Figures + "Standard.fig"), "Standard.fig");
    ASSERT_TRUE(file.Ok()) << file.Error;
    ASSERT_EQ(file.Figures.size(), 7U);
    for (std::size_t i = 0; i < file.Figures.size(); ++i) {
        EXPECT_EQ(file.Figures[i].BlockCount(), 4);
        // Starting at i + 1 compares each pair once and no figure with itself: 21 pairs for seven
        // figures.
        for (std::size_t j = i + 1; j < file.Figures.size(); ++j)
            EXPECT_FALSE(SameShape(file.Figures[i], file.Figures[j])) << i << " and " << j;
    }
}

} // namespace
