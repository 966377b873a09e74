// libFuzzer target: any bytes as a records file, a settings file and a saved
// game. A records line or saved game that is accepted must come back the
// same after writing it out and reading it again.
#include "reclist.h"
#include "savedgame.h"
#include "scrambled.h"
#include "seeds.h"
#include "settingsfile.h"

#include <cstdlib>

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    RecordsFile(bytes);
    SettingsFile(bytes);
    SavedGame(bytes);
    return 0;
}
