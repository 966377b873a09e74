/*
 * Turns key bindings into the text of a keys file and back, and changes them under the rule that
 * no key is held twice. Writing goes through KeyName and reading through KeyOfName, so the two
 * must agree on each key's spelling. When parsing, ApplyLine works through the text line by line
 * on empty bindings, and the defaults are added only after the last line. Bind guards the rule for
 * both parsing and UseSoftDropKeys, while Defaults fills its places directly, without that check.
 */
#include "gamekeys.h"

#include "textlines.h"

#include <filesystem>
#include <vector>

namespace {

// Name must stay a single word, since ApplyLine accepts just one before the equals sign; Title is
// free text and goes into messages.
struct TCommandText {
    std::string_view Name;
    std::string_view Title;
};

// In the order of TKeyCommand.
constexpr std::array<TCommandText, KeyCommandCount> CommandTexts { {
    { "Left", "Move left" },
    { "Right", "Move right" },
    { "Rotate", "Rotate figure" },
    { "Drop", "Drop figure" },
    { "SoftDrop", "Soft drop" },
    { "Pause", "Set/Unset pause" },
    { "StartStop", "Start/End playing" },
    { "NewGame", "Start new game" },
    { "Minimize", "Minimize" },
    { "Options", "Options page" },
    { "Help", "Help" },
} };

struct TNamedKey {
    std::string_view Name;
    int Key;
};

// The names hold no blanks, because Words splits a line's value at them.
constexpr std::array<TNamedKey, 16> SpecialKeys { {
    { "Left", KeyCodes::Left },
    { "Right", KeyCodes::Right },
    { "Up", KeyCodes::Up },
    { "Down", KeyCodes::Down },
    { "Space", KeyCodes::Space },
    { "Return", KeyCodes::Return },
    { "Enter", KeyCodes::Enter },
    { "Escape", KeyCodes::Escape },
    { "Tab", KeyCodes::Tab },
    { "Backspace", KeyCodes::Backspace },
    { "Insert", KeyCodes::Insert },
    { "Delete", KeyCodes::Delete },
    { "Home", KeyCodes::Home },
    { "End", KeyCodes::End },
    { "PageUp", KeyCodes::PageUp },
    { "PageDown", KeyCodes::PageDown },
} };

constexpr int FunctionKeys = 12;
// Printable keys other than letters and digits, each named by its character.
constexpr std::string_view Punctuation = "-=[];',./\\`";

bool IsPrintableKey(int key)
{
    // The range test comes before the cast, which would otherwise cut a large code down to some
    // unrelated character. Lower-case letters fail, so "p" names no key.
    return (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')
        || (key > 0 && key < 128 && Punctuation.find(static_cast<char>(key)) != std::string_view::npos);
}

std::size_t Index(TKeyCommand command)
{
    return static_cast<std::size_t>(command);
}

// Runs of blanks and tabs count as one gap. The words are views into the text, which must outlive
// them.
std::vector<std::string_view> Words(std::string_view text)
{
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < text.size()) {
        const auto start = text.find_first_not_of(" \t", at);
        // Nothing but blanks is left, so no empty word is added at the end.
        if (start == std::string_view::npos)
            break;
        auto stop = text.find_first_of(" \t", start);
        if (stop == std::string_view::npos)
            stop = text.size();
        words.push_back(text.substr(start, stop - start));
        at = stop;
    }
    return words;
}

std::optional<TKeyCommand> CommandOfName(std::string_view name)
{
    for (std::size_t i = 0; i < CommandTexts.size(); ++i)
        if (CommandTexts[i].Name == name)
            return static_cast<TKeyCommand>(i);
    return std::nullopt;
}

// The keys of one line's value, or a message.
std::optional<std::vector<int>> KeysOfValue(std::string_view value, std::string& problem)
{
    const auto words = Words(value);
    // An empty value passes and gives an empty list, which is not the same as nullopt: the line is
    // valid and leaves its action without keys.
    if (words.size() > static_cast<std::size_t>(KeysPerCommand)) {
        problem = "More than two keys.";
        return std::nullopt;
    }
    std::vector<int> keys;
    for (const auto word : words) {
        const auto key = KeyOfName(word);
        if (!key) {
            problem = "\"" + std::string(word) + "\" is not a key the game knows.";
            return std::nullopt;
        }
        keys.push_back(*key);
    }
    return keys;
}

void AddProblem(std::string& problems, const std::string& problem)
{
    if (!problems.empty())
        problems += "\n";
    problems += problem;
}

// Applies one line to `bindings`: the action's keys are replaced by the
// line's. Nothing changes and `problem` is set when the line is skipped.
std::optional<TKeyCommand> ApplyLine(std::string_view line, TKeyBindings& bindings, std::string& problem)
{
    // The first equals sign divides the line, so "Drop==" gives Drop the = key. Without any,
    // substr takes the whole line as the name and the test below turns it down.
    const auto equals = line.find('=');
    const auto nameWords = Words(line.substr(0, equals));
    const auto command = nameWords.size() == 1 ? CommandOfName(nameWords[0]) : std::nullopt;
    if (equals == std::string_view::npos || !command) {
        problem = "Not an action followed by \"=\" and its keys.";
        return std::nullopt;
    }
    const auto keys = KeysOfValue(line.substr(equals + 1), problem);
    if (!keys)
        return std::nullopt;
    // The work is done on a copy, so a line whose second key is taken leaves the bindings
    // untouched even though its first key was already bound.
    TKeyBindings changed = bindings;
    // Both places are emptied first, so a repeated line for an action replaces the earlier one and
    // may reuse its keys in another order. "Drop=S S" is still refused, as place 0 holds S by
    // then.
    changed.Clear(*command, 0);
    changed.Clear(*command, 1);
    for (std::size_t place = 0; place < keys->size(); ++place)
        if (auto bound = changed.Bind(*command, static_cast<int>(place), (*keys)[place]); !bound.Ok()) {
            problem = bound.Message();
            return std::nullopt;
        }
    bindings = changed;
    return command;
}

} // namespace

std::string_view KeyCommandName(TKeyCommand command)
{
    return CommandTexts[Index(command)].Name;
}

std::string_view KeyCommandTitle(TKeyCommand command)
{
    return CommandTexts[Index(command)].Title;
}

std::optional<std::string> KeyName(int key)
{
    // The rest of the code is named by a second call, so CtrlModifier with 'N' gives "Ctrl+N". The
    // modifier alone leaves 0, which has no name, and so gives nothing.
    if ((key & CtrlModifier) != 0) {
        const auto plain = KeyName(key & ~CtrlModifier);
        return plain ? std::optional("Ctrl+" + *plain) : std::nullopt;
    }
    for (const auto& named : SpecialKeys)
        if (named.Key == key)
            return std::string(named.Name);
    // The codes are consecutive: 0x01000034 less F1 is 4, plus 1 makes "F5".
    if (key >= KeyCodes::F1 && key < KeyCodes::F1 + FunctionKeys)
        return "F" + std::to_string(key - KeyCodes::F1 + 1);
    if (IsPrintableKey(key))
        return std::string(1, static_cast<char>(key));
    return std::nullopt;
}

std::optional<int> KeyOfName(std::string_view name)
{
    constexpr std::string_view Ctrl = "Ctrl+";
    if (name.substr(0, Ctrl.size()) == Ctrl) {
        const auto plain = KeyOfName(name.substr(Ctrl.size()));
        // A second "Ctrl+" is refused, as the inner result already carries the flag; otherwise
        // "Ctrl+Ctrl+N" would be another spelling of "Ctrl+N".
        return plain && (*plain & CtrlModifier) == 0 ? std::optional(*plain | CtrlModifier) : std::nullopt;
    }
    for (const auto& named : SpecialKeys)
        if (named.Name == name)
            return named.Key;
    // A lone "F" is caught here as the letter; the function keys below need at least one digit
    // after it.
    if (name.size() == 1 && IsPrintableKey(static_cast<unsigned char>(name[0])))
        return static_cast<unsigned char>(name[0]);
    if (name.size() >= 2 && name.size() <= 3 && name[0] == 'F') {
        int number = 0;
        for (const char digit : name.substr(1)) {
            if (digit < '0' || digit > '9')
                return std::nullopt;
            number = number * 10 + (digit - '0');
        }
        // "F12" builds 1, then 12, and passes. "F0", "F05" and "F13" fall through to nothing, so
        // each function key keeps one spelling.
        if (number >= 1 && number <= FunctionKeys && name[1] != '0')
            return KeyCodes::F1 + number - 1;
    }
    return std::nullopt;
}

// The places are written without Bind, so nothing here would catch a key entered twice; a new
// default must differ from the others.
TKeyBindings TKeyBindings::Defaults()
{
    TKeyBindings bindings;
    bindings.Keys[Index(TKeyCommand::Left)][0] = KeyCodes::Left;
    bindings.Keys[Index(TKeyCommand::Right)][0] = KeyCodes::Right;
    bindings.Keys[Index(TKeyCommand::Rotate)][0] = KeyCodes::Up;
    bindings.Keys[Index(TKeyCommand::Drop)][0] = KeyCodes::Down;
    bindings.Keys[Index(TKeyCommand::Pause)][0] = 'P';
    bindings.Keys[Index(TKeyCommand::Minimize)][0] = KeyCodes::Escape;
    bindings.Keys[Index(TKeyCommand::Help)][0] = KeyCodes::F1;
    bindings.Keys[Index(TKeyCommand::NewGame)][0] = KeyCodes::F1 + 1;
    bindings.Keys[Index(TKeyCommand::NewGame)][1] = CtrlModifier | 'N';
    bindings.Keys[Index(TKeyCommand::Options)][0] = 'O';
    return bindings;
}

void UseSoftDropKeys(TKeyBindings& keys, bool on)
{
    using enum TKeyCommand;
    // Holds when the action has this key in place 0 and nothing in place 1; asked with NoKey, it
    // means that both places are empty.
    const auto only = [&](TKeyCommand command, int key) {
        return keys.Key(command, 0) == key && keys.Key(command, 1) == NoKey;
    };
    if (on && only(SoftDrop, NoKey) && only(Drop, KeyCodes::Down) && !keys.CommandOf(KeyCodes::Space)) {
        // Drop must let go of Down before SoftDrop can take it, since Bind refuses a key that is
        // still held.
        keys.Clear(Drop, 0);
        (void)keys.Bind(SoftDrop, 0, KeyCodes::Down);
        (void)keys.Bind(Drop, 0, KeyCodes::Space);
    } else if (!on && only(SoftDrop, KeyCodes::Down) && only(Drop, KeyCodes::Space)) {
        // The same order applies on the way back: SoftDrop gives up Down before Drop asks for it.
        keys.Clear(SoftDrop, 0);
        keys.Clear(Drop, 0);
        (void)keys.Bind(Drop, 0, KeyCodes::Down);
    }
}

int TKeyBindings::Key(TKeyCommand command, int place) const
{
    // A place out of range reads like an empty one.
    if (place < 0 || place >= KeysPerCommand)
        return NoKey;
    return Keys[Index(command)][static_cast<std::size_t>(place)];
}

std::optional<TKeyCommand> TKeyBindings::CommandOf(int key) const
{
    // Empty places hold NoKey, so without this test the search would report the first action that
    // has one.
    if (key == NoKey)
        return std::nullopt;
    for (std::size_t i = 0; i < Keys.size(); ++i)
        for (const int bound : Keys[i])
            if (bound == key)
                return static_cast<TKeyCommand>(i);
    return std::nullopt;
}

TResult TKeyBindings::Bind(TKeyCommand command, int place, int key)
{
    // NoKey has no name and is refused here too, so a place is emptied with Clear, not with Bind.
    const auto name = KeyName(key);
    if (!name)
        return TResult::Failure("This key cannot be used in the game.");
    if (place < 0 || place >= KeysPerCommand)
        return TResult::Failure("An action has two keys at most.");
    auto& own = Keys[Index(command)];
    const auto slot = static_cast<std::size_t>(place);
    // Putting a key where it already stands succeeds. This must come before the search below,
    // which would find this very action and refuse.
    if (own[slot] == key)
        return TResult::Success();
    if (const auto holder = CommandOf(key))
        return TResult::Failure(
            "The key " + *name + " is already used for \"" + std::string(KeyCommandTitle(*holder)) + "\".");
    own[slot] = key;
    return TResult::Success();
}

void TKeyBindings::Clear(TKeyCommand command, int place)
{
    if (place >= 0 && place < KeysPerCommand)
        Keys[Index(command)][static_cast<std::size_t>(place)] = NoKey;
}

std::string FormatKeyBindings(const TKeyBindings& bindings)
{
    std::vector<std::string> lines;
    for (int i = 0; i < KeyCommandCount; ++i) {
        const auto command = static_cast<TKeyCommand>(i);
        std::string line = std::string(KeyCommandName(command)) + "=";
        // Stays empty until a name is written, so an action with a key only in place 1 gets no
        // leading blank. Such a key reads back into place 0.
        std::string_view gap;
        for (int place = 0; place < KeysPerCommand; ++place)
            if (const auto name = KeyName(bindings.Key(command, place))) {
                line += std::string(gap) + *name;
                gap = " ";
            }
        lines.push_back(line);
    }
    return JoinLines(lines);
}

TKeysRead ParseKeyBindings(std::string_view text, const std::string& fileName)
{
    // The lines are applied to empty bindings first, so that a line may take
    // a key that the defaults give another action; the actions no line names
    // then get their default keys where those are still free.
    TKeyBindings bindings;
    // Marks actions that had a valid line, even one without keys: "Pause=" leaves Pause without a
    // key instead of giving it P again.
    std::array<bool, KeyCommandCount> named {};
    std::string problems;
    const auto lines = SplitLines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Blank lines bring no message but still count, so the numbers in the messages match the
        // text.
        if (Words(lines[i]).empty())
            continue;
        std::string problem;
        if (const auto command = ApplyLine(lines[i], bindings, problem))
            named[Index(*command)] = true;
        else
            AddProblem(problems,
                fileName + ", line " + std::to_string(i + 1) + ": " + problem + " The line is skipped.");
    }
    const auto defaults = TKeyBindings::Defaults();
    for (int i = 0; i < KeyCommandCount; ++i) {
        const auto command = static_cast<TKeyCommand>(i);
        // For an action already named the loop does not run at all. With the single line "Help=P",
        // Help keeps only P, and Pause ends up without a key and with a message, because Bind
        // refuses it P.
        for (int place = 0; place < KeysPerCommand && !named[Index(command)]; ++place) {
            const int key = defaults.Key(command, place);
            if (key != NoKey && !bindings.Bind(command, place, key).Ok())
                AddProblem(problems,
                    fileName + ": the key " + KeyName(key).value_or("?") + " of \""
                        + std::string(KeyCommandTitle(command)) + "\" is used by another action.");
        }
    }
    TKeysRead read;
    // The bindings are handed over even when Result is a failure, so one bad line does not cost
    // the player the other keys.
    read.Bindings = bindings;
    if (!problems.empty())
        read.Result = TResult::Failure(problems);
    return read;
}

TKeysRead ReadKeysFile(const std::string& path)
{
    std::error_code error;
    if (!std::filesystem::exists(path, error))
        return {};
    auto file = ReadFileBytes(path, MaxKeysFileBytes);
    // A file that exists but cannot be read gives the defaults together with the error, unlike a
    // missing one, which passes silently.
    if (!file.Status.Ok())
        return { file.Status, TKeyBindings::Defaults() };
    return ParseKeyBindings(file.Bytes, path);
}

TResult WriteKeysFile(const std::string& path, const TKeyBindings& bindings, IWriteCall& write)
{
    return WriteFileAtomically(path, FormatKeyBindings(bindings), write);
}
