#pragma once

#include "fileio.h"
#include "result.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The keyboard's actions in the main window and the keys the player chose for
// them, kept in "keys.cfg" in the working folder: one "Action=Key Key" line
// per action, at most two keys each, no key used twice.
enum class TKeyCommand : int {
    Left,
    Right,
    Rotate,
    Drop,
    SoftDrop,
    Pause,
    StartStop,
    NewGame,
    Minimize,
    Options,
    Help
};

inline constexpr int KeyCommandCount = 11;
inline constexpr int KeysPerCommand = 2;
inline constexpr std::string_view KeysFileName = "keys.cfg";
inline constexpr std::size_t MaxKeysFileBytes = 1u << 16;

// A key is the window toolkit's key code: a printable key is the code of its
// upper-case character, the others are the codes named in KeyCodes below.
// NoKey is an empty place. A key pressed with Ctrl carries CtrlModifier (the
// toolkit's flag) besides its code.
inline constexpr int NoKey = 0;
inline constexpr int CtrlModifier = 0x04000000;

namespace KeyCodes {
inline constexpr int Escape = 0x01000000;
inline constexpr int Tab = 0x01000001;
inline constexpr int Backspace = 0x01000003;
inline constexpr int Return = 0x01000004;
inline constexpr int Enter = 0x01000005;
inline constexpr int Insert = 0x01000006;
inline constexpr int Delete = 0x01000007;
inline constexpr int Home = 0x01000010;
inline constexpr int End = 0x01000011;
inline constexpr int Left = 0x01000012;
inline constexpr int Up = 0x01000013;
inline constexpr int Right = 0x01000014;
inline constexpr int Down = 0x01000015;
inline constexpr int PageUp = 0x01000016;
inline constexpr int PageDown = 0x01000017;
inline constexpr int F1 = 0x01000030; // F1 to F12 follow one another
inline constexpr int Space = 0x20;
} // namespace KeyCodes

// The name of an action as the file and the keys page show it ("Left",
// "StartStop") and the text the page writes beside it.
[[nodiscard]] std::string_view KeyCommandName(TKeyCommand command);
[[nodiscard]] std::string_view KeyCommandTitle(TKeyCommand command);

// The name of a key as the file writes it ("Left", "P", "F5", "Space",
// "Ctrl+N"), or
// nothing for a key the game does not offer.
[[nodiscard]] std::optional<std::string> KeyName(int key);
// The key of a name, or nothing for an unknown name.
[[nodiscard]] std::optional<int> KeyOfName(std::string_view name);

// Up to two keys for every action.
class TKeyBindings {
public:
    // The keys the game has always had: the arrows, P to pause, Escape to
    // hide the window and F1 for help; F2 and Ctrl+N start a new game, O
    // opens the options page.
    // Starting and ending a game and the soft drop have no key of their own.
    [[nodiscard]] static TKeyBindings Defaults();

    [[nodiscard]] int Key(TKeyCommand command, int place) const;
    // The action a key is bound to, or nothing.
    [[nodiscard]] std::optional<TKeyCommand> CommandOf(int key) const;

    // Puts `key` in place 0 or 1 of the action. Refused, changing nothing,
    // when the key is not one the game offers or is bound to any place of
    // another action or to the other place of this one.
    [[nodiscard]] TResult Bind(TKeyCommand command, int place, int key);
    // Empties a place.
    void Clear(TKeyCommand command, int place);

    bool operator==(const TKeyBindings&) const = default;

private:
    std::array<std::array<int, KeysPerCommand>, KeyCommandCount> Keys {};
};

// The soft drop takes the Down key and the drop moves to Space, as in most
// modern games, when the soft drop is switched on with those keys as the
// game has them (the soft drop without a key, the drop on Down alone, Space
// free); switched off, that swap is undone. Keys the player chose are left
// alone either way.
void UseSoftDropKeys(TKeyBindings& keys, bool on);

// One line per action, in the order of TKeyCommand: "Left=Left", "Drop=Down S".
[[nodiscard]] std::string FormatKeyBindings(const TKeyBindings& bindings);

struct TKeysRead {
    TResult Result = TResult::Success();
    TKeyBindings Bindings = TKeyBindings::Defaults();
};

// Reads the text of a keys file. A line "Action=Key Key" gives the action
// those keys (none when the value is empty). A line that is not that, names
// an unknown action or key, holds more than two keys or a key an earlier
// line took is skipped with a message naming `fileName` and the line. An
// action no line names keeps its default keys where no line took them. The
// bindings returned never hold a key twice.
[[nodiscard]] TKeysRead ParseKeyBindings(std::string_view text, const std::string& fileName);

// A missing file gives the defaults and no message.
[[nodiscard]] TKeysRead ReadKeysFile(const std::string& path);
[[nodiscard]] TResult WriteKeysFile(const std::string& path, const TKeyBindings& bindings, IWriteCall& write);
