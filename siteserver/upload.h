#pragma once

#include "result.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The number of entries a table holds, and so the number every upload carries.
inline constexpr int UploadEntries = 10;
// The longest name the game's name window lets a player type, in characters.
inline constexpr int MaxNameCharacters = 12;
// The longest e-mail address ScorePost's box takes, in characters.
inline constexpr int MaxEmailCharacters = 30;
// Bodies longer than this are refused before they are read: a table of ten
// names of twelve four-byte characters, all encoded, stays far below it.
inline constexpr std::size_t MaxUploadBytes = 4096;

struct TUploadEntry {
    std::string Name; // the bytes as the player's table holds them
    std::int32_t Score = 0;
    bool operator==(const TUploadEntry&) const = default;
};

// One verified upload: the game's table, best first, and the sender's answers.
struct TUpload {
    std::string Game;
    std::array<TUploadEntry, UploadEntries> Entries;
    std::int32_t CheckValue = 0;
    // Empty when the player gave none.
    std::string Email;
    // "yes" or empty.
    std::string MailList;
};

// An upload, or why it was refused (a sentence for the sender, naming the field).
struct TUploadParse {
    std::optional<TUpload> Upload;
    TResult Status = TResult::Success();
};

// Reads and verifies a body as ScorePost posts it:
// "g=Brikavo&n[0]=..&s[0]=..&...&n[9]=..&s[9]=..&r=..&nr=10&email=..&addtomaillist=.."
// and an optional CR LF. Every field must be there once and in this order,
// names at most twelve characters, scores decimal from 0 to 2^31-1, r the
// check value of the scores. Values are decoded as ScorePost encodes them:
// "%XX" is the byte XX, every other byte (a '+' too) stands for itself, and a
// '%' that starts no "%XX" is kept as it is.
[[nodiscard]] TUploadParse ParseUpload(std::string_view body);

// One form value decoded as above.
[[nodiscard]] std::string DecodeFormValue(std::string_view value);
