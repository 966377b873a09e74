/*
 * Decides when a tip or the update offer is due. The tip functions read the whole counter file,
 * change one line and write everything back, so no count is held in memory between calls. The
 * offer works on day serials alone and touches no file. Read and parse failures are returned in
 * Status, with Show or Offer left false.
 */
#include "tips.h"

#include "decimal.h"
#include "fileio.h"
#include "textlines.h"

#include <cstdint>
#include <filesystem>
#include <vector>

const std::array<TTip, 2> Tips = { {
    { "Did you know that now you can play in 7 types of game and use more than 20 views of block by "
      "choosing the 'Game settings' in 'Settings' ->'Game settings' menu .",
        0, 40 },
    { "Did you know that now you can change our game's skins by selecting 'Settings' ->'Set new "
      "skin'. Additional skins can be downloaded from our website for free.",
        1, 30 },
} };

namespace {

// Ten short numbers; the limit only keeps a stray huge file out of memory.
constexpr std::size_t MaxCounterFileBytes = 64u * 1024u;

std::vector<std::string> FreshCounters(const char* first)
{
    std::vector<std::string> lines(TipCounterLines, "0");
    lines[0] = first;
    return lines;
}

struct TCounterLines {
    TResult Status = TResult::Success();
    std::vector<std::string> Lines;
};

TCounterLines ReadCounters(const std::string& path)
{
    TCounterLines read;
    TReadResult bytes = ReadFileBytes(path, MaxCounterFileBytes);
    if (!bytes.Status.Ok()) {
        read.Status = bytes.Status;
        return read;
    }
    read.Lines = SplitLines(bytes.Bytes);
    return read;
}

std::string LineName(const std::string& path, int index)
{
    return "\"" + path + "\", line " + std::to_string(index + 1);
}

} // namespace

TTipDecision ConsiderTip(const std::string& path, int index, int period)
{
    TTipDecision decision;
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        decision.Status = WriteFileAtomically(path, JoinLines(FreshCounters("1")));
        // Show does not depend on the write: a failure to create the file is reported in Status
        // beside it.
        decision.Show = true;
        return decision;
    }
    TCounterLines counters = ReadCounters(path);
    if (!counters.Status.Ok()) {
        decision.Status = counters.Status;
        return decision;
    }
    std::vector<std::string>& lines = counters.Lines;
    // This comes before the range check, so that a one-line file also has a line for the later
    // tips. The count restarts at "0" and this run makes it 1.
    if (lines.size() == 1)
        lines = FreshCounters("0");
    if (index < 0 || index >= static_cast<int>(lines.size())) {
        decision.Status = TResult::Failure(LineName(path, index) + ": the tip counter is missing.");
        return decision;
    }
    const auto counter = ParseDecimal(lines[static_cast<std::size_t>(index)]);
    if (!counter || *counter < 0) {
        decision.Status = TResult::Failure(LineName(path, index) + ": \""
            + lines[static_cast<std::size_t>(index)] + "\" is not a whole number.");
        return decision;
    }
    const std::int64_t n = static_cast<std::int64_t>(*counter) + 1;
    lines[static_cast<std::size_t>(index)] = std::to_string(n);
    decision.Status = WriteFileAtomically(path, JoinLines(lines));
    // The second test staggers the first showings. Tip 0 with period 40 shows at counts 1, 40 and
    // 80; tip 1 with period 30 shows at 2, 30 and 60. The period must not be 0.
    decision.Show = n % period == 0 || n == index + 1;
    return decision;
}

TResult MarkTipUsed(const std::string& path, int index)
{
    TCounterLines counters = ReadCounters(path);
    if (!counters.Status.Ok())
        return counters.Status;
    std::vector<std::string>& lines = counters.Lines;
    // A short file gets the lines up to this counter, as "0".
    if (static_cast<int>(lines.size()) <= index)
        lines.resize(static_cast<std::size_t>(index) + 1, "0");
    // Ten is already past index + 1 for both tips, so only the period test can show them again:
    // tip 0 next at 40, tip 1 at 30. A higher count is set back too.
    lines[static_cast<std::size_t>(index)] = std::to_string(TipUsedCounter);
    return WriteFileAtomically(path, JoinLines(lines));
}

int DaySerial(int year, int month, int day)
{
    // Days from 1 March of year 0 in the proleptic Gregorian calendar.
    const auto daysFromCivil = [](int y, int m, int d) {
        // January and February count as the end of the previous year, which puts the leap day last
        // and keeps it out of the month formula.
        y -= m <= 2;
        // Subtracting 399 makes the division round down for negative years: -1 gives era -1 and
        // yoe 399.
        const int era = (y >= 0 ? y : y - 399) / 400;
        const int yoe = y - era * 400;
        // With March as month 0, the formula gives the days before a month: 31 for April, 61 for
        // May.
        const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
        const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
        return era * 146097 + doe;
    };
    // Taking off the base date makes 30 December 1899 day 0 and 1 January 1900 day 2.
    return daysFromCivil(year, month, day) - daysFromCivil(1899, 12, 30);
}

std::string UpdaterPath(const std::string& installPath)
{
    std::string path = installPath;
    // Either slash counts as a separator already present, on every platform.
    if (path.empty() || (path.back() != '\\' && path.back() != '/'))
        path += '/';
#ifdef _WIN32
    return path + "updrix.exe";
#else
    return path + "updrix";
#endif
}

TUpdateDecision DecideUpdateOffer(std::string_view lastUpdate, int today)
{
    TUpdateDecision decision;
    std::int64_t last = static_cast<std::int64_t>(today) - 21;
    if (!lastUpdate.empty()) {
        const auto parsed = ParseDecimal(lastUpdate);
        if (!parsed) {
            decision.Status = TResult::Failure("The update setting \"LastUpdate\" is \""
                + std::string(lastUpdate) + "\", not a whole number.");
            return decision;
        }
        last = *parsed;
    }
    // A LastUpdate of 1000 brings the first offer on day 1021. Declining on day 1000 stores 983,
    // and 983 + 20 is first below today on day 1004.
    decision.Offer = last + 20 < today;
    return decision;
}
