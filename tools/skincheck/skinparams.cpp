#include "skinparams.h"

#include <charconv>
#include <vector>

namespace skintools {
namespace {

const char* const Names[ParamCount] = { "CaptionX", "CaptionY", "CaptionHighlight", "CaptionFontSize",
    "CaptionVisible", "ScoreX", "ScoreY", "ScoreColour", "ScoreFontSize", "LevelX", "LevelY", "LevelColour",
    "LevelFontSize", "MinimizeX", "MinimizeY", "CloseX", "CloseY", "FieldX", "FieldY", "PreviewX", "PreviewY",
    "SendX", "SendY", "DragLeft", "DragTop", "DragRight", "DragBottom", "ButtonsX", "ButtonsY", "LaunchersX",
    "LaunchersY", "EndX", "EndY", "StartX", "StartY", "PauseX", "PauseY", "RecordsX", "RecordsY", "LeftX",
    "LeftY", "LeftKeyX", "LeftKeyY", "RotateX", "RotateY", "RotateKeyX", "RotateKeyY", "RightX", "RightY",
    "RightKeyX", "RightKeyY", "DropX", "DropY", "DropKeyX", "DropKeyY", "SettingsX", "SettingsY", "HelpX",
    "HelpY", "SettingsMenuX", "SettingsMenuY", "HelpMenuX", "HelpMenuY", "Settings1X", "Settings1Y",
    "Settings2X", "Settings2Y", "Settings3X", "Settings3Y", "Settings4X", "Settings4Y", "Settings5X",
    "Settings5Y", "Settings6X", "Settings6Y", "Settings7X", "Settings7Y", "Settings8X", "Settings8Y",
    "Settings9X", "Settings9Y", "Settings10X", "Settings10Y", "Help1X", "Help1Y", "Help2X", "Help2Y",
    "Help3X", "Help3Y", "Help4X", "Help4Y", "Help5X", "Help5Y", "Help6X", "Help6Y", "Help7X", "Help7Y",
    "Help8X", "Help8Y", "Help9X", "Help9Y", "Help10X", "Help10Y", "RecordFormX", "RecordFormY",
    "RecordCloseX", "RecordCloseY", "RecordNameX", "RecordNameY" };

struct TNamedColour {
    std::string_view Name;
    std::int32_t Value; // red in the low byte
};

constexpr TNamedColour Colours[] = { { "clBlack", 0x000000 }, { "clMaroon", 0x000080 },
    { "clGreen", 0x008000 }, { "clOlive", 0x008080 }, { "clNavy", 0x800000 }, { "clPurple", 0x800080 },
    { "clTeal", 0x808000 }, { "clGray", 0x808080 }, { "clSilver", 0xC0C0C0 }, { "clRed", 0x0000FF },
    { "clLime", 0x00FF00 }, { "clYellow", 0x00FFFF }, { "clBlue", 0xFF0000 }, { "clFuchsia", 0xFF00FF },
    { "clAqua", 0xFFFF00 }, { "clWhite", 0xFFFFFF } };

bool IsTrimmed(char c)
{
    return static_cast<unsigned char>(c) <= ' ';
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsTrimmed(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsTrimmed(text.back()))
        text.remove_suffix(1);
    return text;
}

std::vector<std::string_view> SplitLines(std::string_view bytes)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n' || bytes[i] == '\r') {
            lines.push_back(bytes.substr(start, i - start));
            if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < bytes.size())
        lines.push_back(bytes.substr(start));
    return lines;
}

} // namespace

const char* ParamName(int index)
{
    return index >= 0 && index < ParamCount ? Names[index] : "?";
}

std::optional<std::int32_t> ParseValue(std::string_view text)
{
    text = Trim(text);
    for (const TNamedColour& colour : Colours)
        if (text.size() == colour.Name.size()
            && std::equal(text.begin(), text.end(), colour.Name.begin(), [](char a, char b) {
                   return std::tolower(static_cast<unsigned char>(a))
                       == std::tolower(static_cast<unsigned char>(b));
               }))
            return colour.Value;
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (!text.empty() && text.front() == '$') {
        base = 16;
        text.remove_prefix(1);
    }
    if (text.empty())
        return std::nullopt;
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    if (base == 10 && value > (negative ? 0x80000000U : 0x7FFFFFFFU))
        return std::nullopt;
    return static_cast<std::int32_t>(negative ? 0U - value : value);
}

TParamsResult ParseParams(std::string_view bytes, std::string_view fileName)
{
    const std::vector<std::string_view> lines = SplitLines(bytes);
    const auto fail = [&](std::size_t line, const std::string& what) {
        return TParamsResult { std::nullopt,
            std::string(fileName) + ":" + std::to_string(line) + ": " + what };
    };
    if (lines.size() < static_cast<std::size_t>(ParamCount))
        return fail(lines.size(),
            "has " + std::to_string(lines.size()) + " lines; a skin needs " + std::to_string(ParamCount)
                + " values");
    TSkinParams params;
    for (int i = 0; i < ParamCount; ++i) {
        const std::string_view line = lines[static_cast<std::size_t>(i)];
        const std::size_t comment = line.find("//");
        const std::string label = std::string(" (") + Names[i] + ")";
        if (comment == std::string_view::npos)
            return fail(static_cast<std::size_t>(i) + 1, "no \"//\" after the value" + label);
        const std::string_view text = Trim(line.substr(0, comment));
        const std::optional<std::int32_t> value = ParseValue(text);
        if (!value)
            return fail(static_cast<std::size_t>(i) + 1,
                "\"" + std::string(text) + "\" is not a number or colour" + label);
        params.Values[static_cast<std::size_t>(i)] = *value;
    }
    return { params, {} };
}

} // namespace skintools
