/*
 * Converts the options to "Name=Value" text and back, driven by one table that ties a name to a
 * member pointer and the values it accepts. Parsing takes one line at a time: a line is dropped as
 * not text, stored through the table, or kept in OtherLines, and problems are gathered without
 * stopping the parse. Formatting writes the table's options first and OtherLines after them, so
 * unknown lines survive a round trip but end up below the known ones. The file functions add a
 * size limit on reading and an atomic replacement on writing.
 */
#include "gameoptions.h"

#include "decimal.h"
#include "textlines.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <variant>

namespace {

// A number option and the values it accepts, both ends included.
struct TNumberSlot {
    int TGameOptions::*Field;
    int Min;
    int Max;
};

// A text option and the words it accepts.
struct TWordSlot {
    std::string TGameOptions::*Field;
    // Not owned: the array has to outlive the table, as LanguageChoices does with its static
    // storage.
    const std::string_view* Words;
    std::size_t WordCount;
};

using TSlot = std::variant<bool TGameOptions::*, TNumberSlot, TWordSlot>;

// The count in the type of Options must grow with the table. One entry too many does not compile;
// a count too large leaves an entry with an empty name and a null member pointer, which
// FormatValue would then apply.
struct TOption {
    std::string_view Name;
    TSlot Slot;
};

// Every option, in the order the file is written. A new option is one line
// here and one field in TGameOptions.
const std::array<TOption, 14> Options { {
    { "KeepGameInProgress", &TGameOptions::KeepGameInProgress },
    { "KindSymbols", &TGameOptions::KindSymbols },
    { "LatencyReadout", &TGameOptions::LatencyReadout },
    { "Gamepads", &TGameOptions::Gamepads },
    { "LandingShadow", &TGameOptions::LandingShadow },
    { "Kicks", &TGameOptions::Kicks },
    { "SoftDrop", &TGameOptions::SoftDrop },
    { "EscapePauses", &TGameOptions::EscapePauses },
    { "FairOrder", &TGameOptions::FairOrder },
    { "WindowScale", TNumberSlot { &TGameOptions::WindowScale, 1, MaxWindowScale } },
    { "FullScreen", &TGameOptions::FullScreen },
    { "SkinWidth", TNumberSlot { &TGameOptions::SkinWidth, 1, MaxSkinSide } },
    { "SkinHeight", TNumberSlot { &TGameOptions::SkinHeight, 1, MaxSkinSide } },
    { "Language",
        TWordSlot { &TGameOptions::Language, std::data(LanguageChoices), std::size(LanguageChoices) } },
} };

// The options the Modern preset turns on.
constexpr std::array ModernOptions { &TGameOptions::LandingShadow, &TGameOptions::Kicks,
    &TGameOptions::SoftDrop, &TGameOptions::EscapePauses, &TGameOptions::FairOrder };

// Returns a view into `text`, valid only as long as the characters behind it. For " 12 " first is
// 1 and last is 2, so the length is 2.
std::string_view Trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

std::string FormatValue(const TGameOptions& options, const TSlot& slot)
{
    // get_if gives a pointer to the member pointer: the inner star fetches the member pointer, and
    // ".*" applies it to the options.
    if (const auto* flag = std::get_if<bool TGameOptions::*>(&slot))
        return options.**flag ? "1" : "0";
    if (const auto* word = std::get_if<TWordSlot>(&slot))
        return options.*word->Field;
    // Only the number slot is left here; a further alternative in TSlot needs its own branch
    // above, or std::get throws.
    return std::to_string(options.*std::get<TNumberSlot>(slot).Field);
}

// Stores `value`; false (and the default stored) when it is not valid.
bool StoreValue(TGameOptions& options, const TSlot& slot, std::string_view value)
{
    // Takes the defaults from the member initializers of TGameOptions, so they are stated in one
    // place.
    static const TGameOptions defaults;
    if (const auto* word = std::get_if<TWordSlot>(&slot)) {
        const auto* end = word->Words + word->WordCount;
        // The match is exact, case included: "de" is accepted, "DE" is not.
        const bool valid = std::find(word->Words, end, value) != end;
        options.*word->Field = valid ? std::string(value) : defaults.*word->Field;
        return valid;
    }
    const auto number = ParseDecimal(value);

    if (const auto* flag = std::get_if<bool TGameOptions::*>(&slot)) {
        const bool valid = number && (*number == 0 || *number == 1);
        options.** flag = valid ? *number == 1 : defaults.**flag;
        return valid;
    }
    const auto& range = std::get<TNumberSlot>(slot);
    // A number out of range is not clamped: "4" for WindowScale, whose range is 1 to 3, stores the
    // default 1.
    const bool valid = number && *number >= range.Min && *number <= range.Max;
    options.*range.Field = valid ? *number : defaults.*range.Field;
    return valid;
}

const TOption* FindOption(std::string_view name)
{
    for (const auto& option : Options)
        if (option.Name == name)
            return &option;
    return nullptr;
}

// Text lines hold no control characters but the tab; anything else is a
// damaged or foreign file, whose lines are not worth keeping.
bool IsTextLine(std::string_view line)
{
    return std::none_of(line.begin(), line.end(), [](char c) {
        // Where char is signed, bytes from 0x80 up are negative and would pass for control
        // characters; the cast keeps UTF-8 text valid.
        const auto byte = static_cast<unsigned char>(c);
        return (byte < 0x20 && byte != '\t') || byte == 0x7F;
    });
}

// Blank lines and lines starting with '#' are the player's notes.
bool IsNoteLine(std::string_view line)
{
    const auto text = Trimmed(line);
    return text.empty() || text.front() == '#';
}

// "line 3" or "lines 3, 5, 9" (the first eight, then "and N more").
std::string LineList(const std::vector<std::size_t>& numbers)
{
    // With ten numbers, eight are listed and the text ends in "and 2 more".
    constexpr std::size_t Shown = 8;
    std::string text = numbers.size() == 1 ? "line " : "lines ";
    for (std::size_t k = 0; k < numbers.size() && k < Shown; ++k)
        text += (k == 0 ? "" : ", ") + std::to_string(numbers[k]);
    if (numbers.size() > Shown)
        text += " and " + std::to_string(numbers.size() - Shown) + " more";
    return text;
}

void AddProblem(std::string& problems, const std::string& problem)
{
    if (!problems.empty())
        problems += "\n";
    problems += problem;
}

} // namespace

void ApplyModernPreset(TGameOptions& options)
{
    for (const auto option : ModernOptions)
        options.*option = true;
}

bool IsModernPreset(const TGameOptions& options)
{
    return std::all_of(
        ModernOptions.begin(), ModernOptions.end(), [&](const auto option) { return options.*option; });
}

std::string FormatGameOptions(const TGameOptions& options)
{
    std::vector<std::string> lines;
    for (const auto& option : Options)
        lines.push_back(std::string(option.Name) + "=" + FormatValue(options, option.Slot));
    lines.insert(lines.end(), options.OtherLines.begin(), options.OtherLines.end());
    return JoinLines(lines);
}

// Options that the text does not name keep the value they came with, so a caller who wants
// defaults passes a fresh TGameOptions. A failure result still leaves `options` filled in and
// usable.
TResult ParseGameOptions(std::string_view text, TGameOptions& options, const std::string& fileName)
{
    std::string problems;
    std::vector<std::size_t> unknown;
    std::vector<std::size_t> notText;
    const auto lines = SplitLines(text);
    // Without this, parsing twice into the same object would pile up the kept lines.
    options.OtherLines.clear();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        if (!IsTextLine(line)) {
            notText.push_back(i + 1);
            continue;
        }
        // Only the first '=' splits: "Language=en=de" has the value "en=de", which is refused. A
        // note such as "# Kicks=1" yields the name "# Kicks", matches no option and is kept as a
        // note.
        const auto equals = line.find('=');
        const TOption* option
            = equals == std::string_view::npos ? nullptr : FindOption(Trimmed(line.substr(0, equals)));
        if (option == nullptr) {
            if (!IsNoteLine(line))
                unknown.push_back(i + 1);
            options.OtherLines.push_back(lines[i]);
            continue;
        }
        const auto value = Trimmed(line.substr(equals + 1));
        // A later line wins even when it is invalid: "WindowScale=3" followed by "WindowScale=9"
        // ends at the default 1.
        if (StoreValue(options, option->Slot, value))
            continue;
        AddProblem(problems,
            fileName + ", line " + std::to_string(i + 1) + ": \"" + std::string(value)
                + "\" is not a valid value of " + std::string(option->Name) + "; the default "
                + FormatValue(TGameOptions {}, option->Slot) + " is used");
    }
    if (!notText.empty())
        AddProblem(
            problems, fileName + ", " + LineList(notText) + ": not text; dropped. The file may be damaged.");
    if (!unknown.empty())
        AddProblem(problems,
            fileName + ", " + LineList(unknown) + ": not an option this game knows; kept as it stands.");
    return problems.empty() ? TResult::Success() : TResult::Failure(problems);
}

TResult ReadGameOptionsFile(const std::string& path, TGameOptions& options)
{
    std::error_code error;
    // The error_code overload does not throw; it returns false when the check itself fails, which
    // then counts as a missing file.
    if (!std::filesystem::exists(path, error))
        return TResult::Success();
    auto file = ReadFileBytes(path, MaxGameOptionsFileBytes);
    if (!file.Status.Ok())
        return file.Status;
    return ParseGameOptions(file.Bytes, options, path);
}

TResult WriteGameOptionsFile(const std::string& path, const TGameOptions& options, IWriteCall& write)
{
    // A line end inside a kept line would split it on the next read, and "#a\nKicks=1" would come
    // back as a note and a live option. The check runs before the write, so a refusal leaves the
    // file untouched.
    for (const auto& line : options.OtherLines)
        if (line.find_first_of("\r\n") != std::string::npos)
            return TResult::Failure(path + ": a line of the options holds a line end and cannot be written.");
    return WriteFileAtomically(path, FormatGameOptions(options), write);
}
