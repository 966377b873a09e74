#pragma once

#include "fileio.h"
#include "result.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The options of the game's own additions, kept apart from brikavo.cfg in
// "options.cfg" in the working folder: one "Name=Value" line per option,
// booleans as 0 or 1, numbers in decimal. With every option off the game
// plays exactly as it does without them.
struct TGameOptions {
    // The game in progress is written to "restore.gsv" after every landing
    // and at every pause, and shown paused at the next start.
    bool KeepGameInProgress = true;
    // A small mark of its own on the blocks of each figure kind, for players
    // who cannot tell the colours apart.
    bool KindSymbols = false;
    // The median time from a key press to the frame that shows it, in a
    // corner of the field.
    bool LatencyReadout = false;
    // Gamepads play as the keys do, read on a thread of their own.
    bool Gamepads = false;

    // Rules and controls of modern falling-blocks games; the Modern preset
    // turns these five on.
    // The cells where the falling figure would land, shown faintly.
    bool LandingShadow = false;
    // A blocked turn nudges the figure off a wall, the pile or the floor.
    bool Kicks = false;
    // The soft-drop keys move the figure one row on per press, repeating
    // while held.
    bool SoftDrop = false;
    // The minimize keys (Escape) pause the game instead.
    bool EscapePauses = false;
    // Each figure of the set once, in shuffled order, before any repeats.
    bool FairOrder = false;

    // The window and everything in it drawn at 1, 2 or 3 times the skin's
    // size (times the screen's own whole factor), each pixel a square; taken
    // at the start of the program.
    int WindowScale = 1;
    // In place of WindowScale: the window fills the screen, the game centred
    // at the largest whole factor at which it fits, the rest in the skin's
    // colour; taken at the start of the program.
    bool FullScreen = false;
    // The size of the skin's main picture the last run showed, in the skin's
    // pixels: the start chooses the full-screen factor before the skin is
    // read. The standard skin's size until a skin has been shown.
    int SkinWidth = 400;
    int SkinHeight = 500;

    // The language of the windows: "system" follows the desktop's locale
    // (LANGUAGE, LC_ALL, LC_MESSAGES, LANG), else one of LanguageChoices;
    // taken at the start of the program.
    std::string Language = "system";

    // Lines this build does not know (other names, comments, blank lines),
    // kept as they stand and written back after the known options, so that a
    // newer build's options survive an older one.
    std::vector<std::string> OtherLines;
};

inline constexpr int MaxWindowScale = 3;
inline constexpr int MaxSkinSide = 4096;

// The values of the Language option: the desktop's language, then English
// and the languages the game ships translations for.
inline constexpr std::string_view LanguageChoices[] = { "system", "en", "de", "fr", "es" };

// Turns on the five options of modern games (shadow, kicks, soft drop,
// Escape pausing, fair order); the others stay as they are.
void ApplyModernPreset(TGameOptions& options);
// Whether all five are on.
[[nodiscard]] bool IsModernPreset(const TGameOptions& options);

inline constexpr std::string_view GameOptionsFileName = "options.cfg";
// An options file is a few dozen bytes; the limit only keeps a stray huge
// file from being read into memory.
inline constexpr std::size_t MaxGameOptionsFileBytes = 1u << 16;

// Every known option as one "Name=Value" line, in a fixed order, then the
// other lines.
[[nodiscard]] std::string FormatGameOptions(const TGameOptions& options);

// Reads `text` over `options`. A line "Name=Value" with a known name sets
// that option (a later line wins); spaces around the name and the value are
// ignored. A value that is not valid for its option puts the option's
// default in place and the result names `fileName`, the line and the value.
// Other lines go to OtherLines unchanged.
[[nodiscard]] TResult ParseGameOptions(
    std::string_view text, TGameOptions& options, const std::string& fileName);

// Reads the file at `path` as ParseGameOptions does; a missing file leaves
// the defaults and is no error.
[[nodiscard]] TResult ReadGameOptionsFile(const std::string& path, TGameOptions& options);
// Replaces the file at `path`; on failure it keeps its previous contents.
[[nodiscard]] TResult WriteGameOptionsFile(
    const std::string& path, const TGameOptions& options, IWriteCall& write);
