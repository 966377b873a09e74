/*
 * Gives the tools indexed access to the skin layout. ParseParams hands the bytes to
 * ParseSkinLayout and copies the values out by line index into a flat array, and ParamName maps
 * the same index to a name for messages.
 */
#include "skinparams.h"

#include "skinlayoutlines.h"

namespace skintools {
namespace {

// The order has to follow TParam, as the index is the line number: entry 63 is Settings1X, at
// SettingsBlock, and entry 83 is Help1X, at HelpBlock. A name too few would still compile and
// leave a null pointer at the end.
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

// The copy loop in ParseParams asks for each index below ParamCount, so both counts have to agree.
static_assert(ParamCount == SkinLayoutLineCount);

} // namespace

const char* ParamName(int index)
{
    // An index outside the table yields "?", so callers can append the result without a check.
    return index >= 0 && index < ParamCount ? Names[index] : "?";
}

TParamsResult ParseParams(std::string_view bytes, std::string_view fileName)
{
    const TSkinLayoutResult parsed = ParseSkinLayout(
        QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())),
        QString::fromUtf8(fileName.data(), static_cast<qsizetype>(fileName.size())));
    // Exactly one side of the result is filled: the parser's message here, or the values with an
    // empty Error below.
    if (!parsed.Layout)
        return { std::nullopt, parsed.Error.toStdString() };
    TSkinParams params;
    for (int i = 0; i < ParamCount; ++i)
        params.Values[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(SkinLayoutValue(*parsed.Layout, i));
    return { params, {} };
}

} // namespace skintools
