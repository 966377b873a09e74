#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

// The parts of a request target as the pages read them. Any bytes are
// accepted: an escape that is not two hexadecimal digits stays as it is.

// Decodes %XX escapes; with `PlusIsSpace::Yes` (form fields) '+' is a space.
enum class PlusIsSpace { No, Yes };
[[nodiscard]] std::string DecodeUrlPart(std::string_view text, PlusIsSpace plus);

// "a=1&b=x%3Dy&c" -> {a: 1, b: x=y, c: ""}: pairs split at '&', each at its
// first '=', so a value keeps every further '='.
[[nodiscard]] std::multimap<std::string, std::string> ParseQuery(std::string_view query);

// At most `limit` bytes of `text`, never ending inside a UTF-8 sequence.
[[nodiscard]] std::string CutUtf8(std::string_view text, std::size_t limit);
