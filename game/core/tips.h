#pragma once

#include "result.h"

#include <array>
#include <string>
#include <string_view>

// The two "Did you know" tips and the pacing of the update offer. The tip
// counters live in a text file of ten lines, line i the counter of tip i;
// the offer's date lives with the update program's own settings.

struct TTip {
    const char* Text;
    int Index; // line of the counter file
    int Period; // the tip comes back whenever its counter reaches a multiple of this
};

// Shown exactly as written, with single apostrophes around the menu names.
extern const std::array<TTip, 2> Tips;

inline constexpr std::string_view TipCounterFileName = "fmess1.txt";
inline constexpr int TipCounterLines = 10;
// The counter of a tip whose feature the player has used.
inline constexpr int TipUsedCounter = 10;

struct TTipDecision {
    TResult Status = TResult::Success();
    bool Show = false;
};

// Counts one more run for tip `index` in the counter file at `path` and says
// whether to show it: always when the file did not exist (it is created with
// "1" and nine "0"), otherwise when the new counter is a multiple of
// `period` or equals index + 1. A file of a single line is first replaced by
// ten "0". A counter that is not a whole number, or a missing line, fails
// with the file and line named and leaves the file as it was.
[[nodiscard]] TTipDecision ConsiderTip(const std::string& path, int index, int period);

// Sets counter `index` to 10, so that the tip only comes back at the
// multiples of its period. Fails, naming the file, when it cannot be read.
[[nodiscard]] TResult MarkTipUsed(const std::string& path, int index);

// --- update offer -------------------------------------------------------------

// Days since 30 December 1899, the date serial "LastUpdate" is kept in.
[[nodiscard]] int DaySerial(int year, int month, int day);

// The update program's file in its install folder: the folder, one
// separator, then the program's name.
[[nodiscard]] std::string UpdaterPath(const std::string& installPath);

struct TUpdateDecision {
    TResult Status = TResult::Success();
    bool Offer = false;
};

// Whether to offer the update: when LastUpdate + 20 < today. An empty
// LastUpdate counts as today - 21 (an offer at once); one that is not a whole
// number fails with its text named.
[[nodiscard]] TUpdateDecision DecideUpdateOffer(std::string_view lastUpdate, int today);

// The LastUpdate written when the player declines: the offer comes back on
// the fourth day after.
[[nodiscard]] constexpr int DeclinedLastUpdate(int today)
{
    return today - 17;
}
