#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

// One figure: up to 4 x 4 blocks inside a bounding box that starts at column 0
// and row 0 of its definition. Only the Width x Height part of Cells means
// anything; Cells is addressed [column][row].
class TFigura {
public:
    static constexpr int MaxSize = 4;
    // Characters of a figure-file line that define a figure.
    static constexpr int LineLength = MaxSize * MaxSize;

    // The empty figure: a 1 x 1 box without blocks (the field's falling figure).
    TFigura() = default;
    // Builds the figure of a line of 16 digits: character k is the cell in row
    // k div 4, column k mod 4; '0' is empty, any other digit a block. The line
    // must have been checked by IsValidLine; characters past the 16th are
    // ignored. ImageIndex and Kind start as the line number.
    TFigura(std::string_view line, int lineNumber);

    // True when the line's first 16 characters exist and are all digits.
    [[nodiscard]] static bool IsValidLine(std::string_view line);

    // Copies Width, Height, ImageIndex, Kind and the cells inside other's box.
    void CopyFrom(const TFigura& other);
    // A quarter turn about the top-left corner of the bounding box; left turns
    // counter-clockwise as seen on the screen, otherwise clockwise.
    void Rotate(bool left);

    // Equal box, image and cells inside the box.
    [[nodiscard]] bool SameAs(const TFigura& other) const;
    // Number of blocks inside the box.
    [[nodiscard]] int BlockCount() const;

    int ImageIndex = 0;
    // Which figure of its figure file this is (its line, from 0): unlike
    // ImageIndex it never changes during a game. -1 for a figure of no file.
    int Kind = -1;
    int Width = 1;
    int Height = 1;
    std::array<std::array<bool, MaxSize>, MaxSize> Cells {};
};

// The figures of a figure file, in file order, or why the file cannot be used.
struct TFigureFile {
    std::vector<TFigura> Figures;
    std::string Error; // empty when the file was read
    [[nodiscard]] bool Ok() const { return Error.empty(); }
};

// Reads the bytes of a figure file. Lines end in CR LF, LF or CR; a final line
// without an end counts, an empty text after the last line end does not. Each
// line needs 16 digits at its start; the first line that has not makes the
// whole file fail with a message naming fileName and the line (from 1). A file
// with no line fails too: a game needs at least one figure.
[[nodiscard]] TFigureFile ParseFigureFile(std::string_view bytes, const std::string& fileName);
