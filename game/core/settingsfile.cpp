#include "settingsfile.h"

#include "decimal.h"
#include "textlines.h"

#include <array>
#include <variant>

namespace {

// Where each key's value lives in TSettings, and so how it is read.
using TSlot = std::variant<std::string TSettings::*, bool TSettings::*, int TSettings::*>;

struct TKey {
    std::string_view Name;
    TSlot Slot;
};

// The order in which the file is written.
const std::array<TKey, 13> WriteOrder { {
    { "PathForSound", &TSettings::PathForSound },
    { "FiguraConfFile", &TSettings::FiguraConfFile },
    { "FiguraConfFBMP", &TSettings::FiguraConfFBMP },
    { "BackgroundFile", &TSettings::BackgroundFile },
    { "BackgroundLPCFile", &TSettings::BackgroundLPCFile },
    { "BackgroundNextFigFile", &TSettings::BackgroundNextFigFile },
    { "isRotDirLeft", &TSettings::isRotDirLeft },
    { "isStepByStepDown", &TSettings::isStepByStepDown },
    { "StopPictureRotation", &TSettings::StopPictureRotation },
    { "SkinFile", &TSettings::SkinFile },
    { "BottomUpFalling", &TSettings::BottomUpFalling },
    { "CurrentGameTypeIndex", &TSettings::CurrentGameTypeIndex },
    { "CurrentBlockLookIndex", &TSettings::CurrentBlockLookIndex },
} };

// The order in which the keys are looked for on each line; it decides which
// value wins when one line names several keys.
const std::array<TKey, 13> ReadOrder { {
    WriteOrder[0],
    WriteOrder[1],
    WriteOrder[2],
    WriteOrder[9],
    WriteOrder[3],
    WriteOrder[4],
    WriteOrder[5],
    WriteOrder[6],
    WriteOrder[7],
    WriteOrder[8],
    WriteOrder[10],
    WriteOrder[11],
    WriteOrder[12],
} };

std::string FormatValue(const TSettings& settings, const TSlot& slot)
{
    if (const auto* path = std::get_if<std::string TSettings::*>(&slot))
        return settings.**path;
    if (const auto* flag = std::get_if<bool TSettings::*>(&slot))
        return settings.**flag ? "1" : "0";
    return std::to_string(settings.*std::get<int TSettings::*>(slot));
}

// Stores `value` into the key's slot; false when a number was expected and
// `value` is not one.
bool StoreValue(TSettings& settings, const TKey& key, std::string_view value)
{
    if (const auto* path = std::get_if<std::string TSettings::*>(&key.Slot)) {
        settings.** path = std::string(value);
        if (key.Name == "FiguraConfFile")
            settings.FiguraConfFBMP
                = std::string(value.substr(0, value.size() < 4 ? 0 : value.size() - 4)) + ".bmp";
        return true;
    }
    const auto number = ParseDecimal(value);
    if (!number)
        return false;
    if (const auto* flag = std::get_if<bool TSettings::*>(&key.Slot))
        settings.** flag = *number != 0;
    else
        settings.*std::get<int TSettings::*>(key.Slot) = *number;
    return true;
}

std::size_t LastSeparator(std::string_view path)
{
    return path.find_last_of("/\\");
}

// True when the file at `path` holds exactly `bytes`. The start-up and the
// skin load often write the values the file holds already, and each such
// write would wait for its flush to disk (tens of milliseconds on a busy
// disk) for nothing.
bool FileHolds(const std::string& path, const std::string& bytes)
{
    const auto file = ReadFileBytes(path, bytes.size());
    return file.Status.Ok() && file.Bytes == bytes;
}

} // namespace

std::vector<std::string> FormatSettings(const TSettings& settings)
{
    std::vector<std::string> lines;
    for (const auto& key : WriteOrder)
        lines.push_back(FormatValue(settings, key.Slot) + "<=" + std::string(key.Name));
    return lines;
}

TResult ParseSettings(const std::vector<std::string>& lines, TSettings& settings, const std::string& fileName)
{
    std::string problem;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        for (const auto& key : ReadOrder) {
            const auto at = line.find("<=" + std::string(key.Name));
            if (at == std::string_view::npos)
                continue;
            const auto value = line.substr(0, at);
            if (!StoreValue(settings, key, value) && problem.empty())
                problem = fileName + ", line " + std::to_string(i + 1) + ": the value \"" + std::string(value)
                    + "\" of " + std::string(key.Name) + " is not a number; the setting stays as it was";
        }
    }
    return problem.empty() ? TResult::Success() : TResult::Failure(problem);
}

TResult ReadSettingsFile(const std::string& path, TSettings& settings)
{
    auto file = ReadFileBytes(path, MaxSettingsFileBytes);
    if (!file.Status.Ok())
        return file.Status;
    return ParseSettings(SplitLines(file.Bytes), settings, path);
}

TResult WriteSettingsFile(const std::string& path, const TSettings& settings, IWriteCall& write)
{
    // A line end inside a value would split its line and hand the rest to
    // whatever key it names, so such a file is not written.
    const auto lines = FormatSettings(settings);
    for (const auto& line : lines) {
        if (line.find_first_of("\r\n") != std::string::npos)
            return TResult::Failure(
                "Can`t write file: " + path + " (the setting \"" + line + "\" holds a line end)");
    }
    const std::string bytes = JoinLines(lines);
    if (FileHolds(path, bytes))
        return TResult::Success();
    return WriteFileAtomically(path, bytes, write);
}

std::string FolderOfPath(std::string_view path)
{
    const auto at = LastSeparator(path);
    return at == std::string_view::npos ? std::string() : std::string(path.substr(0, at));
}

std::string LastNameOfPath(std::string_view path)
{
    const auto at = LastSeparator(path);
    return std::string(at == std::string_view::npos ? path : path.substr(at + 1));
}
