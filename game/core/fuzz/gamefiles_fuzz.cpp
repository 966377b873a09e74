// libFuzzer target: any bytes as a records file, a settings file, a saved
// game, an options file and a keys file. A records line, saved game, options
// or key bindings that are accepted must come back the same after writing
// them out and reading them again.
#include "gamekeys.h"
#include "gameoptions.h"
#include "reclist.h"
#include "savedgame.h"
#include "scrambled.h"
#include "seeds.h"
#include "settingsfile.h"

#include <cstdlib>
#include <vector>

namespace {

void Check(bool holds)
{
    if (!holds)
        std::abort();
}

void RecordsFile(std::string_view bytes)
{
    const auto lines = SplitLines(ScrambleBytes(bytes, RecordsSeed));
    for (const auto& line : lines) {
        TEntryRecord entry;
        if (ParseRecordLine(line, entry).empty()) {
            TEntryRecord again;
            Check(ParseRecordLine(FormatRecordLine(entry), again).empty());
            Check(again.Score == entry.Score && again.Name == entry.Name);
        }
    }
}

// A value may itself hold "<=" and a key, which the reading rule takes for
// that key, so only a clean run is checked here, not a round trip.
void SettingsFile(std::string_view bytes)
{
    TSettings settings;
    (void)ParseSettings(SplitLines(bytes), settings, "brikavo.cfg");
    Check(FormatSettings(settings).size() == 13);
}

void SavedGame(std::string_view bytes)
{
    const auto read = ParseSavedGame(SplitLines(ScrambleBytes(bytes, SavedGameSeed)), "g.gsv");
    if (!read.Result.Ok())
        return;
    const auto lines = FormatSavedGame(read.Game);
    const auto again = ParseSavedGame(lines, "g.gsv");
    Check(again.Result.Ok() && FormatSavedGame(again.Game) == lines);
}

void OptionsFile(std::string_view bytes)
{
    TGameOptions options;
    (void)ParseGameOptions(bytes, options, "options.cfg");
    // What is written reads back the same; the only complaint left is the
    // unknown lines kept for a newer build: no bad value, nothing but text.
    TGameOptions again;
    const TResult reread = ParseGameOptions(FormatGameOptions(options), again, "options.cfg");
    Check(reread.Ok()
        || (reread.Message().find("not a valid value") == std::string::npos
            && reread.Message().find("not text") == std::string::npos));
    Check(FormatGameOptions(again) == FormatGameOptions(options));
}

// Whatever the file holds, no key reaches two actions, and what was read
// is written and read back unchanged and without complaint.
void KeysFile(std::string_view bytes)
{
    const auto read = ParseKeyBindings(bytes, "keys.cfg");
    std::vector<int> seen;
    for (int c = 0; c < KeyCommandCount; ++c)
        for (int p = 0; p < KeysPerCommand; ++p)
            if (const int key = read.Bindings.Key(static_cast<TKeyCommand>(c), p); key != NoKey) {
                for (const int other : seen)
                    Check(other != key);
                seen.push_back(key);
            }
    const auto text = FormatKeyBindings(read.Bindings);
    const auto again = ParseKeyBindings(text, "keys.cfg");
    Check(again.Result.Ok() && FormatKeyBindings(again.Bindings) == text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    RecordsFile(bytes);
    SettingsFile(bytes);
    SavedGame(bytes);
    OptionsFile(bytes);
    KeysFile(bytes);
    return 0;
}
