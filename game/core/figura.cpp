/*
 * Reads figure files and turns, copies and compares the figures. ParseFigureFile splits the text
 * and tests a line with IsValidLine before it builds a figure, since the constructor takes any
 * character but '0' as a block. The other methods read only the Width x Height corner of Cells.
 */
#include "figura.h"

#include "textlines.h"

#include <algorithm>

namespace {
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::string LineError(const std::string& fileName, std::size_t lineIndex, std::string_view line)
{
    std::string where = "The figure file \"" + fileName + "\", line " + std::to_string(lineIndex + 1) + ": ";
    // Expects a line that IsValidLine refused: if it is long enough, a character that is no digit
    // must be the cause.
    if (line.size() < TFigura::LineLength)
        return where + "the line is shorter than 16 characters.";
    return where + "only the digits 0-9 may define a figure.";
}
} // namespace

TFigura::TFigura(std::string_view line, int lineNumber)
    : ImageIndex(lineNumber)
    , Kind(lineNumber)
{
    int maxColumn = 0;
    int maxRow = 0;
    const auto count = std::min<std::size_t>(line.size(), LineLength);
    for (std::size_t k = 0; k < count; ++k) {
        const int row = static_cast<int>(k) / MaxSize;
        const int column = static_cast<int>(k) % MaxSize;
        if (line[k] == '0')
            continue;
        Cells[column][row] = true;
        maxColumn = std::max(maxColumn, column);
        maxRow = std::max(maxRow, row);
    }
    // Empty leading columns and rows stay in the box: "0010" followed by twelve zeros gives 3 x 1.
    // A line of zeros gives 1 x 1 without blocks.
    Width = maxColumn + 1;
    Height = maxRow + 1;
}

bool TFigura::IsValidLine(std::string_view line)
{
    return line.size() >= LineLength && std::all_of(line.begin(), line.begin() + LineLength, IsDigit);
}

void TFigura::CopyFrom(const TFigura& other)
{
    Width = other.Width;
    Height = other.Height;
    ImageIndex = other.ImageIndex;
    Kind = other.Kind;
    // Cells outside the copied box keep their old values, so nothing may read beyond Width and
    // Height.
    for (int i = 0; i < Width; ++i)
        for (int j = 0; j < Height; ++j)
            Cells[i][j] = other.Cells[i][j];
}

void TFigura::Rotate(bool left)
{
    const int w = Width;
    const int h = Height;
    std::array<std::array<bool, MaxSize>, MaxSize> turned {};
    for (int i = 0; i < w; ++i)
        for (int j = 0; j < h; ++j) {
            if (!Cells[i][j])
                continue;
            // In a box 3 wide and 2 high, the top right cell (2, 0) goes to (0, 0) on a left turn
            // and to (1, 2) on a right one.
            if (left)
                turned[j][w - 1 - i] = true;
            else
                turned[h - 1 - j][i] = true;
        }
    Cells = turned;
    Width = h;
    Height = w;
}

bool TFigura::SameAs(const TFigura& other) const
{
    if (Width != other.Width || Height != other.Height || ImageIndex != other.ImageIndex)
        return false;
    for (int i = 0; i < Width; ++i)
        for (int j = 0; j < Height; ++j)
            if (Cells[i][j] != other.Cells[i][j])
                return false;
    return true;
}

int TFigura::BlockCount() const
{
    int count = 0;
    for (int i = 0; i < Width; ++i)
        for (int j = 0; j < Height; ++j)
            count += Cells[i][j] ? 1 : 0;
    return count;
}

TFigureFile ParseFigureFile(std::string_view bytes, const std::string& fileName)
{
    TFigureFile result;
    const auto lines = SplitLineViews(bytes);
    if (lines.empty()) {
        result.Error = "The figure file \"" + fileName + "\" holds no figures.";
        return result;
    }
    result.Figures.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!TFigura::IsValidLine(lines[i])) {
            // Drops the figures already read, so a failed file leaves no partial set behind.
            result.Figures.clear();
            result.Error = LineError(fileName, i, lines[i]);
            return result;
        }
        result.Figures.emplace_back(lines[i], static_cast<int>(i));
    }
    return result;
}
