/*
 * Reads the captions and file names behind two menus from paired list files, and applies a chosen
 * file to the field. LoadGameTypes reads a pair, keeps the lines both files have, and builds items
 * from them, first for game types and then for block looks. An item's Tag is its line in the
 * unfiltered lists, so it still fits them when other lines are left out. SetFigureSource stands
 * apart and works through the settings of the field.
 */
#include "gametypes.h"

#include "fileio.h"
#include "stakkopole.h"
#include "textlines.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace {

// A list file is a handful of short lines; the limit only keeps a stray huge
// file from being read into memory.
constexpr std::size_t MaxListFileBytes = 1u << 20;

bool IsFile(const std::string& path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// Reads both files of a pair when both exist; `present` tells whether they
// did and were read.
TResult ReadPair(const std::string& folder, const char* namesFile, const char* filesFile, bool& present,
    std::vector<std::string>& names, std::vector<std::string>& files)
{
    const std::string namesPath = folder + namesFile;
    const std::string filesPath = folder + filesFile;
    // Cleared first so that each early return leaves it false. A missing file is a success with
    // `present` false; only a failed read is an error.
    present = false;
    if (!IsFile(namesPath) || !IsFile(filesPath))
        return TResult::Success();
    const TReadResult namesBytes = ReadFileBytes(namesPath, MaxListFileBytes);
    if (!namesBytes.Status.Ok())
        return namesBytes.Status;
    const TReadResult filesBytes = ReadFileBytes(filesPath, MaxListFileBytes);
    if (!filesBytes.Status.Ok())
        return filesBytes.Status;
    TLinePair pair = PairListLines(namesBytes.Bytes, filesBytes.Bytes);
    names = std::move(pair.Names);
    files = std::move(pair.Files);
    present = true;
    return TResult::Success();
}

std::string LineAt(const std::vector<std::string>& lines, int index)
{
    if (index < 0 || index >= static_cast<int>(lines.size()))
        return {};
    return lines[static_cast<std::size_t>(index)];
}

void MakeGameTypeItems(TGameTypeLists& lists)
{
    // Indexing both lists with i relies on PairListLines having cut them to the same length.
    for (std::size_t i = 0; i < lists.GameTypeNames.size(); ++i) {
        const std::string& file = lists.GameTypeFiles[i];
        TGameTypeItem item { lists.GameTypeNames[i], static_cast<int>(i), {} };
        if (file != "-") {
            item.File = lists.FiguresFolder + file;
            if (!IsFile(item.File))
                continue;
        }
        lists.GameTypes.push_back(std::move(item));
    }
}

void MakeBlockLookItems(TGameTypeLists& lists)
{
    for (std::size_t i = 0; i < lists.BlockLookNames.size(); ++i) {
        TGameTypeItem item { lists.BlockLookNames[i], static_cast<int>(i),
            lists.FiguresFolder + lists.BlockLookFiles[i] };
        // With three looks and the second bitmap missing, the items carry the tags 0 and 2.
        if (IsFile(item.File))
            lists.BlockLooks.push_back(std::move(item));
    }
}

} // namespace

TLinePair PairListLines(std::string_view names, std::string_view files)
{
    TLinePair pair { SplitLines(names), SplitLines(files) };
    const std::size_t both = std::min(pair.Names.size(), pair.Files.size());
    pair.Names.resize(both);
    pair.Files.resize(both);
    return pair;
}

// Also gives 0 for an empty list, where 0 is no line either; GameTypeCaption relies on LineAt to
// turn that into empty text.
int ValidListIndex(int index, int count)
{
    return index >= 0 && index < count ? index : 0;
}

std::string TGameTypeLists::GameTypeCaption(int index) const
{
    return LineAt(GameTypeNames, ValidListIndex(index, static_cast<int>(GameTypeNames.size())));
}

std::string TGameTypeLists::GameTypeFile(int index) const
{
    const std::string line = LineAt(GameTypeFiles, index);
    // Without this test an empty line or a bad index would give the bare folder as a file path.
    return line.empty() ? std::string() : FiguresFolder + line;
}

std::string TGameTypeLists::BlockLookFile(int index) const
{
    const std::string line = LineAt(BlockLookFiles, index);
    return line.empty() ? std::string() : FiguresFolder + line;
}

TGameTypeLoad LoadGameTypes(const std::string& folder)
{
    TGameTypeLoad load;
    TGameTypeLists& lists = load.Lists;
    lists.FiguresFolder = folder;
    // The empty test has to come first, as back() on an empty string is undefined.
    if (lists.FiguresFolder.empty()
        || (lists.FiguresFolder.back() != '/' && lists.FiguresFolder.back() != '\\'))
        lists.FiguresFolder += '/';

    load.Status = ReadPair(lists.FiguresFolder, "gtypes.cfg", "gtypes_f.cfg", lists.HasGameTypes,
        lists.GameTypeNames, lists.GameTypeFiles);
    if (!load.Status.Ok())
        return load;
    MakeGameTypeItems(lists);
    load.Status = ReadPair(lists.FiguresFolder, "blooks.cfg", "blooks_f.cfg", lists.HasBlockLooks,
        lists.BlockLookNames, lists.BlockLookFiles);
    // A failure here still returns the game types built above.
    if (!load.Status.Ok())
        return load;
    MakeBlockLookItems(lists);
    return load;
}

TResult SetFigureSource(TStakkoPole& pole, const std::string& path)
{
    std::string lower = path;
    // Lower case serves only the test below; the path is passed on as given. The unsigned char
    // parameter matters because tolower is undefined for most negative values.
    std::transform(lower.begin(), lower.end(), lower.begin(),
        [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower.find(".bmp") != std::string::npos)
        pole.Settings().UseBlockBitmap(path);
    else
        pole.Settings().UseFigureFile(path);

    // A failure is held back, not returned at once: the field is still set up, repainted and
    // stopped, and this status then takes precedence over that of the setup.
    const TResult status = pole.Settings().WriteAndReread();
    // The sizes stay; the fall starts again at the standard speed.
    TFieldSetup sizes = pole.CurrentSetup();
    sizes.StartInterval = StandardField.StartInterval;
    const TResult setup = pole.Setup(sizes);
    pole.Repaint();
    pole.SetState(psStopped);
    return status.Ok() ? setup : status;
}
