#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

// A whole text read as a signed 32-bit decimal integer: an optional minus
// sign and digits, nothing else. Empty text, spaces, other characters or a
// value out of range give nothing.
[[nodiscard]] inline std::optional<std::int32_t> ParseDecimal(std::string_view text)
{
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}
