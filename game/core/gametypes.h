#pragma once

#include "result.h"

#include <string>
#include <string_view>
#include <vector>

class TStakkoPole;

// One item of the "Game type" or "Block views" submenu. Tag is the line of
// the list files the item stands for; File is the full path the item applies.
struct TGameTypeItem {
    std::string Caption;
    int Tag = 0;
    std::string File; // empty for a game-type line whose file is "-"
    [[nodiscard]] bool IsSeparator() const { return Caption == "-"; }
};

// The four list files of the figures folder, read as pairs: "gtypes.cfg" with
// "gtypes_f.cfg" (captions and figure files of the game types) and
// "blooks.cfg" with "blooks_f.cfg" (captions and block bitmaps of the looks).
// Line i of one file of a pair goes with line i of the other; where the two
// have different numbers of lines, only the lines both have are used.
struct TGameTypeLists {
    std::string FiguresFolder; // ends with a separator
    bool HasGameTypes = false; // both game-type files were read
    bool HasBlockLooks = false; // both block-look files were read
    std::vector<std::string> GameTypeNames;
    std::vector<std::string> GameTypeFiles;
    std::vector<std::string> BlockLookNames;
    std::vector<std::string> BlockLookFiles;
    // The items the menus offer: game types whose file is "-" or exists,
    // block looks whose bitmap exists.
    std::vector<TGameTypeItem> GameTypes;
    std::vector<TGameTypeItem> BlockLooks;

    // Line index of GameTypeNames; an index that is not a line gives the
    // caption of line 0, and an empty list gives the empty text.
    [[nodiscard]] std::string GameTypeCaption(int index) const;
    // FiguresFolder followed by line index of the files list; empty when the
    // index is not a line of it.
    [[nodiscard]] std::string GameTypeFile(int index) const;
    [[nodiscard]] std::string BlockLookFile(int index) const;
};

// Pairs the lines of two list files given as bytes: the shorter one decides
// how many lines count. Empty trailing text adds no line.
struct TLinePair {
    std::vector<std::string> Names;
    std::vector<std::string> Files;
};
[[nodiscard]] TLinePair PairListLines(std::string_view names, std::string_view files);

// An index stored in the settings that is not a line of a list of `count`
// lines falls back to 0.
[[nodiscard]] int ValidListIndex(int index, int count);

struct TGameTypeLoad {
    TResult Status = TResult::Success();
    TGameTypeLists Lists;
};

// Reads the list files of `folder` (a separator is added when it has none).
// A missing pair leaves its Has... flag false: the menu keeps its designed
// items. A pair that exists but cannot be read is reported by name.
[[nodiscard]] TGameTypeLoad LoadGameTypes(const std::string& folder);

// Applies a figure file or, when the path contains ".bmp" in any case, a
// block bitmap: the settings file is written and read back, so that a new
// figure file keeps the block bitmap in use; the field is set up again at
// level 0 and stopped. A game in progress is dropped without the best-score
// check.
[[nodiscard]] TResult SetFigureSource(TStakkoPole& pole, const std::string& path);
