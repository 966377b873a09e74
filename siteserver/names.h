#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Names arrive as whatever bytes the player's table held: UTF-8 from this
// game, an 8-bit code page from older ones, anything from a hand-made upload.
// Pages and the JSON view show them through these functions only.

[[nodiscard]] bool IsValidUtf8(std::string_view text);

// The number of characters: code points of valid UTF-8, otherwise bytes.
[[nodiscard]] std::size_t CharacterCount(std::string_view text);

// The name as valid UTF-8 for showing: valid UTF-8 stays as it is, other
// bytes are read as Windows-1252 (the code page older clients wrote in);
// control characters, which no page or JSON text may carry, become U+FFFD.
[[nodiscard]] std::string ShownName(std::string_view bytes);

// True when a shown name has nothing visible: empty, or only spaces, other
// white space and invisible characters (zero-width spaces and joiners, the
// byte-order mark, soft hyphens). Pages show such a name as a placeholder.
[[nodiscard]] bool IsBlankName(std::string_view shown);

// What two names are compared by to tell whether they are the same player:
// the shown name without invisible characters (format characters such as
// U+200B and the joiners, soft hyphens, the byte-order mark, every default
// ignorable code point), in Unicode normalisation form NFKC (so composed and
// decomposed letters, and compatibility forms such as full-width letters,
// are one), without white space at either end. Letter case is kept. Empty
// for a name with nothing visible.
[[nodiscard]] std::string SameNameKey(std::string_view bytes);

// The shown name with ASCII letters in lower case: what a search by name
// compares with.
[[nodiscard]] std::string FoldedName(std::string_view shown);

// Text for HTML element content and quoted attribute values.
[[nodiscard]] std::string HtmlEscape(std::string_view text);

// A JSON string literal (quotes included) of valid UTF-8 text.
[[nodiscard]] std::string JsonString(std::string_view text);
