#pragma once

#include <cstdint>

// Fixed seeds of the scrambled text files. The records seed is shared by the
// game and ScorePost, which both read "records.tbl"; changing either value
// makes every existing file of that kind unreadable.
inline constexpr std::uint32_t RecordsSeed = 19730611u;
inline constexpr std::uint32_t SavedGameSeed = 20011029u;
static_assert(RecordsSeed != SavedGameSeed);
